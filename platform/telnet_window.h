// TelnetWindow: the core of the chat and cluster windows: their telnet connection to one server from Connect to
// the goodbye, and their placement in cfg/windows.ini, restored when shown and kept when closed or hidden. A
// window made on it keeps only its parser (fed from telnet()'s received and echoed text), menus and panes.
#pragma once

#include <QMainWindow>
#include <QString>

class QAction;

namespace vj {

class TelnetClient;

class TelnetWindow : public QMainWindow {
    Q_OBJECT
public:
    ~TelnetWindow() override;

protected:
    struct Traits {
        QString section;         // of cfg/windows.ini, where the placement is kept
        QString portKey;         // the port's key in cfg/global.cfg, named when its value names no port
        bool errorsWhileClosing; // whether a connection error after the close still reaches the pane
    };
    TelnetWindow(QString windowsIniPath, Traits traits, QWidget *parent);

    const QString &windowsIniPath() const { return m_windowsIniPath; }
    TelnetClient &telnet() const { return *m_telnet; }
    // Where Connect goes; the port as the settings give it, checked on every Connect.
    void setServer(const QString &host, const QString &port);
    // Connect and Disconnect of the window's menu; Disconnect is enabled while a connection is open.
    void setConnectionItems(QAction *connectItem, QAction *disconnectItem);
    // The placement kept in the window's section; a key missing or damaged keeps what the window has.
    void restorePlacement();
    // The goodbye, once per connection and only on an open one.
    void sayGoodbye();

    // What each window does its own way.
    virtual void sendGoodbyeLine() = 0;
    // A line of the window's own about the connection, in red.
    virtual void showConnectionLine(const QString &text) = 0;
    // Settings read and controls set up on every show, before the connection state shows in the menu.
    virtual void prepareShow() = 0;
    virtual void connectionOpened() = 0;
    virtual void connectionClosed() = 0;

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void connectToServer();
    void disconnectFromServer();
    // The goodbye and the placement written; a close that also hides the window does this once.
    void shutDown();
    void onConnected();
    void onDisconnected();
    void onError(const QString &message);

    QString m_windowsIniPath;
    Traits m_traits;
    QString m_host, m_port;
    TelnetClient *m_telnet = nullptr;
    QAction *m_disconnectItem = nullptr;
    bool m_saidGoodbye = false; // on this connection
    bool m_shutDown = false;    // since the last show
};

} // namespace vj
