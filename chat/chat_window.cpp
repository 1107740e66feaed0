/*
 * The chat window builds its tabbed panes, command line and menus in code, and carries out the
 * ChatAction lists that the widget-free parser returns. Telnet text comes in through onReceived,
 * and the local echo through onEchoed. Both go to the parser with chatState, which it reads and
 * changes, and performAll then runs the actions. Appends are collected per pane while the actions
 * run, then queued, and the All pane's growing tail is set or cleared last. The window's own lines
 * and sends first call endPrompt, so a prompt the server waits behind is parsed before them. The
 * monitor tabs follow the moni terms of the ini file, which are read again at each show and after
 * the monitor dialog closes.
 */
#include "chat_window.h"

#include "chat_monitor_dialog.h"
#include "chat_widgets.h"
#include "ini_file.h"
#include "modal_dialog.h"
#include "program_folder.h"
#include "rich_pane.h"
#include "telnet_client.h"
#include "text_file.h"
#include "widget_factory.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolTip>
#include <QVBoxLayout>

using namespace vj::chat;

namespace {

// Send items call sendCommand with their text, Prefill items call prefill with it, Own items get
// handlers looked up by name in createMenus, and Separator only adds a separator to the current
// menu.
enum class Kind { Send, Prefill, Own, Separator };
struct MenuEntry {
    const char *menu; // nullptr: an item of the menu bar itself
    // The object name; createMenus and setConnectionItems find Own items by it, so it must match
    // the names used there.
    const char *name;
    const char *caption;
    Kind kind;
    const char *text; // what Send sends or Prefill puts into the command line
};

// The command menus in their order; Own items have handlers of their own.
const MenuEntry Menus[] = {
    {"&File", "MenuItem2", "Close", Kind::Own, ""},
    {"Co&mmunication", "MenuItem4", "Connect", Kind::Own, ""},
    {"Co&mmunication", "MenuItem13", "Disconnect", Kind::Own, ""},
    {"Co&mmunication", nullptr, nullptr, Kind::Separator, ""},
    {"Co&mmunication", "MenuItem54", "Monitor", Kind::Own, ""},
    {nullptr, "MenuItem49", "&Talk", Kind::Prefill, "/cq "},
    {"Sh&ow", "MenuItem11", "Locator of call", Kind::Prefill, "/show loc "},
    {"Sh&ow", nullptr, nullptr, Kind::Separator, ""},
    {"Sh&ow", "MenuItem14", "user call", Kind::Prefill, "/show user "},
    {"Sh&ow", "MenuItem12", "Users", Kind::Send, "/show user"},
    {"Sh&ow", nullptr, nullptr, Kind::Separator, ""},
    {"Sh&ow", "MenuItem7", "config", Kind::Send, "/show config"},
    {"Sh&ow", nullptr, nullptr, Kind::Separator, ""},
    {"Sh&ow", "MenuItem8", "dx", Kind::Send, "/show dx"},
    {"Sh&ow", "MenuItem9", "last 10 messages", Kind::Send, "/show msg 10"},
    {"Sh&ow", nullptr, nullptr, Kind::Separator, ""},
    {"Sh&ow", "MenuItem10", "mycluster", Kind::Send, "/show mycl"},
    {"&Set", "MenuItem28", "I am here", Kind::Send, "/set here"},
    {"&Set", "MenuItem40", "I am away", Kind::Send, "/unset here"},
    {"&Set", nullptr, nullptr, Kind::Separator, ""},
    {"&Set", "MenuItem30", "my name", Kind::Prefill, "/set name "},
    {"&Set", "MenuItem31", "my Maidenhead locator", Kind::Prefill, "/set qra "},
    {"&Set", nullptr, nullptr, Kind::Separator, ""},
    {"&Set", "MenuItem25", "allow announce msg", Kind::Send, "/set ann"},
    {"&Set", "MenuItem26", "allow DX msg", Kind::Send, "/set dx"},
    {"&Set", "MenuItem27", "DX msg in DXC format", Kind::Send, "/set dxclx"},
    {"&Set", "MenuItem29", "myDXCluster (call)", Kind::Prefill, "/set myclx "},
    {"&Set", "MenuItem32", "Filter DX Spots", Kind::Prefill, "/set qrg "},
    {"&Set", "MenuItem33", "Allow WW Convers msg", Kind::Send, "/set wwc"},
    {"&Unset", "MenuItem37", "(here) I am away", Kind::Send, "/unset here"},
    {"&Unset", nullptr, nullptr, Kind::Separator, ""},
    {"&Unset", "MenuItem35", "Stop announce msg", Kind::Send, "/unset ann"},
    {"&Unset", "MenuItem36", "Stop DX msg", Kind::Send, "/unset dx"},
    {"&Unset", "MenuItem38", "remove QRG filter", Kind::Send, "/unset qrg"},
    {"&Unset", "MenuItem39", "stop WW converse", Kind::Send, "/unset wwc"},
    {"&Enter Chat", "MenuItem17", "50 + 70 MHz", Kind::Send, "/chat 50"},
    {"&Enter Chat", "MenuItem18", "144 + 432 MHz", Kind::Send, "/chat 144"},
    {"&Enter Chat", "MenuItem19", "Microwave", Kind::Send, "/chat ghz"},
    {"&Enter Chat", "MenuItem20", "EME", Kind::Send, "/chat eme"},
    {"&Enter Chat", "MenuItem21", "Lowband 160m-40m", Kind::Send, "/chat hf"},
    {"&Enter Chat", "MenuItem22", "kHz (2000-630m)", Kind::Send, "/chat khz"},
    {"&Enter Chat", "MenuItem23", "WARC (30,17,12m)", Kind::Send, "/chat warc"},
    {nullptr, "MenuItem5", "&Help", Kind::Send, "/help"},
    {"Use&r", "MenuItem50", "All", Kind::Own, ""},
    {"Use&r", "MenuItem51", "< 1000km", Kind::Own, ""},
    {"Use&r", "MenuItem52", "< 500km", Kind::Own, ""},
    {"Use&r", "MenuItem53", "< 250km", Kind::Own, ""},
    {nullptr, "MenuItem47", "Info", Kind::Own, ""},
};

// Background colours of the All, MyCall, User and monitor panes; the first monitor pane takes the
// tooltip colour instead.
const QColor AllBackground(0xCA, 0xFF, 0xD0);
const QColor MyCallBackground(0xF4, 0xF7, 0xFC);
const QColor UserBackground(0xD7, 0xE4, 0xF2);
const QColor MonitorBackground(0xFF, 0xFB, 0xF0);
const QColor NewsDot(0xE0, 0x10, 0x10);
const QColor QuietDot(0x10, 0xB0, 0x10);

// Draws an anti-aliased filled circle with no outline, 12 pixels wide with a 2-pixel margin, on a
// transparent 16x16 pixmap; it is used for the red and green tab dots.
QIcon dot(const QColor &colour)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(2, 2, 12, 12));
    return QIcon(pm);
}

