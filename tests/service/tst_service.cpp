// The PKR request module: percent-encoding, the request addresses, the reply rules, and every request as the
// loopback server receives it.
#include "main_settings.h"
#include "pkr_server.h"
#include "service.h"
#include "test_station.h"

#include <QTcpServer>
#include <QtTest>

using vj::HttpErrorKind;

// Qt Test runs the private slots in declaration order. initTestCase runs once, and init runs
// before every test function and every data row. Two loopback servers serve the requests: m_server
// speaks plain HTTP, and m_https speaks TLS with the generated certificates. Each test reads back
// what a server received through requests().
class TestService : public QObject {
    Q_OBJECT
    PkrServer m_server;
    // m_certs has to be made before m_https starts, because the HTTPS server is started with its
    // certificate and key. initTestCase keeps that order.
    TestCertificates m_certs;
    PkrServer m_https;

    // Returns the one recorded request, or a default ReceivedRequest when none or several arrived.
    // Path and query checks then fail against the expected values instead of reading a missing
    // element.
    ReceivedRequest onlyRequest()
    {
        // requests() is cleared by reset(), and init calls reset(), so this count covers only the
        // current row unless a test sends again without resetting.
        const QList<ReceivedRequest> got = m_server.requests();
        return got.size() == 1 ? got[0] : ReceivedRequest{};
    }

private slots:
    void initTestCase()
    {
        bypassProxies();
        // Each start is wrapped in QVERIFY, so a server that cannot listen stops the whole run
        // here, before any test sends to it.
        QVERIFY(m_server.start());
        QVERIFY(m_certs.make());
        QVERIFY(m_https.start(m_certs.serverCert(), m_certs.serverKey()));
        // The client is handed the CA file of the generated certificates once for all tests.
        // vhfSpotsOverVerifiedHttps expects success over HTTPS, which depends on this.
        vj::HttpClient::setExtraCaFile(m_certs.caFile());
    }
    // Only m_server is reset before each test. m_https keeps its history, which is why the HTTPS
    // test reads the last request instead of using onlyRequest.
    void init() { m_server.reset(); }

