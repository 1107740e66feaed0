#include "live_text_dialog.h"

#include "serviceops.h"
#include "ui_helpers.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

QString X7URL, X7USR, X7PWD;

TForm7::TForm7(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form7");
    setFixedSize(400, 200);
    Memo1 = vj::makeWidget<QPlainTextEdit>(this, "Memo1", QRect(8, 8, 384, 112));
    Button1 = vj::makeWidget<QPushButton>(this, "Button1", QRect(96, 132, 90, 27));
    Button1->setText("&Upload");
    Button1->setDefault(true);
    Button2 = vj::makeWidget<QPushButton>(this, "Button2", QRect(212, 132, 90, 27));
    Button2->setText("&Cancel");
    Button2->setAutoDefault(false);
    StatusBar1 = vj::makeWidget<QStatusBar>(this, "StatusBar1", QRect(0, 176, 400, 24));
    StatusBar1->setSizeGripEnabled(false);
    m_panel = new QLabel(StatusBar1);
    m_panel->setObjectName("StatusBar1Panel0");
    StatusBar1->addWidget(m_panel, 1);
    connect(Button1, &QPushButton::clicked, this, &TForm7::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm7::Button2Click);
    FormCreate();
}

void TForm7::FormCreate()
{
    setWindowTitle("Upload to your LIVE page");
    Memo1->clear();
}

void TForm7::Ini(const QString &YCFGURL, const QString &YCFGUSR, const QString &YCFGPWD)
{
    // Whole, as every other request sends them: a cut address or account reaches the wrong place.
    X7URL = YCFGURL;
    X7USR = YCFGUSR;
    X7PWD = YCFGPWD;
    Memo1->clear();
    Button1->setEnabled(true);
    Button2->setText("&Cancel");
    setPanel(QString());
}

void TForm7::Button2Click()
{
    close();
}

void TForm7::Button1Click()
{
    const QString text = vj::liveText(Memo1->toPlainText().split('\n'));
    const vj::ServiceReply r = vj::sendLiveText(X7URL, text, X7USR, X7PWD);
    setPanel(r.shownText());
    Button1->setEnabled(false);
    Button2->setText("&Close");
    if (r.error) setPanel(vj::CONNECTION_PREFIX + r.error->text);
}

QString TForm7::panelText() const
{
    return m_panel->text();
}

void TForm7::setPanel(const QString &text)
{
    m_panel->setText(text);
    StatusBar1->repaint();
}
