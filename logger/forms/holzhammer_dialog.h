// HolzhammerDialog: the participant dialog of the Holzhammer contest export.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

// True when the dialog ended with "OK"; the contest year shown in its title line.
extern bool X11WRITELOG;
extern QString X11DATE;

class HolzhammerDialog : public QDialog {
    Q_OBJECT
public:
    explicit HolzhammerDialog(QWidget *parent = nullptr);

    void FormCreate();
    void FormActivate();
    void Button1Click(); // OK
    void Button2Click(); // Cancel

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr; // Name
    QLineEdit *Edit2 = nullptr; // Straße
    QLineEdit *Edit3 = nullptr; // Ort
    QLineEdit *Edit4 = nullptr; // Rufzeichen
    QLineEdit *Edit5 = nullptr; // DOK
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QStatusBar *StatusBar1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
