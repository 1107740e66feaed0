// The DX cluster window, a telnet client of the PKR DX Spider node.
#pragma once

#include "cluster_settings.h"
#include "spot_filter.h"

#include <QMainWindow>
#include <array>
#include <optional>

class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTextEdit;

namespace vj {
class TelnetClient;
}

class ClusterWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ClusterWindow(QWidget *parent = nullptr);

    vj::ClusterAccount account;
    QString windowsIniPath;
    bool loginAnswered = false; // on this connection
    bool closing = false;       // closing or hidden after a close: errors are not shown

    void loadSettings();
    // Qt has already reversed the item's mark.
    void saveSpotSwitches();
    void shutDown();
    void addLine(const QString &text, const QColor &color, bool newLine);

    void resetControls();
    void prepareShow();
    // Inside the logger: no Info item, and the pane starts empty.
    void openFromLogger();
    void sendCommandLine();
    void connectToNode();
    void disconnectFromNode();
    void showInfo();
    void onConnected();
    void onDisconnected();
    void onTelnetError(const QString &message);
    // The receive event: text as the telnet client delivers it, in any pieces; the lines of the reads
    // between two updates of the pane reach it in one batch.
    void onReceived(const QString &text);
    // The local echo of a sent line: shown as the node's lines, with the node's line still arriving kept open.
    void onEchoed(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    vj::SpotSwitches switches() const;
    // "bye" once per connection, and only on an open one.
    void sayGoodbye();
    // A settings write that failed is told, as every file error is.
    bool reportWrite(const std::optional<QString> &error);

    // The node's lines in their colours, after what the pane holds.
    void showLines(const QList<vj::SpotLine> &lines);
    // Ends the node's tail as a line of its own (the connection is gone).
    void endTail();
    // The same, only when the tail is a prompt the node waits behind: what the window adds or sends goes in after
    // it. A node line still arriving stays open and is shown whole once its end comes.
    void endPrompt();

    vj::LineAssembler m_lines{vj::NodePrompts}; // received text not yet a whole line
    vj::LineAssembler m_echoes;                 // the local echo, apart from the node's line still arriving
    bool m_saidGoodbye = false;                 // on this connection

    QMenuBar *mainMenu;
    QMenu *fileMenu;
    QAction *closeAction;
    QMenu *communicationMenu;
    QAction *connectAction;
    QAction *disconnectAction;
    QMenu *receiveMenu;
    // In the order of vj::SpotTypes.
    std::array<QAction *, vj::SpotTypeCount> spotTypeActions;
    QAction *infoAction;
    QTextEdit *clusterPane;
    QFrame *commandBar;
    QLineEdit *commandEdit;
    QPushButton *sendButton;
    vj::TelnetClient *telnet;
};
