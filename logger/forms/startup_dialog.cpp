/*
 * Lets the user edit the first start-up settings held in the global config file and write them
 * back. The constructor builds fixed-place controls and connects user-only signals that record
 * each touched control in m_changed. showEvent clears that set, keeps the file's raw bytes in
 * m_read and fills every control. Each later activation compares the file with m_read and refills
 * only the controls absent from m_changed. OK writes every control's value, Cancel writes only the
 * "first" key, and either leaves the dialog open when the write fails.
 */
#include "startup_dialog.h"

#include "config_startup.h"
#include "message_box.h"
#include "program_folder.h"
#include "text_file.h"
#include "ui_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using vj::makeWidget;

namespace {
// The path is resolved through programPath on every call, not stored.
QString globalCfg()
{
    return vj::programPath(vj::paths::globalCfgFile);
}

// An exclusive radio button cannot be unchecked while it is exclusive.
void uncheck(QRadioButton *b)
{
    b->setAutoExclusive(false);
    b->setChecked(false);
    // Exclusivity is switched back on so the user's clicks within the group still leave one button
    // checked.
    b->setAutoExclusive(true);
}

// A failed write is shown and keeps the dialog open.
bool written(QWidget *parent, const std::optional<QString> &error)
{
    // An empty optional means the write succeeded; otherwise the error text follows a fixed prefix
    // in a critical message box.
    if (!error) return true;
    vj::MessageBox::show(parent, "File handling error occurred. Details: EInOutError\\" + *error, "Error",
                         QMessageBox::Ok, QMessageBox::Critical);
    return false;
}
} // namespace

