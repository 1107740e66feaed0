// NoQsoDialog: the error dialog of a log that yields no own call sign; its "Close" accepts it, and the log's
// opening then ends the program at once.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QStatusBar;

class NoQsoDialog : public QDialog {
    Q_OBJECT
public:
    explicit NoQsoDialog(QWidget *parent = nullptr);

private:
    QLabel *messageText = nullptr;
    QPushButton *closeButton = nullptr;
    QStatusBar *statusBar = nullptr;
};
