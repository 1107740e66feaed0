#include "telnet_client.h"

#include "text.h"

#include <QTcpSocket>
#include <libtelnet.h>

namespace vj {

namespace {
constexpr unsigned char OptHideInput = 133;

// Accept the server's ECHO, SUPPRESS-GO-AHEAD and option 133 either way round; libtelnet refuses every
// option not listed and, as long as we never call telnet_negotiate, requests nothing itself.
const telnet_telopt_t TelnetOptions[] = {
    {TELNET_TELOPT_ECHO, TELNET_WILL, TELNET_DO},
    {TELNET_TELOPT_SGA, TELNET_WILL, TELNET_DO},
    {OptHideInput, TELNET_WILL, TELNET_DO},
    {-1, 0, 0},
};
} // namespace

TelnetClient::TelnetClient(QObject *parent) : QObject(parent), m_socket(new QTcpSocket(this))
{
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setInterval(ConnectTimeoutMs);
    connect(&m_connectTimer, &QTimer::timeout, this, &TelnetClient::onConnectTimeout);
    connect(m_socket, &QTcpSocket::connected, this, [this] {
        m_connectTimer.stop();
        emit connected();
    });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        flushEcho();
        emit disconnected();
    });
    connect(m_socket, &QTcpSocket::readyRead, this, &TelnetClient::onReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &TelnetClient::onSocketError);
}

TelnetClient::~TelnetClient()
{
    m_socket->disconnect(this);
    m_socket->close();
    if (m_telnet) telnet_free(m_telnet);
}

void TelnetClient::resetProtocol()
{
    if (m_telnet) telnet_free(m_telnet);
    m_telnet = telnet_init(TelnetOptions, &TelnetClient::onTelnetEvent, 0, this);
    m_decoder.resetState();
    m_data.clear();
    m_pendingEcho.clear();
    m_serverOpts.clear();
    m_inRefusedStream = false;
}

void TelnetClient::connectToHost(const QString &host, quint16 port)
{
    if (m_socket->state() != QAbstractSocket::UnconnectedState) m_socket->abort();
    resetProtocol();
    m_connectTimer.start();
    m_socket->connectToHost(host, port);
}

void TelnetClient::disconnectFromHost()
{
    m_connectTimer.stop();
    m_socket->disconnectFromHost();
}

bool TelnetClient::isConnected() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

bool TelnetClient::serverEchoes() const
{
    return m_serverOpts.contains(TELNET_TELOPT_ECHO) || m_serverOpts.contains(OptHideInput);
}

bool TelnetClient::sendLine(const QString &text, bool echo)
{
    return sendBytes(text.toUtf8() + "\n\r", echo);
}

bool TelnetClient::sendBytes(const QByteArray &bytes, bool echo)
{
    if (!isConnected() || !m_telnet) return false;
    telnet_send(m_telnet, bytes.constData(), size_t(bytes.size()));
    if (echo && m_localEcho && !serverEchoes()) {
        // Delivered from the event loop, so a receive handler that answers a prompt is never re-entered.
        const bool first = m_pendingEcho.isEmpty();
        m_pendingEcho += QString::fromUtf8(bytes);
        if (first) QMetaObject::invokeMethod(this, &TelnetClient::flushEcho, Qt::QueuedConnection);
    }
    return true;
}

void TelnetClient::flushEcho()
{
    if (m_pendingEcho.isEmpty()) return;
    const QString text = std::exchange(m_pendingEcho, QString());
    emit received(text);
}

void TelnetClient::onReadyRead()
{
    const QByteArray bytes = m_socket->readAll();
    if (!m_telnet || bytes.isEmpty()) return;
    m_data.clear();
    telnet_recv(m_telnet, bytes.constData(), size_t(bytes.size()));
    const QString text = std::exchange(m_pendingEcho, QString()) + m_decoder.decode(m_data);
    m_data.clear();
    if (!text.isEmpty()) emit received(text);
}

void TelnetClient::onTelnetEvent(telnet_t *, telnet_event_t *event, void *self)
{
    static_cast<TelnetClient *>(self)->handleEvent(event);
}

void TelnetClient::handleEvent(telnet_event_t *event)
{
    switch (event->type) {
    case TELNET_EV_DATA:
        // Compression is refused, so a compressed stream that a server starts anyway holds nothing of ours; libtelnet
        // would inflate it into any amount of text.
        if (!m_inRefusedStream) m_data.append(event->data.buffer, qsizetype(event->data.size));
        break;
    case TELNET_EV_COMPRESS:
        m_inRefusedStream = event->compress.state != 0;
        break;
    case TELNET_EV_SEND:
        m_socket->write(event->data.buffer, qint64(event->data.size));
        // Out at once, so a "bye" sent while the program ends still reaches the server.
        m_socket->flush();
        break;
    case TELNET_EV_WILL:
        m_serverOpts.insert(event->neg.telopt);
        break;
    case TELNET_EV_WONT:
        m_serverOpts.remove(event->neg.telopt);
        break;
    case TELNET_EV_ERROR:
        emit error(QString::fromUtf8(event->error.msg));
        break;
    default:
        break;
    }
}

void TelnetClient::onSocketError()
{
    // The server ending the session is a plain disconnect, not an error.
    if (m_socket->error() == QAbstractSocket::RemoteHostClosedError) return;
    m_connectTimer.stop();
    emit error(m_socket->errorString());
}

void TelnetClient::onConnectTimeout()
{
    if (m_socket->state() == QAbstractSocket::ConnectedState) return;
    m_socket->abort();
    emit error(tr("Connection timed out"));
}

std::optional<quint16> telnetPort(const QString &text)
{
    bool ok = false;
    const int v = toIntOr(text, 0, &ok);
    if (!ok || v < 0 || v > 65535) return std::nullopt;
    return quint16(v);
}

} // namespace vj
