// The telnet client against a loopback server: bytes on the wire, option answers, local echo, decoding.
#include "telnet_client.h"
#include "telnet_server.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// Telnet command bytes as the protocol standard defines them: IAC introduces every command, and
// WILL, WONT, DO and DONT are the four negotiation verbs.
const char IAC = char(255), WILL = char(251), WONT = char(252), DO = char(253), DONT = char(254);
// SB opens a subnegotiation, and only the pair IAC SE closes it.
const char SB = char(250), SE = char(240);
// Builds a three-byte negotiation command; for example, cmd(DO, 24) gives the bytes 255 253 24.
// Starting from an empty QByteArray makes each + append one byte.
QByteArray cmd(char verb, int opt)
{
    return QByteArray() + IAC + verb + char(opt);
}
// Wraps body in IAC SB opt … IAC SE exactly as given, so a 255 inside body must already be doubled
// by the caller, as the rows with "\xff\xff" do.
QByteArray sub(int opt, const QByteArray &body)
{
    return QByteArray() + IAC + SB + char(opt) + body + IAC + SE;
}
} // namespace

class TelnetClientTest : public QObject {
    Q_OBJECT

    struct Session {
        // Members are built in declaration order, so the client exists before the two spies that
        // take its address.
        TelnetTestServer server;
        vj::TelnetClient client;
        // Both signals feed this one string in arrival order, so a test can see where a local echo
        // falls relative to the server's text.
        QString text;   // everything received() and echoed() delivered, in order
        QString echoes; // what echoed() delivered
        QSignalSpy connectedSpy{&client, &vj::TelnetClient::connected};
        QSignalSpy errors{&client, &vj::TelnetClient::error};
        // The lambdas are connected without a context object; since the client is a member, the
        // connections go away with the Session.
        Session()
        {
            QObject::connect(&client, &vj::TelnetClient::received, [this](const QString &t) { text += t; });
            QObject::connect(&client, &vj::TelnetClient::echoed, [this](const QString &t) {
                text += t;
                echoes += t;
            });
        }
        // Starts the connection, then waits first for the server to accept and then for the client
        // to report itself connected; either wait timing out makes it return false.
        bool open()
        {
            client.connectToHost("127.0.0.1", server.port());
            return server.waitForClient() && QTest::qWaitFor([this] { return client.isConnected(); });
        }
        // The text is never cleared here, so an earlier occurrence of the needle satisfies the
        // wait at once.
        bool waitText(const QString &needle)
        {
            return QTest::qWaitFor([&] { return text.contains(needle); });
        }
    };

private slots:
    // Each row gives the bytes to send, whether they go through sendLine or sendBytes, and the
    // exact bytes expected on the wire; a line ends in LF then CR, so "sh/dx 10" becomes "sh/dx
    // 10\n\r".
    void linesOnTheWire_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<bool>("asLine");
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("line ends LF then CR") << QByteArray("sh/dx 10") << true << QByteArray("sh/dx 10\n\r");
        QTest::newRow("untrimmed, UTF-8")
            << QString(" Grüß ").toUtf8() << true << QByteArray(" Gr\xc3\xbc\xc3\x9f \n\r");
        QTest::newRow("empty line") << QByteArray() << true << QByteArray("\n\r");
        // The literal is split after "\xff" because "\xffb" would otherwise be read as a single
        // hex escape.
        QTest::newRow("255 doubled") << QByteArray("a\xff"
                                                   "b")
                                     << false
                                     << QByteArray("a\xff\xff"
                                                   "b");
    }
    // The sent bytes are decoded from UTF-8 before sendLine, so the UTF-8 row also checks the
    // encoding back on the way out.
    void linesOnTheWire()
    {
        QFETCH(QByteArray, sent);
        QFETCH(bool, asLine);
        QFETCH(QByteArray, wire);
        Session s;
        QVERIFY(s.open());
        QVERIFY(asLine ? s.client.sendLine(QString::fromUtf8(sent)) : s.client.sendBytes(sent));
        QVERIFY(s.server.waitForReceived(wire));
        // Comparing the whole buffer, not just waiting for it, shows that nothing else, such as a
        // negotiation request, was sent.
        QCOMPARE(s.server.received(), wire);
    }

    // Each row pairs one server request with the single answer expected: ECHO, SGA and 133 are
    // accepted in either direction, while 24 is refused with WONT and 31 with DONT.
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
        // The 100 ms pause gives any request the client might send unprompted time to arrive
        // before the check that it sent nothing.
        QTest::qWait(100);
        QCOMPARE(s.server.received(), QByteArray()); // no requests of its own
        // The command and the text go out in one write, so the client must strip the command from
        // the middle of a read.
        s.server.send(request + "login: ");
        QVERIFY(s.waitText("login: "));
        QVERIFY(s.server.waitForReceived(answer));
        QCOMPARE(s.server.received(), answer);
        QCOMPARE(s.text, QString("login: ")); // the commands never reach the text
    }

    // Until the server says WILL ECHO, the client echoes each sent line itself through echoed(),
    // line ending included, ahead of any server text.
    void localEchoUntilTheServerEchoes()
    {
        Session s;
        QVERIFY(s.open());
        s.client.sendLine("dl1abc");
        s.server.send("Hello dl1abc\r\n");
        QVERIFY(s.waitText("Hello"));
        QCOMPARE(s.text, QString("dl1abc\n\rHello dl1abc\r\n")); // the echo comes first
        QCOMPARE(s.echoes, QString("dl1abc\n\r"));               // apart from the server's text

        // With false as the second argument, the later compare shows that this line produced no
        // echo.
        s.client.sendLine("secret", false);
        QVERIFY(s.server.waitForReceived("secret\n\r"));
        // WILL 1 turns server echo on; the "x" behind it gives the test something to wait for once
        // the command has been handled.
        s.server.send(cmd(WILL, 1) + "x");
        QVERIFY(s.waitText("x"));
        QVERIFY(s.client.serverEchoes());
        s.client.sendLine("sh/dx");
        s.server.send("y");
        QVERIFY(s.waitText("y"));
        QCOMPARE(s.text, QString("dl1abc\n\rHello dl1abc\r\nxy")); // neither the secret nor an echoed line

        // WONT 1 hands echoing back to the client, which the "bye\n\r" in the text then shows
        // while the server sends nothing.
        s.server.send(cmd(WONT, 1));
        QVERIFY(QTest::qWaitFor([&] { return !s.client.serverEchoes(); }));
        s.client.sendLine("bye");
        QVERIFY(s.waitText("bye\n\r"));
    }

    // Without a connection, sendLine returns false and nothing is emitted within 50 ms.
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
        // Multi-byte characters are split across reads: ü between the first and second part, ß
        // between the second and third, and € between the third and fourth, with a WILL 3 command
        // in between that must vanish. The closing doubled 255 is one data byte 255, which is no
        // valid UTF-8 and so decodes as U+FFFD.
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
        // The replacement character comes last, so once it is there the whole stream has been
        // decoded.
        QVERIFY(s.waitText(QChar(0xFFFD)));
        QCOMPARE(s.text, QString("DX de Grüßen€") + QChar(0xFFFD));
    }

    // Each row gives a stream and the text it must leave; every subnegotiation in it is removed
    // from the text, whether its option was refused, never agreed, left unfinished by a command,
    // or accepted.
    void subnegotiationsOfRefusedOptionsNeverReachTheProtocol_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QString>("text");
        QTest::newRow("compression start never agreed")
            << QByteArray("before\r\n" + sub(86, "") + "after\r\n") << QString("before\r\nafter\r\n");
        QTest::newRow("compression start after the client refused it")
            << QByteArray(cmd(WILL, 86) + "a" + sub(86, "") + "b\r\n") << QString("ab\r\n");
        QTest::newRow("old compression start")
            << QByteArray("a" + QByteArray() + IAC + SB + char(85) + WILL + SE + "b" + sub(85, "") + "c")
            << QString("abc");
        QTest::newRow("terminal type request with a doubled 255 inside")
            << QByteArray("x" + sub(24, QByteArray("\x01") + IAC + IAC) + "y") << QString("xy");
        QTest::newRow("a command ends an unfinished subnegotiation")
            << QByteArray("x" + QByteArray() + IAC + SB + char(86) + "zz" + cmd(WILL, 3) + "y") << QString("xy");
        QTest::newRow("accepted option's subnegotiation is protocol, not text")
            << QByteArray("x" + sub(1, "abc") + "y\xff\xff") << QString("xy") + QChar(0xFFFD);
    }
    void subnegotiationsOfRefusedOptionsNeverReachTheProtocol()
    {
        QFETCH(QByteArray, stream);
        QFETCH(QString, text);
        Session s;
        QVERIFY(s.open());
        // One connection, the stream sent whole and then cut at every byte into two reads.
        QString expected;
        // The same connection takes the stream once per cut position, so the parser must be back
        // in its normal state after each pass; expected grows by one copy of text per pass.
        for (qsizetype at = 0; at < stream.size(); ++at) {
            QVERIFY(s.server.sendPieces(TelnetTestServer::cut(stream, {at}), &s.client));
            expected += text;
            QVERIFY(QTest::qWaitFor([&] { return s.text.size() >= expected.size(); }));
        }
        QCOMPARE(s.text, expected);
        // None of these streams is over the limit, so none may raise an error.
        QCOMPARE(s.errors.count(), 0);
    }

    void endlessSubnegotiationIsDroppedWithOneShortError()
    {
        Session s;
        QVERIFY(s.open());
        // IAC SB 24 followed by 11000 bytes with no IAC SE goes over the subnegotiation limit, and
        // the rest of it is dropped.
        QVERIFY(s.server.sendPieces({"a" + QByteArray() + IAC + SB + char(24), QByteArray(3000, 'x'),
                                     QByteArray(3000, 'x'), QByteArray(5000, 'y')},
                                    &s.client));
        // The error may already have come before the wait starts, in which case wait() would wait
        // in vain for a second one.
        QVERIFY(s.errors.count() == 1 || s.errors.wait());
        // A further 50 ms shows the later pieces raise no second error.
        QTest::qWait(50);
        QCOMPARE(s.errors.count(), 1);
        QVERIFY(s.errors.first().first().toString().size() < 80);
        // Only this IAC SE ends the dropped subnegotiation; the "b\r\n" after it is text again.
        s.server.send(QByteArray() + IAC + SE + "b\r\n");
        QVERIFY(s.waitText("b\r\n"));
        QCOMPARE(s.text, QString("ab\r\n"));
        QCOMPARE(s.errors.count(), 1);
    }

    // A dropped subnegotiation ends at its own IAC SE only, whatever it holds, and whatever reads cut it.
    void overlongSubnegotiationIsDroppedToItsEnd_data()
    {
        QTest::addColumn<QByteArray>("stream");
        // One byte over the limit, so the whole subnegotiation is dropped.
        const QByteArray tooLong(vj::TelnetSubnegotiationGuard::MaxSubnegotiation + 1, 'x');
        // After the overlong data, WILL SE without an IAC must not end the dropped subnegotiation,
        // so "HIDDEN" must never appear.
        QTest::newRow("bytes at the cut read like the old compression's end") << QByteArray(
            "shown " + QByteArray() + IAC + SB + char(85) + tooLong + WILL + SE + "HIDDEN" + IAC + SE + "too\r\n");
        QTest::newRow("a command inside") << QByteArray("shown " + QByteArray() + IAC + SB + char(24) + tooLong +
                                                        cmd(WILL, 3) + "HIDDEN" + IAC + SE + "too\r\n");
    }
    void overlongSubnegotiationIsDroppedToItsEnd()
    {
        QFETCH(QByteArray, stream);
        Session s;
        QVERIFY(s.open());
        QString expected;
        // Cut positions: the start, inside "shown ", right after IAC SB option (6 + 3 = 9 bytes),
        // three fixed offsets further in, after the H of HIDDEN (the last 12 bytes are "IDDEN",
        // IAC SE and "too\r\n") and between IAC and SE (the last 6 bytes are SE and "too\r\n").
        for (qsizetype at : {qsizetype(0), qsizetype(3), qsizetype(9), qsizetype(4104), qsizetype(4105),
                             qsizetype(4106), stream.size() - 12, stream.size() - 6}) {
            QVERIFY(s.server.sendPieces(TelnetTestServer::cut(stream, {at}), &s.client));
            expected += "shown too\r\n";
            // On timeout, the last 40 characters received are printed with the failure.
            QVERIFY2(QTest::qWaitFor([&] { return s.text.size() >= expected.size(); }), qPrintable(s.text.right(40)));
        }
        QCOMPARE(s.text, expected);
    }

    // The report of a dropped subnegotiation comes between the text before it and the text after it.
    void overlongSubnegotiationIsReportedWhereItStands()
    {
        Session s;
        QVERIFY(s.open());
        QStringList atError;
        // The text is captured at each error, showing what had been delivered when the error was
        // emitted.
        QObject::connect(&s.client, &vj::TelnetClient::error, [&] { atError << s.text; });
        QVERIFY(s.server.sendPieces(
            {"before\r\nhalf" + QByteArray() + IAC + SB + char(24) + QByteArray(5000, 'x') + IAC + SE + "after\r\n"},
            &s.client));
        QVERIFY(s.waitText("after"));
        QCOMPARE(atError, QStringList{"before\r\nhalf"});
        QCOMPARE(s.text, QString("before\r\nhalfafter\r\n"));
    }

    // The limit is on the data between IAC SB option and IAC SE, a doubled 255 counted as the one byte it is.
    void subnegotiationLimitCountsItsData_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("kept");
        // The limit counts data bytes only, so a doubled 255 at the end adds one byte: max - 1
        // plus one is exactly max.
        const qsizetype max = vj::TelnetSubnegotiationGuard::MaxSubnegotiation;
        QTest::newRow("just under") << QByteArray(max - 1, 'x') << true;
        QTest::newRow("at the limit") << QByteArray(max, 'x') << true;
        QTest::newRow("at the limit with a doubled 255") << QByteArray(max - 1, 'x') + "\xff\xff" << true;
        QTest::newRow("just over") << QByteArray(max + 1, 'x') << false;
    }
    void subnegotiationLimitCountsItsData()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, kept);
        // The guard is tested directly, without a network: "a", then IAC SB 1, the data, IAC SE,
        // then "b".
        const QByteArray in = "a" + sub(1, data) + "b";
        // Cuts at the start, right after IAC SB 1 (1 + 3 = 4 bytes), just before the closing IAC,
        // and between IAC and SE.
        for (qsizetype at : {qsizetype(0), qsizetype(4), in.size() - 3, in.size() - 2}) {
            vj::TelnetSubnegotiationGuard g;
            qsizetype overflowAt = -1;
            QByteArray got = g.filter(in.left(at), &overflowAt);
            const qsizetype firstPart = got.size();
            qsizetype laterAt = -1;
            got += g.filter(in.mid(at), &laterAt);
            // The second call reports a position within its own output, so adding the first call's
            // output length gives the position in the joined output.
            if (laterAt >= 0) overflowAt = firstPart + laterAt;
            // A dropped subnegotiation disappears whole, leaving "ab" with the overflow reported
            // at 1, right after "a".
            QCOMPARE(got, kept ? in : QByteArray("ab"));
            QCOMPARE(overflowAt, kept ? -1 : 1);
        }
    }

    // WILL 255 checks that 255 as an option byte is not taken for IAC, and IAC 241 that other
    // two-byte commands pass; options 86 and 31 are dropped while option 3 passes.
    void guardKeepsEverythingElse_data()
    {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("text and doubled 255") << QByteArray("a\xff\xff"
                                                            "b")
                                              << QByteArray("a\xff\xff"
                                                            "b");
        QTest::newRow("negotiation passes")
            << QByteArray(cmd(DO, 24) + cmd(WILL, 255) + "z") << QByteArray(cmd(DO, 24) + cmd(WILL, 255) + "z");
        QTest::newRow("other commands pass")
            << QByteArray(QByteArray() + IAC + char(241) + "z") << QByteArray(QByteArray() + IAC + char(241) + "z");
        QTest::newRow("accepted subnegotiation passes whole")
            << QByteArray("a" + sub(3, "\xff\xff") + "b") << QByteArray("a" + sub(3, "\xff\xff") + "b");
        QTest::newRow("refused subnegotiation dropped")
            << QByteArray("a" + sub(86, "") + sub(31, "\0\x50") + "b") << QByteArray("ab");
    }
    void guardKeepsEverythingElse()
    {
        QFETCH(QByteArray, in);
        QFETCH(QByteArray, out);
        // at runs up to in.size(), so the case of an empty second piece is checked too.
        for (qsizetype at = 0; at <= in.size(); ++at) {
            vj::TelnetSubnegotiationGuard g;
            qsizetype overflowAt = -1;
            QByteArray got = g.filter(in.left(at), &overflowAt);
            // One variable serves both calls, so it stays -1 only if neither call reports an
            // overflow.
            got += g.filter(in.mid(at), &overflowAt);
            QCOMPARE(got, out);
            QCOMPARE(overflowAt, -1);
        }
    }

    // Connecting again while connected ends the old connection for the window at once, yet the old
    // socket still delivers the line sent before.
    void reconnectEndsTheOldConnectionAfterItsGoodbye()
    {
        Session s;
        QSignalSpy gone(&s.client, &vj::TelnetClient::disconnected);
        QVERIFY(s.open());
        QVERIFY(s.client.sendLine("bye"));
        s.client.connectToHost("127.0.0.1", s.server.port());
        // The count is already 1 as connectToHost returns, before the event loop has run.
        QCOMPARE(gone.count(), 1); // the old connection ends at once for the window
        QVERIFY(QTest::qWaitFor([&] { return s.server.connectionCount() == 2 && s.client.isConnected(); }));
        // Connections are counted from 1, so connection 1 is the old one, which must still get
        // "bye".
        QVERIFY(QTest::qWaitFor([&] { return s.server.receivedOn(1) == "bye\n\r"; }));
        QCOMPARE(s.connectedSpy.count(), 2);
        QTest::qWait(50);
        // When the old socket really closes later, no second disconnected is emitted.
        QCOMPARE(gone.count(), 1);
        QVERIFY(s.client.sendLine("second"));
        QVERIFY(QTest::qWaitFor([&] { return s.server.receivedOn(2) == "second\n\r"; }));
    }

    // A character the server's close cut off is shown as U+FFFD, before the disconnect, not dropped.
    void sequenceCutByTheCloseIsReplaced()
    {
        Session s;
        QSignalSpy gone(&s.client, &vj::TelnetClient::disconnected);
        QString atDisconnect;
        QObject::connect(&s.client, &vj::TelnetClient::disconnected, [&] { atDisconnect = s.text; });
        QVERIFY(s.open());
        // The last two bytes begin a three-byte UTF-8 sequence whose end never comes.
        s.server.send("73 de DL1ABC \xe2\x82");
        QVERIFY(s.waitText("DL1ABC "));
        s.server.closeClient();
        QVERIFY(gone.wait());
        QCOMPARE(atDisconnect, QString("73 de DL1ABC ") + QChar(0xFFFD));
        // Nothing of the old stream is carried into the next connection.
        QVERIFY(s.open());
        // The text is cleared after the reconnect, so only what the new connection delivers is
        // compared.
        s.text.clear();
        s.server.send("ok");
        QVERIFY(s.waitText("ok"));
        QCOMPARE(s.text, QString("ok"));
    }

    // A close by the server emits disconnected without any error, and a later open emits connected
    // again.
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
        // Connecting to a port nothing listens on must give a non-empty error message and neither
        // connected nor disconnected.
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

    // Only decimal text from 0 to 65535 gives a port; anything else gives an empty optional.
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
        // An empty result is mapped to -1, so every row fits one int column.
        QCOMPARE(p ? int(*p) : -1, port);
    }
};

// Runs the tests under a QCoreApplication, since these tests only use sockets and signals.
QTEST_GUILESS_MAIN(TelnetClientTest)
#include "tst_telnet_client.moc"