    // Only A–Z, a–z, 0–9, '-', '.' and '_' pass unchanged. Tilde and every other byte become %XX
    // with upper-case hex. Text is turned into UTF-8 first, so "ü" is the two bytes C3 BC and
    // gives "%C3%BC".
    void percentEncode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("passing") << "AZaz09-._"
                                 << "AZaz09-._";
        QTest::newRow("blank") << "a b"
                               << "a%20b";
        QTest::newRow("tilde") << "~"
                               << "%7E";
        QTest::newRow("query characters") << "&=+?/#%"
                                          << "%26%3D%2B%3F%2F%23%25";
        QTest::newRow("comma quote") << "a,\"b\""
                                     << "a%2C%22b%22";
        QTest::newRow("control") << "\t\r\n"
                                 << "%09%0D%0A";
        QTest::newRow("umlaut") << "Grüße"
                                << "Gr%C3%BC%C3%9Fe";
        QTest::newRow("euro") << "€"
                              << "%E2%82%AC";
        // Four UTF-8 bytes, held as a surrogate pair in QString, must come out as four escapes of
        // the whole code point.
        QTest::newRow("outside BMP") << QString::fromUtf8("\xF0\x9F\x93\xBB") << "%F0%9F%93%BB";
    }
    void percentEncode()
    {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(vj::percentEncode(text), encoded);
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        // b ends in a slash and script names are appended directly after it. The version row adds
        // its own leading slash, giving ".../x//download/win_version.txt".
        const QString b = "http://pkr.example/x/";
        // Record, user and password are joined with commas into one csv value and encoded as a
        // whole: ',' becomes %2C, ' ' becomes %20 and '&' becomes %26. An '&' in the password
        // therefore cannot start a new parameter.
        QTest::newRow("live qso") << vj::liveQsoUrl(b, "1,20240101,A B", "usr", "p&w", false)
                                  << b + "rxvj.php?csv=1%2C20240101%2CA%20B%2Cusr%2Cp%26w";
        // With the edited flag set, "&e=1" follows the encoded csv value. Without it, no e
        // parameter is sent at all.
        QTest::newRow("edited qso") << vj::liveQsoUrl(b, "1", "u", "p", true) << b + "rxvj.php?csv=1%2Cu%2Cp&e=1";
        QTest::newRow("upload") << vj::logUploadUrl(b) << b + "rxvjup.php";
        QTest::newRow("live text") << vj::liveTextUrl(b, "QRV now", "u s", "a&p=1")
                                   << b + "rxlivetxt.php?t=QRV%20now&u=u%20s&p=a%26p%3D1";
        // An empty live text still sends "t=" with an empty value, followed by u and p in the same
        // order.
        QTest::newRow("empty live text") << vj::liveTextUrl(b, "", "u", "p") << b + "rxlivetxt.php?t=&u=u&p=p";
        QTest::newRow("spot") << vj::spotUrl(b, "1,DL1ABC,\"[mrt] \"")
                              << b + "rxvjspot.php?s=1%2CDL1ABC%2C%22%5Bmrt%5D%20%22";
        // A base with a 43-character host comes back whole, so no length limit applies to the base
        // itself.
        QTest::newRow("spot keeps the whole base") << vj::spotUrl("http://" + QString(43, 'h') + "/pkr/", "s")
                                                   << "http://" + QString(43, 'h') + "/pkr/rxvjspot.php?s=s";
        QTest::newRow("crossref") << vj::crossRefUrl(b, "DLFF-0001") << b + "getcrossref.php?r=DLFF-0001";
        // The limit is 50 encoded characters and a character's escapes are never split. 15 'a'
        // plus five ü give 15 + 5×6 = 45 characters; a sixth ü would reach 51, so it and the rest
        // are dropped.
        QTest::newRow("crossref encoded value cut at a whole character")
            << vj::crossRefUrl(b, QString(15, 'a') + QString(10, QChar(0xFC)))
            << b + "getcrossref.php?r=" + QString(15, 'a') + "%C3%BC%C3%BC%C3%BC%C3%BC%C3%BC";
        // Plain ASCII has no escapes, so 60 'a' are cut straight to 50.
        QTest::newRow("crossref reference cut to 50 bytes")
            << vj::crossRefUrl(b, QString(60, 'a')) << b + "getcrossref.php?r=" + QString(50, 'a');
        QTest::newRow("thesaurus") << vj::thesaurusUrl(b) << b + "pkrths.csv";
        QTest::newRow("version keeps its slash") << vj::versionUrl(b) << b + "/download/win_version.txt";
        // This address is built from a host, not a base URL. It always uses https and the fixed
        // /smartpkr/ path, with blanks trimmed and host:port accepted. Text that parses as no host
        // yields an empty string.
        QTest::newRow("vhf spots") << vj::vhfSpotsUrl("pkr.example") << "https://pkr.example/smartpkr/vjvhfspots.php";
        QTest::newRow("vhf spots with port")
            << vj::vhfSpotsUrl(" 127.0.0.1:8443 ") << "https://127.0.0.1:8443/smartpkr/vjvhfspots.php";
        QTest::newRow("vhf spots, not a host") << vj::vhfSpotsUrl("a/b?c") << "";
        // No base URL, no address: a script name alone would be looked up as a host.
        for (const QString &none : {QString(), QString(" \t")}) {
            // The prefix keeps the row names of the two passes distinct.
            const QString tag = none.isEmpty() ? "empty base: " : "blank base: ";
            QTest::newRow(qPrintable(tag + "live qso")) << vj::liveQsoUrl(none, "1", "u", "p", true) << "";
            QTest::newRow(qPrintable(tag + "upload")) << vj::logUploadUrl(none) << "";
            QTest::newRow(qPrintable(tag + "live text")) << vj::liveTextUrl(none, "t", "u", "p") << "";
            QTest::newRow(qPrintable(tag + "spot")) << vj::spotUrl(none, "s") << "";
            QTest::newRow(qPrintable(tag + "crossref")) << vj::crossRefUrl(none, "r") << "";
            QTest::newRow(qPrintable(tag + "thesaurus")) << vj::thesaurusUrl(none) << "";
            QTest::newRow(qPrintable(tag + "version")) << vj::versionUrl(none) << "";
        }
    }
    void addresses()
    {
        QFETCH(QString, url);
        QFETCH(QString, expected);
        QCOMPARE(url, expected);
    }

    void parseWebHost_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("host");
        // An absent port is compared as -1. The parse result holds it as an optional.
        QTest::addColumn<int>("port"); // -1: none given
        QTest::newRow("host") << "pkr.example" << true << "pkr.example" << -1;
        QTest::newRow("host:port") << "127.0.0.1:8080" << true << "127.0.0.1" << 8080;
        // Surrounding blanks, including a trailing carriage return, are trimmed before the host
        // and port are split.
        QTest::newRow("trimmed") << " pkr.example:81\r" << true << "pkr.example" << 81;
        // Brackets mark an IPv6 host with a port; the host comes back without them. "::1" without
        // brackets is taken whole as a host with no port.
        QTest::newRow("v6 with port") << "[::1]:8080" << true << "::1" << 8080;
        QTest::newRow("v6 bare") << "::1" << true << "::1" << -1;
        // Rejected: an empty host, an empty port, port 0, a port above 65535, non-digits and a
        // signed port. 0 and 65536 bound the accepted range 1–65535.
        QTest::newRow("empty") << "" << false << "" << -1;
        QTest::newRow("port only") << ":80" << false << "" << -1;
        QTest::newRow("empty port") << "h:" << false << "" << -1;
        QTest::newRow("port 0") << "h:0" << false << "" << -1;
        QTest::newRow("port too big") << "h:65536" << false << "" << -1;
        QTest::newRow("port not a number") << "h:8o" << false << "" << -1;
        QTest::newRow("signed port") << "h:+80" << false << "" << -1;
    }
    void parseWebHost()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, host);
        QFETCH(int, port);
        const std::optional<vj::WebHost> w = vj::parseWebHost(text);
        QCOMPARE(bool(w), valid);
        if (!w) return;
        QCOMPARE(w->host, host);
        // Dereferenced only when a port is present. The value is widened to int so it compares
        // with the -1 convention.
        QCOMPARE(w->port ? int(*w->port) : -1, port);
    }

    void liveQsoReplyRule_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("shown");
        // The appendix is added only to a reply judged refused.
        const QString app = vj::liveRefusedAppendix;
        // The reply is trimmed of surrounding whitespace and line ends first. It counts as refused
        // only when the trimmed text starts with exactly "ERROR 0001", case-sensitive. Other error
        // codes, lower case and "ERROR 000" are shown but not refused.
        QTest::newRow("ok") << " QSO stored\r\n" << false << "QSO stored";
        QTest::newRow("refused") << "\r\nERROR 0001 unknown user\r\n" << true << "ERROR 0001 unknown user" + app;
        QTest::newRow("refused exactly") << "ERROR 0001" << true << "ERROR 0001" + app;
        QTest::newRow("other error") << "ERROR 0002 busy" << false << "ERROR 0002 busy";
        QTest::newRow("case matters") << "error 0001" << false << "error 0001";
        QTest::newRow("too short") << "ERROR 000" << false << "ERROR 000";
        QTest::newRow("empty") << "" << false << "";
        // 5000 characters are cut to 2000 followed by a single ellipsis character U+2026.
        QTest::newRow("long reply cut") << QString(5000, 'x') << false << QString(2000, 'x') + QChar(0x2026);
        // Escape sequences are removed with all their parameters, and BEL goes too. "OK
        // \x1b[31mstored\x1b[0m\x07" becomes "OK stored".
        QTest::newRow("escape sequences go whole") << "OK \x1b[31mstored\x1b[0m\x07\r\n" << false << "OK stored";
        QTest::newRow("refused, shown plain") << "ERROR 0001\x1b[1m bad user" << true << "ERROR 0001 bad user" + app;
        // The cut happens before the appendix is added. "ERROR 0001" (10 characters) plus 1990 'x'
        // make the 2000 kept, then the ellipsis, then the whole appendix.
        QTest::newRow("long refusal cut before the appendix")
            << "ERROR 0001" + QString(5000, 'x') << true << "ERROR 0001" + QString(1990, 'x') + QChar(0x2026) + app;
    }
    void liveQsoReplyRule()
    {
        QFETCH(QString, reply);
        QFETCH(bool, refused);
        QFETCH(QString, shown);
        const vj::LiveQsoOutcome o = vj::judgeLiveQsoReply(reply);
        QCOMPARE(o.refused, refused);
        QCOMPARE(o.reply, shown);
    }

    void shownReply_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // The ellipsis is the single character U+2026, not three dots.
        const QString ellipsis(QChar(0x2026));
        QTest::newRow("short") << "QSO stored"
                               << "QSO stored";
        // 2000 is the largest length left untouched; at 2001 the text is cut back to 2000 and the
        // ellipsis is added.
        QTest::newRow("exactly 2000") << QString(2000, 'a') << QString(2000, 'a');
        QTest::newRow("2001") << QString(2001, 'a') << QString(2000, 'a') + ellipsis;
        // Characters, not UTF-16 units: a character outside the BMP is never split.
        const QString radio = QString::fromUtf8("\xF0\x9F\x93\xBB");
        // The limit counts code points. 1999 'a' plus the first pair make 2000 kept and the second
        // pair is dropped. Counting UTF-16 units, the first pair would fill units 2000–2001 and be
        // split.
        QTest::newRow("outside BMP") << QString(1999, 'a') + radio + radio << QString(1999, 'a') + radio + ellipsis;
    }
    void shownReply()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(vj::shownReply(text), shown);
    }

    void uploadReplyRule_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("text");
        // Accepted only when the reply starts with lower-case "marten", after a trailing line
        // break has been trimmed. The text is what follows, with its last character dropped:
        // "marten!" gives "" and "marten 12 QSOs stored." gives " 12 QSOs stored", leading blank
        // kept.
        QTest::newRow("marten alone") << "marten"
                                      << "" << true << "";
        QTest::newRow("marten and one") << "marten!"
                                        << "" << true << "";
        QTest::newRow("detail loses its last character") << "marten 12 QSOs stored."
                                                         << "" << true << " 12 QSOs stored";
        QTest::newRow("line break trimmed first") << "marten:OK.\r\n"
                                                  << "" << true << ":OK";
        // A reply that is not accepted is returned exactly as received, line ends and leading
        // blank included.
        QTest::newRow("capital M") << "Marten ok\r\n"
                                   << "" << false << "Marten ok\r\n";
        QTest::newRow("other reply as received") << " wrong password\r\n"
                                                 << "" << false << " wrong password\r\n";
        // A reply holding only a line break is treated as empty, so the transport error text is
        // shown instead.
        QTest::newRow("empty reply keeps the error") << "\r\n"
                                                     << "Connection refused" << false << "Connection refused";
        QTest::newRow("empty") << ""
                               << "" << false << "";
        // The final '.' is dropped first, leaving 3000 'd'. These are then cut to 2000 plus the
        // ellipsis.
        QTest::newRow("long detail cut") << "marten" + QString(3000, 'd') + "."
                                         << "" << true << QString(2000, 'd') + QChar(0x2026);
        QTest::newRow("long refusal cut") << QString(3000, 'r') << "" << false << QString(2000, 'r') + QChar(0x2026);
        QTest::newRow("detail shown plain") << "marten\x1b[32m 3 stored\x1b[0m.\r\n"
                                            << "" << true << " 3 stored";
        // A refusal keeps tabs and line ends but loses the CSI "\x1b[2J" and the OSC sequence that
        // ends at BEL.
        QTest::newRow("refusal plain, tabs and line ends kept") << "bad\x1b[2J\tpassword\x1b]0;title\x07\r\nline 2\r\n"
                                                                << "" << false << "bad\tpassword\r\nline 2\r\n";
    }
    void uploadReplyRule()
    {
        QFETCH(QString, reply);
        QFETCH(QString, error);
        QFETCH(bool, accepted);
        QFETCH(QString, text);
        const vj::UploadOutcome o = vj::judgeUploadReply(reply, error);
        QCOMPARE(o.accepted, accepted);
        QCOMPARE(o.text, text);
    }

    void plainText_data()
    {
        QTest::addColumn<QString>("text");
        // Two forms are checked: plainLine for text shown on one line and plainLines for text
        // shown on several.
        QTest::addColumn<QString>("line");  // as one line shows it
        QTest::addColumn<QString>("lines"); // as several lines show it
        QTest::newRow("plain") << "a b\tc"
                               << "a b\tc"
                               << "a b\tc";
        QTest::newRow("colours") << "\x1b[1;31mred\x1b[0m"
                                 << "red"
                                 << "red";
        // Both forms keep the tab. plainLine also drops CR and LF, joining the words; plainLines
        // keeps every line end as it came.
        QTest::newRow("line ends") << "one\r\ntwo\nthree\rfour"
                                   << "onetwothreefour"
                                   << "one\r\ntwo\nthree\rfour";
        // The literal is split after "\x07" because a following 'b' would otherwise be read as a
        // further hex digit of the same escape. DEL and the C1 character U+0085 are dropped along
        // with the C0 controls.
        QTest::newRow("controls and C1") << QString("a\x07"
                                                    "b\x7f") +
                                                QChar(0x85) + "c"
                                         << "abc"
                                         << "abc";
        // A lone ESC is removed without consuming the CR LF after it, so plainLines still shows
        // two lines.
        QTest::newRow("an escape never takes a line end") << "x\x1b\r\ny"
                                                          << "xy"
                                                          << "x\r\ny";
    }
    void plainText()
    {
        QFETCH(QString, text);
        QFETCH(QString, line);
        QFETCH(QString, lines);
        QCOMPARE(vj::plainLine(text), line);
        QCOMPARE(vj::plainLines(text), lines);
    }

    // What the service sends is shown plain: a reply, a reason phrase of an error status, the cross-references.
    void repliesFromTheServerArePlain()
    {
        // reply() sets the body the named script returns. sendSpot's shownText() must strip the
        // colour sequences and the trailing line break.
        m_server.reply("rxvjspot.php", "\x1b[32mSpot\x1b[0m stored\r\n");
        QCOMPARE(vj::sendSpot(m_server.baseUrl(), "s").shownText(), QString("Spot stored"));
        // Status 503 with a reason phrase that holds an escape. The error text must carry the
        // status and the plain reason; what follows "(" is not checked.
        m_server.setMode("rxlivetxt.php", "normal", {{"status", 503}, {"reason", "Busy\x1b[2J now"}});
        const vj::ServiceReply busy = vj::sendLiveText(m_server.baseUrl(), "t", "u", "p");
        QVERIFY(busy.error);
        QVERIFY2(busy.error->text.startsWith("Unexpected response status code: 503 Busy now ("),
                 qPrintable(busy.error->text));
        m_server.reply("getcrossref.php", "A1,\x1b[7mB2\x1b[0m,C3,D4");
        // text() of the cross-reference reply is plain as well, with the comma-separated values
        // otherwise unchanged.
        QCOMPARE(vj::fetchCrossRefs(m_server.baseUrl(), "X").text(), QString("A1,B2,C3,D4"));
    }

    // The server gets exactly the encoded record; the reply rule applies; the password shows nowhere.
    void liveQsoRequests()
    {
        // A record with empty fields, quotes and an '&', sent with a password that holds '&'. It
        // exercises the csv encoding on a realistic line.
        const QString line = "7,20240101,1200,DL1ABC,DLFF-0001,,,,,JO62QM,DL2XYZ,59,59,,,7.032,CW,\"a & b\",\"\"";
        m_server.reply("rxvj.php", "QSO 7 stored\r\n");
        vj::LiveQsoOutcome o = vj::sendLiveQso(m_server.baseUrl(), line, "usr", "s3&cret", false);
        QVERIFY(!o.error);
        QCOMPARE(o.reply, QString("QSO 7 stored"));
        ReceivedRequest r = onlyRequest();
        QCOMPARE(r.method, QString("GET"));
        QCOMPARE(r.path, QString("/pkr/rxvj.php"));
        // The whole query is "csv=" plus the encoded record, user and password. Nothing else is
        // sent when the edited flag is false.
        QCOMPARE(r.query, "csv=" + vj::percentEncode(line + ",usr,s3&cret"));
        // Decoding from offset 4, past "csv=", must give back the joined text byte for byte. This
        // proves the encoding round-trips.
        QCOMPARE(QUrl::fromPercentEncoding(r.query.mid(4).toLatin1()), line + ",usr,s3&cret");

        // Reset so that onlyRequest sees only the edited send that follows.
        m_server.reset();
        m_server.reply("rxvj.php", "ERROR 0001 refused");
        o = vj::sendLiveQso(m_server.baseUrl(), line, "usr", "s3&cret", true);
        QVERIFY(o.refused);
        QVERIFY(onlyRequest().query.endsWith("&e=1"));

        // From here on there is no reset and onlyRequest is not used again. Only the outcome of
        // each send is checked: a 500 reply is an Answer error, its text holds no part of the
        // password, and it is never a refusal.
        m_server.reply("rxvj.php", "oops", 500);
        o = vj::sendLiveQso(m_server.baseUrl(), line, "usr", "s3&cret", false);
        QVERIFY(o.error);
        QCOMPARE(o.error->kind, HttpErrorKind::Answer);
        QVERIFY(!o.error->text.contains("s3"));
        QVERIFY(!o.refused);

        // In "drop" mode no HTTP answer arrives, which must give a Failure error, again without
        // the password.
        m_server.setMode("rxvj.php", "drop");
        o = vj::sendLiveQso(m_server.baseUrl(), line, "usr", "s3&cret", false);
        QVERIFY(o.error);
        QCOMPARE(o.error->kind, HttpErrorKind::Failure);
        QVERIFY(!o.error->text.contains("s3"));
    }

    // Each remaining GET of the table reaches its script with its query, and its reply comes back as sent.
    void otherRequests_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        // body is a QByteArray because replies are compared byte for byte, line ends included.
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("live text") << "livetext"
                                   << "/pkr/rxlivetxt.php"
                                   << "t=QRV%20now&u=usr&p=p%26w%3D1" << QByteArray("Live text stored");
        QTest::newRow("spot") << "spot"
                              << "/pkr/rxvjspot.php"
                              << "s=1%2CDL1ABC%2C%22%5Bmrt%5D%20%22" << QByteArray("Spot stored");
        QTest::newRow("crossref") << "crossref"
                                  << "/pkr/getcrossref.php"
                                  << "r=DLFF-0001" << QByteArray("DLFF-0001,DLFF-0002,DLFF-0003,DLFF-0004,DLFF-0005");
        QTest::newRow("thesaurus") << "thesaurus"
                                   << "/pkr/pkrths.csv"
                                   << "" << QByteArray("DL1ABC,JO62QM\r\nDL2XYZ,JN58TD\r\n");
        // Both GETs without a query send an empty query. The version path keeps the double slash
        // built by versionUrl.
        QTest::newRow("version") << "version"
                                 << "/pkr//download/win_version.txt"
                                 << "" << QByteArray("1.0.1.0\r\n");
    }
    void otherRequests()
    {
        QFETCH(QString, which);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QByteArray, body);
        const QString b = m_server.baseUrl();
        // which picks the call. The arguments match those whose encoding the addresses rows check.
        vj::ServiceReply r;
        if (which == "livetext")
            r = vj::sendLiveText(b, "QRV now", "usr", "p&w=1");
        else if (which == "spot")
            r = vj::sendSpot(b, "1,DL1ABC,\"[mrt] \"");
        else if (which == "crossref")
            r = vj::fetchCrossRefs(b, "DLFF-0001");
        else if (which == "thesaurus")
            r = vj::fetchThesaurus(b);
        else
            r = vj::fetchVersion(b);
        QVERIFY(!r.error);
        // The body must arrive exactly as the server sent it, not trimmed or made plain.
        QCOMPARE(r.body, body);
        const ReceivedRequest got = onlyRequest();
        QCOMPARE(got.path, path);
        QCOMPARE(got.query, query);
    }

    // Without "pkr=" nothing leaves the machine, and the live upload says what it needs.
    void noBaseUrlSendsNothing()
    {
        // An empty base URL makes the live upload fail at once with noLiveServiceText, which names
        // the "pkr=" setting. It is not a refusal.
        const vj::LiveQsoOutcome o = vj::sendLiveQso("", "1,x", "usr", "s3cret", false);
        QVERIFY(o.error);
        QCOMPARE(o.error->text, vj::noLiveServiceText);
        QVERIFY(o.error->text.contains("pkr="));
        QVERIFY(!o.refused);
        // The other requests give noServiceText, including sendSpot with a base of one blank.
        for (const vj::ServiceReply &r : {vj::sendLiveText("", "t", "u", "p"), vj::sendSpot(" ", "s"),
                                          vj::fetchCrossRefs("", "r"), vj::fetchThesaurus(""), vj::fetchVersion("")}) {
            QVERIFY(r.error);
            QCOMPARE(r.error->text, vj::noServiceText);
        }
        // logUploadUrl("") is empty, so the upload is not accepted and its text is noServiceText.
        const vj::UploadOutcome u = vj::uploadLog(vj::logUploadUrl(""), "upl", testData("service/upload.upl"), "x.upl");
        QVERIFY(!u.accepted);
        QCOMPARE(u.text, vj::noServiceText);
        // Proves none of these calls reached the server.
        QVERIFY(m_server.requests().isEmpty());
    }

    // Replies shown to the user are taken up to 1 MiB; a longer or endless one is cut off there, never read
    // whole. Only the thesaurus may be larger.
    void replyCaps_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("script");
        // A size of 0 selects the "endless" mode below instead of a fixed size.
        QTest::addColumn<qint64>("size"); // 0: a reply that never ends
        QTest::addColumn<bool>("ok");
        // The cap is 1 MiB = 1048576 bytes. A reply of exactly that size passes; one byte more
        // fails. The thesaurus passes at 5 MiB.
        const qint64 mib = 1024 * 1024;
        QTest::newRow("live text at the cap") << "livetext"
                                              << "rxlivetxt.php" << mib << true;
        QTest::newRow("live text beyond") << "livetext"
                                          << "rxlivetxt.php" << mib + 1 << false;
        QTest::newRow("spot beyond") << "spot"
                                     << "rxvjspot.php" << 3 * mib << false;
        QTest::newRow("version endless") << "version"
                                         << "win_version.txt" << qint64(0) << false;
        QTest::newRow("cross-references beyond") << "crossref"
                                                 << "getcrossref.php" << 2 * mib << false;
        QTest::newRow("live qso endless") << "liveqso"
                                          << "rxvj.php" << qint64(0) << false;
        QTest::newRow("thesaurus keeps the large cap") << "thesaurus"
                                                       << "pkrths.csv" << 5 * mib << true;
    }
    void replyCaps()
    {
        QFETCH(QString, which);
        QFETCH(QString, script);
        QFETCH(qint64, size);
        QFETCH(bool, ok);
        if (size == 0)
            m_server.setMode(script, "endless");
        else
            m_server.setMode(script, "huge", {{"size", size}});
        const QString b = m_server.baseUrl();
        vj::ServiceReply r;
        if (which == "livetext")
            r = vj::sendLiveText(b, "t", "u", "p");
        else if (which == "spot")
            r = vj::sendSpot(b, "s");
        else if (which == "version")
            r = vj::fetchVersion(b);
        else if (which == "crossref")
            r = vj::fetchCrossRefs(b, "r");
        else if (which == "thesaurus")
            r = vj::fetchThesaurus(b);
        else
            r.error = vj::sendLiveQso(b, "1", "u", "p", false).error;
        // ok means no error. On success the whole body must have arrived.
        QCOMPARE(!r.error, ok);
        if (ok) {
            QCOMPARE(r.body.size(), size);
            return;
        }
        // A reply over the cap is an Answer error whose text names the limit. No partial body is
        // kept.
        QCOMPARE(r.error->kind, HttpErrorKind::Answer);
        QVERIFY2(r.error->text.contains("larger than 1048576 bytes"), qPrintable(r.error->text));
        QVERIFY(r.body.isEmpty());
    }

    // The log upload's reply has the same cap: a huge reply ends as an error, never as the message text.
    void uploadReplyCap()
    {
        // The upload reply never ends. The outcome must be a short error text, under 200
        // characters, so none of the streamed body ends up in the message.
        m_server.setMode("rxvjup.php", "endless");
        const vj::UploadOutcome o =
            vj::uploadLog(vj::logUploadUrl(m_server.baseUrl()), "upl", testData("service/upload.upl"), "x.upl");
        QVERIFY(!o.accepted);
        QVERIFY2(o.text.startsWith("Reply larger than 1048576 bytes"), qPrintable(o.text.left(200)));
        QVERIFY(o.text.size() < 200);
    }

    // The thesaurus and the log upload run with the limits a slow portable link needs: a reply whose bytes come
    // several seconds apart is read whole.
    void slowRepliesOfLongTransfersAreWaitedFor_data()
    {
        QTest::addColumn<bool>("upload");
        QTest::newRow("thesaurus download") << false;
        QTest::newRow("log upload") << true;
    }
    void slowRepliesOfLongTransfersAreWaitedFor()
    {
        QFETCH(bool, upload);
        const QString script = upload ? "rxvjup.php" : "pkrths.csv";
        // "drip" sends 3 bytes with 4.0 seconds between them; the client must keep waiting across
        // each gap. The expected "ddd" shows what the mode sends.
        m_server.setMode(script, "drip", {{"size", 3}, {"interval", 4.0}});
        if (upload) {
            const vj::UploadOutcome o =
                vj::uploadLog(vj::logUploadUrl(m_server.baseUrl()), "upl", testData("service/upload.upl"), "x.upl");
            QCOMPARE(o.text, QString("ddd"));
        } else {
            const vj::ServiceReply r = vj::fetchThesaurus(m_server.baseUrl());
            QVERIFY2(!r.error, r.error ? qPrintable(r.error->text) : "");
            QCOMPARE(r.body, QByteArray("ddd"));
        }
    }

    void missingScriptIsAnAnswerError()
    {
        // A 404 page for the thesaurus must be an Answer error that names the status, with the
        // body left empty.
        m_server.reply("pkrths.csv", "Not Found", 404);
        const vj::ServiceReply r = vj::fetchThesaurus(m_server.baseUrl());
        QVERIFY(r.error);
        QCOMPARE(r.error->kind, HttpErrorKind::Answer);
        QVERIFY2(r.error->text.contains("404"), qPrintable(r.error->text));
        QVERIFY(r.body.isEmpty()); // the error page can never be taken for the file
    }

    void vhfSpotsOverVerifiedHttps()
    {
        m_https.reply("vjvhfspots.php", "144.300 DL1ABC\r\n");
        // webHost() gives the host:port form that fetchVhfSpots takes. The request goes over HTTPS
        // and is checked against the CA file set in initTestCase.
        const vj::ServiceReply r = vj::fetchVhfSpots(m_https.webHost());
        QVERIFY2(!r.error, r.error ? qPrintable(r.error->text) : "");
        QCOMPARE(r.text(), QString("144.300 DL1ABC\r\n"));
        // last() is used because init never resets m_https.
        QCOMPARE(m_https.requests().last().path, QString("/smartpkr/vjvhfspots.php"));

        // The plain server on that address speaks no TLS: a failure below HTTP.
        const vj::ServiceReply plain = vj::fetchVhfSpots(m_server.webHost());
        QVERIFY(plain.error);
        QCOMPARE(plain.error->kind, HttpErrorKind::Failure);
        // An empty host builds no address, and the call must still fail as a Failure, not an
        // Answer.
        const vj::ServiceReply bad = vj::fetchVhfSpots("");
        QVERIFY(bad.error);
        QCOMPARE(bad.error->kind, HttpErrorKind::Failure);
    }

    void logUpload()
    {
        const QString file = testData("service/upload.upl");
        m_server.reply("rxvjup.php", "marten 3 QSOs stored.\r\n");
        // -1 shows whether the progress callback ran at all. Its final position must equal the
        // file's size.
        qint64 last = -1;
        vj::UploadOutcome o = vj::uploadLog(vj::logUploadUrl(m_server.baseUrl()), "upl", file, "upload.upl",
                                            [&](qint64 pos, qint64) { last = pos; });
        QVERIFY(o.accepted);
        QCOMPARE(o.text, QString(" 3 QSOs stored"));
        QCOMPARE(last, QFileInfo(file).size());
        const ReceivedRequest got = onlyRequest();
        // The multipart body carries the form field name "upl" and the given file name.
        QVERIFY(got.body.contains("name=\"upl\"; filename=\"upload.upl\""));

        // The upload follows a moved script; a refusal comes back as the reply.
        m_server.reset();
        // The script answers 301 to another path. The upload must follow it and return the 403
        // body there as the refusal text.
        m_server.setMode("rxvjup.php", "redirect", {{"location", "/new/rxvjup2.php"}, {"status", 301}});
        m_server.reply("rxvjup2.php", "wrong password", 403);
        o = vj::uploadLog(vj::logUploadUrl(m_server.baseUrl()), "upl", file, "upload.upl");
        QVERIFY(!o.accepted);
        QCOMPARE(o.text, QString("wrong password"));

        // Nothing listens on this port. The failure text must name the address that was tried.
        // This send is made without a reset, and no request is checked.
        o = vj::uploadLog(QString("http://127.0.0.1:%1/pkr/rxvjup.php").arg(closedLoopbackPort()), "upl", file,
                          "upload.upl");
        QVERIFY(!o.accepted);
        QVERIFY2(o.text.contains("127.0.0.1"), qPrintable(o.text));
    }

    void reachability_data()
    {
        QTest::addColumn<QString>("target"); // "listening", "closed" or a host text
        QTest::addColumn<bool>("reachable");
        QTest::newRow("listening port") << "listening" << true;
        QTest::newRow("closed port") << "closed" << false;
        // The .invalid top-level name is reserved and never resolves.
        QTest::newRow("unresolvable name") << "pkr.invalid" << false;
        // 99999 is above the largest port, so the text is rejected before any connection is tried.
        QTest::newRow("bad port") << "127.0.0.1:99999" << false;
        QTest::newRow("empty") << "" << false;
    }
    void reachability()
    {
        QFETCH(QString, target);
        QFETCH(bool, reachable);
        // Port 0 lets the system pick a free port. The server lives until the function ends, so
        // "listening" stays reachable during the check.
        QTcpServer listening;
        QVERIFY(listening.listen(QHostAddress::LocalHost, 0));
        if (target == "listening")
            target = "127.0.0.1:" + QString::number(listening.serverPort());
        else if (target == "closed")
            target = "127.0.0.1:" + QString::number(closedLoopbackPort());
        QCOMPARE(vj::webHostReachable(target), reachable);
    }

    void reachabilityTexts()
    {
        QCOMPARE(vj::reachabilityText(true), QString("Internet Connection to cqPKR available"));
        QCOMPARE(vj::reachabilityText(false), QString("No Internet Connection to cqPKR"));
        // The default web host is the same unresolvable name as the reachability row above.
        QCOMPARE(vj::MainSettings::defaultWebHost, QString("pkr.invalid"));
    }
};

// Builds main() with a QCoreApplication and no GUI. The moc include after it is needed because the
// Q_OBJECT class lives in this .cpp file.
QTEST_GUILESS_MAIN(TestService)
#include "tst_service.moc"
