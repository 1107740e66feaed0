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
    void resetResult();
    void startExport();
    void cancel();

    // The fields as the export uses them.
    vj::WnaEntry entry() const;
    // True when the dialog was left with "&Cancel".
    bool cancelled() const { return m_cancelled; }

    QLineEdit *operatorsEdit = nullptr, *dokEdit = nullptr, *nameEdit = nullptr, *address1Edit = nullptr,
              *address2Edit = nullptr, *address3Edit = nullptr, *address4Edit = nullptr, *mailEdit = nullptr,
              *fromUtcEdit = nullptr, *toUtcEdit = nullptr;
    QPushButton *exportButton = nullptr;
    QPushButton *cancelButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_cancelled = false;
};
