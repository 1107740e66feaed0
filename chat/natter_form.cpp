/*
 * Implements the NATTER chat main window: a tab widget of eight text panes, a command line with a
 * Send button, menus built from a table, and a telnet client. Received text goes to the chat
 * parser, which returns a list of actions; performAll runs them with pane lines collected per tab,
 * then hands each tab's batch to its pane and shows the line still arriving at the end of the All
 * pane. The window's own lines first end that arriving line through endTail, so they appear after
 * it. A non-spontaneous show loads settings and placement; hide or close says goodbye once and
 * saves the placement.
 */
#include "natter_form.h"

#include "chat_widgets.h"
#include "ini_file.h"
#include "message_box.h"
#include "natter_monitor_form.h"
#include "program_folder.h"
#include "rich_pane.h"
#include "telnet_client.h"
#include "text_file.h"
#include "widget_factory.h"
#include "window_placement.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolTip>
#include <QVBoxLayout>

using namespace vj::chat;

namespace {

// Send sends its text at once through SendCommand, Prefill only puts it into the command line to
// be completed, Own items are wired by name in createMenus, and Separator adds a menu divider.
enum class Kind { Send, Prefill, Own, Separator };
struct MenuEntry {
    const char *menu; // nullptr: an item of the menu bar itself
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

// A 16x16 transparent pixmap with an antialiased 12-pixel disc at offset 2, so the dot sits
// centred with a 2-pixel margin.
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

// Sized in pixels, not points; the TypeWriter hint lets a monospace fallback stand in if the
// family is missing.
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

// The Base role is the background of a text edit's text area, so only the writing surface changes
// colour.
void setBackground(QTextEdit *pane, const QColor &colour)
{
    QPalette pal = pane->palette();
    pal.setColor(QPalette::Base, colour);
    pane->setPalette(pal);
}

} // namespace

// The base handler runs first and selects the word, so receivers of doubleClicked can read it as
// the current selection.
void ChatPane::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTextEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

// Local echo is switched on; both the Send button and Return in the command line go through
// Button3Click.
TNATTERForm::TNATTERForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("NATTERForm");
    setWindowTitle("NATTER Chat");
    createControls();
    createMenus();
    resize(590, 293);

    LTelnetClientComponent1 = new vj::TelnetClient(this);
    LTelnetClientComponent1->setObjectName("LTelnetClientComponent1");
    LTelnetClientComponent1->setLocalEcho(true);
    connect(LTelnetClientComponent1, &vj::TelnetClient::connected, this, &TNATTERForm::LTelnetClientComponent1Connect);
    connect(LTelnetClientComponent1, &vj::TelnetClient::disconnected, this,
            &TNATTERForm::LTelnetClientComponent1Disconnect);
    connect(LTelnetClientComponent1, &vj::TelnetClient::error, this, &TNATTERForm::LTelnetClientComponent1Error);
    connect(LTelnetClientComponent1, &vj::TelnetClient::received, this, &TNATTERForm::LTelnetClientComponent1Receive);

    connect(Button3, &QPushButton::clicked, this, &TNATTERForm::Button3Click);
    connect(Edit1, &QLineEdit::returnPressed, this, &TNATTERForm::Button3Click);
    Edit1->installEventFilter(this);
    // Only the All, MyCall and User panes are ChatPanes; a double-click on them feeds the selected
    // word to the command line.
    for (ChatPane *p : {RichMemo1, RichMemo2, RichMemo3})
        connect(p, &ChatPane::doubleClicked, this, [this, p] { pickFrom(p); });

    Edit1->clear();
    for (int tab = 0; tab < TabCount; ++tab)
        pane(tab)->clear();
    PageControl1->setCurrentIndex(TabAll);
    // Connected after the current index is set, so the initial selection does not run tabShow.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TNATTERForm::tabShow);
}

TNATTERForm::~TNATTERForm()
{
    // Children outlive this part of the object; none of their last signals may reach it.
    PageControl1->disconnect(this);
    LTelnetClientComponent1->disconnect(this);
}

