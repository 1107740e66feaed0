// ProfileDialog: the service profile dialog ("Load Configuration File"), and the external editor for configuration
// files.
#pragma once

#include <QDialog>

class QPushButton;
class QStatusBar;
class QTableWidget;

class ProfileDialog : public QDialog {
    Q_OBJECT
public:
    explicit ProfileDialog(QWidget *parent = nullptr);

    void FormActivate();
    void StringGrid1Click();
    void StringGrid1DblClick();
    void Button1Click(); // Select
    void Button3Click(); // Edit
    void Button2Click(); // Cancel

    QTableWidget *StringGrid1 = nullptr; // file name, first line
    QStatusBar *StatusBar1 = nullptr;
    QPushButton *Button1 = nullptr, *Button3 = nullptr, *Button2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
};

// Set by the main window before the dialog is shown, read after it.
inline QString X10PATHCFG; // the configuration folder below the program folder, "cfg/"
inline QString X10CFGCFG;  // the active profile
inline QString X10NEWCFG;  // the whole name of the file chosen, empty when none
inline bool X10RESTART = false;
inline QString X10EDITOR;

// Starts the editor on the file and waits for it; a missing editor or one that cannot start is shown in a
// message box and nothing is started.
void editWithEditor(QWidget *parent, const QString &editor, const QString &path);