// The size is set in pixels, not points, so it is 12 pixels whatever the screen's resolution. The
// TypeWriter hint lets Qt fall back to a monospaced font when the family is missing.
QFont paneFont(const QString &family, bool fixedPitch = false)
{
    QFont f(family);
    f.setPixelSize(12);
    if (fixedPitch) {
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
    }
    return f;
}

// Sets the Base role, which a text edit paints its viewport with.
void setBackground(QTextEdit *pane, const QColor &colour)
{
    QPalette pal = pane->palette();
    pal.setColor(QPalette::Base, colour);
    pane->setPalette(pal);
}

} // namespace

// The base handler runs first so the double-clicked word is selected before doubleClicked fires;
// pickFrom reads that selection.
void ChatPane::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTextEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

// An error arriving after the close still goes to the All pane, as it always has in this window; the cluster's
// differs, and either pane is cleared at the next show.
ChatWindow::ChatWindow(ChatMonitorDialog &monitorDialog, QString iniPath, QWidget *parent)
    : vj::TelnetWindow(std::move(iniPath), {"natter", "ntr_port", true}, parent), m_monitorDialog(monitorDialog)
{
    setObjectName("NATTERForm");
    setWindowTitle("NATTER Chat");
    createControls();
    createMenus();
    resize(590, 293);

    // With local echo on, what is sent comes back through the echoed signal, apart from the
    // server's text, and is parsed by parseEcho.
    telnet().setLocalEcho(true);
    connect(&telnet(), &vj::TelnetClient::received, this, &ChatWindow::onReceived);
    connect(&telnet(), &vj::TelnetClient::echoed, this, &ChatWindow::onEchoed);

    connect(sendButton, &QPushButton::clicked, this, &ChatWindow::sendCommandLine);
    connect(commandEdit, &QLineEdit::returnPressed, this, &ChatWindow::sendCommandLine);
    // Every key press of the command line passes through eventFilter; the edit still receives the
    // key afterwards.
    commandEdit->installEventFilter(this);
    // Only the All, MyCall and User panes are ChatPanes, so only they offer the double-click pick.
    for (ChatPane *p : {allPane, myCallPane, userPane})
        connect(p, &ChatPane::doubleClicked, this, [this, p] { pickFrom(p); });

    commandEdit->clear();
    for (int tab = 0; tab < TabCount; ++tab)
        pane(tab)->clear();
    // currentChanged is connected only after this, so selecting the first tab does not call
    // tabShown.
    tabs->setCurrentIndex(TabAll);
    connect(tabs, &QTabWidget::currentChanged, this, &ChatWindow::tabShown);
}

