// The telnet client against a loopback server: bytes on the wire, option answers, local echo, decoding.
#include "telnet_client.h"
#include "telnet_server.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
const char IAC = char(255), WILL = char(251), WONT = char(252), DO = char(253), DONT = char(254);
QByteArray cmd(char verb, int opt)
{
    return QByteArray() + IAC + verb + char(opt);
}
} // namespace

class TelnetClientTest : public QObject {
    Q_OBJECT

    struct Session {
        TelnetTestServer server;
        vj::TelnetClient client;
        QString text; // everything received() delivered
        QSignalSpy connectedSpy{&client, &vj::TelnetClient::connected};
        QSignalSpy errors{&client, &vj::TelnetClient::error};
        Session()
        {
            QObject::connect(&client, &vj::TelnetClient::received, [this](const QString &t) { text += t; });
        }
        bool open()
        {
            client.connectToHost("127.0.0.1", server.port());
            return server.waitForClient() && QTest::qWaitFor([this] { return client.isConnected(); });
        }
        bool waitText(const QString &needle)
        {
            return QTest::qWaitFor([&] { return text.contains(needle); });
        }
    };

private slots:
    void linesOnTheWire_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<bool>("asLine");
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("line ends LF then CR") << QByteArray("sh/dx 10") << true << QByteArray("sh/dx 10\n\r");
        QTest::newRow("untrimmed, UTF-8")
            << QString(" Grüß ").toUtf8() << true << QByteArray(" Gr\xc3\xbc\xc3\x9f \n\r");
        QTest::newRow("empty line") << QByteArray() << true << QByteArray("\n\r");
        QTest::newRow("255 doubled") << QByteArray("a\xff"
                                                   "b")
                                     << false
                                     << QByteArray("a\xff\xff"
                                                   "b");
    }
    void linesOnTheWire()
    {
        QFETCH(QByteArray, sent);
        QFETCH(bool, asLine);
        QFETCH(QByteArray, wire);
        Session s;
        QVERIFY(s.open());
        QVERIFY(asLine ? s.client.sendLine(QString::fromUtf8(sent)) : s.client.sendBytes(sent));
        QVERIFY(s.server.waitForReceived(wire));
        QCOMPARE(s.server.received(), wire);
    }

    void answersNegotiationAndRequestsNothing_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("WILL ECHO") << cmd(WILL, 1) << cmd(DO, 1);
        QTest::newRow("DO ECHO") << cmd(DO, 1) << cmd(WILL, 1);
        QTest::newRow("WILL SGA") << cmd(WILL, 3) << cmd(DO, 3);
        QTest::newRow("DO SGA") << cmd(DO, 3) << cmd(WILL, 3);
        QTest::newRow("WILL 133") << cmd(WILL, 133) << cmd(DO, 133);
        QTest::newRow("DO terminal type refused") << cmd(DO, 24) << cmd(WONT, 24);
        QTest::newRow("WILL window size refused") << cmd(WILL, 31) << cmd(DONT, 31);
    }
    void answersNegotiationAndRequestsNothing()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, answer);
        Session s;
        QVERIFY(s.open());
        QTest::qWait(100);
        QCOMPARE(s.server.received(), QByteArray()); // no requests of its own
        s.server.send(request + "login: ");
        QVERIFY(s.waitText("login: "));
        QVERIFY(s.server.waitForReceived(answer));
        QCOMPARE(s.server.received(), answer);
        QCOMPARE(s.text, QString("login: ")); // the commands never reach the text
    }

    void localEchoUntilTheServerEchoes()
    {
        Session s;
        QVERIFY(s.open());
        s.client.sendLine("dl1abc");
        s.server.send("Hello dl1abc\r\n");
        QVERIFY(s.waitText("Hello"));
        QCOMPARE(s.text, QString("dl1abc\n\rHello dl1abc\r\n")); // the echo comes first

        s.client.sendLine("secret", false);
        QVERIFY(s.server.waitForReceived("secret\n\r"));
        s.server.send(cmd(WILL, 1) + "x");
        QVERIFY(s.waitText("x"));
        QVERIFY(s.client.serverEchoes());
        s.client.sendLine("sh/dx");
        s.server.send("y");
        QVERIFY(s.waitText("y"));
        QCOMPARE(s.text, QString("dl1abc\n\rHello dl1abc\r\nxy")); // neither the secret nor an echoed line

        s.server.send(cmd(WONT, 1));
        QVERIFY(QTest::qWaitFor([&] { return !s.client.serverEchoes(); }));
        s.client.sendLine("bye");
        QVERIFY(s.waitText("bye\n\r"));
    }

    void noSendWithoutConnection()
    {
        Session s;
        QVERIFY(!s.client.sendLine("bye"));
        QTest::qWait(50);
        QCOMPARE(s.text, QString());
    }

    void decodesAcrossReads()
    {
        Session s;
        QVERIFY(s.open());
        const QByteArray parts[] = {"DX de Gr\xc3", "\xbc\xc3",
                                    "\x9f"
                                    "e" +
                                        cmd(WILL, 3) + "n\xe2\x82",
                                    "\xac"
                                    "\xff\xff"};
        for (const QByteArray &p : parts) {
            s.server.send(p);
            QTest::qWait(30); // separate reads
        }
        QVERIFY(s.waitText(QChar(0xFFFD)));
        QCOMPARE(s.text, QString("DX de Grüßen€") + QChar(0xFFFD));
    }

    // Compression is refused; a server that starts a compressed stream anyway gets nothing of it shown.
    void unaskedCompressedStreamIsNotShown()
    {
        Session s;
        QVERIFY(s.open());
        // qCompress puts four bytes of length before the zlib stream.
        const QByteArray hidden = qCompress(QByteArray("hidden\r\n").repeated(1000)).mid(4);
        s.server.send("before\r\n" + QByteArray() + IAC + char(250) + char(86) + IAC + char(240) + hidden);
        QVERIFY(s.waitText("before\r\n"));
        QTest::qWait(50);
        s.server.send("after\r\n");
        QVERIFY(s.waitText("after\r\n"));
        QVERIFY(!s.text.contains("hidden"));
        QCOMPARE(s.text, "before\r\nafter\r\n");
    }

    void serverCloseIsDisconnectNotError()
    {
        Session s;
        QSignalSpy gone(&s.client, &vj::TelnetClient::disconnected);
        QVERIFY(s.open());
        QCOMPARE(s.connectedSpy.count(), 1);
        s.server.closeClient();
        QVERIFY(gone.wait());
        QCOMPARE(s.errors.count(), 0);
        // A new connection starts afresh.
        QVERIFY(s.open());
        QCOMPARE(s.connectedSpy.count(), 2);
    }

    void refusedConnectionIsAnError()
    {
        const quint16 port = TelnetTestServer::closedPort();
        vj::TelnetClient client;
        QSignalSpy errors(&client, &vj::TelnetClient::error);
        QSignalSpy connected(&client, &vj::TelnetClient::connected);
        QSignalSpy gone(&client, &vj::TelnetClient::disconnected);
        client.connectToHost("127.0.0.1", port);
        QVERIFY(errors.wait());
        QVERIFY(!errors.first().first().toString().isEmpty());
        QCOMPARE(connected.count(), 0);
        QCOMPARE(gone.count(), 0);
    }

    void portTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("port");
        QTest::newRow("preset") << "7300" << 7300;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("highest") << "65535" << 65535;
        QTest::newRow("too high") << "65536" << -1;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("letters") << "73a0" << -1;
    }
    void portTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, port);
        const auto p = vj::telnetPort(text);
        QCOMPARE(p ? int(*p) : -1, port);
    }
};

QTEST_GUILESS_MAIN(TelnetClientTest)
#include "tst_telnet_client.moc"
