/*
 * Builds the DX cluster window on vj::TelnetWindow and fills in its overrides for showing, the
 * goodbye line, connection lines and connection open and close. Received text goes through the
 * m_lines assembler and vj::receiveText, is filtered by the checked receive items and reaches the
 * pane in batches. The local echo has its own assembler, so it never merges into a node line still
 * arriving. Before the window adds or sends text, a pending prompt is ended so the new text
 * follows it.
 */
#include "cluster_window.h"

#include "cluster_settings.h"
#include "ini_file.h"
#include "message_box.h"
#include "program_folder.h"
#include "rich_pane.h"
#include "telnet_client.h"
#include "widget_factory.h"
#include "window_placement.h"

#include <QFrame>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
const QColor Red(0xFF, 0x00, 0x00);
const QColor PaneBackground(0xFF, 0xFF, 0xD7);
// Section of the windows ini that holds the receive switches; it is also handed to the base class.
const QString Section = QStringLiteral("DXSpider");

// Sets the object name and returns the same object, so creating and naming fit in one expression.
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

// An error arriving after the close (the node drops the line on "bye") stays out of the pane, as it always has in
// this window; the chat's differs, and either pane is cleared at the next show.
ClusterWindow::ClusterWindow(QString iniPath, QWidget *parent)
    : vj::TelnetWindow(std::move(iniPath), {Section, "pkr_port", false}, parent)
{
    setObjectName("DXSpiderForm");
    setWindowTitle("PKR DX Spider");
    createControls();
    resize(590, 293);
    resetControls();
}

void ClusterWindow::createControls()
{
    mainMenu = named(new QMenuBar(this), "MainMenu1");
    setMenuBar(mainMenu);
    fileMenu = named(mainMenu->addMenu("File"), "MenuItem1");
    closeAction = menuAction(fileMenu, "MenuItem2", "Close");
    communicationMenu = named(mainMenu->addMenu("Co&mmunication"), "MenuItem3");
    connectAction = menuAction(communicationMenu, "MenuItem4", "Connect");
    disconnectAction = menuAction(communicationMenu, "MenuItem13", "Disconnect");
    // Hands the Connect and Disconnect items to the base class.
    setConnectionItems(connectAction, disconnectAction);
    infoAction = named(mainMenu->addAction("Info"), "InfoMenuItem");
    receiveMenu = named(mainMenu->addMenu("receive"), "MenuItem5");
    // There are seven names, so vj::SpotTypeCount must not exceed seven.
    const char *names[] = {"MenuItem6",  "MenuItem7",  "MenuItem8", "MenuItem9",
                           "MenuItem10", "MenuItem11", "MenuItem12"};
    for (int i = 0; i < vj::SpotTypeCount; ++i) {
        QAction *a = menuAction(receiveMenu, names[i], QString::fromLatin1(vj::SpotTypes[size_t(i)].caption));
        a->setCheckable(true);
        // Any toggle rewrites every switch, not just the one clicked.
        connect(a, &QAction::triggered, this, &ClusterWindow::saveSpotSwitches);
        spotTypeActions[size_t(i)] = a;
    }

    auto *client = new QWidget(this);
    auto *column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    clusterPane = vj::receivedTextPane(named(new QTextEdit(client), "RichMemo1"));
    QFont mono("Courier New");
    // The hint lets Qt fall back to another fixed-pitch font where Courier New is absent, so text
    // laid out in columns stays aligned.
    mono.setStyleHint(QFont::Monospace);
    mono.setFixedPitch(true);
    mono.setPixelSize(12);
    clusterPane->setFont(mono);
    QPalette pal = clusterPane->palette();
    pal.setColor(QPalette::Base, PaneBackground);
    clusterPane->setPalette(pal);
    clusterPane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    clusterPane->setLineWrapMode(QTextEdit::NoWrap);
    vj::RichPane::limitLines(clusterPane);
    column->addWidget(clusterPane);

    commandBar = named(new QFrame(client), "Bevel1");
    commandBar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    commandBar->setFixedHeight(28);
    commandEdit = named(new QLineEdit(commandBar), "Edit1");
    // Fixed geometry inside the bar means the edit and button keep their size when the window is
    // resized.
    commandEdit->setGeometry(5, 2, 300, 24);
    sendButton = named(new QPushButton("Send", commandBar), "Button3");
    sendButton->setGeometry(310, 2, 75, 24);
    column->addWidget(commandBar);
    setCentralWidget(client);

    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    connect(infoAction, &QAction::triggered, this, &ClusterWindow::showInfo);
    connect(sendButton, &QPushButton::clicked, this, &ClusterWindow::sendCommandLine);
    connect(commandEdit, &QLineEdit::returnPressed, this, &ClusterWindow::sendCommandLine);
    connect(&telnet(), &vj::TelnetClient::received, this, &ClusterWindow::onReceived);
    connect(&telnet(), &vj::TelnetClient::echoed, this, &ClusterWindow::onEchoed);
}

// The order follows vj::SpotTypes, so on[i] belongs to SpotTypes[i]. The switches are read afresh
// on each filtering, so a toggle affects only lines shown afterwards.
vj::SpotSwitches ClusterWindow::switches() const
{
    vj::SpotSwitches s;
    const auto items = spotTypeActions;
    for (size_t i = 0; i < items.size(); ++i)
        s.on[i] = items[i]->isChecked();
    return s;
}

