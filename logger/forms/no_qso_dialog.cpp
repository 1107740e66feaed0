/*
 * Builds the fixed-size error dialog for a log with no QSO: a label with the message, a Close
 * button that accepts the dialog, and a status bar without size grip.
 */
#include "no_qso_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

NoQsoDialog::NoQsoDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form5");
    setWindowTitle("Error");
    setFixedSize(360, 170);
    messageText = new QLabel(this);
    messageText->setObjectName("StaticText1");
    messageText->setGeometry(16, 12, 330, 90);
    // The empty strings give blank lines between the three sentences.
    messageText->setText(QStringList{"Error: no QSO found in that file. ", "",
                                     "Create a new logfile or open an other file. ", "", "Restart now the program."}
                             .join('\n'));
    closeButton = new QPushButton("Close", this);
    closeButton->setObjectName("Button3");
    closeButton->setGeometry(136, 110, 88, 27);
    statusBar = new QStatusBar(this);
    statusBar->setObjectName("StatusBar1");
    statusBar->setGeometry(0, 146, 360, 24);
    statusBar->setSizeGripEnabled(false);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
}
