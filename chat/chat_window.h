// The NATTER chat window: telnet connection with automatic login, command menus, coloured panes,
// monitor tabs and the user list with distance and bearing.
#pragma once

#include "chat_parser.h"
#include "rich_pane.h"

#include <QMainWindow>
#include <QTextEdit>

class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QWidget;
class ChatMonitorDialog;

namespace vj {
class TelnetClient;
}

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

class ChatWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ChatWindow(ChatMonitorDialog &monitorDialog, QWidget *parent = nullptr);
    ~ChatWindow() override;

    // The parser's state; the logger gives its own locator through openFromLogger() before it shows the window.
    vj::chat::ChatState chatState;
    void openFromLogger(const QString &ownLocator);

    QString windowsIniPath; // cfg/windows.ini of the program folder
    QColor echoColor = vj::chat::ColorViolet;

    void loadSettings();
    void sendCommand(const QString &text);
    void shutDown();
    void showMonitorTabs();

    void addAllLine(const QString &text, const QColor &color, bool newLine = true);
    void addInfoLine(const QString &text, const QColor &color, bool newLine = true);
    void addMyCallLine(const QString &text, const QColor &color, bool newLine = true);
    void addUserLine(const QString &text, const QColor &color, bool newLine = true);

    // The picture of a tab, as the tab's data.
    void setTabImage(int tab, vj::chat::TabImage image);
    vj::chat::TabImage tabImage(int tab) const;

    // The receive event: text as the telnet client delivers it, in any pieces; the lines of the reads
    // between two updates of a pane reach it in one batch.
    void onReceived(const QString &text);
    // The local echo of a sent line: parsed as received text, with the server's line still arriving kept open.
    void onEchoed(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ChatMonitorDialog &m_monitorDialog; // edits the monitor terms
    void createControls();
    void createMenus();
    QTextEdit *pane(int tab) const;

    void prepareShow();
    void sendCommandLine();
    void commandLineKeyPressed(int key);
    void pickFrom(QTextEdit *pane);
    void prefill(const QString &text);
    void closeChat();
    void connectToServer();
    void disconnectFromServer();
    void showInfo();
    void editMonitorTerms();
    void listUsers(int filterKm);
    void tabShown(int tab);
    void onConnected();
    void onDisconnected();
    void onTelnetError(const QString &message);
    void perform(const vj::chat::ChatAction &action);
    // The parser's actions in their order; their lines reach the panes in one batch, the tail last.
    void performAll(const QList<vj::chat::ChatAction> &actions);
    // Ends the line still arriving as a line of its own, parsed as one (the connection is gone); not while the
    // parser's actions run.
    void endTail();
    // The same, only when that line is a prompt the server waits behind.
    void endPrompt();
    void performEnded(QList<vj::chat::ChatAction> actions);
    // A line of the window's own: after a prompt, before a server line still arriving.
    void ownLine(int tab, const QString &text, const vj::RichPane::Style &style, bool newLine);
    // Every line a pane gets goes through here: at once, or into the pane's batch while a receive runs.
    void add(int tab, const QString &text, const vj::RichPane::Style &style);
    // "/quit" once per connection, and only on an open one.
    void sayGoodbye();

    bool m_batching = false;
    QList<vj::RichPane::Line> m_batch[vj::chat::TabCount];
    bool m_saidGoodbye = false; // on this connection
    bool m_shutDown = false;    // since the last show: a close that also hides shuts down once

    QLineEdit *commandEdit = nullptr;
    QPushButton *sendButton = nullptr;
    QFrame *commandBar = nullptr;
    QTabWidget *tabs = nullptr;
    ChatPane *allPane = nullptr, *myCallPane = nullptr, *userPane = nullptr;
    QTextEdit *monitorPanes[vj::chat::MonitorCount] = {};
    vj::TelnetClient *telnet = nullptr;
    QAction *connectAction = nullptr;
    QAction *disconnectAction = nullptr;
};
