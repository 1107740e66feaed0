// The reachability test in the real main window: the start-up texts and the Help menu item with its message
// box, against a listening and a closed loopback port and an unresolvable name.
#include "controls.h"
#include "main_window.h"
#include "message_box.h"
#include "open_windows.h"
#include "pkr_server.h"
#include "service.h"
#include "test_station.h"
#include "vj_windows.h"

#include <QAction>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

class CheckInternetTest : public QObject {
    Q_OBJECT

    // A station whose start-up leaves panel 1 to the reachability test (the thesaurus is there).
    static void prepare(const TestStation &st, const QString &webHost)
    {
        st.writeLines("cfg/global.cfg",
                      webHost.isEmpty() ? QStringList{"first=0"} : QStringList{"first=0", "webhost=" + webHost});
        st.writeLines("pkr.ths", {"Call,Locator,Name,Date"});
    }

private slots:
    void init()
    {
        vj::MessageBox::setTestMode(true);
        vj::MessageBox::clearShown();
    }

    void startUp_data()
    {
        QTest::addColumn<QString>("target"); // "listening", "closed", or "" for the placeholder default
        QTest::addColumn<bool>("reachable");
        QTest::newRow("listening port") << "listening" << true;
        QTest::newRow("closed port") << "closed" << false;
        QTest::newRow("default host, unresolvable") << "" << false;
    }
    void startUp()
    {
        QFETCH(QString, target);
        QFETCH(bool, reachable);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QString webHost;
        if (target == "listening")
            webHost = "127.0.0.1:" + QString::number(server.serverPort());
        else if (target == "closed")
            webHost = "127.0.0.1:" + QString::number(closedLoopbackPort());
        TestStation st;
        prepare(st, webHost);

        VjWindows w;
        const QString text = vj::reachabilityText(reachable);
        QCOMPARE(control<QLabel>(mainWindow(), "Label16")->text(), text);
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), text);
        QCOMPARE(mainWindow()->internetReachable(), reachable);
        QVERIFY(vj::MessageBox::shownTexts().isEmpty()); // start-up shows no box
    }

    // Kind 1: panel 1 and the box follow each test, the information line keeps the start-up text; nothing is sent. The
    // next start tests the host its configuration names.
    void helpMenuItem()
    {
        auto *server = new QTcpServer(this);
        QVERIFY(server->listen(QHostAddress::LocalHost, 0));
        TestStation st;
        prepare(st, "127.0.0.1:" + QString::number(server->serverPort()));
        {
            VjWindows w;
            mainWindow()->show();
            QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
            auto *item = mainWindow()->findChild<QAction *>("MenuItem53");
            QVERIFY(item);
            QCOMPARE(item->text(), QString("Check Internet Connection"));

            item->trigger();
            QCOMPARE(vj::MessageBox::lastText(), vj::reachableText);
            QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), vj::reachableText);
            QVERIFY(server->waitForNewConnection(2000) || server->hasPendingConnections());
            QTcpSocket *probe = server->nextPendingConnection();
            QVERIFY(probe);
            probe->waitForReadyRead(300);
            QCOMPARE(probe->readAll(), QByteArray());

            delete server; // the host goes away
            vj::MessageBox::clearShown();
            item->trigger();
            QCOMPARE(vj::MessageBox::shownTexts(), QStringList{vj::unreachableText});
            QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), vj::unreachableText);
            QCOMPARE(control<QLabel>(mainWindow(), "Label16")->text(), vj::reachableText);
        }

        QTcpServer other;
        QVERIFY(other.listen(QHostAddress::LocalHost, 0));
        prepare(st, "127.0.0.1:" + QString::number(other.serverPort()));
        VjWindows w;
        mainWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
        vj::MessageBox::clearShown();
        control<QAction>(mainWindow(), "MenuItem53")->trigger();
        QCOMPARE(vj::MessageBox::shownTexts(), QStringList{vj::reachableText});
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), vj::reachableText);
    }

    // The silent kind only sets the reachability flag (internetReachable): panel 1 and the information line keep
    // what the start-up's test wrote there. No menu item or start-up step runs this kind, so it is called here.
    void silentKind()
    {
        auto *server = new QTcpServer(this);
        QVERIFY(server->listen(QHostAddress::LocalHost, 0));
        TestStation st;
        prepare(st, "127.0.0.1:" + QString::number(server->serverPort()));
        VjWindows w;
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), vj::reachableText);
        QCOMPARE(control<QLabel>(mainWindow(), "Label16")->text(), vj::reachableText);
        delete server; // the host goes away
        QVERIFY(!mainWindow()->testReachability(ReachabilityReport::Silent));
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), vj::reachableText);
        QCOMPARE(control<QLabel>(mainWindow(), "Label16")->text(), vj::reachableText);
        QVERIFY(!mainWindow()->internetReachable());
    }
};

QTEST_MAIN(CheckInternetTest)
#include "tst_check_internet.moc"