void TNATTERForm::createControls()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setIconSize(QSize(10, 16));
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
        auto *page = new QWidget(PageControl1);
        page->setObjectName(pages[tab].tab);
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        // Tabs below TabMoni1 get a ChatPane for double-click picking; monitor tabs get a plain
        // QTextEdit.
        QTextEdit *p = vj::tabLeavesBox(tab < TabMoni1 ? new ChatPane(page) : new QTextEdit(page));
        p->setObjectName(pages[tab].pane);
        pageLayout->addWidget(p);
        PageControl1->addTab(page, pages[tab].caption);
        // These static_casts rely on the three tabs lying below TabMoni1, where a ChatPane was
        // created.
        if (tab == TabAll) RichMemo1 = static_cast<ChatPane *>(p);
        if (tab == TabMyCall) RichMemo2 = static_cast<ChatPane *>(p);
        if (tab == TabUser) RichMemo3 = static_cast<ChatPane *>(p);
        // Monitor panes are stored from index 0, so TabMoni1 maps to MemoMoni[0].
        if (tab >= TabMoni1) MemoMoni[tab - TabMoni1] = p;
        vj::RichPane::limitLines(p);
    }
    RichMemo1->setFont(paneFont("Segoe UI"));
    RichMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setBackground(RichMemo1, QColor(0xCA, 0xFF, 0xD0));
    RichMemo2->setFont(paneFont("Segoe UI"));
    RichMemo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setBackground(RichMemo2, QColor(0xF4, 0xF7, 0xFC));
    // Fixed pitch, so the columns of a user list line up.
    RichMemo3->setFont(paneFont("Courier New", true));
    setBackground(RichMemo3, QColor(0xD7, 0xE4, 0xF2));
    // The first monitor pane takes the tooltip background colour of the platform; the rest share
    // one fixed colour.
    setBackground(MemoMoni[0], QToolTip::palette().color(QPalette::ToolTipBase));
    for (int n = 1; n < MonitorCount; ++n)
        setBackground(MemoMoni[n], QColor(0xFF, 0xFB, 0xF0));
    layout->addWidget(PageControl1, 1);

    Bevel1 = new QFrame(central);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Bevel1->setFixedHeight(30);
    Edit1 = makeWidget<QLineEdit>(Bevel1, "Edit1", QRect(5, 3, 300, 24));
    Edit1->setFont(paneFont("Segoe UI"));
    Button3 = makeWidget<QPushButton>(Bevel1, "Button3", QRect(310, 3, 75, 24));
    Button3->setText("Send");
    // As the default button, Send is also what Enter triggers in the window.
    Button3->setDefault(true);
    layout->addWidget(Bevel1);

    setCentralWidget(central);
}

void TNATTERForm::createMenus()
{
    QMenu *menu = nullptr;
    // Consecutive entries with the same menu title share one menu; a different title, or any entry
    // after a menu-bar item, starts a new menu. For example "Sh&ow" after the bar item "&Talk"
    // opens a new Show menu.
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
        // A null menu puts the action straight onto the menu bar, as for Talk, Help and Info.
        QAction *a = menu ? menu->addAction(e.caption) : menuBar()->addAction(e.caption);
        a->setObjectName(e.name);
        const QString text = e.text;
        if (e.kind == Kind::Send) connect(a, &QAction::triggered, this, [this, text] { SendCommand(text); });
        if (e.kind == Kind::Prefill) connect(a, &QAction::triggered, this, [this, text] { prefill(text); });
    }
    // Own handlers are found by the object names set in the loop above, so this must run after it
    // and each name must be unique.
    const auto own = [this](const char *name, auto handler) {
        connect(findChild<QAction *>(name), &QAction::triggered, this, handler);
    };
    own("MenuItem2", [this] { MenuItem2Click(); });
    own("MenuItem4", [this] { MenuItem4Click(); });
    own("MenuItem13", [this] { MenuItem13Click(); });
    own("MenuItem54", [this] { MenuItem54Click(); });
    own("MenuItem47", [this] { MenuItem47Click(); });
    own("MenuItem50", [this] { userListClick(0); });
    own("MenuItem51", [this] { userListClick(1000); });
    own("MenuItem52", [this] { userListClick(500); });
    own("MenuItem53", [this] { userListClick(250); });
    MenuItem4 = findChild<QAction *>("MenuItem4");
    MenuItem13 = findChild<QAction *>("MenuItem13");
    // Disconnect stays disabled until a connection opens.
    MenuItem13->setEnabled(false);
}

