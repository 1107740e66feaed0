#include "telnet_server.h"

#include <QtTest>

TelnetTestServer::TelnetTestServer(QObject *parent) : QObject(parent)
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_server.nextPendingConnection()) {
            // A new client replaces the old one; what the old one sent stays recorded.
            if (m_client) m_client->deleteLater();
            m_client = s;
            ++m_connections;
            connect(s, &QTcpSocket::readyRead, this, [this, s] { m_received += s->readAll(); });
        }
    });
}

bool TelnetTestServer::waitForClient(int ms)
{
    return QTest::qWaitFor([this] { return hasClient(); }, ms);
}

bool TelnetTestServer::waitForReceived(const QByteArray &needle, int ms)
{
    return QTest::qWaitFor([&] { return m_received.contains(needle); }, ms);
}

void TelnetTestServer::send(const QByteArray &bytes)
{
    if (!m_client) return;
    m_client->write(bytes);
    m_client->flush();
}

void TelnetTestServer::closeClient()
{
    if (m_client) m_client->disconnectFromHost();
}

quint16 TelnetTestServer::closedPort()
{
    TelnetTestServer gone;
    return gone.port();
}
