// TFormUpload: the log upload dialog.
#pragma once

#include <QDialog>

class TFormUpload : public QDialog {
    Q_OBJECT
public:
    explicit TFormUpload(QWidget *parent = nullptr);
};
