// TWNAexportForm: the WNA contest export dialog.
#pragma once

#include <QDialog>

class TWNAexportForm : public QDialog {
    Q_OBJECT
public:
    explicit TWNAexportForm(QWidget *parent = nullptr);
};
