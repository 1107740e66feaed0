#include "activation_dialog.h"

#include "chkinet_form.h"
#include "contact_entry.h"
#include "main_window.h"
#include "message_box.h"
#include "service.h"
#include "text.h"
#include "ui_helpers.h"
#include "vjqrb.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>

QString XMYCALL, XOPCALL, XMYREF, XMYREF2, XMYREF3, XMYREF4, XMYREF5, XMYLOCATOR;
QString XCFGUSR;
QString X4URL;
bool X4UPDATE = false;

namespace {
QString value20(const QLineEdit *e)
{
    return vj::cutBytes(vj::trimCtl(e->text()), 20);
}

// $6FECF2: the locator is still to be filled.
const QColor LOCATOR_TODO_COLOUR(0xF2, 0xEC, 0x6F);

constexpr int CROSS_CAPTION_Y = 120, CROSS_FIELDS_Y = 140;
} // namespace

ActivationDialog::ActivationDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form4");
    setFixedSize(470, 330);
    auto label = [this](const char *name, const char *text, int x, int y, int w) {
        QLabel *l = vj::makeWidget<QLabel>(this, name, QRect(x, y, w, 18));
        l->setText(text);
        return l;
    };
    auto edit = [this](const char *name, int x, int y, int w) {
        QLineEdit *e = vj::makeWidget<QLineEdit>(this, name, QRect(x, y, w, 23));
        e->setValidator(new vj::UpperCaseValidator(e));
        return e;
    };
    // The captions of the first row are longer than their fields: each wraps within its own column.
    auto caption = [&label](const char *name, const char *text, int x) {
        QLabel *l = label(name, text, x, 2, 144);
        l->resize(l->width(), 32);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        return l;
    };
    Label10 = caption("Label10", "Callsign (what you use over the air)", 24);
    Edit9 = edit("Edit9", 24, 36, 120);
    Label3 = caption("Label3", "Operator Call (if different)", 176);
    Edit5 = edit("Edit5", 176, 36, 120);
    Label4 = caption("Label4", "PKR User", 328);
    Edit6 = vj::makeWidget<QLineEdit>(this, "Edit6", QRect(328, 36, 120, 23));
    Edit6->setEnabled(false);
    Edit6->setFocusPolicy(Qt::NoFocus);
    Label11 = label("Label11", "MyRef (the main reference you activate)", 24, 64, 300);
    Edit10 = edit("Edit10", 24, 84, 120);
    Label2 =
        label("Label2", "Crossreferences (the references that are valid for this location)", 24, CROSS_CAPTION_Y, 420);
    Edit1 = edit("Edit1", 24, CROSS_FIELDS_Y, 96);
    Edit2 = edit("Edit2", 128, CROSS_FIELDS_Y, 96);
    Edit3 = edit("Edit3", 232, CROSS_FIELDS_Y, 96);
    Edit4 = edit("Edit4", 336, CROSS_FIELDS_Y, 96);
    BitBtn1 = vj::makeWidget<QPushButton>(this, "BitBtn1", QRect(176, 82, 150, 27));
    BitBtn1->setText("Get Crossreferences");
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    BitBtn1->setEnabled(false);
    Label12 = label("Label12", "MyLocator", 24, 176, 120);
    Edit11 = edit("Edit11", 24, 196, 80);
    Button1 = vj::makeWidget<QPushButton>(this, "Button1", QRect(32, 240, 96, 27));
    Button1->setText("Start Logging");
    Button1->setDefault(true);
    Button2 = vj::makeWidget<QPushButton>(this, "Button2", QRect(240, 240, 96, 27));
    Button2->setText("Update");
    Button2->setAutoDefault(false);
    Button3 = vj::makeWidget<QPushButton>(this, "Button3", QRect(344, 240, 96, 27));
    Button3->setText("Cancel");
    Button3->setAutoDefault(false);
    Label1 = vj::makeWidget<QLabel>(this, "Label1", QRect(24, 274, 420, 18));
    Label1->setStyleSheet("color: red; font-weight: bold;");
    StatusBar1 = vj::makeWidget<QStatusBar>(this, "StatusBar1", QRect(0, 306, 470, 24));
    StatusBar1->setSizeGripEnabled(false);
    m_panel = new QLabel(StatusBar1);
    m_panel->setObjectName("StatusBar1Panel0");
    StatusBar1->addWidget(m_panel, 1);

    QWidget::setTabOrder(Edit9, Edit5);
    QWidget::setTabOrder(Edit5, Edit10);
    QWidget::setTabOrder(Edit10, Edit1);
    QWidget::setTabOrder(Edit1, Edit2);
    QWidget::setTabOrder(Edit2, Edit3);
    QWidget::setTabOrder(Edit3, Edit4);
    QWidget::setTabOrder(Edit4, Edit11);
    QWidget::setTabOrder(Edit11, Button1);
    QWidget::setTabOrder(Button1, BitBtn1);
    QWidget::setTabOrder(BitBtn1, Button2);
    QWidget::setTabOrder(Button2, Button3);

    connect(Button1, &QPushButton::clicked, this, &ActivationDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &ActivationDialog::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &ActivationDialog::Button3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &ActivationDialog::BitBtn1Click);
    connect(Edit10, &QLineEdit::textChanged, this, &ActivationDialog::Edit10Change);
    Edit10->installEventFilter(this);
    Edit11->installEventFilter(this);
    FormCreate();
}