StartupDialog::StartupDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("StartUpForm");
    setWindowTitle("VJ Quick Start Up");
    setFixedSize(420, 400);

    // Places a label named after the field plus "Label" at x 16 and the edit at x 170 on the same
    // row y; the rows below are 28 px apart (12, 40, 68, 96, 124).
    auto edit = [this](const char *name, const QString &caption, int y) {
        auto *l = makeWidget<QLabel>(this, (QByteArray(name) + "Label").constData(), QRect(16, y, 150, 23));
        l->setText(caption);
        return makeWidget<QLineEdit>(this, name, QRect(170, y, 230, 23));
    };
    userEdit = edit("Edit1", "PKR User Name", 12);
    passwordEdit = edit("Edit2", "PKR Password", 40);
    passwordEdit->setEchoMode(QLineEdit::Password);
    spiderCallEdit = edit("Edit3", "PKR DX Spider Call", 68);
    natterUserEdit = edit("Edit4", "NATTER User", 96);
    natterPasswordEdit = edit("Edit5", "NATTER Password", 124);
    natterPasswordEdit->setEchoMode(QLineEdit::Password);

    frequencyGroup = makeWidget<QGroupBox>(this, "GroupBox1", QRect(16, 156, 180, 80));
    frequencyGroup->setTitle("Logging Frequency");
    mhzButton = makeWidget<QRadioButton>(frequencyGroup, "RadioButton1", QRect(10, 24, 160, 22));
    mhzButton->setText("in MHz");
    khzButton = makeWidget<QRadioButton>(frequencyGroup, "RadioButton2", QRect(10, 50, 160, 22));
    khzButton->setText(" in kHz");
    liveBox = makeWidget<QCheckBox>(this, "CheckBox1", QRect(16, 244, 180, 22));
    liveBox->setText("Start in LIVE modus");

    dupeGroup = makeWidget<QGroupBox>(this, "GroupBox2", QRect(210, 156, 190, 110));
    dupeGroup->setTitle("DUPE Check");
    dupeRule0Button = makeWidget<QRadioButton>(dupeGroup, "RadioButton3", QRect(10, 24, 170, 22));
    dupeRule0Button->setText("none");
    dupeRule1Button = makeWidget<QRadioButton>(dupeGroup, "RadioButton4", QRect(10, 50, 170, 22));
    dupeRule1Button->setText("by band");
    dupeRule2Button = makeWidget<QRadioButton>(dupeGroup, "RadioButton5", QRect(10, 76, 170, 22));
    dupeRule2Button->setText("by band and mode");

    styleGroup = makeWidget<QGroupBox>(this, "GroupBox3", QRect(16, 276, 384, 60));
    styleGroup->setTitle("Start Up logging ...");
    styleBox = makeWidget<QComboBox>(styleGroup, "ComboBox1", QRect(10, 24, 364, 25));
    styleBox->setToolTip("Start Up Style of Logger");

    okButton = makeWidget<QPushButton>(this, "Button1", QRect(16, 356, 100, 28));
    okButton->setText("OK");
    cancelButton = makeWidget<QPushButton>(this, "Button2", QRect(126, 356, 100, 28));
    cancelButton->setText("&Cancel");
    passwordButton = makeWidget<QPushButton>(this, "Button3", QRect(270, 356, 130, 28));
    passwordButton->setText("Show Password");

    // Only what the user does marks a control as changed: these signals do not come from setText and setChecked.
    for (QLineEdit *e : {userEdit, passwordEdit, spiderCallEdit, natterUserEdit, natterPasswordEdit})
        connect(e, &QLineEdit::textEdited, this, [this, e] { m_changed.insert(e); });
    // A radio click records the group box rather than the button, so fill's single test on
    // frequencyGroup keeps or replaces both buttons together.
    for (QRadioButton *b : {mhzButton, khzButton})
        connect(b, &QRadioButton::clicked, this, [this] { m_changed.insert(frequencyGroup); });
    for (QRadioButton *b : {dupeRule0Button, dupeRule1Button, dupeRule2Button})
        connect(b, &QRadioButton::clicked, this, [this] { m_changed.insert(dupeGroup); });
    connect(liveBox, &QCheckBox::clicked, this, [this] { m_changed.insert(liveBox); });
    // activated fires only on a user's choice, not on the setCurrentIndex call in fill, so filling
    // never marks the box as changed.
    connect(styleBox, &QComboBox::activated, this, [this] { m_changed.insert(styleBox); });

    connect(okButton, &QPushButton::clicked, this, &StartupDialog::saveSettings);
    connect(cancelButton, &QPushButton::clicked, this, &StartupDialog::cancel);
    connect(passwordButton, &QPushButton::clicked, this, &StartupDialog::togglePassword);
    // Runs after every edit exists, since it walks the window's children as they are at the time
    // of the call.
    vj::keepFieldsSingleLine(this);
}

// Shown afresh: everything comes from the file, whatever was typed at an earlier showing.
void StartupDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Cleared before filling, so fill gets an empty keep set and overwrites every control.
    m_changed.clear();
    // The raw bytes are kept so refillIfChanged can compare the file's contents byte for byte, not
    // the parsed values.
    m_read = vj::readWholeFile(globalCfg()).bytes;
    fill({});
}

void StartupDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Deactivation also sends ActivationChange; only gaining activation while visible leads to a
    // reread.
    if (event->type() == QEvent::ActivationChange && isVisible() && isActiveWindow()) refillIfChanged();
}

void StartupDialog::refillIfChanged()
{
    // Coming back from the editor shows what was saved there; coming back from anywhere else changes nothing.
    const QByteArray now = vj::readWholeFile(globalCfg()).bytes;
    if (now == m_read) return;
    m_read = now;
    // m_changed is not cleared here, so a control the user touched stays kept at each later refill
    // until the dialog is shown again.
    fill(m_changed);
}

