// The rig layer against real hamlib: its dummy rig in this process, and rigctld's dummy reached through the
// network model; the states a radio that is missing, refuses, stops answering and comes back gives.
#include "rig_link.h"
#include "rigctld_process.h"
#include "telnet_server.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

using namespace vj;

namespace {
// Deadlines are generous: other builds may load the machine; every wait ends as soon as its condition holds.
constexpr int LONG = 30000;

struct Watch : QObject {
    explicit Watch(RigLink &link)
    {
        connect(&link, &RigLink::status, this, [this](const RigStatus &s) {
            last = s;
            states << s.state;
        });
    }
    RigStatus last;
    QList<RigState> states;
};
} // namespace

class RigLinkTest : public QObject {
    Q_OBJECT
private slots:
    void dummyInProcess()
    {
        RigLink link({1, QString(), 0});
        Watch w(link);
        QTRY_VERIFY_WITH_TIMEOUT(w.last.state == RigState::Connected, LONG);
        QCOMPARE(w.states.first(), RigState::Opening);
        QVERIFY(w.last.hz > 0);
        QVERIFY(!w.last.mode.isEmpty());
        link.tune(14285000);
        QTRY_COMPARE_WITH_TIMEOUT(w.last.hz, qint64(14285000), LONG);
        link.tune(7030500);
        QTRY_COMPARE_WITH_TIMEOUT(w.last.hz, qint64(7030500), LONG);
    }

    void rigctldFollowedAndTakenUpAgain()
    {
        RigctldProcess rigctld;
        QVERIFY2(rigctld.start(), qPrintable(rigctld.error()));
        QVERIFY(rigctld.setFrequency(14285000));
        QVERIFY(rigctld.setMode("USB"));
        RigLink link({2, rigctld.address(), 0});
        Watch w(link);
        QTRY_VERIFY_WITH_TIMEOUT(w.last.state == RigState::Connected && w.last.hz == 14285000, LONG);
        QCOMPARE(w.last.mode, QString("USB"));

        // A change at the radio comes through on the next polls.
        QVERIFY(rigctld.setFrequency(3573000));
        QVERIFY(rigctld.setMode("PKTUSB"));
        QTRY_VERIFY_WITH_TIMEOUT(w.last.hz == 3573000 && w.last.mode == "PKTUSB", LONG);

        // Tuning goes to the radio behind rigctld.
        link.tune(10136000);
        QTRY_COMPARE_WITH_TIMEOUT(rigctld.frequency(), qint64(10136000), LONG);

        // rigctld gone: the link says so, and takes the radio up again once it is back.
        rigctld.stop();
        QTRY_VERIFY_WITH_TIMEOUT(w.last.state == RigState::NoAnswer || w.last.state == RigState::Refused, LONG);
        QVERIFY2(rigctld.start(), qPrintable(rigctld.error()));
        QVERIFY(rigctld.setFrequency(28074000));
        QTRY_VERIFY_WITH_TIMEOUT(w.last.state == RigState::Connected && w.last.hz == 28074000, LONG);
    }

    // A rigctld that keeps its port but answers nothing: hamlib's timeout ends each call, the link reports no
    // answer, and ending the link waits no longer than that.
    void frozenRigctldTimesOut()
    {
        RigctldProcess rigctld;
        QVERIFY2(rigctld.start(), qPrintable(rigctld.error()));
        auto link = std::make_unique<RigLink>(RigSettings{2, rigctld.address(), 0});
        Watch w(*link);
        QTRY_VERIFY_WITH_TIMEOUT(w.last.state == RigState::Connected, LONG);
        rigctld.freeze();
        QTRY_COMPARE_WITH_TIMEOUT(w.last.state, RigState::NoAnswer, LONG);
        QElapsedTimer ending;
        ending.start();
        link.reset();
        QVERIFY2(ending.elapsed() < 10000, qPrintable(QString::number(ending.elapsed())));
        rigctld.thaw();
    }

    void openFailures_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("port"); // "missing": a device path that does not exist; "closed": a closed port
        QTest::addColumn<int>("state");
        QTest::newRow("serial device missing") << 3085 << "missing" << int(RigState::NoDevice);
        QTest::newRow("rigctld not running") << 2 << "closed" << int(RigState::Refused);
        QTest::newRow("unknown model") << 999999 << "" << int(RigState::UnknownModel);
    }
    void openFailures()
    {
        QFETCH(int, model);
        QFETCH(QString, port);
        QFETCH(int, state);
        QTemporaryDir dir;
        if (port == "missing") port = dir.filePath("ttyACM9");
        if (port == "closed") port = "127.0.0.1:" + QString::number(TelnetTestServer::closedPort());
        RigLink link({model, port, 0});
        Watch w(link);
        QTRY_VERIFY_WITH_TIMEOUT(w.last.state != RigState::Opening, LONG);
        QCOMPARE(int(w.last.state), state);
        QVERIFY(!w.states.contains(RigState::Connected));
    }
};

QTEST_GUILESS_MAIN(RigLinkTest)
#include "tst_rig_link.moc"
