// The NATTER chat window: telnet connection with automatic login, command menus, coloured panes,
// monitor tabs and the user list with distance and bearing.
#pragma once

#include "chat_parser.h"
#include "rich_pane.h"
#include "telnet_window.h"

#include <QTextEdit>

class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QWidget;
class ChatMonitorDialog;

// A chat pane that reports a double-click after it has selected the word under the mouse.
class ChatPane : public QTextEdit {
    Q_OBJECT
public:
    using QTextEdit::QTextEdit;
signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

class ChatWindow : public vj::TelnetWindow {
    Q_OBJECT
public:
    ChatWindow(ChatMonitorDialog &monitorDialog, QString windowsIniPath, QWidget *parent = nullptr);
    ~ChatWindow() override;

    // Inside the logger: its own locator for the distances, and the logger's lines of the info text.
    void openFromLogger(const QString &ownLocator);

    // What the parser knows of the session and its settings.
    const vj::chat::ChatState &state() const { return chatState; }
    // The picture of a tab, as the tab's data.
    vj::chat::TabImage tabImage(int tab) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createMenus();
    QTextEdit *pane(int tab) const;
    void setTabImage(int tab, vj::chat::TabImage image);

    // Panes
    // Every line a pane gets goes through here: at once, or into the pane's batch while a receive runs.
    void add(int tab, const QString &text, const vj::RichPane::Style &style);
    // A line of the window's own: after a prompt, before a server line still arriving.
    void ownLine(int tab, const QString &text, const vj::RichPane::Style &style, bool newLine);
    void addAllLine(const QString &text, const QColor &color, bool newLine = true);
    void addInfoLine(const QString &text, const QColor &color, bool newLine = true);
    void addMyCallLine(const QString &text, const QColor &color, bool newLine = true);
    void addUserLine(const QString &text, const QColor &color, bool newLine = true);
    void showMonitorTabs();
    void tabShown(int tab);

    // Life cycle
    void loadSettings();
    void prepareShow() override;

    // Sending and the command line
    void sendCommand(const QString &text);
    void sendGoodbyeLine() override;
    void showConnectionLine(const QString &text) override;
    void sendCommandLine();
    void commandLineKeyPressed(int key);
    void prefill(const QString &text);
    void pickFrom(QTextEdit *pane);

    // Menus
    void closeChat();
    void showInfo();
    void editMonitorTerms();
    void listUsers(int filterKm);

    // Telnet events
    void connectionOpened() override;
    void connectionClosed() override;
    // The receive event: text as the telnet client delivers it, in any pieces; the lines of the reads
    // between two updates of a pane reach it in one batch.
    void onReceived(const QString &text);
    // The local echo of a sent line: parsed as received text, with the server's line still arriving kept open.
    void onEchoed(const QString &text);
    // Ends the line still arriving as a line of its own, parsed as one (the connection is gone); not while the
    // parser's actions run.
    void endTail();
    // The same, only when that line is a prompt the server waits behind.
    void endPrompt();
    void performEnded(QList<vj::chat::ChatAction> actions);
    // The parser's actions in their order; their lines reach the panes in one batch, the tail last.
    void performAll(const QList<vj::chat::ChatAction> &actions);
    void perform(const vj::chat::ChatAction &action);

    ChatMonitorDialog &m_monitorDialog; // edits the monitor terms
    vj::chat::ChatState chatState;
    bool m_batching = false;
    QList<vj::RichPane::Line> m_batch[vj::chat::TabCount];

    QLineEdit *commandEdit = nullptr;
    QPushButton *sendButton = nullptr;
    QFrame *commandBar = nullptr;
    QTabWidget *tabs = nullptr;
    ChatPane *allPane = nullptr, *myCallPane = nullptr, *userPane = nullptr;
    QTextEdit *monitorPanes[vj::chat::MonitorCount] = {};
};
