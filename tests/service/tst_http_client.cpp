// The HTTP client and the TCP probe against the loopback PKR server: statuses, failures and their kinds,
// time-outs and stalls, redirects that stay or leave, the multipart upload, HTTPS verification, and waiting:
// the event loop runs, Cancel ends a request at once, a request asked for meanwhile goes after.
#include "http_client.h"
#include "pkr_server.h"
#include "tcp_probe.h"
#include "test_station.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QtTest>

using vj::HttpClient;
using vj::HttpErrorKind;

class TestHttpClient : public QObject {
    Q_OBJECT
    PkrServer m_http;
    TestCertificates m_certs;
    PkrServer m_trusted, m_selfSigned, m_wrongHost;

private slots:
    void initTestCase()
    {
        bypassProxies();
        QVERIFY(m_http.start());
        QVERIFY(m_certs.make());
        QVERIFY(m_trusted.start(m_certs.serverCert(), m_certs.serverKey()));
        QVERIFY(m_selfSigned.start(m_certs.selfSignedCert(), m_certs.selfSignedKey()));
        QVERIFY(m_wrongHost.start(m_certs.wrongHostCert(), m_certs.wrongHostKey()));
    }
    void init()
    {
        m_http.reset();
        m_trusted.reset();
        HttpClient::setExtraCaFile(QString());
    }

