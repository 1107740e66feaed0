// The DX cluster window, a telnet client of the PKR DX Spider node.
#pragma once

#include "cluster_settings.h"
#include "spot_filter.h"
#include "telnet_window.h"

#include <array>
#include <optional>

class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTextEdit;

class ClusterWindow : public vj::TelnetWindow {
    Q_OBJECT
public:
    explicit ClusterWindow(QString windowsIniPath, QWidget *parent = nullptr);

    // Inside the logger: no Info item, and the pane starts empty.
    void openFromLogger();

private:
    void createControls();
    vj::SpotSwitches switches() const;
    void resetControls();
    void loadSettings();
    void prepareShow() override;
    // A settings write that failed is told, as every file error is.
    bool reportWrite(const std::optional<QString> &error);
    // Qt has already reversed the item's mark.
    void saveSpotSwitches();
    void sendGoodbyeLine() override;
    void showConnectionLine(const QString &text) override;
    void addLine(const QString &text, const QColor &color, bool newLine);
    void sendCommandLine();
    void showInfo();
    void connectionOpened() override;
    void connectionClosed() override;
    // The receive event: text as the telnet client delivers it, in any pieces; the lines of the reads
    // between two updates of the pane reach it in one batch.
    void onReceived(const QString &text);
    // The node's lines in their colours, after what the pane holds.
    void showLines(const QList<vj::SpotLine> &lines);
    // The local echo of a sent line: shown as the node's lines, with the node's line still arriving kept open.
    void onEchoed(const QString &text);
    // Ends the node's tail as a line of its own (the connection is gone).
    void endTail();
    // The same, only when the tail is a prompt the node waits behind: what the window adds or sends goes in after
    // it. A node line still arriving stays open and is shown whole once its end comes.
    void endPrompt();

    vj::ClusterAccount account;
    bool loginAnswered = false;                 // on this connection
    vj::LineAssembler m_lines{vj::NodePrompts}; // received text not yet a whole line
    vj::LineAssembler m_echoes;                 // the local echo, apart from the node's line still arriving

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
};
