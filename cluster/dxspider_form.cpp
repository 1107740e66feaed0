/*
 * Builds a DX cluster window that owns its telnet client and runs the whole session itself. Each
 * show the program asks for reads global.cfg through IniSpider, then the placement and receive
 * switches from section DXSpider of windows.ini. A close or a program-requested hide runs ShutDown
 * once, which says goodbye and stores the placement. Telnet signals keep the Disconnect item in
 * step with the connection. Received text passes through the m_lines assembler and vj::receiveText
 * before reaching the pane in batches.
 */
#include "dxspider_form.h"

#include "cluster_settings.h"
#include "ini_file.h"
#include "message_box.h"
#include "program_folder.h"
#include "rich_pane.h"
#include "telnet_client.h"
#include "text_file.h"
#include "widget_factory.h"
#include "window_placement.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
constexpr quint32 Red = 0x0000FF;
const QString Section = QStringLiteral("DXSpider");

template <typename W> W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QAction *menuAction(QMenu *menu, const char *name, const QString &caption)
{
    return named(menu->addAction(caption), name);
}
} // namespace

TDXSpiderForm::TDXSpiderForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("DXSpiderForm");
    setWindowTitle("PKR DX Spider");
    XPKR_INI = vj::programPath("cfg/windows.ini");
    createControls();
    resize(590, 293);
    FormCreate();
}

void TDXSpiderForm::createControls()
{
    MainMenu1 = named(new QMenuBar(this), "MainMenu1");
    setMenuBar(MainMenu1);
    MenuItem1 = named(MainMenu1->addMenu("File"), "MenuItem1");
    MenuItem2 = menuAction(MenuItem1, "MenuItem2", "Close");
    MenuItem3 = named(MainMenu1->addMenu("Co&mmunication"), "MenuItem3");
    MenuItem4 = menuAction(MenuItem3, "MenuItem4", "Connect");
    MenuItem13 = menuAction(MenuItem3, "MenuItem13", "Disconnect");
    // Stays off until the connected signal. FormShow and the error handler later set it from the
    // client's actual state.
    MenuItem13->setEnabled(false);
    InfoMenuItem = named(MainMenu1->addAction("Info"), "InfoMenuItem");
    MenuItem5 = named(MainMenu1->addMenu("receive"), "MenuItem5");
    const char *names[] = {"MenuItem6",  "MenuItem7",  "MenuItem8", "MenuItem9",
                           "MenuItem10", "MenuItem11", "MenuItem12"};
    // items and handlers run parallel to names, so index i ties one action to its name, its field
    // and its click handler. Each of the seven handlers calls SaveRX.
    QAction **items[] = {&MenuItem6, &MenuItem7, &MenuItem8, &MenuItem9, &MenuItem10, &MenuItem11, &MenuItem12};
    void (TDXSpiderForm::*handlers[])() = {&TDXSpiderForm::MenuItem6Click,  &TDXSpiderForm::MenuItem7Click,
                                           &TDXSpiderForm::MenuItem8Click,  &TDXSpiderForm::MenuItem9Click,
                                           &TDXSpiderForm::MenuItem10Click, &TDXSpiderForm::MenuItem11Click,
                                           &TDXSpiderForm::MenuItem12Click};
    for (int i = 0; i < vj::SpotTypeCount; ++i) {
        QAction *a = menuAction(MenuItem5, names[i], QString::fromLatin1(vj::SpotTypes[size_t(i)].caption));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, handlers[i]);
        *items[i] = a;
    }

    auto *client = new QWidget(this);
    auto *column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    RichMemo1 = vj::tabLeavesBox(named(new QTextEdit(client), "RichMemo1"));
    QFont mono("Courier New");
    mono.setStyleHint(QFont::Monospace);
    mono.setFixedPitch(true);
    mono.setPixelSize(12);
    RichMemo1->setFont(mono);
    QPalette pal = RichMemo1->palette();
    pal.setColor(QPalette::Base, vj::RichPane::colorOf(0xD7FFFF));
    RichMemo1->setPalette(pal);
    RichMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichMemo1->setLineWrapMode(QTextEdit::NoWrap);
    vj::RichPane::limitLines(RichMemo1);
    column->addWidget(RichMemo1);

    Bevel1 = named(new QFrame(client), "Bevel1");
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Bevel1->setFixedHeight(28);
    Edit1 = named(new QLineEdit(Bevel1), "Edit1");
    Edit1->setGeometry(5, 2, 300, 24);
    Button3 = named(new QPushButton("Send", Bevel1), "Button3");
    Button3->setGeometry(310, 2, 75, 24);
    column->addWidget(Bevel1);
    setCentralWidget(client);

    // A child of the form, so Qt deletes it with the window.
    LTelnetClientComponent1 = named(new vj::TelnetClient(this), "LTelnetClientComponent1");

    connect(MenuItem2, &QAction::triggered, this, &TDXSpiderForm::MenuItem2Click);
    connect(MenuItem4, &QAction::triggered, this, &TDXSpiderForm::MenuItem4Click);
    connect(MenuItem13, &QAction::triggered, this, &TDXSpiderForm::MenuItem13Click);
    connect(InfoMenuItem, &QAction::triggered, this, &TDXSpiderForm::InfoMenuItemClick);
    connect(Button3, &QPushButton::clicked, this, &TDXSpiderForm::Button3Click);
    connect(Edit1, &QLineEdit::returnPressed, this, &TDXSpiderForm::Button3Click);
    connect(LTelnetClientComponent1, &vj::TelnetClient::connected, this,
            &TDXSpiderForm::LTelnetClientComponent1Connect);
    connect(LTelnetClientComponent1, &vj::TelnetClient::disconnected, this,
            &TDXSpiderForm::LTelnetClientComponent1Disconnect);
    connect(LTelnetClientComponent1, &vj::TelnetClient::error, this, &TDXSpiderForm::LTelnetClientComponent1Error);
    connect(LTelnetClientComponent1, &vj::TelnetClient::received, this, &TDXSpiderForm::LTelnetClientComponent1Receive);
}