ChatWindow::~ChatWindow()
{
    // Children outlive this part of the object; none of their last signals may reach it.
    tabs->disconnect(this);
}

void ChatWindow::createControls()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    tabs = new QTabWidget(central);
    tabs->setObjectName("PageControl1");
    tabs->setIconSize(QSize(10, 16));
    // One entry per tab, in the order of the Tab values, so pages[tab] names tab `tab`.
    struct Page {
        const char *tab;
        const char *caption;
        const char *pane;
    };
    const Page pages[TabCount] = {
        {"TabSheet1", "&All", "RichMemo1"}, {"TabSheet2", "MyCall", "RichMemo2"}, {"TabSheet3", "&User", "RichMemo3"},
        {"TabMoni1", "Moni1", "MemoMoni1"}, {"TabMoni2", "Moni2", "MemoMoni2"},   {"TabMoni3", "Moni3", "MemoMoni3"},
        {"TabMoni4", "Moni4", "MemoMoni4"}, {"TabMoni5", "Moni5", "MemoMoni5"},
    };
    for (int tab = 0; tab < TabCount; ++tab) {
        auto *page = new QWidget(tabs);
        page->setObjectName(pages[tab].tab);
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        // Tabs below TabFirstMonitor get a ChatPane; the static_casts to ChatPane below rely on
        // this.
        QTextEdit *p = vj::receivedTextPane(tab < TabFirstMonitor ? new ChatPane(page) : new QTextEdit(page));
        p->setObjectName(pages[tab].pane);
        pageLayout->addWidget(p);
        tabs->addTab(page, pages[tab].caption);
        if (tab == TabAll) allPane = static_cast<ChatPane *>(p);
        if (tab == TabMyCall) myCallPane = static_cast<ChatPane *>(p);
        if (tab == TabUser) userPane = static_cast<ChatPane *>(p);
        // Monitor N is at index N-1; for example, tab 3 is monitorPanes[0] and tab 7 is
        // monitorPanes[4].
        if (tab >= TabFirstMonitor) monitorPanes[tab - TabFirstMonitor] = p;
        vj::RichPane::limitLines(p);
    }
    allPane->setFont(paneFont("Segoe UI"));
    allPane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setBackground(allPane, AllBackground);
    myCallPane->setFont(paneFont("Segoe UI"));
    myCallPane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setBackground(myCallPane, MyCallBackground);
    // Fixed pitch, so the columns of a user list line up.
    userPane->setFont(paneFont("Courier New", true));
    setBackground(userPane, UserBackground);
    setBackground(monitorPanes[0], QToolTip::palette().color(QPalette::ToolTipBase));
    for (int n = 1; n < MonitorCount; ++n)
        setBackground(monitorPanes[n], MonitorBackground);
    layout->addWidget(tabs, 1);

    commandBar = new QFrame(central);
    commandBar->setObjectName("Bevel1");
    commandBar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    commandBar->setFixedHeight(30);
    // The bar keeps a fixed height of 30, and its controls sit at fixed places inside it: the edit
    // from x 5 to 305 and the button from 310 to 385.
    commandEdit = makeWidget<QLineEdit>(commandBar, "Edit1", QRect(5, 3, 300, 24));
    commandEdit->setFont(paneFont("Segoe UI"));
    sendButton = makeWidget<QPushButton>(commandBar, "Button3", QRect(310, 3, 75, 24));
    sendButton->setText("Send");
    sendButton->setDefault(true);
    layout->addWidget(commandBar);

    setCentralWidget(central);
}

