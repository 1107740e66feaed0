// TNATTERForm: the NATTER chat window.
#pragma once

#include <QMainWindow>

class TNATTERForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TNATTERForm(QWidget *parent = nullptr);

    QString XVJLOCATOR;     // the logger's own locator
    bool XNTRVJEXE = false; // true: opened from the logger
};
