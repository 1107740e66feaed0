/*
 * Gives a chat or cluster window its telnet connection and its saved placement. The menu's Connect
 * and Disconnect items drive TelnetClient, whose connected, disconnected and error signals come
 * back to update the Disconnect item and call the window's own hooks. m_saidGoodbye limits the
 * goodbye to one per connection: onConnected clears it, and sayGoodbye and Disconnect set it.
 * shutDown runs once per show, guarded by m_shutDown, which each non-spontaneous show clears.
 */
#include "telnet_window.h"

#include "ini_file.h"
#include "message_box.h"
#include "placement_ini.h"
#include "telnet_client.h"
#include "window_placement.h"

#include <QAction>
#include <QCloseEvent>
#include <QHideEvent>
#include <QShowEvent>

namespace vj {

TelnetWindow::TelnetWindow(QString windowsIniPath, Traits traits, QWidget *parent)
    : QMainWindow(parent), m_windowsIniPath(std::move(windowsIniPath)), m_traits(std::move(traits))
{
    // The client is a child of the window and is deleted with it; received() and echoed() are left
    // for the subclass to connect through telnet().
    m_telnet = new TelnetClient(this);
    m_telnet->setObjectName("LTelnetClientComponent1");
    connect(m_telnet, &TelnetClient::connected, this, &TelnetWindow::onConnected);
    connect(m_telnet, &TelnetClient::disconnected, this, &TelnetWindow::onDisconnected);
    connect(m_telnet, &TelnetClient::error, this, &TelnetWindow::onError);
}

TelnetWindow::~TelnetWindow()
{
    // The window made on this core is gone by now; the client's last signals may not reach it.
    m_telnet->disconnect(this);
}

void TelnetWindow::setConnectionItems(QAction *connectItem, QAction *disconnectItem)
{
    m_disconnectItem = disconnectItem;
    // Disconnect starts disabled. The slots and showEvent dereference m_disconnectItem, so this
    // must be called before the window is shown or connected.
    m_disconnectItem->setEnabled(false);
    connect(connectItem, &QAction::triggered, this, &TelnetWindow::connectToServer);
    connect(disconnectItem, &QAction::triggered, this, &TelnetWindow::disconnectFromServer);
}

void TelnetWindow::setServer(const QString &host, const QString &port)
{
    m_host = host;
    m_port = port;
}

void TelnetWindow::restorePlacement()
{
    // The window's current position and size go in as the fallback for any key that is missing or
    // damaged.
    placeWindow(this, readPlacementKeys(IniFile(m_windowsIniPath), m_traits.section, QRect(pos(), size())));
}

void TelnetWindow::sayGoodbye()
{
    // Nothing is sent without an open connection, and nothing is sent twice until onConnected
    // clears the flag.
    if (m_saidGoodbye || !m_telnet->isConnected()) return;
    m_saidGoodbye = true;
    sendGoodbyeLine();
}

void TelnetWindow::connectToServer()
{
    // A new connection replaces an open one, which gets its goodbye first.
    sayGoodbye();
    showConnectionLine("connection started");
    // The port text is checked again on every Connect. On a bad value the user gets an error box
    // naming the key and no connection is tried, although "connection started" has already been
    // shown.
    const auto port = telnetPort(m_port);
    if (!port) {
        MessageBox::show(this, portSettingError(m_traits.portKey, m_port), windowTitle(), QMessageBox::Ok,
                         QMessageBox::Critical);
        return;
    }
    m_telnet->connectToHost(m_host, *port);
}

void TelnetWindow::disconnectFromServer()
{
    // Said whether the connection is open or not; the window tells what came of it.
    m_saidGoodbye = true;
    sendGoodbyeLine();
}

void TelnetWindow::shutDown()
{
    // std::exchange returns the old value, so only the first call after a show goes through. For
    // example, a close calls this from closeEvent and then again from the hide that follows, and
    // the second call returns here.
    if (std::exchange(m_shutDown, true)) return;
    sayGoodbye();
    IniFile ini(m_windowsIniPath);
    reportWindowStateError(this, writePlacement(ini, m_traits.section, placementOf(this)));
}

void TelnetWindow::onConnected()
{
    m_saidGoodbye = false;
    connectionOpened();
    m_disconnectItem->setEnabled(true);
    showConnectionLine("*** connected");
}

void TelnetWindow::onDisconnected()
{
    connectionClosed();
    m_disconnectItem->setEnabled(false);
}

void TelnetWindow::onError(const QString &message)
{
    // An error that arrives after shutDown reaches the pane only for windows whose traits allow
    // it.
    if (m_traits.errorsWhileClosing || !m_shutDown) showConnectionLine(message);
    // The Disconnect item follows the client's own state, because an error may leave a connection
    // open or closed.
    m_disconnectItem->setEnabled(m_telnet->isConnected());
}

void TelnetWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. They skip the setup, so only a show made by the program clears m_shutDown.
    if (event->spontaneous()) return;
    m_shutDown = false;
    prepareShow();
    m_disconnectItem->setEnabled(m_telnet->isConnected());
}

void TelnetWindow::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    // Minimizing sends a spontaneous hide and saves nothing; a hide made by the program counts as
    // a shutdown.
    if (!event->spontaneous()) shutDown();
}

void TelnetWindow::closeEvent(QCloseEvent *event)
{
    shutDown();
    QMainWindow::closeEvent(event);
}

} // namespace vj
