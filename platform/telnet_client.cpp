/*
 * Runs a telnet session over a QTcpSocket. Each read first passes through a guard that drops
 * subnegotiations of options not listed and overlong ones. It then goes to libtelnet, whose data
 * events collect into a buffer that the UTF-8 decoder turns into text for the received signal.
 * Sends go through libtelnet, whose send events are written and flushed at once, and a local echo
 * copy is queued and delivered before the next received text. Guard, libtelnet state, decoder and
 * server option set are reset together for every new connection, and a single-shot timer aborts an
 * attempt that has not connected in time.
 */
#include "telnet_client.h"

#include "text.h"

#include <QTcpSocket>
#include <libtelnet.h>

namespace vj {

namespace {
constexpr unsigned char OptHideInput = 133;
constexpr unsigned char Iac = 255, Sb = 250, Se = 240, Will = 251, Dont = 254;

// Accept the server's ECHO, SUPPRESS-GO-AHEAD and option 133 either way round; libtelnet refuses every
// option not listed and, as long as we never call telnet_negotiate, requests nothing itself.
const telnet_telopt_t TelnetOptions[] = {
    {TELNET_TELOPT_ECHO, TELNET_WILL, TELNET_DO},
    {TELNET_TELOPT_SGA, TELNET_WILL, TELNET_DO},
    {OptHideInput, TELNET_WILL, TELNET_DO},
    {-1, 0, 0},
};
} // namespace

// True only for options listed in TelnetOptions; the -1 terminator can never equal an unsigned
// char.
bool TelnetSubnegotiationGuard::accepted(unsigned char option)
{
    for (const telnet_telopt_t &t : TelnetOptions)
        if (t.telopt == option) return true;
    return false;
}

void TelnetSubnegotiationGuard::reset()
{
    m_state = State::Data;
    m_sb.clear();
    m_keep = false;
    m_overflowed = false;
    m_payload = 0;
}

void TelnetSubnegotiationGuard::command(unsigned char b, QByteArray &out)
{
    // SB itself is held back: the subnegotiation is collected in m_sb and goes out only whole and
    // accepted.
    if (b == Sb) {
        m_state = State::SbOption;
        return;
    }
    out.append(char(Iac)).append(char(b));
    // WILL, WONT, DO and DONT (251 to 254) carry one option byte, which Negotiation passes on
    // unchanged; every other command is two bytes, including IAC IAC, an escaped data byte 255.
    m_state = b >= Will && b <= Dont ? State::Negotiation : State::Data;
}

// The state lives in members, so a command or subnegotiation split between reads is handled as if
// it came whole. overflowAt gets the output position at which a subnegotiation first passed the
// limit, once per subnegotiation.
QByteArray TelnetSubnegotiationGuard::filter(QByteArrayView bytes, qsizetype *overflowAt)
{
    QByteArray out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        switch (m_state) {
        case State::Data:
            if (b == Iac)
                m_state = State::Iac;
            else
                out.append(ch);
            break;
        case State::Iac:
            command(b, out);
            break;
        case State::Negotiation:
            out.append(ch);
            m_state = State::Data;
            break;
        case State::SbOption:
            m_keep = accepted(b);
            // m_sb starts as IAC, SB and the option, so truncating it to 3 later keeps just this
            // header.
            m_sb = QByteArray() + char(Iac) + char(Sb) + ch;
            m_payload = 0;
            m_state = State::SbData;
            break;
        case State::SbData:
            if (b == Iac) {
                m_state = State::SbIac;
            } else if (b == Se && !m_overflowed && m_sb == QByteArray("\xff\xfa\x55\xfb")) {
                // The old compression's start marker ends without IAC. (What is left of a dropped one only looks
                // like it.)
                m_sb.clear();
                m_state = State::Data;
            } else {
                m_sb.append(ch);
                ++m_payload;
            }
            break;
        case State::SbIac:
            if (b == Se) {
                // Only an accepted subnegotiation that never overflowed reaches libtelnet, whole
                // and closed by IAC SE.
                if (m_keep) out.append(m_sb).append(char(Iac)).append(char(Se));
                m_sb.clear();
                m_state = State::Data;
            } else if (b == Iac) {
                m_sb.append(char(Iac)).append(char(Iac));
                ++m_payload; // one data byte, doubled on the wire
                m_state = State::SbData;
            } else if (m_overflowed) {
                m_state = State::SbData; // dropped up to its own end, whatever it holds
            } else {
                // A command inside a subnegotiation ends it unfinished; the command counts.
                m_sb.clear();
                command(b, out);
            }
            break;
        }
        // Checked after every byte: with a limit of N, the (N+1)th payload byte drops what was
        // collected. From then on m_sb is cut back to its header after each further byte, so
        // memory stays bounded until IAC SE.
        if (m_payload > MaxSubnegotiation) {
            // Dropped to its end; only the count of what is dropped is kept.
            m_keep = false;
            if (!m_overflowed && overflowAt) *overflowAt = out.size();
            m_overflowed = true;
            m_sb.truncate(3);
        }
        // Outside a subnegotiation the count and the overflow mark start afresh for the next one.
        if (m_state == State::Data || m_state == State::Iac) {
            m_overflowed = false;
            m_payload = 0;
        }
    }
    return out;
}