std::array<QAction *, vj::SpotTypeCount> TDXSpiderForm::switchItems() const
{
    return {MenuItem6, MenuItem7, MenuItem8, MenuItem9, MenuItem10, MenuItem11, MenuItem12};
}

vj::SpotSwitches TDXSpiderForm::switches() const
{
    vj::SpotSwitches s;
    const auto items = switchItems();
    for (size_t i = 0; i < items.size(); ++i)
        s.on[i] = items[i]->isChecked();
    return s;
}

void TDXSpiderForm::FormCreate()
{
    Edit1->clear();
    for (QAction *a : switchItems())
        a->setChecked(true);
    RichMemo1->clear();
}

void TDXSpiderForm::IniSpider()
{
    // The current values go in as defaults, so a key missing from global.cfg keeps what the form
    // already held.
    vj::ClusterAccount account{XPKR_IP, XPKR_PORT, XPKR_USER};
    vj::readClusterConfig(account, vj::programPath("cfg/global.cfg"));
    XPKR_IP = account.XPKR_IP;
    XPKR_PORT = account.XPKR_PORT;
    XPKR_USER = account.XPKR_USER;
    XPKR_INI = vj::programPath("cfg/windows.ini");
    RichMemo1->clear();
}

void TDXSpiderForm::FormShow()
{
    IniSpider();
    const vj::IniFile ini(XPKR_INI);
    // Missing or unreadable placement keys keep the window where and as large as it is.
    vj::placeWindow(this,
                    QRect(ini.readInteger(Section, "left", x()), ini.readInteger(Section, "top", y()),
                          ini.readInteger(Section, "width", width()), ini.readInteger(Section, "height", height())));
    const auto items = switchItems();
    for (size_t i = 0; i < items.size(); ++i)
        items[i]->setChecked(vj::switchValueIsOn(ini.readString(Section, vj::SpotTypes[i].key)));
    // Clears the shut-down guard so errors show again and the next close or hide saves the
    // placement.
    ON_CLOSE = false;
    // An empty call becomes unknown for the title, and from then on the receive handler also logs
    // in with it.
    if (XPKR_USER.isEmpty()) XPKR_USER = "unknown";
    setWindowTitle("PKR DX Spider (" + XPKR_USER + ")");
    // The window can be shown again while still connected, so Disconnect follows the client rather
    // than starting off.
    MenuItem13->setEnabled(LTelnetClientComponent1->isConnected());
}

bool TDXSpiderForm::reportWrite(const std::optional<QString> &error)
{
    // Returns true on success. A failure shows a critical box titled like the window and returns
    // false.
    if (!error) return true;
    vj::MessageBox::show(this, vj::fileWriteErrorText(*error), windowTitle(), QMessageBox::Ok, QMessageBox::Critical);
    return false;
}

// Rewrites all switches as y or n, stopping at the first failed write so one error gives one
// message.
void TDXSpiderForm::SaveRX()
{
    vj::IniFile ini(XPKR_INI);
    const auto items = switchItems();
    for (size_t i = 0; i < items.size(); ++i)
        if (!reportWrite(ini.writeString(Section, vj::SpotTypes[i].key, items[i]->isChecked() ? "y" : "n"))) return;
}

// Runs from both closeEvent and a program-requested hide. std::exchange sets ON_CLOSE and returns
// its old value, so the second call returns at once.
void TDXSpiderForm::ShutDown()
{
    // A close that also hides the window shuts down once.
    if (std::exchange(ON_CLOSE, true)) return;
    sayGoodbye();
    vj::IniFile ini(XPKR_INI);
    const QRect at = vj::placementOf(this);
    // Stored in the order top, left, height, width; a failed write ends the loop and leaves the
    // rest unwritten.
    const std::pair<const char *, int> placement[] = {
        {"top", at.top()}, {"left", at.left()}, {"height", at.height()}, {"width", at.width()}};
    for (const auto &[key, value] : placement)
        if (!reportWrite(ini.writeInteger(Section, key, value))) return;
}

