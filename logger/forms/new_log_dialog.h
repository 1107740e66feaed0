// TForm2: the new-log dialog.
#pragma once

#include <QDialog>

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
};

// The current log's file name without folder (empty while no log is open) and its journal's name.
inline QString XFILENAME;
inline QString XFILELOG;
