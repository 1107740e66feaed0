// TStartUpForm: the quick start-up dialog.
#pragma once

#include <QDialog>

class TStartUpForm : public QDialog {
    Q_OBJECT
public:
    explicit TStartUpForm(QWidget *parent = nullptr);
};
