#include "spot_dialog.h"

#include "program_folder.h"
#include "serviceops.h"
#include "text.h"
#include "text_file.h"
#include "ui_helpers.h"

#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>

QString X8CALL, X8KHZ, X8REM, X8REF, X8MODE, X8ACTUALKHZ, X8ACTUALMODE, X8MYCALL, X8MYREF, X8MYREM, X8USR, X8PWD, X8URL;

SpotDialog::SpotDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form8");
    setFixedSize(520, 200);
    auto label = [this](const char *name, const char *text, int x, int y = 8) {
        vj::makeWidget<QLabel>(this, name, QRect(x, y, 100, 18))->setText(text);
    };
    auto upper = [](QLineEdit *e) { e->setValidator(new vj::UpperCaseValidator(e)); };
    label("Label1", "DX", 8);
    Edit1 = vj::makeWidget<QLineEdit>(this, "Edit1", QRect(8, 28, 90, 23));
    upper(Edit1);
    label("Label4", "Reference", 106);
    Edit4 = vj::makeWidget<QLineEdit>(this, "Edit4", QRect(106, 28, 90, 23));
    // The call and the reference hold what the dialog is given for them; typing stops there.
    Edit1->setMaxLength(SPOT_FIELD_WIDTH);
    Edit4->setMaxLength(SPOT_FIELD_WIDTH);
    label("Label2", "kHz", 204);
    Edit2 = vj::makeWidget<QLineEdit>(this, "Edit2", QRect(204, 28, 70, 23));
    Edit2->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), Edit2));
    label("Label3", "Mode", 282);
    ComboBox1 = vj::makeWidget<QComboBox>(this, "ComboBox1", QRect(282, 28, 70, 23));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->lineEdit()->setValidator(new vj::UpperCaseValidator(ComboBox1));
    label("Label5", "Info", 8, 58);
    Edit3 = vj::makeWidget<QLineEdit>(this, "Edit3", QRect(8, 78, 344, 23));

    auto button = [this](const char *name, const char *text, const QRect &r) {
        auto *b = vj::makeWidget<QPushButton>(this, name, r);
        b->setText(text);
        b->setAutoDefault(false);
        return b;
    };
    Button1 = button("Button1", "&PKR", QRect(8, 120, 90, 27));
    Button2 = button("Button2", "PKR, SOTA", QRect(106, 120, 90, 27));
    Button3 = button("Button3", "PKR, SOTA, DXC", QRect(204, 120, 110, 27));
    Button4 = button("Button4", "DXC", QRect(322, 120, 60, 27));
    Button5 = button("Button5", "C&ancel", QRect(420, 120, 90, 27));
    Button6 = button("Button6", "Fill Fields for Selfspot", QRect(362, 28, 150, 27));
    StatusBar1 = vj::makeWidget<QStatusBar>(this, "StatusBar1", QRect(0, 176, 520, 24));
    StatusBar1->setSizeGripEnabled(false);
    m_panel = new QLabel(StatusBar1);
    m_panel->setObjectName("StatusBar1Panel0");
    StatusBar1->addWidget(m_panel, 1);

    connect(Button1, &QPushButton::clicked, this, &SpotDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &SpotDialog::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &SpotDialog::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &SpotDialog::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &SpotDialog::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &SpotDialog::Button6Click);
    Button5->installEventFilter(this);
    FormCreate();
}

void SpotDialog::FormCreate()
{
    setWindowTitle("Send Spot");
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4})
        e->clear();
    const QString modes = vj::programPath("cfg/modes.cfg");
    if (!QFileInfo(modes).isFile()) return;
    const vj::TextFileResult r = vj::readTextLines(modes);
    ComboBox1->clear();
    for (const QString &line : r.lines)
        ComboBox1->addItem(vj::spotModeItem(line));
    ComboBox1->setCurrentIndex(-1);
    if (!r.error.isEmpty()) setPanel("File handling error occurred. Details: " + r.error);
}

