// TForm3: the Info dialog.
#pragma once

#include <QDialog>

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);
};

// Set by the main window while it is created, before this dialog exists.
inline QString XVER;
inline QString XPGM;
inline QString XDAT;
