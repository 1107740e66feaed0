// WnaExportDialog: the WNA contest export dialog (participant data kept in cfg/wna.ini, the contest window).
#pragma once

#include "wna_export.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// True when the dialog was left with "&Cancel".
extern bool XWNACANCEL;

class WnaExportDialog : public QDialog {
    Q_OBJECT
public:
    explicit WnaExportDialog(QWidget *parent = nullptr);

    void FormCreate();
    void FormShow();
    void Button1Click(); // &Export
    void Button2Click(); // &Cancel

    // The fields as the export uses them.
    vj::WnaEntry entry() const;

    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
              *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr, *Edit9 = nullptr, *Edit10 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
