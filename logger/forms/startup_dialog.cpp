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
QString globalCfg()
{
    return vj::programPath("cfg/global.cfg");
}

// An exclusive radio button cannot be unchecked while it is exclusive.
void uncheck(QRadioButton *b)
{
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(true);
}

// A failed write is shown and keeps the dialog open.
bool written(QWidget *parent, const std::optional<QString> &error)
{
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

    auto edit = [this](const char *name, const QString &caption, int y) {
        auto *l = makeWidget<QLabel>(this, (QByteArray(name) + "Label").constData(), QRect(16, y, 150, 23));
        l->setText(caption);
        return makeWidget<QLineEdit>(this, name, QRect(170, y, 230, 23));
    };
    Edit1 = edit("Edit1", "PKR User Name", 12);
    Edit2 = edit("Edit2", "PKR Password", 40);
    Edit2->setEchoMode(QLineEdit::Password);
    Edit3 = edit("Edit3", "PKR DX Spider Call", 68);
    Edit4 = edit("Edit4", "NATTER User", 96);
    Edit5 = edit("Edit5", "NATTER Password", 124);
    Edit5->setEchoMode(QLineEdit::Password);

    GroupBox1 = makeWidget<QGroupBox>(this, "GroupBox1", QRect(16, 156, 180, 80));
    GroupBox1->setTitle("Logging Frequency");
    RadioButton1 = makeWidget<QRadioButton>(GroupBox1, "RadioButton1", QRect(10, 24, 160, 22));
    RadioButton1->setText("in MHz");
    RadioButton2 = makeWidget<QRadioButton>(GroupBox1, "RadioButton2", QRect(10, 50, 160, 22));
    RadioButton2->setText(" in kHz");
    CheckBox1 = makeWidget<QCheckBox>(this, "CheckBox1", QRect(16, 244, 180, 22));
    CheckBox1->setText("Start in LIVE modus");

    GroupBox2 = makeWidget<QGroupBox>(this, "GroupBox2", QRect(210, 156, 190, 110));
    GroupBox2->setTitle("DUPE Check");
    RadioButton3 = makeWidget<QRadioButton>(GroupBox2, "RadioButton3", QRect(10, 24, 170, 22));
    RadioButton3->setText("none");
    RadioButton4 = makeWidget<QRadioButton>(GroupBox2, "RadioButton4", QRect(10, 50, 170, 22));
    RadioButton4->setText("by band");
    RadioButton5 = makeWidget<QRadioButton>(GroupBox2, "RadioButton5", QRect(10, 76, 170, 22));
    RadioButton5->setText("by band and mode");

    GroupBox3 = makeWidget<QGroupBox>(this, "GroupBox3", QRect(16, 276, 384, 60));
    GroupBox3->setTitle("Start Up logging ...");
    ComboBox1 = makeWidget<QComboBox>(GroupBox3, "ComboBox1", QRect(10, 24, 364, 25));
    ComboBox1->setToolTip("Start Up Style of Logger");

    Button1 = makeWidget<QPushButton>(this, "Button1", QRect(16, 356, 100, 28));
    Button1->setText("OK");
    Button2 = makeWidget<QPushButton>(this, "Button2", QRect(126, 356, 100, 28));
    Button2->setText("&Cancel");
    Button3 = makeWidget<QPushButton>(this, "Button3", QRect(270, 356, 130, 28));
    Button3->setText("Show Password");

    // Only what the user does marks a control as changed: these signals do not come from setText and setChecked.
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit5})
        connect(e, &QLineEdit::textEdited, this, [this, e] { m_changed.insert(e); });
    for (QRadioButton *b : {RadioButton1, RadioButton2})
        connect(b, &QRadioButton::clicked, this, [this] { m_changed.insert(GroupBox1); });
    for (QRadioButton *b : {RadioButton3, RadioButton4, RadioButton5})
        connect(b, &QRadioButton::clicked, this, [this] { m_changed.insert(GroupBox2); });
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { m_changed.insert(CheckBox1); });
    connect(ComboBox1, &QComboBox::activated, this, [this] { m_changed.insert(ComboBox1); });

    connect(Button1, &QPushButton::clicked, this, &StartupDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &StartupDialog::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &StartupDialog::Button3Click);
}

