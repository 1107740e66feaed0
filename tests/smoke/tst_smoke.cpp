// Each program comes up in an empty station and keeps running until it is ended; SIGTERM ends it normally.
#include "test_station.h"

#include <QProcess>
#include <QtTest>

class SmokeTest : public QObject {
    Q_OBJECT
private slots:
    void startsAndKeepsRunning_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("vj") << "vj";
        QTest::newRow("vjntr") << "vjntr";
        QTest::newRow("vjspdr") << "vjspdr";
    }
    void startsAndKeepsRunning()
    {
        QFETCH(QString, program);
        TestStation station;
        // The program folder is the executable's: copy it into the station so cfg is found beside it.
        const QString exe = station.path(program);
        QVERIFY(QFile::copy(QStringLiteral(VJ_STATION_DIR) + '/' + program, exe));
        QProcess p;
        p.setWorkingDirectory(station.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(exe, {});
        QVERIFY2(p.waitForStarted(10000), qPrintable(p.errorString()));
        QVERIFY2(!p.waitForFinished(2500), qPrintable(QString::fromLocal8Bit(p.readAllStandardError())));
        QCOMPARE(p.state(), QProcess::Running);
        // SIGTERM (logout, shutdown) ends it through its own closing steps, not by the signal.
        p.terminate();
        QVERIFY(p.waitForFinished(15000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(SmokeTest)
#include "tst_smoke.moc"
