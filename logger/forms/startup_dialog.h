// StartupDialog: the quick start-up dialog, which writes the first settings into cfg/global.cfg.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QSet>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class StartupDialog : public QDialog {
    Q_OBJECT
public:
    explicit StartupDialog(QWidget *parent = nullptr);

    // Each later activation: the file is read again only when it changed on disk since it was read, and a
    // value the user changed since keeps what the user made of it.
    void FormActivate();
    void Button1Click(); // OK
    void Button2Click(); // Cancel
    void Button3Click(); // Show / Hide Password

    QLineEdit *Edit1 = nullptr; // PKR User Name
    QLineEdit *Edit2 = nullptr; // PKR Password
    QLineEdit *Edit3 = nullptr; // PKR DX Spider Call
    QLineEdit *Edit4 = nullptr; // NATTER User
    QLineEdit *Edit5 = nullptr; // NATTER Password
    QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr, *GroupBox3 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;                          // MHz, kHz
    QRadioButton *RadioButton3 = nullptr, *RadioButton4 = nullptr, *RadioButton5 = nullptr; // dupe 0, 1, 2
    QCheckBox *CheckBox1 = nullptr;                                                         // live
    QComboBox *ComboBox1 = nullptr;                                                         // start-up style
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The dialog's values from cfg/global.cfg; controls in `keep` stay as they are.
    void fill(const QSet<const QObject *> &keep);
    QByteArray m_read;               // global.cfg as it was when the dialog was last filled from it
    QSet<const QObject *> m_changed; // the controls (a radio button group counts as one) the user changed
};

// True once "OK" has saved the settings; false each time the dialog becomes active.
inline bool XSTARTUP_SAVE = false;