void ClusterWindow::resetControls()
{
    commandEdit->clear();
    // Every type starts checked; prepareShow then applies the saved switches.
    for (QAction *a : spotTypeActions)
        a->setChecked(true);
    clusterPane->clear();
}

void ClusterWindow::loadSettings()
{
    // Keys absent from global.cfg leave the account as it was, so values from an earlier show
    // carry over.
    vj::readClusterConfig(account, vj::programPath(vj::paths::globalCfgFile));
    setServer(account.host, account.port);
    clusterPane->clear();
}

void ClusterWindow::openFromLogger()
{
    infoAction->setVisible(false);
    clusterPane->clear();
}

void ClusterWindow::prepareShow()
{
    // Settings load first so that the title below uses the call just read.
    loadSettings();
    restorePlacement();
    const vj::IniFile ini(windowsIniPath());
    const auto items = spotTypeActions;
    for (size_t i = 0; i < items.size(); ++i)
        items[i]->setChecked(vj::switchValueIsOn(ini.readString(Section, vj::SpotTypes[i].key)));
    // After this the call is never empty, so onReceived answers a login prompt with it even when
    // the file names none.
    if (account.call.isEmpty()) account.call = "unknown";
    setWindowTitle("PKR DX Spider (" + account.call + ")");
    // What is typed once the window opens is a command, as in the chat window.
    commandEdit->setFocus();
}

bool ClusterWindow::reportWrite(const std::optional<QString> &error)
{
    // Returns true when the write succeeded; a failure is passed on to be reported.
    vj::reportWindowStateError(this, error);
    return !error;
}

void ClusterWindow::saveSpotSwitches()
{
    vj::IniFile ini(windowsIniPath());
    const auto items = spotTypeActions;
    // Each switch is written as y or n. The first failed write ends the loop, so one failure gives
    // one message and earlier keys stay written.
    for (size_t i = 0; i < items.size(); ++i)
        if (!reportWrite(ini.writeString(Section, vj::SpotTypes[i].key, items[i]->isChecked() ? "y" : "n"))) return;
}

void ClusterWindow::sendGoodbyeLine()
{
    telnet().sendLine("bye");
}

void ClusterWindow::showConnectionLine(const QString &text)
{
    addLine(text, Red, true);
}

void ClusterWindow::addLine(const QString &text, const QColor &color, bool newLine)
{
    // The window's own lines stand where they happened in the stream: after a prompt, before a line still
    // arriving.
    endPrompt();
    // With newLine set the text starts a line of its own; otherwise it runs on at the end of the
    // pane's last line.
    if (newLine)
        vj::RichPane::appendLine(clusterPane, text, {color});
    else
        vj::RichPane::appendText(clusterPane, text, {color});
}

void ClusterWindow::sendCommandLine()
{
    // An empty command sends nothing, not even a blank line.
    if (commandEdit->text().isEmpty()) return;
    // The echo comes back as a line of its own, after the node's prompt.
    endPrompt();
    // Not sent, the text stays in the command line for a send once connected.
    if (!telnet().sendLine(commandEdit->text())) {
        addLine("not connected", Red, true);
        return;
    }
    commandEdit->clear();
}

void ClusterWindow::showInfo()
{
    vj::MessageBox::show(this, "vjspdr - the PKR DX Spider cluster window of vj as a program of its own", "Info",
                         QMessageBox::Ok, QMessageBox::Information);
}

void ClusterWindow::connectionOpened()
{
    // Leftovers of an earlier connection must not join the new stream.
    m_lines.reset();
    m_echoes.reset();
}

void ClusterWindow::connectionClosed()
{
    // The node's last text without a line end is a line all the same.
    endTail();
    // Comes after endTail so the node's last text stands above this line.
    addLine("disconnected", Red, true);
    m_lines.reset();
    m_echoes.reset();
    // Lets the next connection answer its login prompt again.
    loginAnswered = false;
}

void ClusterWindow::onReceived(const QString &text)
{
    const vj::ClusterReceived r = vj::receiveText(m_lines, loginAnswered, text, switches());
    showLines(r.shown);
    // The login is sent only when receiveText asks for it, with the account's call.
    if (r.answerLogin && !account.call.isEmpty()) telnet().sendLine(account.call);
}

void ClusterWindow::showLines(const QList<vj::SpotLine> &lines)
{
    QList<vj::RichPane::Line> batch;
    batch.reserve(lines.size());
    for (const vj::SpotLine &line : lines)
        batch.append({line.text, {line.color}});
    vj::RichPane::queueLines(clusterPane, batch);
}

void ClusterWindow::onEchoed(const QString &text)
{
    // Fed through m_echoes, the echo is split into lines apart from the node's partial line and
    // filtered by the same switches.
    showLines(vj::filterLines(m_echoes.feed(text), switches()));
}

void ClusterWindow::endTail()
{
    showLines(vj::endTail(m_lines, switches()));
}

void ClusterWindow::endPrompt()
{
    showLines(vj::filterLines(m_lines.endPrompt(), switches()));
}