void ChatWindow::createMenus()
{
    menuBar()->setObjectName("MainMenu1");
    // The menu that items go into. A new menu opens whenever the title differs from the current
    // one. An entry without a menu puts its item on the menu bar and resets this, so for example
    // the Sh&ow entries after &Talk open a new menu.
    QMenu *menu = nullptr;
    for (const MenuEntry &e : Menus) {
        if (!e.menu) {
            menu = nullptr;
        } else if (!menu || menu->title() != QLatin1StringView(e.menu)) {
            menu = menuBar()->addMenu(e.menu);
        }
        if (e.kind == Kind::Separator) {
            menu->addSeparator();
            continue;
        }
        QAction *a = menu ? menu->addAction(e.caption) : menuBar()->addAction(e.caption);
        a->setObjectName(e.name);
        // Copied into a QString so each lambda holds its own text.
        const QString text = e.text;
        if (e.kind == Kind::Send) connect(a, &QAction::triggered, this, [this, text] { sendCommand(text); });
        if (e.kind == Kind::Prefill) connect(a, &QAction::triggered, this, [this, text] { prefill(text); });
    }
    // findChild looks the action up by object name, so each name here has to exist in Menus.
    const auto own = [this](const char *name, auto handler) {
        connect(findChild<QAction *>(name), &QAction::triggered, this, handler);
    };
    own("MenuItem2", [this] { closeChat(); });
    own("MenuItem54", [this] { editMonitorTerms(); });
    own("MenuItem47", [this] { showInfo(); });
    own("MenuItem50", [this] { listUsers(0); });
    own("MenuItem51", [this] { listUsers(1000); });
    own("MenuItem52", [this] { listUsers(500); });
    own("MenuItem53", [this] { listUsers(250); });
    // Connect and Disconnect get no handler here; they are handed to setConnectionItems.
    setConnectionItems(findChild<QAction *>("MenuItem4"), findChild<QAction *>("MenuItem13"));
}

// Maps a tab number to its pane. Any number from TabFirstMonitor upwards is taken as a monitor, so
// callers pass 0 to TabCount-1.
QTextEdit *ChatWindow::pane(int tab) const
{
    switch (tab) {
    case TabAll:
        return allPane;
    case TabMyCall:
        return myCallPane;
    case TabUser:
        return userPane;
    default:
        return monitorPanes[tab - TabFirstMonitor];
    }
}

void ChatWindow::setTabImage(int tab, TabImage image)
{
    // The icons are made once, on the first call.
    static const QIcon red = dot(NewsDot);
    static const QIcon green = dot(QuietDot);
    tabs->setTabIcon(tab, image == TabImage::Red ? red : image == TabImage::Green ? green : QIcon());
    // The image is kept as an int in the tab data (-1 for None) so that tabImage can read it back.
    tabs->tabBar()->setTabData(tab, int(image));
}

TabImage ChatWindow::tabImage(int tab) const
{
    // A tab whose image was never set has no data and reads as None.
    const QVariant v = tabs->tabBar()->tabData(tab);
    return v.isValid() ? TabImage(v.toInt()) : TabImage::None;
}

