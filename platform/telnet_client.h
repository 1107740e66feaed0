// TelnetClient: an event-driven telnet client for the chat and cluster windows, over QTcpSocket and libtelnet.
#pragma once

#include "received_text.h"

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <optional>

class QTcpSocket;
struct telnet_t;
union telnet_event_t;

namespace vj {

// Keeps subnegotiations away from libtelnet unless their option is one we accept: libtelnet would start
// decompressing on a compression marker we never agreed to, and it buffers an endless subnegotiation up to
// 16 KB and then shows the rest as text. A subnegotiation whose data (the bytes between IAC SB option and IAC SE,
// a doubled 255 counted once) is longer than MaxSubnegotiation is dropped up to its own IAC SE, whatever bytes come
// before that.
class TelnetSubnegotiationGuard {
public:
    static constexpr qsizetype MaxSubnegotiation = 4096;

    // The bytes to hand to libtelnet. When a subnegotiation passed the limit in these bytes, *overflowAt is set to
    // where in the bytes returned that happened, so the report of it can stand there; otherwise it is left alone.
    QByteArray filter(QByteArrayView bytes, qsizetype *overflowAt = nullptr);
    void reset();

    // Options whose subnegotiations reach libtelnet: the ones the client accepts.
    static bool accepted(unsigned char option);

private:
    enum class State { Data, Iac, Negotiation, SbOption, SbData, SbIac };
    void command(unsigned char b, QByteArray &out); // the byte after an IAC

    State m_state = State::Data;
    QByteArray m_sb;         // the subnegotiation so far, from IAC SB on
    qsizetype m_payload = 0; // its data bytes so far
    bool m_keep = false;
    bool m_overflowed = false; // the current subnegotiation passed the limit
};

class TelnetClient : public QObject {
    Q_OBJECT
public:
    explicit TelnetClient(QObject *parent = nullptr);
    ~TelnetClient() override;

    // Connects; the outcome arrives as connected() or error(). A connection still open is ended first: what
    // was sent on it still goes out, and disconnected() is emitted for it at once.
    void connectToHost(const QString &host, quint16 port);
    // Sends the text as UTF-8, then LF, then CR. With local echo on and the server not echoing (neither
    // ECHO nor option 133 in force), the same bytes come back through echoed() ahead of anything the
    // server sends afterwards. Without an open connection nothing is sent or echoed and false is returned.
    bool sendLine(const QString &text, bool echo = true);
    // Sends bytes as they are, every byte 255 doubled; the echo rule of sendLine applies.
    bool sendBytes(const QByteArray &bytes, bool echo = true);
    // Closes the connection from this side; disconnected() follows when it was open.
    void disconnectFromHost();
    bool isConnected() const;

    // Runs bytes through the receive path as if they had been read from the connection: telnet commands
    // answered and removed, text decoded, received() emitted.
    void feedReceived(const QByteArray &bytes);

    void setLocalEcho(bool on) { m_localEcho = on; }
    bool localEcho() const { return m_localEcho; }
    // True while the server has taken over echoing.
    bool serverEchoes() const;

    static constexpr int ConnectTimeoutMs = 10000;

signals:
    void connected();
    void disconnected();
    // Server text with telnet commands removed, decoded as UTF-8 across reads.
    void received(const QString &text);
    // The local echo of what was sent, apart from the server's text: a server line still arriving when the
    // echo comes is not cut by it.
    void echoed(const QString &text);
    void error(const QString &message);

private:
    static void onTelnetEvent(telnet_t *telnet, telnet_event_t *event, void *self);
    void handleEvent(telnet_event_t *event);
    void makeSocket();
    void onReadyRead();
    void onSocketError();
    void onConnectTimeout();
    void flushEcho();
    // Hands guarded bytes to libtelnet and emits received() for their text, after the echo still pending.
    void receiveGuarded(QByteArrayView bytes);
    void resetProtocol();

    QTcpSocket *m_socket = nullptr;
    QTimer m_connectTimer;
    telnet_t *m_telnet = nullptr;
    TelnetSubnegotiationGuard m_guard;
    Utf8Decoder m_decoder;
    QByteArray m_data;      // decoded payload bytes of the current read
    QString m_pendingEcho;  // echo not yet delivered
    QSet<int> m_serverOpts; // options the server has in force on its side
    bool m_localEcho = true;
};

// The port a settings text names: a whole number 0 to 65535 (as the platform reads numbers), or nothing.
std::optional<quint16> telnetPort(const QString &text);
// Why the value of a port key in cfg/global.cfg names no port, by key and file, so the user knows what to fix.
QString portSettingError(const QString &key, const QString &text);

} // namespace vj