QTextEdit *TNATTERForm::pane(int tab) const
{
    switch (tab) {
    case TabAll:
        return RichMemo1;
    case TabMyCall:
        return RichMemo2;
    case TabUser:
        return RichMemo3;
    default:
        // Any tab from TabMoni1 on maps to a monitor pane.
        return MemoMoni[tab - TabMoni1];
    }
}

void TNATTERForm::setTabImage(int tab, int image)
{
    // Built once, on the first call, and shared by all tabs.
    static const QIcon red = dot(QColor(0xE0, 0x10, 0x10));
    static const QIcon green = dot(QColor(0x10, 0xB0, 0x10));
    PageControl1->setTabIcon(tab, image == ImageRed ? red : image == ImageGreen ? green : QIcon());
    // The image is also kept as tab data so tabImage can read it back; a tab never set has no data
    // and reads as ImageNone.
    PageControl1->tabBar()->setTabData(tab, image);
}

int TNATTERForm::tabImage(int tab) const
{
    const QVariant v = PageControl1->tabBar()->tabData(tab);
    return v.isValid() ? v.toInt() : ImageNone;
}

// --- Panes ---

void TNATTERForm::add(int tab, const QString &text, const vj::RichPane::Style &style)
{
    // While performAll runs, lines are held per tab and reach the pane only when the batch is
    // flushed.
    if (m_batching)
        m_batch[tab].append({text, style});
    else
        vj::RichPane::appendLine(pane(tab), text, style);
}

namespace {
// The look of the coloured appends: the All pane in its font, MyCall and User bold 12 points.
vj::RichPane::Style appendStyle(int tab, quint32 color)
{
    if (tab == TabMyCall || tab == TabUser) return {color, true, 12};
    return {color, false, 0};
}
} // namespace

void TNATTERForm::ownLine(int tab, const QString &text, const vj::RichPane::Style &style, bool newLine)
{
    // The window's own lines stand where they happened in the stream: after the line still arriving.
    endTail();
    // With newLine false the text continues the pane's last line through appendText instead of
    // going through add.
    newLine ? add(tab, text, style) : void(vj::RichPane::appendText(pane(tab), text, style));
}

void TNATTERForm::AddColorStr(const QString &text, quint32 color, bool newLine)
{
    ownLine(TabAll, text, appendStyle(TabAll, color), newLine);
}

void TNATTERForm::AddColorInfo(const QString &text, quint32 color, bool newLine)
{
    // Info lines go to the All pane in bold at size 10, unlike the plain style of AddColorStr.
    ownLine(TabAll, text, {color, true, 10}, newLine);
}

void TNATTERForm::AddColorMyCall(const QString &text, quint32 color, bool newLine)
{
    ownLine(TabMyCall, text, appendStyle(TabMyCall, color), newLine);
}

void TNATTERForm::AddColorUser(const QString &text, quint32 color, bool newLine)
{
    ownLine(TabUser, text, appendStyle(TabUser, color), newLine);
}

// Reads moni1 to moni5 from the natter section; term n maps to tab TabMoni1 + n - 1, so moni3 is
// the third monitor tab. An empty term hides its tab, a non-empty one becomes the tab caption with
// a green dot.
void TNATTERForm::CrtTabMoni()
{
    const vj::IniFile ini(XNTR_INI);
    for (int n = 1; n <= MonitorCount; ++n) {
        moni(n) = monitorTerm(ini.readString("natter", QString("moni%1").arg(n)));
        const int tab = TabMoni1 + n - 1;
        PageControl1->setTabVisible(tab, !moni(n).isEmpty());
        if (moni(n).isEmpty()) continue;
        PageControl1->setTabText(tab, moni(n));
        setTabImage(tab, ImageGreen);
    }
}

