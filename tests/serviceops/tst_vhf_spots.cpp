// The VHF/UHF/microwave spots window against a loopback HTTPS server with a test CA: the fetch at creation, the
// 20-second polling until a fetch fails, the reader's place kept across the refreshes, the fetch on showing, the
// placement in windows.ini, and what the fetch at creation costs start-up.
#include "controls.h"
#include "http_client.h"
#include "ini_file.h"
#include "main_settings.h"
#include "message_box.h"
#include "open_windows.h"
#include "pkr_server.h"
#include "platform_keys.h"
#include "program_folder.h"
#include "service.h"
#include "serviceops.h"
#include "test_station.h"
#include "vhf_spots_window.h"
#include "vj_windows.h"
#include "window_placement.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTcpServer>
#include <QTimer>
#include <QtTest>

class VhfSpotsTest : public QObject {
    Q_OBJECT
    TestCertificates m_certs;
    PkrServer m_https;
    PkrServer m_plain;
    PkrServer m_wrongHost;
    QString m_host; // the web host the window under test is made with

    int fetches() { return int(m_https.requests().size()); }

private slots:
    void initTestCase()
    {
        bypassProxies();
        QVERIFY(m_certs.make());
        QVERIFY(m_https.start(m_certs.serverCert(), m_certs.serverKey()));
        QVERIFY(m_plain.start());
        QVERIFY(m_wrongHost.start(m_certs.wrongHostCert(), m_certs.wrongHostKey()));
        vj::HttpClient::setExtraCaFile(m_certs.caFile());
        vj::MessageBox::setTestMode(true);
    }
    void init()
    {
        m_https.reset();
        m_plain.reset();
        m_host = m_https.webHost();
    }

    void fetchAtCreation_data()
    {
        QTest::addColumn<QString>("host"); // "https", "plain", "wronghost", "dead" or a host text
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("panel"); // the text, or its beginning when it ends in "..."
        QTest::addColumn<bool>("polling");
        const QByteArray page = "144.300 DL1ABC JO62QM 1203z\n432.200 OE3XYZ JN88 1159z\n";
        QTest::newRow("page") << "https"
                              << "normal" << page << 200 << vj::VHF_OK_TEXT << true;
        QTest::newRow("CR LF page") << "https"
                                    << "normal" << QByteArray("a  b\r\n\r\nc\r\n") << 200 << vj::VHF_OK_TEXT << true;
        QTest::newRow("empty page") << "https"
                                    << "normal" << QByteArray() << 200 << vj::VHF_OK_TEXT << true;
        QTest::newRow("status 404") << "https"
                                    << "normal" << QByteArray("Not Found") << 404
                                    << "No connection to PKR Server possible: Unexpected response status code: 404..."
                                    << false;
        QTest::newRow("not HTTP") << "https"
                                  << "garbage" << QByteArray() << 200
                                  << "No connection to PKR Server possible: Malformed HTTP answer..." << false;
        // Failures below HTTP: a plain sentence first, the client's text after it.
        QTest::newRow("no TLS on the port")
            << "plain"
            << "normal" << QByteArray() << 200 << "ERROR: no secure connection to host 127.0.0.1: ..." << false;
        QTest::newRow("certificate of another host")
            << "wronghost"
            << "normal" << QByteArray() << 200 << "ERROR: certificate not trusted for host 127.0.0.1: ..." << false;
        QTest::newRow("dead port") << "dead"
                                   << "normal" << QByteArray() << 200 << "ERROR: connection refused: ..." << false;
        QTest::newRow("endless page") << "https"
                                      << "endless" << QByteArray() << 200
                                      << "No connection to PKR Server possible: Reply larger than 1048576 bytes..."
                                      << false;
        QTest::newRow("silent host") << "silent"
                                     << "normal" << QByteArray() << 200 << "ERROR: timed out: ..." << false;
        QTest::newRow("default host") << "pkr.invalid"
                                      << "normal" << QByteArray() << 200
                                      << "ERROR: Could not resolve host: pkr.invalid "
                                         "(https://pkr.invalid/smartpkr/vjvhfspots.php)"
                                      << false;
    }
    void fetchAtCreation()
    {
        QFETCH(QString, host);
        QFETCH(QString, mode);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, panel);
        QFETCH(bool, polling);
        TestStation st;
        m_https.reply("vjvhfspots.php", body, status);
        if (mode != "normal") m_https.setMode("vjvhfspots.php", mode);
        QTcpServer silent; // connections are accepted by the system, and nothing is ever said
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        if (host == "silent")
            m_host = "127.0.0.1:" + QString::number(silent.serverPort());
        else if (host == "plain")
            m_host = m_plain.webHost();
        else if (host == "wronghost")
            m_host = m_wrongHost.webHost();
        else if (host == "dead")
            m_host = "127.0.0.1:" + QString::number(closedLoopbackPort());
        else if (host != "https")
            m_host = host;

