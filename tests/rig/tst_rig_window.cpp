// The main window with a radio attached: the MHz and Mode boxes follow rigctld's dummy rig (network model) and
// hamlib's dummy in this process; what the operator types or picks stands until the contact is logged or wiped;
// leaving a typed frequency or picking a band item tunes the radio; a radio that stops answering leaves entry
// and logging as they are, and is taken up again when it is back.
#include "main_window_user.h"
#include "pkr_server.h"
#include "rigctld_process.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>

namespace {
constexpr int LONG = 30000; // every wait ends as soon as its condition holds

const QString SCHEMA = "QSO,Date,UTC,MyCall,MyReference,CrossRef1,CrossRef2,CrossRef3,CrossRef4,MyLocator,Call,send,"
                       "rcvd,serial,Locator,MHz,Mode,Remarks,Reference";

QComboBox *mhzBox()
{
    return control<QComboBox>(mainWindow(), "ComboBox2");
}
QComboBox *modeBox()
{
    return control<QComboBox>(mainWindow(), "ComboBox1");
}
QLabel *rigState()
{
    return control<QLabel>(mainWindow(), "RigState");
}

// A station with a log and the rig lines; the Mode list holds no data mode.
struct RigStation : user::Station {
    explicit RigStation(const QStringList &rigLines)
        : user::Station(QStringList{"live=no", QString("webhost=127.0.0.1:%1").arg(closedLoopbackPort())} + rigLines)
    {
        writeLines("cfg/modes.cfg", {"CW", "SSB", "FM", "RTTY"});
        writeLines("cfg/bands.cfg", {"3.573", "7.074", "14.074", "144.300"});
        writeLines("log/act.csv", {SCHEMA});
        writeLines("log/act.hdr", {"mycall=DL1ABC/P", "opcall=", "ref1  =DLFF-0001",
                                   "ref2  =", "ref3  =", "ref4  =", "ref5  =", "loca  =JO62QM", "style =1"});
    }
    // The fields of the last record of the log.
    QStringList lastRecord() const
    {
        const QList<QByteArray> lines = readBytes("log/act.csv").trimmed().split('\n');
        return QString::fromUtf8(lines.last()).trimmed().split(',');
    }
    int records() const { return int(readBytes("log/act.csv").trimmed().split('\n').size()) - 1; }
};

// rigctld started with its dummy at the frequency and mode.
bool tunedRigctld(RigctldProcess &rigctld, qint64 hz, const QString &mode)
{
    return rigctld.start() && rigctld.setFrequency(hz) && rigctld.setMode(mode);
}

enum Field { MHZ = 15, MODE = 16, CALL = 10 };
} // namespace

class RigWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        vj::MessageBox::setTestMode(true);
        vj::FileDialog::setTestMode(true);
    }

    void boxesFollowTheRadio_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("state");
        QTest::newRow("MHz") << ""
                             << "14.285"
                             << "Rig: 14.285 MHz USB";
        QTest::newRow("kHz") << "freq=khz"
                             << "14285"
                             << "Rig: 14285 kHz USB";
    }
    void boxesFollowTheRadio()
    {
        QFETCH(QString, unit);
        QFETCH(QString, text);
        QFETCH(QString, state);
        RigctldProcess rigctld;
        QVERIFY2(tunedRigctld(rigctld, 14285600, "USB"), qPrintable(rigctld.error()));
        RigStation st({"rig=2", "rig_port=" + rigctld.address(), unit});
        VjWindows w;
        QVERIFY(user::showAndOpenLog(st.path("log/act.csv")));
        QVERIFY(rigState()->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(mhzBox()->currentText(), text, LONG);
        QTRY_COMPARE_WITH_TIMEOUT(modeBox()->currentText(), QString("SSB"), LONG);
        QCOMPARE(rigState()->text(), state);

        // Every change at the radio follows; a mode the list lacks leaves the box and the state says so.
        QVERIFY(rigctld.setMode("CWR"));
        QTRY_COMPARE_WITH_TIMEOUT(modeBox()->currentText(), QString("CW"), LONG);
        QVERIFY(rigctld.setMode("PKTUSB"));
        QTRY_VERIFY_WITH_TIMEOUT(rigState()->text().endsWith("PKTUSB (not in the Mode list)"), LONG);
        QCOMPARE(modeBox()->currentText(), QString("CW"));
        QVERIFY(rigctld.setFrequency(144300000));
        QVERIFY(rigctld.setMode("FM"));
        QTRY_COMPARE_WITH_TIMEOUT(modeBox()->currentText(), QString("FM"), LONG);
        QTRY_COMPARE_WITH_TIMEOUT(mhzBox()->currentText(), QString(unit.isEmpty() ? "144.300" : "144300"), LONG);

        // The logged MHz and Mode are the boxes' texts at the Log press.
        user::clickInto(control<QLineEdit>(mainWindow(), "Edit1"));
        keys::type(mainWindow(), "OK1AA");
        user::pressEnter();
        QTRY_COMPARE_WITH_TIMEOUT(st.records(), 1, LONG);
        QCOMPARE(st.lastRecord().value(MHZ), QString(unit.isEmpty() ? "144.300" : "144300"));
        QCOMPARE(st.lastRecord().value(MODE), QString("FM"));
    }

    // The operator's MHz and Mode stand against the radio until the Log press; leaving the typed MHz tuned the
    // radio there; after the press both boxes follow again.
    void typedValuesStandUntilLogged()
    {
        RigctldProcess rigctld;
        QVERIFY2(tunedRigctld(rigctld, 14285000, "USB"), qPrintable(rigctld.error()));
        RigStation st({"rig=2", "rig_port=" + rigctld.address()});
        VjWindows w;
        QVERIFY(user::showAndOpenLog(st.path("log/act.csv")));
        QTRY_COMPARE_WITH_TIMEOUT(mhzBox()->currentText(), QString("14.285"), LONG);

        user::typeContact({"OK2BB", "599", "579", "CW", "7.030", "JO70AA"});
        QTRY_COMPARE_WITH_TIMEOUT(rigctld.frequency(), qint64(7030000), LONG); // MHz left by Tab
        QVERIFY(rigctld.setFrequency(10120000));
        QVERIFY(rigctld.setMode("LSB"));
        QTRY_VERIFY_WITH_TIMEOUT(rigState()->text().startsWith("Rig: 10.120 MHz LSB"), LONG);
        QCOMPARE(mhzBox()->currentText(), QString("7.030"));
        QCOMPARE(modeBox()->currentText(), QString("CW"));

        user::pressEnter();
        QTRY_COMPARE_WITH_TIMEOUT(st.records(), 1, LONG);
        const QStringList r = st.lastRecord();
        QCOMPARE(r.value(CALL), QString("OK2BB"));
        QCOMPARE(r.value(MHZ), QString("7.030"));
        QCOMPARE(r.value(MODE), QString("CW"));
        QTRY_COMPARE_WITH_TIMEOUT(mhzBox()->currentText(), QString("10.120"), LONG);
        QTRY_COMPARE_WITH_TIMEOUT(modeBox()->currentText(), QString("SSB"), LONG);
    }

    // Ctrl+W gives both boxes back to the radio, and a wiped frequency tunes nothing.
    void wipeFollowsAgain()
    {
        RigctldProcess rigctld;
        QVERIFY2(tunedRigctld(rigctld, 21074000, "USB"), qPrintable(rigctld.error()));
        RigStation st({"rig=2", "rig_port=" + rigctld.address()});
        VjWindows w;
        QVERIFY(user::showAndOpenLog(st.path("log/act.csv")));
        QTRY_COMPARE_WITH_TIMEOUT(modeBox()->currentText(), QString("SSB"), LONG);
        QVERIFY(keys::retype(modeBox(), "RTTY"));
        QVERIFY(keys::retype(mhzBox(), "3.580"));
        QVERIFY(rigctld.setFrequency(18100000));
        QTRY_VERIFY_WITH_TIMEOUT(rigState()->text().startsWith("Rig: 18.100 MHz"), LONG);
        QCOMPARE(mhzBox()->currentText(), QString("3.580"));
        QCOMPARE(modeBox()->currentText(), QString("RTTY"));
        keys::ctrl(mainWindow(), Qt::Key_W);
        QTRY_COMPARE_WITH_TIMEOUT(mhzBox()->currentText(), QString("18.100"), LONG);
        QTRY_COMPARE_WITH_TIMEOUT(modeBox()->currentText(), QString("SSB"), LONG);
        QCOMPARE(rigctld.frequency(), qint64(18100000));
    }

    // hamlib's dummy in this process: a band item picked from the MHz list tunes it.
    void pickedBandItemTunesTheDummy()
    {
        RigStation st({"rig=1"});
        VjWindows w;
        QVERIFY(user::showAndOpenLog(st.path("log/act.csv")));
        QTRY_VERIFY_WITH_TIMEOUT(rigState()->text().startsWith("Rig: 145.000 MHz"), LONG);
        QCOMPARE(mhzBox()->currentText(), QString("145.000"));
        QComboBox *box = mhzBox();
        // The list opened by a click on the arrow, an item clicked.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
        QTRY_VERIFY_WITH_TIMEOUT(box->view()->isVisible(), LONG);
        const int item = box->findText("7.074");
        QVERIFY(item >= 0);
        const QPoint at = box->view()->visualRect(box->model()->index(item, 0)).center();
        QTest::mouseMove(box->view()->viewport(), at);
        QTRY_COMPARE_WITH_TIMEOUT(box->view()->currentIndex().row(), item, LONG);
        QTest::mouseClick(box->view()->viewport(), Qt::LeftButton, {}, at);
        QTRY_VERIFY_WITH_TIMEOUT(!box->view()->isVisible(), LONG);
        QTRY_VERIFY_WITH_TIMEOUT(rigState()->text().startsWith("Rig: 7.074 MHz"), LONG);
        QCOMPARE(box->currentText(), QString("7.074"));
        // The Down key in the box picks the next item, and tunes there too.
        keys::click(mainWindow(), Qt::Key_Down);
        QCOMPARE(box->currentText(), QString("14.074"));
        QTRY_VERIFY_WITH_TIMEOUT(rigState()->text().startsWith("Rig: 14.074 MHz"), LONG);
    }

    // rigctld gone or frozen: the state says so, keys and the Log press go on with the boxes as they are; back,
    // the radio is followed again.
    void radioThatStopsAnsweringBlocksNothing_data()
    {
        QTest::addColumn<bool>("frozen");
        QTest::newRow("ended") << false;
        QTest::newRow("frozen") << true;
    }
    void radioThatStopsAnsweringBlocksNothing()
    {
        QFETCH(bool, frozen);
        RigctldProcess rigctld;
        QVERIFY2(tunedRigctld(rigctld, 7155000, "LSB"), qPrintable(rigctld.error()));
        RigStation st({"rig=2", "rig_port=" + rigctld.address()});
        VjWindows w;
        QVERIFY(user::showAndOpenLog(st.path("log/act.csv")));
        QTRY_COMPARE_WITH_TIMEOUT(mhzBox()->currentText(), QString("7.155"), LONG);

        if (frozen)
            rigctld.freeze();
        else
            rigctld.stop();
        QTRY_VERIFY_WITH_TIMEOUT(rigState()->text().startsWith(frozen ? "Rig: no answer" : "Rig: refused") ||
                                     rigState()->text().startsWith("Rig: no answer"),
                                 LONG);
        QVERIFY(rigState()->text().contains(rigctld.address()));
        for (const QString &call : {QString("OK1AA"), QString("OK2BB")}) {
            user::typeContact({call, "59", "59", "SSB", "7.155", "JO70AA"});
            user::pressEnter();
            QCOMPARE(st.lastRecord().value(CALL), call); // stored at the press, not after a wait
            QCOMPARE(st.lastRecord().value(MHZ), QString("7.155"));
        }
        QCOMPARE(st.records(), 2);

        if (frozen) {
            rigctld.thaw();
        } else {
            QVERIFY2(rigctld.start(), qPrintable(rigctld.error()));
        }
        QVERIFY(rigctld.setFrequency(3573000));
        QVERIFY(rigctld.setMode("USB"));
        QTRY_COMPARE_WITH_TIMEOUT(mhzBox()->currentText(), QString("3.573"), LONG);
        QTRY_COMPARE_WITH_TIMEOUT(rigState()->text(), QString("Rig: 3.573 MHz USB"), LONG);
    }

    // A rig that cannot be opened: vj starts and logs as without one; no rig set: nothing of it shows.
    void noRigOrNoneThere_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("shown");
        QTest::newRow("no rig") << QStringList{} << false;
        QTest::newRow("rig=0") << QStringList{"rig=0", "rig_port=/dev/ttyACM0"} << false;
        QTest::newRow("no such device") << QStringList{"rig=3085", "rig_port=/nonexistent/ttyACM0"} << true;
    }
    void noRigOrNoneThere()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, shown);
        RigStation st(lines);
        VjWindows w;
        QVERIFY(user::showAndOpenLog(st.path("log/act.csv")));
        QCOMPARE(rigState()->isVisible(), shown);
        if (shown)
            QTRY_COMPARE_WITH_TIMEOUT(rigState()->text(), QString("Rig: no such device /nonexistent/ttyACM0"), LONG);
        QCOMPARE(mhzBox()->currentText(), QString());
        user::typeContact({"OK1AA", "599", "599", "CW", "7.030", "JO70AA"});
        user::pressEnter();
        QCOMPARE(st.records(), 1);
        QCOMPARE(st.lastRecord().value(MHZ), QString("7.030"));
        QCOMPARE(mhzBox()->currentText(), QString("7.030"));
    }
};

QTEST_MAIN(RigWindowTest)
#include "tst_rig_window.moc"
