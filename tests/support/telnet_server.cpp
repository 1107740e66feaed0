#include "telnet_server.h"

#include <QSignalSpy>
#include <QtTest>

TelnetTestServer::TelnetTestServer(QObject *parent) : QObject(parent)
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_server.nextPendingConnection()) {
            // A new client becomes the one the test talks to; an old one is still heard until it closes.
            m_client = s;
            // index is captured by value and m_perConnection is only appended to, so each socket
            // keeps writing to its own slot. receivedOn(n) maps n = 1 to index 0.
            const int index = m_connections++;
            m_perConnection.append(QByteArray());
            const auto read = [this, s, index] {
                const QByteArray bytes = s->readAll();
                m_received += bytes;
                m_perConnection[index] += bytes;
            };
            connect(s, &QTcpSocket::readyRead, this, read);
            // The socket is deleted after it disconnects, and the QPointer m_client then reads as
            // null.
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

bool TelnetTestServer::waitForClient(int ms)
{
    return QTest::qWaitFor([this] { return hasClient(); }, ms);
}

bool TelnetTestServer::waitForReceived(const QByteArray &needle, int ms)
{
    // The needle is searched in everything since the last take(), so text that arrived earlier
    // matches at once.
    return QTest::qWaitFor([&] { return m_received.contains(needle); }, ms);
}

void TelnetTestServer::send(const QByteArray &bytes)
{
    if (!m_client) return;
    m_client->write(bytes);
    m_client->flush();
}

bool TelnetTestServer::sendPieces(const QList<QByteArray> &pieces, QObject *client)
{
    for (const QByteArray &piece : pieces) {
        // An empty piece would raise no readyRead, and the wait for it would time out.
        if (piece.isEmpty()) continue;
        QTcpSocket *socket = nullptr;
        // The socket is looked up again for every piece, and the last connected QTcpSocket child
        // is the one watched.
        for (QTcpSocket *s : client->findChildren<QTcpSocket *>())
            if (s->state() == QAbstractSocket::ConnectedState) socket = s;
        if (!socket || !m_client) return false;
        QSignalSpy read(socket, &QIODevice::readyRead);
        send(piece);
        if (!read.wait(5000)) return false;
    }
    return true;
}

// Offsets must be ascending. For example, "abcdef" with {2, 4} gives "ab", "cd" and "ef", and no
// offsets give the whole stream as one piece.
QList<QByteArray> TelnetTestServer::cut(const QByteArray &stream, const QList<qsizetype> &offsets)
{
    QList<QByteArray> pieces;
    qsizetype from = 0;
    for (qsizetype at : offsets) {
        pieces << stream.mid(from, at - from);
        from = at;
    }
    return pieces << stream.mid(from);
}

void TelnetTestServer::closeClient()
{
    if (m_client) m_client->disconnectFromHost();
}

quint16 TelnetTestServer::closedPort()
{
    // The server listens only until the function returns, so the port it had is closed by then.
    TelnetTestServer gone;
    return gone.port();
}
