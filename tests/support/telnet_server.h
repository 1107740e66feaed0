// TelnetTestServer: a loopback TCP server for one telnet client at a time; records every byte the client sends
// and sends what the test gives it.
#pragma once

#include <QByteArray>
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

    void send(const QByteArray &bytes);
    void closeClient();

    // A loopback port where nobody listens (a server's, just closed).
    static quint16 closedPort();

private:
    QTcpServer m_server;
    QPointer<QTcpSocket> m_client;
    QByteArray m_received;
    int m_connections = 0;
};
