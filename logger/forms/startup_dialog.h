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
    void refillIfChanged();
    // Accepted once "OK" has saved the settings.
    void saveSettings();
    void cancel();
    void togglePassword();

private:
    QLineEdit *userEdit = nullptr;
    QLineEdit *passwordEdit = nullptr;
    QLineEdit *spiderCallEdit = nullptr;
    QLineEdit *natterUserEdit = nullptr;
    QLineEdit *natterPasswordEdit = nullptr;
    QGroupBox *frequencyGroup = nullptr, *dupeGroup = nullptr, *styleGroup = nullptr;
    QRadioButton *mhzButton = nullptr, *khzButton = nullptr;
    QRadioButton *dupeRule0Button = nullptr, *dupeRule1Button = nullptr, *dupeRule2Button = nullptr;
    QCheckBox *liveBox = nullptr;
    QComboBox *styleBox = nullptr;
    QPushButton *okButton = nullptr, *cancelButton = nullptr, *passwordButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The dialog's values from cfg/global.cfg; controls in `keep` stay as they are.
    void fill(const QSet<const QObject *> &keep);
    QByteArray m_read;               // global.cfg as it was when the dialog was last filled from it
    QSet<const QObject *> m_changed; // the controls (a radio button group counts as one) the user changed
};