TelnetClient::TelnetClient(QObject *parent) : QObject(parent)
{
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setInterval(ConnectTimeoutMs);
    connect(&m_connectTimer, &QTimer::timeout, this, &TelnetClient::onConnectTimeout);
    makeSocket();
    resetProtocol();
}

void TelnetClient::makeSocket()
{
    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::connected, this, [this] {
        m_connectTimer.stop();
        emit connected();
    });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        flushEcho();
        // A character the close cut off shows as U+FFFD rather than vanishing.
        if (const QString rest = m_decoder.flush(); !rest.isEmpty()) emit received(rest);
        emit disconnected();
    });
    connect(m_socket, &QTcpSocket::readyRead, this, &TelnetClient::onReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &TelnetClient::onSocketError);
}

TelnetClient::~TelnetClient()
{
    // Detached first, so closing the socket here emits nothing to this client.
    m_socket->disconnect(this);
    m_socket->close();
    if (m_telnet) telnet_free(m_telnet);
}

void TelnetClient::resetProtocol()
{
    if (m_telnet) telnet_free(m_telnet);
    // Flags 0, and this client as the user data that onTelnetEvent casts back.
    m_telnet = telnet_init(TelnetOptions, &TelnetClient::onTelnetEvent, 0, this);
    m_guard.reset();
    m_decoder.reset();
    m_data.clear();
    m_pendingEcho.clear();
    m_serverOpts.clear();
}

void TelnetClient::connectToHost(const QString &host, quint16 port)
{
    if (m_socket->state() == QAbstractSocket::ConnectedState) {
        // The old connection closes once what was sent on it (a goodbye) is out.
        QTcpSocket *old = std::exchange(m_socket, nullptr);
        // Detached, the old socket's signals no longer reach this client; it deletes itself once
        // disconnected, or right away if disconnectFromHost already closed it.
        old->disconnect(this);
        connect(old, &QTcpSocket::disconnected, old, &QObject::deleteLater);
        old->disconnectFromHost();
        if (old->state() == QAbstractSocket::UnconnectedState) old->deleteLater();
        makeSocket();
        // Echo meant for the old session is dropped, and disconnected is emitted here because the
        // old socket no longer reports it.
        m_pendingEcho.clear();
        emit disconnected();
    } else if (m_socket->state() != QAbstractSocket::UnconnectedState) {
        m_socket->abort();
    }
    // Every attempt starts with fresh telnet, guard and decoder state, so nothing half-parsed from
    // an earlier session carries over.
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
    // If the server performs either option it shows typed text itself, so a local echo would print
    // it twice.
    return m_serverOpts.contains(TELNET_TELOPT_ECHO) || m_serverOpts.contains(OptHideInput);
}

bool TelnetClient::sendLine(const QString &text, bool echo)
{
    return sendBytes(text.toUtf8() + "\n\r", echo);
}