void SpotDialog::selectMode(const QString &mode)
{
    QStringList items;
    for (int i = 0; i < ComboBox1->count(); ++i)
        items << ComboBox1->itemText(i);
    const int i = vj::findSpotMode(items, mode);
    ComboBox1->setCurrentIndex(i);
    if (i < 0) ComboBox1->setEditText(QString());
}

void SpotDialog::Ini()
{
    for (QPushButton *b : {Button1, Button2, Button3, Button4})
        b->setEnabled(true);
    Button5->setText("C&ancel");
    X8REM = vj::proposedSpotInfo(X8REF, X8REM);
    Edit1->setText(X8CALL);
    Edit2->setText(X8KHZ);
    Edit3->setText(X8REM);
    Edit4->setText(X8REF);
    selectMode(X8MODE);
    setWindowTitle("Send Spot as " + X8MYCALL);
}

void SpotDialog::Button6Click()
{
    Edit1->setText(X8MYCALL);
    Edit4->setText(X8MYREF);
    Edit3->setText(X8MYREM);
    Edit2->setText(X8ACTUALKHZ);
    selectMode(X8ACTUALMODE);
}

void SpotDialog::send(const QString &target, const QString &statusText)
{
    if (refuseFields()) return;
    setPanel(statusText);
    SendSpot(target);
}

void SpotDialog::Button1Click()
{
    send("1", "PKR Spot sent");
}

void SpotDialog::Button2Click()
{
    send("2", "PKR and SOTA Spot sent");
}

void SpotDialog::Button3Click()
{
    send("3", "PKR, SOTA AND DX-Cluster Spot sent");
}

void SpotDialog::Button4Click()
{
    send("4", "DX-Cluster Spot sent");
}

void SpotDialog::Button5Click()
{
    close();
}

// A spot without a usable frequency, or one the service would misread, is not sent: the buttons stay for a
// corrected one. The line joins the fields with commas and quotes the info, and its format has no escape, so a
// comma in a bare field or a double quote in the info would shift every field after it.
bool SpotDialog::refuseFields()
{
    const auto holding = [](const QString &name, const QString &text, QChar c,
                            const QString &what) -> std::optional<QString> {
        if (!text.contains(c)) return std::nullopt;
        return name + ": " + what + " cannot be sent in a spot";
    };
    const std::pair<QWidget *, std::optional<QString>> checks[] = {
        {Edit1, holding("DX", Edit1->text(), ',', "a comma")},
        {Edit4, holding("Reference", Edit4->text(), ',', "a comma")},
        {Edit2, vj::spotKhzRefusal(Edit2->text())},
        {ComboBox1, holding("Mode", ComboBox1->currentText(), ',', "a comma")},
        {Edit3, holding("Info", Edit3->text(), '"', "a double quote")},
    };
    for (const auto &[field, refusal] : checks) {
        if (!refusal) continue;
        setPanel(*refusal);
        field->setFocus();
        return true;
    }
    return false;
}

void SpotDialog::SendSpot(const QString &TARGET)
{
    if (refuseFields()) return;
    YSPOT = vj::spotLine({TARGET, X8MYCALL, Edit1->text(), Edit4->text(), Edit2->text(), ComboBox1->currentText(),
                          Edit3->text(), X8USR, X8PWD});
    const vj::ServiceReply r = vj::sendSpot(X8URL, YSPOT);
    m_panel->setText(r.shownText());
    for (QPushButton *b : {Button1, Button2, Button3, Button4})
        b->setEnabled(false);
    Button5->setText("&Close");
    if (r.error) m_panel->setText(vj::CONNECTION_PREFIX + r.error->text);
    StatusBar1->repaint();
}

// Any character typed while Cancel has the focus closes the dialog.
bool SpotDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Button5 && event->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(event)->text().isEmpty()) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QString SpotDialog::panelText() const
{
    return m_panel->text();
}

void SpotDialog::setPanel(const QString &text)
{
    m_panel->setText(text);
    StatusBar1->repaint();
}
