// scripts/station, run against a copy of the checkout in a temporary folder: the station folder lies outside the
// build tree, is made only where missing, never loses or overwrites a user's file, takes over what an earlier
// run left in the build folder, and gives a fresh station the example band and mode lists.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
struct Checkout {
    QTemporaryDir dir;
    QString errors; // of the last run
    Checkout()
    {
        QDir().mkpath(path("scripts"));
        QFile::copy(QStringLiteral(VJ_SOURCE_DIR "/scripts/station"), path("scripts/station"));
        QDir().mkpath(path("scripts/examples/cfg"));
        for (const char *example : {"bands.cfg", "modes.cfg"})
            QFile::copy(QStringLiteral(VJ_SOURCE_DIR "/scripts/examples/cfg/") + example,
                        path(QString("scripts/examples/cfg/") + example));
    }
    QString path(const QString &relative) const
    {
        return QDir::isAbsolutePath(relative) ? relative : dir.filePath(relative);
    }
    void write(const QString &relative, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile f(path(relative));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString &relative) const
    {
        QFile f(path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    bool exists(const QString &relative) const { return QFileInfo::exists(path(relative)); }
    // What a build leaves in its station folder: the three programs.
    void build(const QByteArray &version) const
    {
        for (const char *program : {"vj", "vjntr", "vjspdr"}) {
            const QString file = QString("build-release/station/") + program;
            write(file, "#!/bin/sh\n# " + version + "\n");
            QFile::setPermissions(path(file), QFile::permissions(path(file)) | QFile::ExeOwner);
        }
    }
    // Runs the script as scripts/run does; its output is the station folder, its messages go to errors.
    QString prepare(const QString &station = QString())
    {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("VJ_STATION");
        if (!station.isEmpty()) env.insert("VJ_STATION", station);
        p.setProcessEnvironment(env);
        p.start("bash", {path("scripts/station"), "build-release"});
        const bool finished = p.waitForFinished(60000);
        errors = QString::fromUtf8(p.readAllStandardError());
        if (!finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            qWarning() << errors;
            return QString();
        }
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
};
} // namespace

class StationScriptTest : public QObject {
    Q_OBJECT
private slots:
    // A first run: station/ at the top of the checkout with every folder, the programs copied in.
    void firstRunMakesTheStationOutsideTheBuild()
    {
        Checkout c;
        c.build("v1");
        QCOMPARE(c.prepare(), QFileInfo(c.path("station")).absoluteFilePath());
        for (const char *folder : {"cfg", "log", "export", "tmp", "misc"})
            QVERIFY2(QFileInfo(c.path(QString("station/") + folder)).isDir(), folder);
        for (const char *program : {"vj", "vjntr", "vjspdr"}) {
            QCOMPARE(c.read(QString("station/") + program), QByteArray("#!/bin/sh\n# v1\n"));
            QVERIFY(QFileInfo(c.path(QString("station/") + program)).isExecutable());
        }
    }

    // Files a user has there are never overwritten; a new build's programs replace the old ones.
    void laterRunsKeepUserFilesAndTakeNewPrograms()
    {
        Checkout c;
        c.build("v1");
        QVERIFY(!c.prepare().isEmpty());
        c.write("station/cfg/global.cfg", "pkruser=me\r\n");
        c.write("station/log/act.csv", "QSO,Date\r\n1,20240305\r\n");
        c.write("station/pkr.ths", "Call,Locator,Name,Date\r\n");
        c.write("station/misc/hh.lis", "1 DL1ABC\r\n");
        c.build("v2");
        QVERIFY(!c.prepare().isEmpty());
        QCOMPARE(c.read("station/cfg/global.cfg"), QByteArray("pkruser=me\r\n"));
        QCOMPARE(c.read("station/log/act.csv"), QByteArray("QSO,Date\r\n1,20240305\r\n"));
        QCOMPARE(c.read("station/pkr.ths"), QByteArray("Call,Locator,Name,Date\r\n"));
        QCOMPARE(c.read("station/misc/hh.lis"), QByteArray("1 DL1ABC\r\n"));
        QCOMPARE(c.read("station/vj"), QByteArray("#!/bin/sh\n# v2\n"));
    }

    // The station folder of an earlier run inside the build folder: its files move out, nothing is dropped, and a
    // name already taken keeps both files.
    void earlierStationInTheBuildIsMovedOut()
    {
        Checkout c;
        c.write("station/cfg/global.cfg", "pkruser=new\r\n");
        c.build("v3");
        c.write("build-release/station/log/trip.csv", "trip log\r\n");
        c.write("build-release/station/log/trip.hdr", "mycall=DL0XYZ\r\n");
        c.write("build-release/station/export/trip.adi", "adif\r\n");
        c.write("build-release/station/cfg/global.cfg", "pkruser=old\r\n");
        c.write("build-release/station/pkr.ths", "thesaurus\r\n");
        QVERIFY(!c.prepare().isEmpty());
        QCOMPARE(c.read("station/log/trip.csv"), QByteArray("trip log\r\n"));
        QCOMPARE(c.read("station/log/trip.hdr"), QByteArray("mycall=DL0XYZ\r\n"));
        QCOMPARE(c.read("station/export/trip.adi"), QByteArray("adif\r\n"));
        QCOMPARE(c.read("station/pkr.ths"), QByteArray("thesaurus\r\n"));
        QCOMPARE(c.read("station/cfg/global.cfg"), QByteArray("pkruser=new\r\n"));
        QCOMPARE(c.read("station/cfg/global.cfg.earlier-run"), QByteArray("pkruser=old\r\n"));
        QCOMPARE(c.read("station/vj"), QByteArray("#!/bin/sh\n# v3\n"));
        QVERIFY(!c.exists("build-release/station/log"));
        // The build keeps its programs: the next build overwrites them there.
        QVERIFY(c.exists("build-release/station/vj"));
    }

    // The example band and mode lists go where the station has none; a user's list, or one an earlier run left
    // in the build folder, stays as it is.
    void examplesOnlyWhereMissing_data()
    {
        QTest::addColumn<QString>("userFile"); // where the user's bands.cfg is before the run, empty for none
        QTest::newRow("fresh station") << QString();
        QTest::newRow("user's list") << "station/cfg/bands.cfg";
        QTest::newRow("earlier run's list") << "build-release/station/cfg/bands.cfg";
    }
    void examplesOnlyWhereMissing()
    {
        QFETCH(QString, userFile);
        Checkout c;
        c.build("v5");
        const QByteArray mine = "14.062\r\n";
        if (!userFile.isEmpty()) c.write(userFile, mine);
        QVERIFY(!c.prepare().isEmpty());
        const QByteArray example = c.read("scripts/examples/cfg/bands.cfg");
        QVERIFY(example.contains("14.285"));
        QCOMPARE(c.read("station/cfg/bands.cfg"), userFile.isEmpty() ? example : mine);
        QVERIFY(!c.exists("station/cfg/bands.cfg.earlier-run"));
        QCOMPARE(c.read("station/cfg/modes.cfg"), c.read("scripts/examples/cfg/modes.cfg"));
        // A later run leaves the lists alone, edited or not.
        c.write("station/cfg/modes.cfg", "CW\r\n");
        QVERIFY(!c.prepare().isEmpty());
        QCOMPARE(c.read("station/cfg/modes.cfg"), QByteArray("CW\r\n"));
    }

    // VJ_STATION names another folder; it is made when missing.
    void stationFolderFromTheVariable()
    {
        Checkout c;
        c.build("v4");
        QTemporaryDir elsewhere;
        const QString station = elsewhere.filePath("my station");
        QCOMPARE(c.prepare(station), station);
        QVERIFY(QFileInfo(station + "/log").isDir());
        QCOMPARE(c.read(station + "/vj"), QByteArray("#!/bin/sh\n# v4\n"));
        QVERIFY(!c.exists("station"));
    }

    // A station that cannot be used is refused with the reason, and no file moves: not into the station inside
    // the earlier run's folder (run after run, one level deeper each time), not onto a file named as the station.
    void unusableStationIsRefused_data()
    {
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("reason");
        QTest::newRow("inside the earlier run's station") << "build-release/station/mine"
                                                          << "lies inside";
        QTest::newRow("there below a link") << "linked/mine"
                                            << "lies inside";
        QTest::newRow("a file") << "notes.txt"
                                << "is a file, not a folder";
    }
    void unusableStationIsRefused()
    {
        QFETCH(QString, station);
        QFETCH(QString, reason);
        Checkout c;
        c.build("v5");
        c.write("build-release/station/log/trip.csv", "trip log\r\n");
        c.write("notes.txt", "notes\n");
        QVERIFY(QFile::link(c.path("build-release/station"), c.path("linked")));
        const QStringList before = filesBelow(c.path("."));
        for (int run = 0; run < 2; ++run) {
            QCOMPARE(c.prepare(c.path(station)), QString());
            QVERIFY2(c.errors.contains(reason) && c.errors.contains(c.path(station)), qPrintable(c.errors));
        }
        QCOMPARE(filesBelow(c.path(".")), before);
        QCOMPARE(c.read("build-release/station/log/trip.csv"), QByteArray("trip log\r\n"));
    }

private:
    static QStringList filesBelow(const QString &folder)
    {
        QStringList files;
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.sort();
        return files;
    }
};

QTEST_GUILESS_MAIN(StationScriptTest)
#include "tst_station_script.moc"