bool TelnetClient::sendBytes(const QByteArray &bytes, bool echo)
{
    // Nothing is sent when there is no connection; telnet_send escapes IAC bytes in the data.
    if (!isConnected() || !m_telnet) return false;
    telnet_send(m_telnet, bytes.constData(), size_t(bytes.size()));
    if (echo && m_localEcho && !serverEchoes()) {
        // Delivered from the event loop, so a receive handler that answers a prompt is never re-entered.
        const bool first = m_pendingEcho.isEmpty();
        // Echoes from several sends in one pass of the event loop join into one echoed signal;
        // only the first send schedules flushEcho.
        m_pendingEcho += QString::fromUtf8(bytes);
        if (first) QMetaObject::invokeMethod(this, &TelnetClient::flushEcho, Qt::QueuedConnection);
    }
    return true;
}

void TelnetClient::flushEcho()
{
    if (m_pendingEcho.isEmpty()) return;
    const QString text = std::exchange(m_pendingEcho, QString());
    emit echoed(text);
}

void TelnetClient::onReadyRead()
{
    feedReceived(m_socket->readAll());
}

void TelnetClient::feedReceived(const QByteArray &read)
{
    qsizetype overflowAt = -1;
    const QByteArray bytes = m_guard.filter(read, &overflowAt);
    // Without an overflow the whole output goes on in one piece.
    if (overflowAt < 0) return receiveGuarded(bytes);
    // The report stands where the subnegotiation began, after the text that came before it.
    receiveGuarded(QByteArrayView(bytes).first(overflowAt));
    emit error(
        tr("Telnet subnegotiation longer than %1 bytes dropped").arg(TelnetSubnegotiationGuard::MaxSubnegotiation));
    receiveGuarded(QByteArrayView(bytes).sliced(overflowAt));
}

void TelnetClient::receiveGuarded(QByteArrayView bytes)
{
    if (!m_telnet || bytes.isEmpty()) return;
    // m_data gathers the TELNET_EV_DATA events that telnet_recv raises during this call.
    m_data.clear();
    telnet_recv(m_telnet, bytes.data(), size_t(bytes.size()));
    // An incomplete UTF-8 sequence at the end is carried by the decoder into the next read.
    const QString text = m_decoder.decode(m_data);
    m_data.clear();
    // Pending echo goes out first, so the typed text appears before the server's reply to it.
    flushEcho();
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
        m_data.append(event->data.buffer, qsizetype(event->data.size));
        break;
    case TELNET_EV_SEND:
        if (m_socket->state() != QAbstractSocket::ConnectedState) break;
        m_socket->write(event->data.buffer, qint64(event->data.size));
        // Out at once, so a "bye" sent while the program ends still reaches the server.
        m_socket->flush();
        break;
    case TELNET_EV_WILL:
        // The options the server says it performs; serverEchoes reads this set.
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
    // A failed attempt stops the timer, so no second time-out error follows.
    m_connectTimer.stop();
    emit error(m_socket->errorString());
}

void TelnetClient::onConnectTimeout()
{
    // An attempt that has connected by now is left alone.
    if (m_socket->state() == QAbstractSocket::ConnectedState) return;
    m_socket->abort();
    emit error(tr("Connection timed out"));
}

std::optional<quint16> telnetPort(const QString &text)
{
    bool ok = false;
    const int v = toIntOr(text, 0, &ok);
    // Zero counts as a port here; only text that is no whole number, or one outside 0 to 65535,
    // gives nullopt.
    if (!ok || v < 0 || v > 65535) return std::nullopt;
    return quint16(v);
}

QString portSettingError(const QString &key, const QString &text)
{
    bool ok = false;
    toIntOr(text, 0, &ok);
    const QString where = key + "= in cfg/global.cfg: '" + text + "' ";
    // ok tells the two failures apart: a whole number outside the range, or text that is no number
    // at all.
    return where + (ok ? "is not a port number (0 to 65535)" : "is not a valid whole number");
}

} // namespace vj