void TNATTERForm::tabShow(int tab)
{
    // Showing a tab clears the red mark a RedDot action set: MyCall loses its dot, a monitor tab
    // returns to green.
    if (tab == TabMyCall) setTabImage(tab, ImageNone);
    if (tab >= TabMoni1) setTabImage(tab, ImageGreen);
}

// --- Life cycle ---

void TNATTERForm::ININATTER()
{
    const vj::TextFileResult cfg = vj::readTextLines(vj::programPath("cfg/global.cfg"));
    // The chat keys are read only if global.cfg exists; otherwise the current values stay.
    if (cfg.exists) readChatKeys(*this, cfg.lines);
    XNTR_INI = vj::programPath("cfg/windows.ini");
    for (int tab = 0; tab < TabCount; ++tab)
        pane(tab)->clear();
}

void TNATTERForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Spontaneous shows, such as restoring from the taskbar, do not reload settings; only shows
    // the program requests do.
    if (!event->spontaneous()) FormShow();
}

void TNATTERForm::FormShow()
{
    // Cleared so the next hide or close saves the placement again.
    m_shutDown = false;
    ININATTER();
    const vj::IniFile ini(XNTR_INI);
    // The saved geometry is used where present, each value falling back to the current one.
    vj::placeWindow(this,
                    QRect(ini.readInteger("natter", "left", x()), ini.readInteger("natter", "top", y()),
                          ini.readInteger("natter", "width", width()), ini.readInteger("natter", "height", height())));
    if (XMYNTRCALL.isEmpty()) XMYNTRCALL = "unknown";
    setWindowTitle("NATTER Chat (" + XMYNTRCALL + ")");
    // The leading ampersand gives the MyCall tab an Alt shortcut on the call's first letter.
    PageControl1->setTabText(TabMyCall, "&" + XMYNTRCALL);
    MenuItem13->setEnabled(LTelnetClientComponent1->isConnected());
    Edit1->setFocus();
    setTabImage(TabMyCall, ImageNone);
    // All monitor tabs start green; CrtTabMoni then hides those without a term.
    for (int tab = TabMoni1; tab < TabCount; ++tab)
        setTabImage(tab, ImageGreen);
    CrtTabMoni();
}

void TNATTERForm::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    // Both hide and close lead here; m_shutDown lets only the first of them per show say goodbye
    // and save.
    if (!event->spontaneous()) ShutDown();
}

void TNATTERForm::closeEvent(QCloseEvent *event)
{
    ShutDown();
    QMainWindow::closeEvent(event);
}

void TNATTERForm::ShutDown()
{
    if (std::exchange(m_shutDown, true)) return;
    sayGoodbye();
    // XNTR_INI is empty if the window was never shown, so the same default path is used.
    vj::IniFile ini(XNTR_INI.isEmpty() ? vj::programPath("cfg/windows.ini") : XNTR_INI);
    const QRect at = vj::placementOf(this);
    const std::pair<const char *, int> placement[] = {
        {"top", at.top()}, {"left", at.left()}, {"height", at.height()}, {"width", at.width()}};
    for (const auto &[key, value] : placement) {
        // The first write that fails is reported and the remaining keys are not written.
        if (const auto error = ini.writeInteger("natter", key, value)) {
            vj::MessageBox::show(this, vj::fileWriteErrorText(*error), windowTitle(), QMessageBox::Ok,
                                 QMessageBox::Critical);
            return;
        }
    }
}

// --- Sending and the command line ---

void TNATTERForm::SendCommand(const QString &text)
{
    // Its echo comes back as a line of its own, after the line that stood before the send. (An answer of the
    // parser has ended that line already.)
    endTail();
    // A line that cannot go out is not shown as sent.
    if (!LTelnetClientComponent1->sendLine(text)) {
        // The failure appears in red in the All pane and the text is not echoed as sent.
        AddColorStr("not connected", ColorRed);
        return;
    }
    // The sent line appears in violet in the All pane; during performAll this lands in the All
    // batch in action order.
    AddColorStr(text, CLVIOLET);
}

