// TForm5: the error dialog of a log that yields no own call sign; its "Close" ends the program at once.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QStatusBar;

class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);

    void Button3Click();
    void StaticText1Click() {}

    QLabel *StaticText1 = nullptr;
    QPushButton *Button3 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
};