// --- Panes ---

void ChatWindow::add(int tab, const QString &text, const vj::RichPane::Style &style)
{
    // While performAll runs the actions, lines are collected per tab and queued together
    // afterwards instead of being appended one at a time.
    if (m_batching)
        m_batch[tab].append({text, style});
    else
        vj::RichPane::appendLine(pane(tab), text, style);
}

namespace {
// The look of the coloured appends: the All pane in its font, MyCall and User bold 12 points.
vj::RichPane::Style appendStyle(int tab, const QColor &color)
{
    // MyCall and User get bold size 12 in the given colour; any other pane gets only the colour.
    if (tab == TabMyCall || tab == TabUser) return {color, true, 12};
    return {color, false, 0};
}
} // namespace

void ChatWindow::ownLine(int tab, const QString &text, const vj::RichPane::Style &style, bool newLine)
{
    // The window's own lines stand where they happened in the stream: after a prompt the server waits behind,
    // before a server line still arriving, which stays open.
    endPrompt();
    // With newLine false, the text goes onto the pane's last line at once, outside any batch.
    newLine ? add(tab, text, style) : void(vj::RichPane::appendText(pane(tab), text, style));
}

void ChatWindow::addAllLine(const QString &text, const QColor &color, bool newLine)
{
    ownLine(TabAll, text, appendStyle(TabAll, color), newLine);
}

void ChatWindow::addInfoLine(const QString &text, const QColor &color, bool newLine)
{
    // Info lines are bold size 10 in the All pane.
    ownLine(TabAll, text, {color, true, 10}, newLine);
}

void ChatWindow::addMyCallLine(const QString &text, const QColor &color, bool newLine)
{
    ownLine(TabMyCall, text, appendStyle(TabMyCall, color), newLine);
}

void ChatWindow::addUserLine(const QString &text, const QColor &color, bool newLine)
{
    ownLine(TabUser, text, appendStyle(TabUser, color), newLine);
}

void ChatWindow::showMonitorTabs()
{
    // The terms are read again each time from moni1 to moni5 in the natter section. An empty term
    // hides its tab; any other term becomes the tab caption in the lower-case, 20-character form
    // from monitorTerm, and the tab gets the green dot.
    const vj::IniFile ini(windowsIniPath());
    for (int n = 1; n <= MonitorCount; ++n) {
        chatState.monitorTerms[n - 1] = monitorTerm(ini.readString("natter", QString("moni%1").arg(n)));
        const int tab = TabFirstMonitor + n - 1;
        tabs->setTabVisible(tab, !chatState.monitorTerms[n - 1].isEmpty());
        if (chatState.monitorTerms[n - 1].isEmpty()) continue;
        tabs->setTabText(tab, chatState.monitorTerms[n - 1]);
        setTabImage(tab, TabImage::Green);
    }
}

void ChatWindow::tabShown(int tab)
{
    // Opening MyCall takes its red dot away, and opening a monitor tab turns it back to green; the
    // All and User tabs keep their images.
    if (tab == TabMyCall) setTabImage(tab, TabImage::None);
    if (tab >= TabFirstMonitor) setTabImage(tab, TabImage::Green);
}

// --- Life cycle ---

void ChatWindow::loadSettings()
{
    // Without the cfg file, the settings from the last load stay and are still passed to
    // setServer.
    const vj::TextFileResult cfg = vj::readTextLines(vj::programPath(vj::paths::globalCfgFile));
    if (cfg.exists) readChatSettings(chatState.settings, cfg.lines);
    setServer(chatState.settings.host, chatState.settings.port);
    for (int tab = 0; tab < TabCount; ++tab)
        pane(tab)->clear();
}

