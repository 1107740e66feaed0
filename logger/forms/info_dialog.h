// TForm3: the Info dialog: program title, version and date over a picture.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);

    void FormCreate();
    void Button1Click();

    QLabel *Image1 = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText2 = nullptr;
    QPushButton *Button1 = nullptr; // "Close"
};

// Set by the main window while it is created, before this dialog exists.
inline QString XVER;
inline QString XPGM;
inline QString XDAT;