void TDXSpiderForm::sayGoodbye()
{
    // m_saidGoodbye is cleared on each connect and also set by the Disconnect item. An explicit
    // disconnect followed by a close therefore sends bye only once.
    if (m_saidGoodbye || !LTelnetClientComponent1->isConnected()) return;
    m_saidGoodbye = true;
    LTelnetClientComponent1->sendLine("bye");
}

void TDXSpiderForm::AddColorStr(const QString &text, quint32 color, bool newLine)
{
    // The window's own lines stand where they happened in the stream.
    endTail();
    if (newLine)
        vj::RichPane::appendLine(RichMemo1, text, {color});
    else
        vj::RichPane::appendText(RichMemo1, text, {color});
}

void TDXSpiderForm::Button3Click()
{
    if (Edit1->text().isEmpty()) return;
    // The echo comes back as a line of its own, after the node's prompt.
    endTail();
    // Not sent, the text stays in the command line for a send once connected.
    if (!LTelnetClientComponent1->sendLine(Edit1->text())) {
        AddColorStr("not connected", Red, true);
        return;
    }
    Edit1->clear();
}

void TDXSpiderForm::MenuItem2Click()
{
    close();
}

void TDXSpiderForm::MenuItem4Click()
{
    // A new connection replaces an open one, which gets its goodbye first.
    sayGoodbye();
    // Shown before the port is checked, so it appears even when the check below fails.
    AddColorStr("connection started", Red, true);
    // vj::telnetPort yields no value for text that is not a port. For example, abc gives the
    // message 'abc' is not a valid integer value, and no connection is tried.
    const auto port = vj::telnetPort(XPKR_PORT);
    if (!port) {
        vj::MessageBox::show(this, "'" + XPKR_PORT + "' is not a valid integer value", QString(), QMessageBox::Ok,
                             QMessageBox::Critical);
        return;
    }
    LTelnetClientComponent1->connectToHost(XPKR_IP, *port);
}

void TDXSpiderForm::MenuItem13Click()
{
    // Marks the goodbye as said so a later close does not send another. The item is enabled only
    // while the client reports a connection.
    m_saidGoodbye = true;
    LTelnetClientComponent1->sendLine("bye");
}

void TDXSpiderForm::InfoMenuItemClick()
{
    vj::MessageBox::show(this, "vjspdr - the PKR DX Spider cluster window of vj as a program of its own", "Info",
                         QMessageBox::Ok, QMessageBox::Information);
}

void TDXSpiderForm::LTelnetClientComponent1Connect()
{
    // A fresh connection starts with no partial line and its goodbye still to be sent.
    m_lines.reset();
    m_saidGoodbye = false;
    MenuItem13->setEnabled(true);
    AddColorStr("*** connected", Red, true);
}

void TDXSpiderForm::LTelnetClientComponent1Disconnect()
{
    // The node's last text without a line end is a line all the same.
    AddColorStr("disconnected", Red, true);
    m_lines.reset();
    MenuItem13->setEnabled(false);
    // Lets the next connection answer its login prompt again.
    LI_SEND = false;
}

void TDXSpiderForm::LTelnetClientComponent1Error(const QString &message)
{
    // Errors after ShutDown stay out of the pane, such as the node dropping the line after bye.
    if (!ON_CLOSE) AddColorStr(message, Red, true);
    // An error may end the connection, so Disconnect follows the client's state.
    MenuItem13->setEnabled(LTelnetClientComponent1->isConnected());
}

void TDXSpiderForm::LTelnetClientComponent1Receive(const QString &text)
{
    const vj::ClusterReceived r = vj::receiveText(m_lines, LI_SEND, text, switches());
    showLines(r.shown);
    // Sent only when receiveText reports a login prompt, and only with a non-empty call.
    if (r.answerLogin && !XPKR_USER.isEmpty()) LTelnetClientComponent1->sendLine(XPKR_USER);
}

void TDXSpiderForm::showLines(const QList<vj::SpotLine> &lines)
{
    QList<vj::RichPane::Line> batch;
    batch.reserve(lines.size());
    for (const vj::SpotLine &line : lines)
        batch.append({line.text, {line.color}});
    vj::RichPane::queueLines(RichMemo1, batch);
}

void TDXSpiderForm::endTail()
{
    showLines(vj::endTail(m_lines, switches()));
}

void TDXSpiderForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only shows the program requests reload settings; a restore by the window system does not
    // reread them.
    if (!event->spontaneous()) FormShow();
}

void TDXSpiderForm::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    // A hide from the window system, such as minimizing, is spontaneous and leaves the session
    // alone. Only a program-requested hide shuts down.
    if (!event->spontaneous()) ShutDown();
}

void TDXSpiderForm::closeEvent(QCloseEvent *event)
{
    // ShutDown runs before the base handler, which accepts the close. The hide that follows finds
    // ON_CLOSE set and returns at once.
    ShutDown();
    QMainWindow::closeEvent(event);
}