void ChatWindow::prepareShow()
{
    loadSettings();
    restorePlacement();
    // The empty call is replaced in the stored settings, so the parser sees "unknown" as well.
    if (chatState.settings.call.isEmpty()) chatState.settings.call = "unknown";
    setWindowTitle("NATTER Chat (" + chatState.settings.call + ")");
    // The "&" makes the call's first letter the tab's mnemonic.
    tabs->setTabText(TabMyCall, "&" + chatState.settings.call);
    commandEdit->setFocus();
    setTabImage(TabMyCall, TabImage::None);
    for (int tab = TabFirstMonitor; tab < TabCount; ++tab)
        setTabImage(tab, TabImage::Green);
    showMonitorTabs();
}

// --- Sending and the command line ---

void ChatWindow::sendCommand(const QString &text)
{
    // Its echo comes back apart from the server's text, after the prompt that stood before the send. (An answer
    // of the parser has ended that prompt already.)
    endPrompt();
    // A line that cannot go out is not shown as sent.
    if (!telnet().sendLine(text)) {
        addAllLine("not connected", ColorRed);
        return;
    }
    addAllLine(text, ColorViolet);
}

void ChatWindow::sendGoodbyeLine()
{
    sendCommand("/quit");
}

void ChatWindow::showConnectionLine(const QString &text)
{
    addAllLine(text, ColorRed);
}

void ChatWindow::sendCommandLine()
{
    // An empty command line sends nothing.
    if (commandEdit->text().isEmpty()) return;
    // Not sent, the text stays in the command line for a send once connected.
    const bool connected = telnet().isConnected();
    sendCommand(commandEdit->text());
    if (connected) commandEdit->clear();
}

bool ChatWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The key goes to commandLineKey before the edit handles it, and the base filter's result is
    // returned, so the key is not taken from the edit here.
    if (watched == commandEdit && event->type() == QEvent::KeyPress)
        commandLineKeyPressed(static_cast<QKeyEvent *>(event)->key());
    return vj::TelnetWindow::eventFilter(watched, event);
}

void ChatWindow::commandLineKeyPressed(int key)
{
    switch (commandLineKey(chatState, key)) {
    case KeyAction::PrefillShowLoc:
        // The keyboard shortcut prefills the short form "/sh loc ", whereas the menu item prefills
        // "/show loc ".
        prefill("/sh loc ");
        break;
    case KeyAction::PrefillCq:
        prefill("/cq ");
        break;
    case KeyAction::Wipe:
        commandEdit->clear();
        break;
    case KeyAction::None:
        break;
    }
}

void ChatWindow::prefill(const QString &text)
{
    commandEdit->setText(text);
    commandEdit->setFocus();
    // The cursor goes to the end without a selection, so typing continues after the prefilled
    // text.
    commandEdit->end(false);
}

void ChatWindow::pickFrom(QTextEdit *p)
{
    // pickWord combines the current command line with the word selected in the pane.
    prefill(pickWord(commandEdit->text(), p->textCursor().selectedText()));
}

// --- Menus ---

void ChatWindow::closeChat()
{
    // The sent flags are cleared before the goodbye is sent and the window is closed.
    chatState.loginSent = chatState.passwordSent = chatState.roomSent = false;
    sayGoodbye();
    close();
}

void ChatWindow::showInfo()
{
    for (const QString &line : infoLines(chatState.startedByLogger))
        addInfoLine(line, ColorPurple);
    // The All tab is made current so the Info lines are seen.
    tabs->setCurrentIndex(TabAll);
}

void ChatWindow::openFromLogger(const QString &ownLocator)
{
    // Set before the window is shown; startedByLogger decides whether infoLines includes the
    // product line.
    chatState.ownLocator = ownLocator;
    chatState.startedByLogger = true;
}

void ChatWindow::editMonitorTerms()
{
    // The tabs follow the file however the dialog was closed: a Save that failed part-way has written some terms.
    vj::showUntilClosed(m_monitorDialog);
    showMonitorTabs();
}

void ChatWindow::listUsers(int filterKm)
{
    // The User pane is cleared so the coming list stands alone, and the km filter is armed for the
    // list this send asks for.
    sendCommand("/show user");
    userPane->clear();
    requestUserList(chatState, filterKm);
}

// --- Telnet events ---