    // Only 200 is success; every other outcome is an error of the right kind, and none shows the query.
    void getOutcomes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("url"); // "" = the server's rxvj.php
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("textHas");
        const int answer = int(HttpErrorKind::Answer), failure = int(HttpErrorKind::Failure);
        QTest::newRow("200") << "normal" << 200 << "" << true << 0 << "";
        QTest::newRow("404") << "normal" << 404 << "" << false << answer << "404 Not Found";
        QTest::newRow("500") << "normal" << 500 << "" << false << answer << "500 Internal Server Error";
        QTest::newRow("204 is not 200") << "normal" << 204 << "" << false << answer << "204";
        QTest::newRow("redirect not followed") << "redirect" << 302 << "" << false << answer << "302";
        QTest::newRow("not HTTP") << "garbage" << 0 << "" << false << answer << "Malformed HTTP answer";
        QTest::newRow("unsupported scheme")
            << "normal" << 200 << "ftp://127.0.0.1/pkr/rxvj.php" << false << failure << "ftp";
        QTest::newRow("dropped") << "drop" << 0 << "" << false << failure << "";
        QTest::newRow("closed port") << "normal" << 200
                                     << QString("http://127.0.0.1:%1/pkr/rxvj.php").arg(closedLoopbackPort()) << false
                                     << failure << "127.0.0.1";
        QTest::newRow("unresolvable") << "normal" << 200 << "http://pkr.invalid/pkr/rxvj.php" << false << failure
                                      << "pkr.invalid";
    }
    void getOutcomes()
    {
        QFETCH(QString, mode);
        QFETCH(int, status);
        QFETCH(QString, url);
        QFETCH(bool, ok);
        QFETCH(int, kind);
        QFETCH(QString, textHas);
        if (mode == "redirect")
            m_http.setMode("rxvj.php", mode, {{"location", "/elsewhere/rxvj.php"}, {"status", status}});
        else if (mode == "normal")
            m_http.reply("rxvj.php", "reply body", status);
        else
            m_http.setMode("rxvj.php", mode);
        const QString target = (url.isEmpty() ? m_http.baseUrl() + "rxvj.php" : url) + "?csv=1%2Cuser%2Cs3cret";

        const vj::HttpResponse r = HttpClient().get(target);
        QCOMPARE(r.ok(), ok);
        if (ok) {
            QCOMPARE(r.text(), QString("reply body"));
            return;
        }
        QCOMPARE(int(r.error->kind), kind);
        QVERIFY2(r.error->text.contains(textHas), qPrintable(r.error->text));
        QVERIFY2(r.error->text.contains("/pkr/rxvj.php"), qPrintable(r.error->text));
        QVERIFY2(!r.error->text.contains("s3cret") && !r.error->text.contains("csv="), qPrintable(r.error->text));
    }

    // A redirect the client will not follow says so and where it pointed, never with its query.
    void refusedRedirects_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("follow");
        QTest::addColumn<QString>("text");
        QTest::newRow("to file:, followed") << "file:///etc/passwd?k=s3cret" << true
                                            << "Redirect refused: the answer of ORIGIN/pkr/rxvjup.php pointed to "
                                               "file:///etc/passwd";
        QTest::newRow("to ftp:, followed") << "ftp://u:s3cret@files.example/up?s3cret" << true
                                           << "Redirect refused: the answer of ORIGIN/pkr/rxvjup.php pointed to "
                                              "ftp://files.example/up";
        QTest::newRow("to file:, after a first redirect")
            << "/moved/hop.php?p=s3cret" << true
            << "Redirect refused: the answer of ORIGIN/moved/hop.php pointed to file:///etc/passwd";
        QTest::newRow("not followed") << "/moved/rxvjup.php?p=s3cret" << false
                                      << "Unexpected response status code: 302 Found, redirect to "
                                         "ORIGIN/moved/rxvjup.php not followed (ORIGIN/pkr/rxvjup.php)";
    }
    void refusedRedirects()
    {
        QFETCH(QString, location);
        QFETCH(bool, follow);
        QFETCH(QString, text);
        m_http.setMode("rxvjup.php", "redirect", {{"location", location}, {"status", 302}});
        m_http.setMode("hop.php", "redirect", {{"location", "file:///etc/passwd?k=s3cret"}, {"status", 301}});
        HttpClient client;
        client.setFollowRedirects(follow);
        const vj::HttpResponse r = client.get(m_http.baseUrl() + "rxvjup.php?csv=s3cret");
        QVERIFY(!r.ok());
        QCOMPARE(r.error->kind, HttpErrorKind::Answer);
        QCOMPARE(r.error->text, QString(text).replace("ORIGIN", m_http.origin()));
    }

    // A failure after a redirect names the address that failed, not the one first asked.
    void failureAfterRedirectQuotesItsAddress()
    {
        const QString target = m_http.origin() + "/moved/gone.php";
        m_http.setMode("rxvjup.php", "redirect", {{"location", "/moved/gone.php?p=s3cret"}, {"status", 302}});
        m_http.setMode("gone.php", "drop");
        HttpClient follow;
        follow.setFollowRedirects(true);
        const vj::HttpResponse r =
            follow.postFile(m_http.baseUrl() + "rxvjup.php", "upl", testData("service/upload.upl"), "a.upl");
        QVERIFY(!r.ok());
        QCOMPARE(r.error->kind, HttpErrorKind::Failure);
        QVERIFY2(r.error->text.endsWith("(" + target + ")"), qPrintable(r.error->text));
        QVERIFY(!r.error->text.contains("s3cret"));
        QCOMPARE(r.error->sentence, QString("connection closed by the server"));
    }

    // A followed redirect stays on the scheme, host and port asked: anywhere else nothing is sent, and the
    // error says where it pointed, without user info or query. https never goes down to http.
    void redirectsElsewhereAreRefused_data()
    {
        QTest::addColumn<QString>("from");     // "http" or "https": the server that redirects
        QTest::addColumn<QString>("location"); // OTHER: the other server's port, ORIGIN: the asked origin
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown"); // where it pointed, as the error says
        QTest::newRow("another port") << "http"
                                      << "http://127.0.0.1:OTHER/pkr/rxvjup.php?k=s3cret" << 302
                                      << "http://127.0.0.1:OTHER/pkr/rxvjup.php";
        QTest::newRow("another host, same port")
            << "http"
            << "http://localhost:PORT/pkr/rxvjup.php" << 307 << "http://localhost:PORT/pkr/rxvjup.php";
        QTest::newRow("user info in the target")
            << "http"
            << "http://u:s3cret@127.0.0.1:OTHER/x.php#s3cret" << 301 << "http://127.0.0.1:OTHER/x.php";
        QTest::newRow("https down to http")
            << "https"
            << "http://127.0.0.1:PORT/pkr/rxvjup.php" << 302 << "http://127.0.0.1:PORT/pkr/rxvjup.php";
        QTest::newRow("http up to https")
            << "http"
            << "https://127.0.0.1:PORT/pkr/rxvjup.php" << 308 << "https://127.0.0.1:PORT/pkr/rxvjup.php";
    }
    void redirectsElsewhereAreRefused()
    {
        QFETCH(QString, from);
        QFETCH(QString, location);
        QFETCH(int, status);
        QFETCH(QString, shown);
        PkrServer &server = from == "https" ? m_trusted : m_http;
        HttpClient::setExtraCaFile(m_certs.caFile());
        PkrServer other;
        QVERIFY(other.start());
        const auto fill = [&](QString t) {
            return t.replace("OTHER", QString::number(other.port())).replace("PORT", QString::number(server.port()));
        };
        server.reset();
        server.setMode("rxvjup.php", "redirect", {{"location", fill(location)}, {"status", status}});
        HttpClient follow;
        follow.setFollowRedirects(true);
        const vj::HttpResponse r =
            follow.postFile(server.baseUrl() + "rxvjup.php", "upl", testData("service/upload.upl"), "a.upl");
        QVERIFY(!r.ok());
        QCOMPARE(r.error->kind, HttpErrorKind::Answer);
        QCOMPARE(r.error->text,
                 "Redirect refused: the answer of " + server.origin() + "/pkr/rxvjup.php pointed to " + fill(shown));
        QVERIFY(r.body.isEmpty());
        QVERIFY(other.requests().isEmpty());
        QCOMPARE(server.requests().size(), 1); // the first post only
    }

    // The common failures below HTTP come with a plain sentence; the client's own text stays the detail.
    void failureSentences_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("self-signed") << "selfsigned"
                                     << "certificate not trusted for host 127.0.0.1";
        QTest::newRow("unknown CA") << "trusted"
                                    << "certificate not trusted for host 127.0.0.1";
        QTest::newRow("another host's certificate") << "wronghost"
                                                    << "certificate not trusted for host 127.0.0.1";
        QTest::newRow("closed port") << "closed"
                                     << "connection refused";
        QTest::newRow("no answer") << "silent"
                                   << "timed out";
        QTest::newRow("no TLS on the port") << "plain"
                                            << "no secure connection to host 127.0.0.1";
        QTest::newRow("dropped") << "dropped"
                                 << "connection closed by the server";
    }
    void failureSentences()
    {
        QFETCH(QString, target);
        QFETCH(QString, sentence);
        QTcpServer silent; // accepts (the system does) and never says a word
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        m_http.setMode("vjvhfspots.php", "drop");
        const QString path = "/smartpkr/vjvhfspots.php";
        QString url;
        if (target == "selfsigned")
            url = m_selfSigned.origin() + path;
        else if (target == "trusted")
            url = m_trusted.origin() + path;
        else if (target == "wronghost")
            url = m_wrongHost.origin() + path;
        else if (target == "closed")
            url = QString("https://127.0.0.1:%1").arg(closedLoopbackPort()) + path;
        else if (target == "silent")
            url = QString("https://127.0.0.1:%1").arg(silent.serverPort()) + path;
        else if (target == "plain")
            url = "https://" + m_http.webHost() + path;
        else
            url = m_http.origin() + path;
        HttpClient client;
        client.setTimeouts({1000, 1000, 0});
        const vj::HttpResponse r = client.get(url);
        QVERIFY(!r.ok());
        QCOMPARE(r.error->kind, HttpErrorKind::Failure);
        QCOMPARE(r.error->sentence, sentence);
        QVERIFY2(r.error->text.endsWith("(" + url + ")"), qPrintable(r.error->text));
    }

    void urlForDisplayDropsSecrets_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("shown");
        QTest::newRow("query") << "http://h/p/rxvj.php?csv=a&p=x"
                               << "http://h/p/rxvj.php";
        QTest::newRow("fragment") << "http://h/p#x?y"
                                  << "http://h/p";
        QTest::newRow("user info") << "http://u:pw@h:81/p?x"
                                   << "http://h:81/p";
        QTest::newRow("user info, no path") << "http://u:pw@h"
                                            << "http://h";
        QTest::newRow("@ in the password") << "http://u:p@w@h/p"
                                           << "http://h/p";
        QTest::newRow("user info QUrl finds invalid") << "http://u:p w@h a/p"
                                                      << "http://h a/p";
        QTest::newRow("user info without scheme") << "u:pw@h/p"
                                                  << "h/p";
        // Any character may stand in user info, so what comes before the last "@" goes with it.
        QTest::newRow("@ in the path: the host cannot be told") << "http://h/p@x"
                                                                << "http://x";
        QTest::newRow("/ % # and @ in the password") << "http://tester:P@ss:w/rd%#1@host/pkr/rxvj.php?csv=x"
                                                     << "http://host/pkr/rxvj.php";
        QTest::newRow("? in the password") << "http://u:a?b/c@h:81/pkr/?x"
                                           << "http://h:81/pkr/";
        QTest::newRow("# and blanks in the user name") << "https://my #1 user:pw@h/p"
                                                       << "https://h/p";
        QTest::newRow("plain") << "https://h/smartpkr/vjvhfspots.php"
                               << "https://h/smartpkr/vjvhfspots.php";
    }
    void urlForDisplayDropsSecrets()
    {
        QFETCH(QString, url);
        QFETCH(QString, shown);
        QCOMPARE(vj::urlForDisplay(url), shown);
    }

    void slowServerWithinAndBeyondTheTimeOut()
    {
        m_http.setMode("rxvj.php", "slow", {{"delay", 1.5}, {"status", 200}, {"body_b64", "b2s="}});
        const vj::HttpResponse patient = HttpClient().get(m_http.baseUrl() + "rxvj.php");
        QVERIFY(patient.ok());
        QCOMPARE(patient.body, QByteArray("ok"));

        HttpClient impatient;
        impatient.setTimeouts({1000, 500, 0});
        QElapsedTimer t;
        t.start();
        const vj::HttpResponse r = impatient.get(m_http.baseUrl() + "rxvj.php?csv=s3cret");
        QVERIFY(t.elapsed() < 1400);
        QVERIFY(!r.ok());
        QCOMPARE(r.error->kind, HttpErrorKind::Failure);
        QVERIFY2(r.error->text.contains("timed out", Qt::CaseInsensitive), qPrintable(r.error->text));
        QVERIFY(!r.error->text.contains("s3cret"));
    }

    void hugeBodyArrivesWholeOrIsRefusedBeyondTheCap()
    {
        const int size = 24 * 1024 * 1024;
        m_http.setMode("pkrths.csv", "huge", {{"size", size}});
        const vj::HttpResponse r = HttpClient().get(m_http.baseUrl() + "pkrths.csv");
        QVERIFY(r.ok());
        QCOMPARE(r.body.size(), size);
        QCOMPARE(r.body.count('x'), size);

        HttpClient capped;
        capped.setMaxReplyBytes(1024 * 1024);
        const vj::HttpResponse c = capped.get(m_http.baseUrl() + "pkrths.csv");
        QVERIFY(!c.ok());
        QCOMPARE(c.error->kind, HttpErrorKind::Answer);
        QVERIFY2(c.error->text.contains("larger than"), qPrintable(c.error->text));
    }

    // The body is exactly head + file + tail with a boundary of eight hex digits; progress ends at the size.
    void multipartPostHasTheExactForm()
    {
        m_http.reply("rxvjup.php", "marten ok", 200);
        QList<qint64> positions;
        const QString file = testData("service/upload.upl");
        const vj::HttpResponse r = HttpClient().postFile(m_http.baseUrl() + "rxvjup.php", "upl", file, "upload.upl",
                                                         [&](qint64 pos, qint64 total) {
                                                             QCOMPARE(total, QFileInfo(file).size());
                                                             positions << pos;
                                                         });
        QVERIFY(r.ok());
        QCOMPARE(r.text(), QString("marten ok"));

        const QList<ReceivedRequest> got = m_http.requests();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].method, QString("POST"));
        const QRegularExpressionMatch m =
            QRegularExpression("^multipart/form-data; boundary=([0-9A-F]{8}_multipart_boundary)$")
                .match(got[0].headers.value("content-type"));
        QVERIFY2(m.hasMatch(), qPrintable(got[0].headers.value("content-type")));
        const QByteArray b = m.captured(1).toLatin1();
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray expected = "--" + b +
                                    "\r\nContent-Disposition: form-data; name=\"upl\"; filename=\"upload.upl\"\r\n"
                                    "Content-Type: application/octet-string\r\n\r\n" +
                                    f.readAll() + "\r\n--" + b + "--\r\n";
        QCOMPARE(got[0].body, expected);
        QVERIFY(!positions.isEmpty());
        QCOMPARE(positions.last(), f.size());
        QVERIFY(std::is_sorted(positions.begin(), positions.end()));
    }

    void postAcceptsAnyStatusAndFollowsRedirectsWhenAsked()
    {
        m_http.reply("rxvjup.php", "server trouble", 500);
        const QString file = testData("service/upload.upl");
        const vj::HttpResponse r = HttpClient().postFile(m_http.baseUrl() + "rxvjup.php", "upl", file, "a.upl");
        QVERIFY(r.ok());
        QCOMPARE(r.status, 500L);
        QCOMPARE(r.text(), QString("server trouble"));

        m_http.reset();
        m_http.setMode("rxvjup.php", "redirect", {{"location", "/moved/newup.php"}, {"status", 302}});
        m_http.reply("newup.php", "marten moved");
        const vj::HttpResponse stay = HttpClient().postFile(m_http.baseUrl() + "rxvjup.php", "upl", file, "a.upl");
        QVERIFY(stay.ok());
        QCOMPARE(stay.status, 302L);

        HttpClient follow;
        follow.setFollowRedirects(true);
        m_http.reset();
        m_http.setMode("rxvjup.php", "redirect", {{"location", "/moved/newup.php"}, {"status", 302}});
        m_http.reply("newup.php", "marten moved");
        const vj::HttpResponse moved = follow.postFile(m_http.baseUrl() + "rxvjup.php", "upl", file, "a.upl");
        QVERIFY(moved.ok());
        QCOMPARE(moved.status, 200L);
        QCOMPARE(moved.text(), QString("marten moved"));
        const QList<ReceivedRequest> got = m_http.requests();
        QCOMPARE(got.size(), 2);
        QCOMPARE(got[1].path, QString("/moved/newup.php"));
        QCOMPARE(got[1].method, QString("POST"));
        QCOMPARE(got[1].body, got[0].body); // the file went again, whole
    }

    void postFailures()
    {
        const vj::HttpResponse missing =
            HttpClient().postFile(m_http.baseUrl() + "rxvjup.php", "upl", "/nonexistent/x.upl", "x.upl");
        QVERIFY(!missing.ok());
        QCOMPARE(missing.error->kind, HttpErrorKind::Failure);
        QVERIFY(m_http.requests().isEmpty());

        m_http.setMode("rxvjup.php", "drop");
        const vj::HttpResponse dropped =
            HttpClient().postFile(m_http.baseUrl() + "rxvjup.php", "upl", testData("service/upload.upl"), "x.upl");
        QVERIFY(!dropped.ok());
        QCOMPARE(dropped.error->kind, HttpErrorKind::Failure);
    }

    // The chain and the host name are both verified; the test CA is trusted only where the test adds it.
    void httpsVerification()
    {
        const QString path = "/smartpkr/vjvhfspots.php";
        const vj::HttpResponse unknownCa = HttpClient().get(m_trusted.origin() + path);
        QVERIFY(!unknownCa.ok());
        QCOMPARE(unknownCa.error->kind, HttpErrorKind::Failure);

        HttpClient::setExtraCaFile(m_certs.caFile());
        const vj::HttpResponse good = HttpClient().get(m_trusted.origin() + path);
        QVERIFY2(good.ok(), good.error ? qPrintable(good.error->text) : "");
        QCOMPARE(good.text(), QString("VHF spots\r\n"));

        const vj::HttpResponse selfSigned = HttpClient().get(m_selfSigned.origin() + path);
        QVERIFY(!selfSigned.ok());
        QCOMPARE(selfSigned.error->kind, HttpErrorKind::Failure);
        QVERIFY2(selfSigned.error->text.contains("certificate", Qt::CaseInsensitive),
                 qPrintable(selfSigned.error->text));

        const vj::HttpResponse wrongHost = HttpClient().get(m_wrongHost.origin() + path);
        QVERIFY(!wrongHost.ok());
        QCOMPARE(wrongHost.error->kind, HttpErrorKind::Failure);
        QVERIFY2(wrongHost.error->text.contains("127.0.0.1"), qPrintable(wrongHost.error->text));
        QCOMPARE(m_trusted.requests().size(), 1); // only the verified connection got as far as a request
        QVERIFY(m_wrongHost.requests().isEmpty());
    }

    // A long transfer is limited by a stall (no byte for the limit), not by its length or its speed: a body
    // that keeps coming is read whole, however slowly, one that stops coming ends with a time-out.
    void stallLimitsLongTransfers()
    {
        m_http.setMode("pkrths.csv", "drip", {{"size", 6}, {"interval", 0.4}});
        HttpClient client;
        client.setTimeouts({1000, 0, 1000});
        const vj::HttpResponse whole = client.get(m_http.baseUrl() + "pkrths.csv");
        QVERIFY2(whole.ok(), whole.error ? qPrintable(whole.error->text) : "");
        QCOMPARE(whole.body, QByteArray("dddddd"));

        // Slower than a byte a second, never a gap as long as the limit: slow, not stalled.
        m_http.setMode("pkrths.csv", "drip", {{"size", 8}, {"interval", 1.5}});
        client.setTimeouts({1000, 0, 3000});
        const vj::HttpResponse slow = client.get(m_http.baseUrl() + "pkrths.csv");
        QVERIFY2(slow.ok(), slow.error ? qPrintable(slow.error->text) : "");
        QCOMPARE(slow.body, QByteArray("dddddddd"));

        m_http.setMode("pkrths.csv", "silent");
        const vj::HttpResponse stalled = client.get(m_http.baseUrl() + "pkrths.csv");
        QVERIFY(!stalled.ok());
        QCOMPARE(stalled.error->kind, HttpErrorKind::Failure);
        QCOMPARE(stalled.error->sentence, QString("timed out"));
    }

    // While a request waits the event loop runs; Cancel ends it at once, as a failure naming the address.
    void waitingKeepsTheLoopAndCancelEndsIt_data()
    {
        QTest::addColumn<bool>("post");
        QTest::newRow("get") << false;
        QTest::newRow("post") << true;
    }
    void waitingKeepsTheLoopAndCancelEndsIt()
    {
        QFETCH(bool, post);
        m_http.setMode("rxvjup.php", "silent");
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(20);
        QElapsedTimer waited;
        qint64 cancelledAt = 0;
        // Cancel is what the wait indicator's button does: it asks the running transfer to stop.
        struct Canceller : vj::WaitPresenter {
            std::function<void()> cancel;
            QString what;
            void showWaiting(const QString &w, const std::function<void()> &c) override
            {
                what = w;
                cancel = c;
            }
            void hideWaiting() override { cancel = nullptr; }
            void holdInput(bool) override {}
        } canceller;
        vj::setWaitPresenter(&canceller);
        QTimer::singleShot(1500, [&] {
            QVERIFY(canceller.cancel);
            cancelledAt = waited.elapsed();
            canceller.cancel();
        });
        waited.start();
        HttpClient client;
        client.setTimeouts(vj::longTransferTimeouts);
        client.setWaitText("Waiting for the test");
        const QString url = m_http.baseUrl() + "rxvjup.php";
        const vj::HttpResponse r =
            post ? client.postFile(url + "?p=s3cret", "upl", testData("service/upload.upl"), "a.upl")
                 : client.get(url + "?p=s3cret");
        const qint64 ended = waited.elapsed();
        vj::setWaitPresenter(nullptr);
        QVERIFY(!r.ok());
        QCOMPARE(r.error->kind, HttpErrorKind::Failure);
        QCOMPARE(r.error->text, vj::cancelledText + " (" + url + ")");
        QCOMPARE(canceller.what, QString("Waiting for the test"));
        QVERIFY(ticks > 0);
        // Far below the transfer's own 30 s limit: Cancel ended it.
        QVERIFY2(ended - cancelledAt < 5000, qPrintable(QString::number(ended - cancelledAt)));
        QCOMPARE(m_http.requests().size(), 1);
    }

    // A request that a timer asks for while another one waits goes once that one has ended.
    void requestsAskedForMeanwhileGoAfter()
    {
        m_http.setMode("rxvj.php", "slow", {{"delay", 1.0}, {"status", 200}, {"body_b64", "Zmlyc3Q="}});
        m_http.reply("rxlivetxt.php", "second");
        QString second;
        int seenWhileSecondWaited = -1;
        QTimer::singleShot(100, [&] {
            QVERIFY(vj::requestWaiting());
            QTimer::singleShot(300, [&] { seenWhileSecondWaited = int(m_http.requests().size()); });
            second = HttpClient().get(m_http.baseUrl() + "rxlivetxt.php").text();
        });
        const vj::HttpResponse first = HttpClient().get(m_http.baseUrl() + "rxvj.php");
        QVERIFY(!vj::requestWaiting());
        QCOMPARE(first.text(), QString("first"));
        QCOMPARE(second, QString("second"));
        QCOMPARE(seenWhileSecondWaited, 1);
        const QList<ReceivedRequest> got = m_http.requests();
        QCOMPARE(got.size(), 2);
        QCOMPARE(got[1].script(), QString("rxlivetxt.php"));
    }

    void tcpProbe_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("listening");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("listening") << "127.0.0.1" << true << true;
        QTest::newRow("closed") << "127.0.0.1" << false << false;
        QTest::newRow("unresolvable") << "pkr.invalid" << true << false;
        QTest::newRow("empty") << "" << true << false;
        QTest::newRow("not a host name") << "127.0.0.1/x@" << true << false;
        QTest::newRow("never answers") << "unanswered" << false << false;
    }
    void tcpProbe()
    {
        QFETCH(QString, host);
        QFETCH(bool, listening);
        QFETCH(bool, reachable);
        QTcpServer server;
        UnansweredPort unanswered;
        quint16 port = closedLoopbackPort();
        if (listening) {
            QVERIFY(server.listen(QHostAddress::LocalHost, 0));
            port = server.serverPort();
        } else if (host == "unanswered") {
            QVERIFY(unanswered.port() != 0);
            host = "127.0.0.1";
            port = unanswered.port();
        }
        QCOMPARE(vj::tcpProbe(host, port, 1000), reachable);
    }
};

QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_http_client.moc"