void StartupDialog::fill(const QSet<const QObject *> &keep)
{
    const auto take = [&keep](const QObject *control) { return !keep.contains(control); };
    // The settings are parsed from the file again, not from the bytes held in m_read.
    const vj::StartUpSettings s = vj::readStartUpSettings(vj::IniFile(globalCfg()));
    const std::pair<QLineEdit *, QString> texts[] = {{userEdit, s.pkruser},
                                                     {passwordEdit, s.pkrpswd},
                                                     {spiderCallEdit, s.pkr_user},
                                                     {natterUserEdit, s.ntr_user},
                                                     {natterPasswordEdit, s.ntr_pswd}};
    for (const auto &[edit, text] : texts)
        if (take(edit)) edit->setText(text);
    // Both buttons are unchecked first, so a unit the file names as neither MHz nor kHz leaves
    // none checked.
    if (take(frequencyGroup)) {
        for (QRadioButton *b : {mhzButton, khzButton})
            uncheck(b);
        if (s.freq == vj::FrequencyUnit::kHz) khzButton->setChecked(true);
        if (s.freq == vj::FrequencyUnit::MHz) mhzButton->setChecked(true);
    }
    if (take(liveBox)) liveBox->setChecked(s.live);
    if (take(dupeGroup)) {
        QRadioButton *dupe[3] = {dupeRule0Button, dupeRule1Button, dupeRule2Button};
        for (QRadioButton *b : dupe)
            uncheck(b);
        // The rule's integer value picks the button: rule 2 checks dupeRule2Button; an empty
        // s.dupe leaves all three unchecked.
        if (s.dupe) dupe[int(*s.dupe)]->setChecked(true);
    }
    if (take(styleBox)) {
        // The list is rebuilt before selecting, so the index from startUpStyleIndex refers to the
        // entries just added.
        styleBox->clear();
        styleBox->addItems(vj::startUpStyleEntries());
        styleBox->setCurrentIndex(vj::startUpStyleIndex(s.style));
    }
}

void StartupDialog::saveSettings()
{
    vj::StartUpSettings s;
    s.pkruser = userEdit->text();
    s.pkrpswd = passwordEdit->text();
    s.pkr_user = spiderCallEdit->text();
    s.ntr_user = natterUserEdit->text();
    s.ntr_pswd = natterPasswordEdit->text();
    // With neither button checked, s.freq is not assigned here.
    if (mhzButton->isChecked())
        s.freq = vj::FrequencyUnit::MHz;
    else if (khzButton->isChecked())
        s.freq = vj::FrequencyUnit::kHz;
    s.live = liveBox->isChecked();
    const QRadioButton *dupe[3] = {dupeRule0Button, dupeRule1Button, dupeRule2Button};
    // The first checked button wins and the loop stops once s.dupe holds a rule; with none checked
    // s.dupe stays empty.
    for (int rule = 0; rule < 3 && !s.dupe; ++rule)
        if (dupe[rule]->isChecked()) s.dupe = vj::DuplicateRule(rule);
    s.style = vj::startUpStyleAt(styleBox->currentIndex());
    vj::IniFile ini(globalCfg(), vj::OWNER_ONLY); // it holds the passwords
    // On a failed write the dialog stays open with everything the user entered.
    if (!written(this, vj::writeStartUpKeys(ini, vj::startUpWrites(s)))) return;
    accept();
}

void StartupDialog::cancel()
{
    vj::IniFile ini(globalCfg(), vj::OWNER_ONLY); // it holds the passwords
    // Only the "first" key is written, as "0"; the dialog is rejected only once that write
    // succeeded.
    if (!written(this, vj::writeStartUpKeys(ini, {{"first", "0"}}))) return;
    reject();
}

void StartupDialog::togglePassword()
{
    // The state is read from one field and both fields are switched together, so they stay in
    // step; a masked field becomes readable and the button then offers to hide.
    const bool masked = natterPasswordEdit->echoMode() == QLineEdit::Password;
    passwordButton->setText(masked ? "Hide Password" : "Show Password");
    for (QLineEdit *e : {passwordEdit, natterPasswordEdit})
        e->setEchoMode(masked ? QLineEdit::Normal : QLineEdit::Password);
}