void ChatWindow::connectionOpened()
{
    // connectionStarted resets the parser's login and line state for the new connection.
    connectionStarted(chatState);
}

void ChatWindow::connectionClosed()
{
    // The last text of the connection without its line end stays as a line of its own.
    endTail();
    connectionEnded(chatState);
    // The marker goes to every pane: User and MyCall in their coloured style, All as a red info
    // line, and the monitors plain.
    const QString text = "***disconnected";
    addUserLine(text, ColorRed);
    addInfoLine(text, ColorRed);
    addMyCallLine(text, ColorRed);
    for (int tab = TabFirstMonitor; tab < TabCount; ++tab)
        add(tab, text, {});
}

void ChatWindow::onReceived(const QString &text)
{
    // The parser gets a copy of the current tab; it changes the shown tab only through ShowTab
    // actions.
    int active = tabs->currentIndex();
    performAll(parseReceived(chatState, active, text));
}

void ChatWindow::onEchoed(const QString &text)
{
    int active = tabs->currentIndex();
    performAll(parseEcho(chatState, active, text));
}

void ChatWindow::endTail()
{
    // While performAll is running actions, no new parse starts here; the tail is ended only when
    // the assembler still holds one.
    if (m_batching || !chatState.incoming.hasTail()) return;
    int active = tabs->currentIndex();
    performEnded(vj::chat::endTail(chatState, active));
}

void ChatWindow::endPrompt()
{
    // Only a tail that is a prompt is ended here; any other tail stays open, so a line still
    // arriving is not cut by the window's own output.
    if (m_batching || !chatState.incoming.tailIsPrompt()) return;
    int active = tabs->currentIndex();
    performEnded(vj::chat::endPrompt(chatState, active));
}

// Taken by value so the list can be filtered in place.
void ChatWindow::performEnded(QList<ChatAction> actions)
{
    // With the connection gone there is nobody to answer.
    if (!telnet().isConnected())
        actions.removeIf([](const ChatAction &a) {
            return a.kind == ChatAction::SendCommand || a.kind == ChatAction::SendPassword;
        });
    performAll(actions);
}

void ChatWindow::performAll(const QList<ChatAction> &actions)
{
    // Only the last Tail action counts; earlier ones are overwritten.
    std::optional<QString> tail;
    m_batching = true;
    for (const ChatAction &a : actions) {
        if (a.kind == ChatAction::Tail)
            tail = a.text;
        else
            perform(a);
    }
    m_batching = false;
    // The line still arriving is shown at once and grows in place until it ends; once ended, the whole line
    // takes its place.
    if (!tail && !chatState.incoming.hasTail()) vj::RichPane::clearTail(allPane);
    for (int tab = 0; tab < TabCount; ++tab)
        vj::RichPane::queueLines(pane(tab), std::exchange(m_batch[tab], {}));
    // The new tail is set after the batch is queued, so it stays below the queued lines.
    if (tail) vj::RichPane::setTail(allPane, *tail);
}

void ChatWindow::perform(const ChatAction &a)
{
    switch (a.kind) {
    case ChatAction::AddLine:
        // Plain lines take the default style; the others take the tab's coloured append style.
        add(a.tab, a.text, a.plain ? vj::RichPane::Style{} : appendStyle(a.tab, a.color));
        break;
    case ChatAction::RedDot:
        setTabImage(a.tab, TabImage::Red);
        break;
    case ChatAction::SendCommand:
        // The command is sent through sendCommand, so it is shown in violet. Its endPrompt returns
        // at once because m_batching is set.
        sendCommand(a.text);
        break;
    case ChatAction::SendPassword:
        // The second argument is false; per the header, a password is sent with no local echo, and
        // it does not go through sendCommand, so it is not displayed.
        telnet().sendLine(a.text, false);
        break;
    case ChatAction::Caption:
        setWindowTitle(a.text);
        break;
    case ChatAction::ShowTab:
        tabs->setCurrentIndex(a.tab);
        break;
    // performAll keeps Tail actions back, so none reach this switch.
    case ChatAction::Tail:
        break;
    }
}
