// The rules of the log upload, the live text and spots, the failure texts, the VHF host and the version check.
#include "serviceops.h"

#include <QElapsedTimer>
#include <QtTest>

using vj::HttpErrorKind;

class ServiceOpsRules : public QObject {
    Q_OBJECT
private slots:
    void uploadFilePath_data()
    {
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "dl_am-001.csv"
                               << "tmp/dl_am-001.upl";
        QTest::newRow("first dot counts") << "a.b.csv"
                                          << "tmp/a.upl";
        QTest::newRow("no dot") << "act"
                                << "tmp/upl";
        QTest::newRow("leading dot") << ".csv"
                                     << "tmp/.upl";
        QTest::newRow("folder dropped") << "../../etc/x.csv"
                                        << "tmp/x.upl";
        QTest::newRow("backslash folder dropped") << "..\\..\\x.csv"
                                                  << "tmp/x.upl";
    }
    void uploadFilePath()
    {
        QFETCH(QString, log);
        QFETCH(QString, path);
        QCOMPARE(vj::uploadFilePath("tmp/", log), path);
    }

    // 13 bare values, six quoted ones; quotes and commas inside stay as they are.
    void uploadLines()
    {
        vj::LogRecord r;
        for (int i = 0; i < vj::LOG_FIELD_COUNT; ++i)
            r[i] = QString::number(i);
        r[vj::F_REMARKS] = "say \"hi\", ok";
        r[vj::F_REFERENCE] = QString();
        QCOMPARE(vj::uploadLine(r),
                 QString("0,1,2,3,4,5,6,7,8,9,10,11,12,\"13\",\"14\",\"15\",\"16\",\"say \"hi\", ok\",\"\""));
        QCOMPARE(vj::uploadFileLines("u", "p,w", {}), (QStringList{"u", "p,w"}));
        QCOMPARE(vj::uploadFileLines("u", "p", {r, r}).size(), 4);
        QCOMPARE(vj::uploadLine(vj::LogRecord()), QString(",,,,,,,,,,,,,\"\",\"\",\"\",\"\",\"\",\"\""));
    }