void TNATTERForm::sayGoodbye()
{
    // Only one goodbye per connection; LTelnetClientComponent1Connect clears m_saidGoodbye for the
    // next one.
    if (m_saidGoodbye || !LTelnetClientComponent1->isConnected()) return;
    m_saidGoodbye = true;
    SendCommand("/quit");
}

void TNATTERForm::Button3Click()
{
    // An empty command line sends nothing.
    if (Edit1->text().isEmpty()) return;
    // Not sent, the text stays in the command line for a send once connected.
    const bool connected = LTelnetClientComponent1->isConnected();
    SendCommand(Edit1->text());
    if (connected) Edit1->clear();
}

bool TNATTERForm::eventFilter(QObject *watched, QEvent *event)
{
    // The key is only observed, not consumed: the base filter's result is returned, so the line
    // edit still handles the key after Edit1KeyDown.
    if (watched == Edit1 && event->type() == QEvent::KeyPress) Edit1KeyDown(static_cast<QKeyEvent *>(event)->key());
    return QMainWindow::eventFilter(watched, event);
}

void TNATTERForm::Edit1KeyDown(int key)
{
    switch (commandLineKey(*this, key)) {
    case KeyAction::PrefillShowLoc:
        prefill("/sh loc ");
        break;
    case KeyAction::PrefillCq:
        prefill("/cq ");
        break;
    case KeyAction::Wipe:
        Edit1->clear();
        break;
    case KeyAction::None:
        break;
    }
}

void TNATTERForm::prefill(const QString &text)
{
    Edit1->setText(text);
    Edit1->setFocus();
    // Moves the cursor to the end without selecting, so typing continues after the prefilled text.
    Edit1->end(false);
}

void TNATTERForm::pickFrom(QTextEdit *p)
{
    // The selection is the word the ChatPane double-click just selected; pickWord combines it with
    // the current command line.
    prefill(pickWord(Edit1->text(), p->textCursor().selectedText()));
}

// --- Menus ---

void TNATTERForm::MenuItem2Click()
{
    // The three flags are reset before the goodbye and close.
    LI_SEND = PW_SEND = YC_SEND = false;
    sayGoodbye();
    close();
}

void TNATTERForm::MenuItem4Click()
{
    // A new connection replaces an open one, which gets its goodbye first.
    sayGoodbye();
    // The red notice is added before the port is checked, so it appears even when no connection is
    // attempted.
    AddColorStr("connection started", ColorRed);
    const auto port = vj::telnetPort(XMYNTRPORT);
    // telnetPort yields no value for a port text that is not a valid whole number; then nothing
    // connects.
    if (!port) {
        vj::MessageBox::show(this, "\"" + XMYNTRPORT + "\" is not a valid whole number (ntr_port)", windowTitle(),
                             QMessageBox::Ok, QMessageBox::Critical);
        return;
    }
    LTelnetClientComponent1->connectToHost(XMYNTRURL, *port);
}

void TNATTERForm::MenuItem13Click()
{
    // Marked as said so a later hide or close does not send a second quit; if not connected,
    // SendCommand reports it.
    m_saidGoodbye = true;
    SendCommand("/quit");
}

void TNATTERForm::MenuItem47Click()
{
    // Each info line is shown bold in purple, and the All tab is brought forward to show them.
    for (const QString &line : infoLines(XNTRVJEXE))
        AddColorInfo(line, ColorPurple);
    PageControl1->setCurrentIndex(TabAll);
}

void TNATTERForm::MenuItem54Click()
{
    TNATTER_monitorForm *dialog = TNATTER_monitorForm::instance();
    // An existing dialog instance is reused; otherwise one is created with this window as parent.
    if (!dialog) dialog = new TNATTER_monitorForm(this);
    dialog->XNTR_INI = XNTR_INI;
    dialog->exec();
    // The modal dialog has returned, so the monitor tabs are rebuilt from the terms it may have
    // saved to the ini file.
    CrtTabMoni();
}