        VhfSpotsWindow f(m_host, vj::programPath("cfg/windows.ini"));
        if (panel.endsWith("..."))
            QVERIFY2(f.panelText().startsWith(panel.chopped(3)), qPrintable(f.panelText()));
        else
            QCOMPARE(f.panelText(), panel);
        // The memo keeps lines, not line ends: a CR LF page shows as the same lines.
        QCOMPARE(control<QPlainTextEdit>(f, "Memo1")->toPlainText(),
                 polling ? QString::fromUtf8(body).replace("\r\n", "\n") : QString());
        QCOMPARE(control<QTimer>(f, "Timer1")->isActive(), polling);
        QCOMPARE(control<QTimer>(f, "Timer1")->interval(), 20000);
        QCOMPARE(fetches(), host == "https" ? 1 : 0);
        if (host == "https") QCOMPARE(m_https.requests()[0].path, QString("/smartpkr/vjvhfspots.php"));
        QVERIFY(!f.isVisible());
    }

    // Each tick replaces the page while the window is hidden; the first failure ends the polling for good.
    void polling()
    {
        TestStation st;
        m_https.reply("vjvhfspots.php", "first\n");
        VhfSpotsWindow f(m_host, vj::programPath("cfg/windows.ini"));
        QCOMPARE(control<QPlainTextEdit>(f, "Memo1")->toPlainText(), QString("first\n"));
        m_https.reply("vjvhfspots.php", "second\n");
        control<QTimer>(f, "Timer1")->setInterval(50);
        QTRY_COMPARE(control<QPlainTextEdit>(f, "Memo1")->toPlainText(), QString("second\n"));
        QVERIFY(control<QTimer>(f, "Timer1")->isActive());

        m_https.reply("vjvhfspots.php", "gone", 500);
        QTRY_VERIFY(!control<QTimer>(f, "Timer1")->isActive());
        QVERIFY(f.panelText().startsWith(vj::VHF_PREFIX));
        QCOMPARE(control<QPlainTextEdit>(f, "Memo1")->toPlainText(), QString());
        const int after = fetches();
        QTest::qWait(200);
        QCOMPARE(fetches(), after);

        // Showing fetches once, also when stopped; success does not restart the timer.
        m_https.reply("vjvhfspots.php", "third\n");
        f.show();
        QCOMPARE(fetches(), after + 1);
        QCOMPARE(control<QPlainTextEdit>(f, "Memo1")->toPlainText(), QString("third\n"));
        QCOMPARE(f.panelText(), vj::VHF_OK_TEXT);
        QVERIFY(!control<QTimer>(f, "Timer1")->isActive());
    }

    void refreshKeepsThePlace_data()
    {
        QTest::addColumn<int>("pages"); // PageDown presses before the click
        QTest::addColumn<bool>("select");
        QTest::newRow("at the top") << 0 << false;
        QTest::newRow("at the top, a selection") << 0 << true;
        QTest::newRow("down the list") << 12 << false;
        QTest::newRow("down the list, a selection") << 12 << true;
    }
    // A reader keeps the line scrolled to, the cursor and the selection across the refreshes; a reader at the
    // top stays at the top.
    void refreshKeepsThePlace()
    {
        QFETCH(int, pages);
        QFETCH(bool, select);
        TestStation st;
        QByteArray page;
        for (int i = 1; i <= 5000; ++i)
            page += QByteArray::number(144000 + i) + " DL" + QByteArray::number(i) + "ABC JO62QM 1203z\n";
        m_https.reply("vjvhfspots.php", page);
        VhfSpotsWindow f(m_host, vj::programPath("cfg/windows.ini"));
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(control<QPlainTextEdit>(f, "Memo1")->blockCount(), 5001);
        QWidget *view = control<QPlainTextEdit>(f, "Memo1")->viewport();
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(30, 8));
        QTRY_COMPARE(f.focusWidget(), control<QPlainTextEdit>(f, "Memo1"));
        for (int i = 0; i < pages; ++i)
            keys::click(&f, Qt::Key_PageDown);
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(40, 40));
        if (select) QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, QPoint(90, 120));
        const int line = control<QPlainTextEdit>(f, "Memo1")->verticalScrollBar()->value();
        // Values: a cursor object would follow the text it points into when the page is replaced.
        const int anchor = control<QPlainTextEdit>(f, "Memo1")->textCursor().anchor(),
                  position = control<QPlainTextEdit>(f, "Memo1")->textCursor().position();
        const QString selected = control<QPlainTextEdit>(f, "Memo1")->textCursor().selectedText();
        QCOMPARE(line > 0, pages > 0);
        QCOMPARE(!selected.isEmpty(), select);
        QVERIFY(position > 0);

        // The next pages: the same lines with the last one changed, so every place is still there.
        const QByteArray next = page + "145000 OE3XYZ JN88 1210z\n";
        m_https.reply("vjvhfspots.php", next);
        const int fetched = fetches();
        control<QTimer>(f, "Timer1")->setInterval(50);
        QTRY_COMPARE(control<QPlainTextEdit>(f, "Memo1")->toPlainText(), QString::fromUtf8(next));
        QTRY_VERIFY(fetches() >= fetched + 2); // a second refresh, with the place taken from the first
        QCOMPARE(control<QPlainTextEdit>(f, "Memo1")->verticalScrollBar()->value(), line);
        QCOMPARE(control<QPlainTextEdit>(f, "Memo1")->textCursor().anchor(), anchor);
        QCOMPARE(control<QPlainTextEdit>(f, "Memo1")->textCursor().position(), position);
        QCOMPARE(control<QPlainTextEdit>(f, "Memo1")->textCursor().selectedText(), selected);
        f.hide();
    }

    // Showing takes the placement from section vhfuhf, hiding ("Close") stores it; "manual refresh" does nothing.
    void placement()
    {
        TestStation st;
        st.writeLines("cfg/windows.ini", {"[vhfuhf]", "top=120", "left=130", "height=310", "width=520", "active=1"});
        VhfSpotsWindow f(m_host, vj::programPath("cfg/windows.ini"));
        QCOMPARE(f.windowsIniPath(), st.path("cfg/windows.ini"));
        f.show();
        QCOMPARE(f.pos(), QPoint(130, 120));
        QCOMPARE(f.size(), QSize(520, 310));
        QCOMPARE(f.panelText(), vj::VHF_OK_TEXT);
        QCOMPARE(fetches(), 2);

        auto *refresh = f.findChild<QAction *>("MenuItem2");
        QVERIFY(refresh);
        QCOMPARE(refresh->text(), QString("manual refresh"));
        refresh->trigger();
        QCOMPARE(fetches(), 2);

        f.move(40, 50);
        f.resize(600, 350);
        auto *close = f.findChild<QAction *>("MenuItem3");
        QCOMPARE(close->text(), QString("Close"));
        close->trigger();
        QVERIFY(!f.isVisible());
        const vj::IniFile ini(st.path("cfg/windows.ini"));
        QCOMPARE(ini.readString("vhfuhf", "top"), QString("50"));
        QCOMPARE(ini.readString("vhfuhf", "left"), QString("40"));
        QCOMPARE(ini.readString("vhfuhf", "height"), QString("350"));
        QCOMPARE(ini.readString("vhfuhf", "width"), QString("600"));
        QCOMPARE(ini.readString("vhfuhf", "active"), QString("1"));
    }

    // Missing or damaged values keep the placement the window has.
    void damagedPlacement()
    {
        TestStation st;
        st.writeLines("cfg/windows.ini", {"[vhfuhf]", "top=abc", "left=77", "width=", "height=-5"});
        VhfSpotsWindow f(m_host, vj::programPath("cfg/windows.ini"));
        f.move(10, 20);
        f.resize(300, 200);
        f.show();
        QCOMPARE(vj::placementOf(&f), QRect(77, 20, 300, 200));
        QCOMPARE(f.panelText(), vj::VHF_OK_TEXT);
    }

    // Start-up with the default host: the window tests build every window many times.
    void startUpCost()
    {
        m_host = vj::MainSettings::defaultWebHost;
        TestStation st;
        QElapsedTimer t;
        t.start();
        {
            VhfSpotsWindow f(m_host, vj::programPath("cfg/windows.ini"));
            QVERIFY(f.panelText().startsWith("ERROR: Could not resolve host: pkr.invalid"));
        }
        const qint64 window = t.restart();
        {
            VjWindows w;
            QVERIFY(vhfSpotsWindow()->panelText().startsWith("ERROR: "));
            QVERIFY(!control<QTimer>(vhfSpotsWindow(), "Timer1")->isActive());
        }
        const qint64 all = t.elapsed();
        qInfo("spots window alone: %lld ms, all windows: %lld ms", window, all);
        QVERIFY(window < 100);
    }
};

QTEST_MAIN(VhfSpotsTest)
#include "tst_vhf_spots.moc"
