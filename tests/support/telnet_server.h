// TelnetTestServer: a loopback TCP server that plays a telnet server for one client at a time; records every
// byte the clients send, per connection too, and sends what the test gives it, whole or as separate reads.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

class TelnetTestServer : public QObject {
    Q_OBJECT
public:
    explicit TelnetTestServer(QObject *parent = nullptr);

    quint16 port() const { return m_server.serverPort(); }
    bool hasClient() const { return m_client && m_client->state() == QAbstractSocket::ConnectedState; }
    int connectionCount() const { return m_connections; }

    bool waitForClient(int ms = 5000);
    // Waits until the bytes received since the last take() contain needle.
    bool waitForReceived(const QByteArray &needle, int ms = 5000);
    QByteArray received() const { return m_received; }
    QByteArray take() { return std::exchange(m_received, QByteArray()); }
    // Everything connection n (1 = the first) has sent, take() or not.
    QByteArray receivedOn(int n) const { return m_perConnection.value(n - 1); }

    void send(const QByteArray &bytes);
    // Sends each piece as a read of its own: the next piece goes out once the client (a vj::TelnetClient, or
    // anything that owns the connection's socket) has read the one before.
    bool sendPieces(const QList<QByteArray> &pieces, QObject *client);
    // The stream cut at the given offsets.
    static QList<QByteArray> cut(const QByteArray &stream, const QList<qsizetype> &offsets);
    void closeClient();

    // A loopback port where nobody listens (a server's, just closed).
    static quint16 closedPort();

private:
    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    QByteArray m_received;
    QList<QByteArray> m_perConnection;
    int m_connections = 0;
};
