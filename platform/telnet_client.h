// TelnetClient: an event-driven telnet client for the chat and cluster windows, over QTcpSocket and libtelnet.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringDecoder>
#include <QTimer>
#include <optional>

class QTcpSocket;
struct telnet_t;
union telnet_event_t;

namespace vj {

class TelnetClient : public QObject {
    Q_OBJECT
public:
    explicit TelnetClient(QObject *parent = nullptr);
    ~TelnetClient() override;

    // Drops any connection still open, then connects; the outcome arrives as connected() or error().
    void connectToHost(const QString &host, quint16 port);
    // Sends the text as UTF-8, then LF, then CR. With local echo on and the server not echoing (neither
    // ECHO nor option 133 in force), the same bytes come back through received() ahead of anything the
    // server sends afterwards. Without an open connection nothing is sent or echoed and false is returned.
    bool sendLine(const QString &text, bool echo = true);
    // Sends bytes as they are, every byte 255 doubled; the echo rule of sendLine applies.
    bool sendBytes(const QByteArray &bytes, bool echo = true);
    // Closes the connection from this side; disconnected() follows when it was open.
    void disconnectFromHost();
    bool isConnected() const;

    void setLocalEcho(bool on) { m_localEcho = on; }
    bool localEcho() const { return m_localEcho; }
    // True while the server has taken over echoing.
    bool serverEchoes() const;

    static constexpr int ConnectTimeoutMs = 10000;

signals:
    void connected();
    void disconnected();
    // Server text with telnet commands removed, decoded as UTF-8 across reads, plus the local echo.
    void received(const QString &text);
    void error(const QString &message);

private:
    static void onTelnetEvent(telnet_t *telnet, telnet_event_t *event, void *self);
    void handleEvent(telnet_event_t *event);
    void onReadyRead();
    void onSocketError();
    void onConnectTimeout();
    void flushEcho();
    void resetProtocol();

    QTcpSocket *m_socket;
    QTimer m_connectTimer;
    telnet_t *m_telnet = nullptr;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    QByteArray m_data;      // decoded payload bytes of the current read
    QString m_pendingEcho;  // echo not yet delivered
    QSet<int> m_serverOpts; // options the server has in force on its side
    bool m_localEcho = true;
    bool m_inRefusedStream = false; // inside a compressed stream the server started unasked
};

// The port a settings text names: a whole number 0 to 65535 (as the platform reads numbers), or nothing.
std::optional<quint16> telnetPort(const QString &text);

} // namespace vj
