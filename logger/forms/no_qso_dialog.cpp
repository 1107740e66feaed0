#include "no_qso_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <cstdio>
#include <cstdlib>

TForm5::TForm5(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form5");
    setWindowTitle("Error");
    setFixedSize(360, 170);
    StaticText1 = new QLabel(this);
    StaticText1->setObjectName("StaticText1");
    StaticText1->setGeometry(16, 12, 330, 90);
    StaticText1->setText(QStringList{"Error: no QSO found in that file. ", "",
                                     "Create a new logfile or open an other file. ", "", "Restart now the program."}
                             .join('\n'));
    Button3 = new QPushButton("Close", this);
    Button3->setObjectName("Button3");
    Button3->setGeometry(136, 110, 88, 27);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setGeometry(0, 146, 360, 24);
    StatusBar1->setSizeGripEnabled(false);
    connect(Button3, &QPushButton::clicked, this, &TForm5::Button3Click);
}

// Ends the process at once: the main window's closing steps must not run, so cfg/windows.ini stays as it was.
void TForm5::Button3Click()
{
    std::fflush(nullptr);
    std::_Exit(0);
}
