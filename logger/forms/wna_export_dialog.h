// WnaExportDialog: the WNA contest export dialog (participant data kept in cfg/wna.ini, the contest window).
#pragma once

#include "wna_export.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class WnaExportDialog : public QDialog {
    Q_OBJECT
public:
    explicit WnaExportDialog(QWidget *parent = nullptr);

    void fillDefaults();
    void startExport();
    void cancel();
    // Only "&Cancel" stops the export: the close box and Escape accept, with the fields as they stand (they are
    // saved to wna.ini only by "&Export").
    void reject() override;

    // The operators field starts from the log's own call at each export.
    void setOperators(const QString &operators);
    // The fields as the export uses them.
    vj::WnaEntry entry() const;

private:
    QLineEdit *operatorsEdit = nullptr, *dokEdit = nullptr, *nameEdit = nullptr, *address1Edit = nullptr,
              *address2Edit = nullptr, *address3Edit = nullptr, *address4Edit = nullptr, *mailEdit = nullptr,
              *fromUtcEdit = nullptr, *toUtcEdit = nullptr;
    QPushButton *exportButton = nullptr;
    QPushButton *cancelButton = nullptr;
};