void ActivationDialog::FormCreate()
{
    for (QLineEdit *e : {Edit9, Edit5, Edit6, Edit10, Edit1, Edit2, Edit3, Edit4, Edit11})
        e->clear();
    Label1->clear();
    setWindowTitle("Enter Your Activation Parameters");
}

void ActivationDialog::prepare(const QString &url, quint8 hhc)
{
    X4URL = vj::cutBytes(url, 100);
    X4HHC = hhc;
}

void ActivationDialog::ini(const QString &url, quint8 hhc)
{
    Button1->setVisible(true);
    BitBtn1->setVisible(true);
    Button2->setVisible(false);
    Button3->setVisible(false);
    X4UPDATE = false;
    prepare(url, hhc);
    if (X4HHC == 1) applyHolzhammerLayout();
    setPanel(QString());
}

void ActivationDialog::update(const QString &url, quint8 hhc)
{
    Button1->setVisible(false);
    BitBtn1->setVisible(false);
    Button2->move(32, Button2->y());
    Button3->move(136, Button3->y());
    Button2->setVisible(true);
    Button3->setVisible(true);
    prepare(url, hhc);
    setWindowTitle("Update Your Activation Parameters");
    X4UPDATE = true;
    Edit9->setText(XMYCALL);
    Edit5->setText(XOPCALL);
    Edit6->setText(XCFGUSR);
    Edit10->setText(XMYREF);
    Edit1->setText(XMYREF2);
    Edit2->setText(XMYREF3);
    Edit3->setText(XMYREF4);
    Edit4->setText(XMYREF5);
    Edit11->setText(XMYLOCATOR);
    if (X4HHC == 1) applyHolzhammerLayout();
    setPanel(QString());
}

void ActivationDialog::applyHolzhammerLayout()
{
    for (QWidget *w : std::initializer_list<QWidget *>{Label2, Edit1, Edit2, Edit3, Edit4, BitBtn1})
        w->setVisible(false);
    Label11->setText("Enter your Holzhammer Exchange");
    Label12->move(Label12->x(), CROSS_CAPTION_Y);
    Edit11->move(Edit11->x(), CROSS_FIELDS_Y);
}

void ActivationDialog::Button1Click()
{
    if (X4HHC == 1) {
        if (Edit9->text().isEmpty()) {
            vj::setFieldColour(Edit9, VJ_ERROR_COLOUR);
            vj::setFieldColour(Edit11, LOCATOR_TODO_COLOUR);
            Label1->setText("Enter your Callsign");
            return;
        }
        vj::resetFieldColour(Edit9);
        vj::resetFieldColour(Edit11);
    } else {
        if (Edit9->text().isEmpty() || Edit10->text().isEmpty()) {
            vj::setFieldColour(Edit9, VJ_ERROR_COLOUR);
            vj::setFieldColour(Edit10, VJ_ERROR_COLOUR);
            vj::setFieldColour(Edit11, LOCATOR_TODO_COLOUR);
            Label1->setText("Enter your Callsign and Reference");
            return;
        }
        for (QLineEdit *e : {Edit9, Edit10, Edit11})
            vj::resetFieldColour(e);
    }
    Label1->clear();
    takeFields();
    accept();
}

void ActivationDialog::takeFields()
{
    XMYCALL = value20(Edit9);
    XOPCALL = value20(Edit5);
    XMYREF = value20(Edit10);
    XMYREF2 = value20(Edit1);
    XMYREF3 = value20(Edit2);
    XMYREF4 = value20(Edit3);
    XMYREF5 = value20(Edit4);
    XMYLOCATOR = vj::cutBytes(vj::trimCtl(Edit11->text()), 6);
}

void ActivationDialog::Button2Click()
{
    X4UPDATE = true;
    Button1Click();
}

void ActivationDialog::Button3Click()
{
    X4UPDATE = false;
    reject();
}

void ActivationDialog::Edit10Change()
{
    if (Edit10->text().isEmpty()) return;
    vj::resetFieldColour(Edit10);
    vj::resetFieldColour(Edit11);
}

void ActivationDialog::Edit10Exit()
{
    BitBtn1->setEnabled(!Edit10->text().isEmpty());
}

void ActivationDialog::Edit11Exit()
{
    vj::resetFieldColour(Edit11);
    if (CHECKLOC(Edit11->text()) != "!") vj::setFieldColour(Edit11, VJ_ERROR_COLOUR);
}

void ActivationDialog::BitBtn1Click()
{
    if (!ReachabilityWindow::HasInternetConnection()) {
        setPanel("No Internet Connection to cqPKR");
        vj::MessageBox::information(this, "No Internet Connection to cqPKR");
        return;
    }
    const vj::ServiceReply reply = vj::fetchCrossRefs(X4URL, Edit10->text());
    if (reply.error) {
        setPanel("No connection to PKR Server possible. Details: " + reply.error->text);
        return;
    }
    const QStringList parts = vj::crossReferenceParts(reply.text());
    QLineEdit *fields[] = {Edit1, Edit2, Edit3, Edit4};
    for (int i = 0; i < 4; ++i)
        fields[i]->setText(parts.value(i));
    setPanel("Crossreferences loaded");
}

QString ActivationDialog::panelText() const
{
    return m_panel->text();
}

void ActivationDialog::setPanel(const QString &text)
{
    m_panel->setText(text);
}

bool ActivationDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == Edit10)
            Edit10Exit();
        else if (watched == Edit11)
            Edit11Exit();
    }
    return QDialog::eventFilter(watched, event);
}