void TNATTERForm::userListClick(int filterKm)
{
    SendCommand("/show user");
    // The User pane is cleared before the new list arrives; a filterKm of 0 stands for the All
    // item.
    RichMemo3->clear();
    requestUserList(*this, filterKm);
}

// --- Telnet events ---

void TNATTERForm::LTelnetClientComponent1Connect()
{
    connectionStarted(*this);
    m_saidGoodbye = false;
    // Enables Disconnect now that a connection is open.
    MenuItem13->setEnabled(true);
    AddColorStr("*** connected", ColorRed);
}

void TNATTERForm::LTelnetClientComponent1Disconnect()
{
    // The last text of the connection without its line end stays as a line of its own.
    endTail();
    // endTail runs while isConnected is already false, so any send actions it produces are
    // dropped.
    connectionEnded(*this);
    const QString text = "***disconnected";
    AddColorUser(text, ColorRed);
    AddColorInfo(text, ColorRed);
    AddColorMyCall(text, ColorRed);
    // Monitor panes get the notice in the default style.
    for (int tab = TabMoni1; tab < TabCount; ++tab)
        add(tab, text, {});
    MenuItem13->setEnabled(false);
}

void TNATTERForm::LTelnetClientComponent1Error(const QString &message)
{
    AddColorStr(message, ColorRed);
    // Disconnect is enabled according to the client's actual state after the error.
    MenuItem13->setEnabled(LTelnetClientComponent1->isConnected());
}

void TNATTERForm::LTelnetClientComponent1Receive(const QString &text)
{
    int active = PageControl1->currentIndex();
    // The parser gets the current tab index along with the text and returns the actions to run.
    performAll(parseReceived(*this, active, text));
}

void TNATTERForm::endTail()
{
    // Skipped during a batch, so a SendCommand inside perform does not end the tail again; also
    // skipped when no line is pending.
    if (m_batching || !YLINES.hasTail()) return;
    int active = PageControl1->currentIndex();
    QList<ChatAction> actions = vj::chat::endTail(*this, active);
    // With the connection gone there is nobody to answer.
    if (!LTelnetClientComponent1->isConnected())
        actions.removeIf([](const ChatAction &a) {
            // Only the two send kinds are removed; lines, dots and tab changes from the ended line
            // still run.
            return a.kind == ChatAction::SendCommand || a.kind == ChatAction::SendPassword;
        });
    performAll(actions);
}

void TNATTERForm::performAll(const QList<ChatAction> &actions)
{
    // A Tail action is not performed; it is kept, and when several occur the last one wins.
    std::optional<QString> tail;
    // Sets batching so add collects lines instead of writing them to the panes.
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
    if (!tail) vj::RichPane::clearTail(RichMemo1);
    // Each tab's batch is handed over and emptied in one step, ready for the next call.
    for (int tab = 0; tab < TabCount; ++tab)
        vj::RichPane::queueLines(pane(tab), std::exchange(m_batch[tab], {}));
    if (tail) vj::RichPane::setTail(RichMemo1, *tail);
}

void TNATTERForm::perform(const ChatAction &a)
{
    switch (a.kind) {
    case ChatAction::AddLine:
        // Plain lines take the default style; others take the coloured style of their tab.
        add(a.tab, a.text, a.plain ? vj::RichPane::Style{} : appendStyle(a.tab, a.color));
        break;
    case ChatAction::RedDot:
        setTabImage(a.tab, ImageRed);
        break;
    case ChatAction::SendCommand:
        SendCommand(a.text);
        break;
    case ChatAction::SendPassword:
        // Sent straight to the client, without SendCommand's endTail or its violet copy in the All
        // pane.
        LTelnetClientComponent1->sendLine(a.text, false);
        break;
    case ChatAction::Caption:
        setWindowTitle(a.text);
        break;
    case ChatAction::ShowTab:
        PageControl1->setCurrentIndex(a.tab);
        break;
    case ChatAction::Tail:
        // Tail actions are handled by performAll, never here.
        break;
    }
}