    void formatSize_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "0 Bytes";
        QTest::newRow("negative") << qint64(-1500) << "-1,500 Bytes";
        QTest::newRow("1023") << qint64(1023) << "1,023 Bytes";
        QTest::newRow("1024") << qint64(1024) << "1.0 KB";
        QTest::newRow("1536") << qint64(1536) << "1.5 KB";
        QTest::newRow("below a MB") << qint64(1048575) << "1,024.0 KB";
        QTest::newRow("1 MB") << qint64(1048576) << "1.0 MB";
        QTest::newRow("1 GB") << qint64(1073741824) << "1.0 GB";
        QTest::newRow("2.5 GB") << qint64(2684354560) << "2.5 GB";
    }
    void formatSize()
    {
        QFETCH(qint64, size);
        QFETCH(QString, text);
        QCOMPARE(vj::formatSize(size, QLocale(QLocale::English, QLocale::UnitedStates)), text);
    }

    void formatSizeGerman()
    {
        QCOMPARE(vj::formatSize(1536, QLocale(QLocale::German, QLocale::Germany)), QString("1,5 KB"));
        QCOMPARE(vj::formatSize(1023, QLocale(QLocale::German, QLocale::Germany)), QString("1.023 Bytes"));
    }

    void progressPercent_data()
    {
        QTest::addColumn<qint64>("pos");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("p");
        QTest::newRow("start") << qint64(0) << qint64(200) << 0;
        QTest::newRow("end") << qint64(200) << qint64(200) << 100;
        QTest::newRow("half to even, down") << qint64(1) << qint64(200) << 0; // 0.5
        QTest::newRow("half to even, up") << qint64(3) << qint64(200) << 2;   // 1.5
        QTest::newRow("below half") << qint64(1) << qint64(300) << 0;         // 0.33
        QTest::newRow("above half") << qint64(2) << qint64(300) << 1;         // 0.67
        QTest::newRow("no total") << qint64(5) << qint64(0) << 0;
        QTest::newRow("large file") << qint64(5000000000) << qint64(10000000000) << 50;
    }
    void progressPercent()
    {
        QFETCH(qint64, pos);
        QFETCH(qint64, total);
        QFETCH(int, p);
        QCOMPARE(vj::progressPercent(pos, total), p);
    }

    void liveText_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("text");
        QTest::newRow("two lines") << QStringList{"QRV now", "until 14z"} << "QRV now until 14z";
        QTest::newRow("empty memo") << QStringList{""} << "";
        QTest::newRow("inner blanks and empty lines stay") << QStringList{" a  b", "", "c "} << "a  b  c";
    }
    void liveText()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, text);
        QCOMPARE(vj::liveText(lines), text);
    }

    void spotLine_data()
    {
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("dx");
        QTest::addColumn<QString>("line");
        QTest::newRow("plain") << "JN18"
                               << "F5XYZ"
                               << "3,DL0XYZ,F5XYZ,FFF-0001,14062,CW,\"[mrt] JN18\",user1,pw";
        QTest::newRow("empty info") << ""
                                    << "F5XYZ"
                                    << "3,DL0XYZ,F5XYZ,FFF-0001,14062,CW,\"[mrt] \",user1,pw";
        QTest::newRow("comma shifts fields") << "a"
                                             << "F5,XYZ"
                                             << "3,DL0XYZ,F5,XYZ,FFF-0001,14062,CW,\"[mrt] a\",user1,pw";
        QTest::newRow("blanks kept") << " x "
                                     << " F5XYZ"
                                     << "3,DL0XYZ, F5XYZ,FFF-0001,14062,CW,\"[mrt]  x \",user1,pw";
    }
    void spotLine()
    {
        QFETCH(QString, info);
        QFETCH(QString, dx);
        QFETCH(QString, line);
        QCOMPARE(vj::spotLine({"3", "DL0XYZ", dx, "FFF-0001", "14062", "CW", info, "user1", "pw"}), line);
    }

    void spotKhz_data()
    {
        QTest::addColumn<QString>("freq");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("khz");
        QTest::newRow("whole MHz") << "7"
                                   << "mhz"
                                   << "7000";
        QTest::newRow("three decimals") << "7.032"
                                        << "mhz"
                                        << "7032";
        QTest::newRow("vhf") << "144.300"
                             << "mhz"
                             << "144300";
        QTest::newRow("one decimal") << "14.2"
                                     << "mhz"
                                     << "142";
        QTest::newRow("khz unchanged") << "7032"
                                       << "khz"
                                       << "7032";
        QTest::newRow("no unit unchanged") << "7.032"
                                           << ""
                                           << "7.032";
        QTest::newRow("cut to 25 first") << QString(30, '1') << "mhz" << QString(25, '1') + "000";
        QTest::newRow("empty") << ""
                               << "mhz"
                               << "000";
    }
    void spotKhz()
    {
        QFETCH(QString, freq);
        QFETCH(QString, unit);
        QFETCH(QString, khz);
        QCOMPARE(vj::spotKhz(freq, unit), khz);
    }

    void spotInfo()
    {
        QCOMPARE(vj::proposedSpotInfo("", "JN18"), QString("JN18"));
        QCOMPARE(vj::proposedSpotInfo("DLFF-0002", "JN58TD"), QString("DLFF-0002 JN58TD"));
        QCOMPARE(vj::proposedSpotInfo(QString(30, 'R'), QString(30, 'L')).size(), 50);
        // No cross-references: each label is one blank, the one pass leaves two blanks before the locator.
        QCOMPARE(vj::selfSpotInfo(" ", " ", "JO31AB"), QString("  JO31AB"));
        QCOMPARE(vj::selfSpotInfo("DA/BW-001 ", " ", "JO31AB"), QString("DA/BW-001  JO31AB"));
        QCOMPARE(vj::selfSpotInfo("A B", "C D", "JO31AB"), QString("A B C D JO31AB"));
        QCOMPARE(vj::selfSpotInfo(QString(40, 'x'), QString(20, 'y'), "JO31AB").size(), 50);
    }

    void spotModes()
    {
        QCOMPARE(vj::spotModeItem("  ssb \t"), QString("ssb"));
        QCOMPARE(vj::spotModeItem(QString(24, 'A') + "  B"), QString(24, 'A'));
        const QStringList items{"CW", "ssb", "FT8", "SSB"};
        QCOMPARE(vj::findSpotMode(items, "SSB"), 1);
        QCOMPARE(vj::findSpotMode(items, "ft8"), 2);
        QCOMPARE(vj::findSpotMode(items, "RTTY"), -1);
        QCOMPARE(vj::findSpotMode(items, ""), -1);
        QCOMPARE(vj::findSpotMode({"Ä"}, "ä"), -1); // only A-Z fold
    }

    void failureText_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("text");
        const auto answer = int(HttpErrorKind::Answer), failure = int(HttpErrorKind::Failure);
        QTest::newRow("answer, connection prefix")
            << answer << vj::CONNECTION_PREFIX << "No connection to PKR Server possible. Details: 404";
        QTest::newRow("answer, thesaurus prefix")
            << answer << vj::THESAURUS_PREFIX << "No connection to PKR Server possible or File not found Details: 404";
        QTest::newRow("answer, vhf prefix") << answer << vj::VHF_PREFIX << "No connection to PKR Server possible: 404";
        QTest::newRow("failure") << failure << vj::CONNECTION_PREFIX << "ERROR: 404";
    }
    void failureText()
    {
        QFETCH(int, kind);
        QFETCH(QString, prefix);
        QFETCH(QString, text);
        QCOMPARE(vj::failureText({HttpErrorKind(kind), "404"}, prefix), text);
    }

    void neverResolves_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("never");
        QTest::newRow("default") << "pkr.invalid" << true;
        QTest::newRow("with port") << "pkr.invalid:8443" << true;
        QTest::newRow("case") << "PKR.Invalid." << true;
        QTest::newRow("bare") << "invalid" << true;
        QTest::newRow("loopback") << "127.0.0.1:443" << false;
        QTest::newRow("look-alike") << "pkr.invalid.example" << false;
        QTest::newRow("suffix only") << "notinvalid" << false;
    }
    void neverResolves()
    {
        QFETCH(QString, host);
        QFETCH(bool, never);
        QCOMPARE(vj::neverResolves(host), never);
    }

    // The default host fails as a name that cannot be resolved, at once.
    void defaultHostFailsAtOnce()
    {
        QElapsedTimer t;
        t.start();
        const vj::ServiceReply r = vj::fetchVhfSpotsPage("pkr.invalid");
        QVERIFY(t.elapsed() < 50);
        QVERIFY(r.error);
        QCOMPARE(r.error->kind, HttpErrorKind::Failure);
        QCOMPARE(r.error->text,
                 QString("Could not resolve host: pkr.invalid (https://pkr.invalid/smartpkr/vjvhfspots.php)"));
    }

    void versionMessage_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("text");
        const QString page = "http://pkr.example/x//download/";
        QTest::newRow("same") << "1.0.1.0"
                              << "*** you are up to date";
        QTest::newRow("trailing blank") << "1.0.1.0 "
                                        << "*** NEW VERSION 1.0.1.0  available, download: " + page;
        QTest::newRow("older") << "1.0.0.9"
                               << "*** NEW VERSION 1.0.0.9 available, download: " + page;
        QTest::newRow("empty") << ""
                               << "*** NEW VERSION  available, download: " + page;
    }
    void versionMessage()
    {
        QFETCH(QString, line);
        QFETCH(QString, text);
        QCOMPARE(vj::versionMessage(line, "1.0.1.0", vj::downloadPage("http://pkr.example/x/")), text);
    }
};

QTEST_MAIN(ServiceOpsRules)
#include "tst_serviceops_rules.moc"