// Shown afresh: everything comes from the file, whatever was typed at an earlier showing.
void StartupDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    XSTARTUP_SAVE = false;
    m_changed.clear();
    m_read = vj::readWholeFile(globalCfg()).bytes;
    fill({});
}

void StartupDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isVisible() && isActiveWindow()) FormActivate();
}

void StartupDialog::FormActivate()
{
    XSTARTUP_SAVE = false;
    // Coming back from the editor shows what was saved there; coming back from anywhere else changes nothing.
    const QByteArray now = vj::readWholeFile(globalCfg()).bytes;
    if (now == m_read) return;
    m_read = now;
    fill(m_changed);
}

void StartupDialog::fill(const QSet<const QObject *> &keep)
{
    const auto take = [&keep](const QObject *control) { return !keep.contains(control); };
    const vj::StartUpSettings s = vj::readStartUpSettings(vj::IniFile(globalCfg()));
    const std::pair<QLineEdit *, QString> texts[] = {
        {Edit1, s.pkruser}, {Edit2, s.pkrpswd}, {Edit3, s.pkr_user}, {Edit4, s.ntr_user}, {Edit5, s.ntr_pswd}};
    for (const auto &[edit, text] : texts)
        if (take(edit)) edit->setText(text);
    if (take(GroupBox1)) {
        for (QRadioButton *b : {RadioButton1, RadioButton2})
            uncheck(b);
        if (s.freq == 1) RadioButton2->setChecked(true);
        if (s.freq == 0) RadioButton1->setChecked(true);
    }
    if (take(CheckBox1)) CheckBox1->setChecked(s.live);
    if (take(GroupBox2)) {
        QRadioButton *dupe[3] = {RadioButton3, RadioButton4, RadioButton5};
        for (QRadioButton *b : dupe)
            uncheck(b);
        if (s.dupe >= 0) dupe[s.dupe]->setChecked(true);
    }
    if (take(ComboBox1)) {
        ComboBox1->clear();
        ComboBox1->addItems(vj::startUpStyleEntries());
        ComboBox1->setCurrentIndex(s.style);
    }
}

void StartupDialog::Button1Click()
{
    vj::StartUpSettings s;
    s.pkruser = Edit1->text();
    s.pkrpswd = Edit2->text();
    s.pkr_user = Edit3->text();
    s.ntr_user = Edit4->text();
    s.ntr_pswd = Edit5->text();
    s.freq = RadioButton1->isChecked() ? 0 : RadioButton2->isChecked() ? 1 : -1;
    s.live = CheckBox1->isChecked();
    s.dupe = RadioButton3->isChecked() ? 0 : RadioButton4->isChecked() ? 1 : RadioButton5->isChecked() ? 2 : -1;
    s.style = ComboBox1->currentIndex();
    vj::IniFile ini(globalCfg(), vj::OWNER_ONLY); // it holds the passwords
    if (!written(this, vj::writeStartUpKeys(ini, vj::startUpWrites(s)))) return;
    XSTARTUP_SAVE = true;
    accept();
}

void StartupDialog::Button2Click()
{
    vj::IniFile ini(globalCfg(), vj::OWNER_ONLY); // it holds the passwords
    if (!written(this, vj::writeStartUpKeys(ini, {{"first", "0"}}))) return;
    reject();
}

void StartupDialog::Button3Click()
{
    const bool masked = Edit5->echoMode() == QLineEdit::Password;
    Button3->setText(masked ? "Hide Password" : "Show Password");
    for (QLineEdit *e : {Edit2, Edit5})
        e->setEchoMode(masked ? QLineEdit::Normal : QLineEdit::Password);
}
