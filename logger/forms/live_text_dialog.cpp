/*
 * Builds a fixed-size dialog where the operator types a free text and uploads it once to a live
 * page. prepare must run before each use: it stores the address and account, empties the memo,
 * re-enables Upload and clears the panel. sendText joins the memo lines, sends them with the
 * stored account, shows the reply, and leaves only Close usable until the next prepare.
 */
#include "live_text_dialog.h"

#include "serviceops.h"
#include "ui_helpers.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

LiveTextDialog::LiveTextDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form7");
    setFixedSize(400, 200);
    textMemo = vj::makeWidget<QPlainTextEdit>(this, "Memo1", QRect(8, 8, 384, 112));
    uploadButton = vj::makeWidget<QPushButton>(this, "Button1", QRect(96, 132, 90, 27));
    uploadButton->setText("&Upload");
    uploadButton->setDefault(true);
    closeButton = vj::makeWidget<QPushButton>(this, "Button2", QRect(212, 132, 90, 27));
    closeButton->setText("&Cancel");
    closeButton->setAutoDefault(false);
    statusBar = vj::makeWidget<QStatusBar>(this, "StatusBar1", QRect(0, 176, 400, 24));
    m_panel = vj::addStatusPanel(statusBar, "StatusBar1Panel0");
    connect(uploadButton, &QPushButton::clicked, this, &LiveTextDialog::sendText);
    connect(closeButton, &QPushButton::clicked, this, &LiveTextDialog::closeDialog);
    clearText();
}

void LiveTextDialog::clearText()
{
    setWindowTitle("Upload to your LIVE page");
    textMemo->clear();
}

void LiveTextDialog::prepare(const QString &url, const QString &user, const QString &password)
{
    m_url = url;
    m_user = user;
    m_password = password;
    textMemo->clear();
    uploadButton->setEnabled(true);
    closeButton->setText("&Cancel");
    setPanel(QString());
}

void LiveTextDialog::closeDialog()
{
    close();
}

void LiveTextDialog::sendText()
{
    const QString text = vj::liveText(textMemo->toPlainText().split('\n'));
    const vj::ServiceReply r = vj::sendLiveText(m_url, text, m_user, m_password);
    // The reply text is shown first; a connection error then overwrites it with the connection
    // prefix and the error text.
    setPanel(r.shownText());
    // Upload stays disabled after any reply, success or failure, so one prepare allows one send.
    uploadButton->setEnabled(false);
    closeButton->setText("&Close");
    if (r.error) setPanel(vj::CONNECTION_PREFIX + r.error->text);
}

QString LiveTextDialog::panelText() const
{
    return m_panel->text();
}

void LiveTextDialog::setPanel(const QString &text)
{
    m_panel->setText(text);
    // repaint draws the bar at once instead of waiting for the event loop, so the text shows right
    // after the blocking send returns.
    statusBar->repaint();
}
