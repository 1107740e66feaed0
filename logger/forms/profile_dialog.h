// TForm10: the service profile dialog.
#pragma once

#include <QDialog>

class TForm10 : public QDialog {
    Q_OBJECT
public:
    explicit TForm10(QWidget *parent = nullptr);
};
