// The rules of the log upload, the live text and spots, the failure texts, the VHF host and the version check.
#include "file_limit.h"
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
        // A record stays one line of the file, whatever line breaks its values hold.
        r[vj::F_CALL] = "OK1\nAA";
        r[vj::F_REMARKS] = "rem\r\nNEXT\t";
        r[vj::F_REFERENCE] = QString("REF") + QChar(0x2028);
        QCOMPARE(vj::uploadLine(r),
                 QString("0,1,2,3,4,5,6,7,8,9,OK1 AA,11,12,\"13\",\"14\",\"15\",\"16\",\"rem  NEXT \",\"REF \""));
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

    // MHz x 1000 (kHz rounded as they are), the decimal digits shifted exactly; no number gives nullopt ("-").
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
                                     << "14200";
        QTest::newRow("vhf one decimal") << "144.3"
                                         << "mhz"
                                         << "144300";
        QTest::newRow("two decimals") << "1296.25"
                                      << "mhz"
                                      << "1296250";
        QTest::newRow("below a kHz rounds") << "14.0625"
                                            << "mhz"
                                            << "14063";
        QTest::newRow("below half a kHz") << "14.06249"
                                          << "mhz"
                                          << "14062";
        QTest::newRow("decimal comma") << "7,155"
                                       << "mhz"
                                       << "7155";
        QTest::newRow("leading point") << ".5"
                                       << "mhz"
                                       << "500";
        QTest::newRow("trailing point") << "7."
                                        << "mhz"
                                        << "7000";
        QTest::newRow("blanks around") << " 3.5 "
                                       << "mhz"
                                       << "3500";
        QTest::newRow("no unit is MHz") << "7.032"
                                        << ""
                                        << "7032";
        QTest::newRow("other unit is MHz") << "7.032"
                                           << "ghz"
                                           << "7032";
        QTest::newRow("khz whole") << "7032"
                                   << "khz"
                                   << "7032";
        QTest::newRow("khz with decimals") << "14285.5"
                                           << "khz"
                                           << "14286";
        QTest::newRow("khz leading zeros") << "007032"
                                           << "khz"
                                           << "7032";
        QTest::newRow("empty") << ""
                               << "mhz"
                               << "-";
        QTest::newRow("point only") << "."
                                    << "mhz"
                                    << "-";
        QTest::newRow("letters") << "14.2a"
                                 << "mhz"
                                 << "-";
        QTest::newRow("two points") << "14.2.1"
                                    << "mhz"
                                    << "-";
        QTest::newRow("negative") << "-7"
                                  << "mhz"
                                  << "-";
        QTest::newRow("exponent") << "1e3"
                                  << "khz"
                                  << "-";
        QTest::newRow("too long") << QString(30, '1') << "mhz"
                                  << "-";
    }
    void spotKhz()
    {
        QFETCH(QString, freq);
        QFETCH(QString, unit);
        QFETCH(QString, khz);
        QCOMPARE(vj::spotKhz(freq, vj::frequencyUnitFromConfig(unit)).value_or("-"), khz);
    }

    void spotKhzRefusal_data()
    {
        QTest::addColumn<QString>("khz");
        QTest::addColumn<QString>("refusal"); // "" = sent
        QTest::newRow("whole") << "14200"
                               << "";
        QTest::newRow("zero") << "0"
                              << "";
        QTest::newRow("empty") << ""
                               << "Enter the frequency in kHz";
        QTest::newRow("decimals") << "14.2"
                                  << "The frequency \"14.2\" is no number of kHz";
        QTest::newRow("letters") << "abc"
                                 << "The frequency \"abc\" is no number of kHz";
        QTest::newRow("blank") << " 7000"
                               << "The frequency \" 7000\" is no number of kHz";
    }
    void spotKhzRefusal()
    {
        QFETCH(QString, khz);
        QFETCH(QString, refusal);
        QCOMPARE(vj::spotKhzRefusal(khz).value_or(QString()), refusal);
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

    // The VHF window puts the plain sentence of a failure first and the client's text after it.
    void vhfFailureText()
    {
        using vj::HttpError;
        QCOMPARE(vj::vhfFailureText(HttpError(HttpErrorKind::Failure, "SSL certificate problem (u)",
                                              "certificate not trusted for host h")),
                 QString("ERROR: certificate not trusted for host h: SSL certificate problem (u)"));
        QCOMPARE(vj::vhfFailureText(HttpError(HttpErrorKind::Failure, "Could not resolve host: h (u)")),
                 QString("ERROR: Could not resolve host: h (u)"));
        QCOMPARE(vj::vhfFailureText(HttpError(HttpErrorKind::Answer, "Unexpected response status code: 404 (u)", "x")),
                 QString("No connection to PKR Server possible: Unexpected response status code: 404 (u)"));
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

    // A downloaded thesaurus that cannot be written whole for its check (a full disk) names the reason.
    void thesaurusCheckOnAFullDisk()
    {
        QByteArray body = "Call,Locator,Name,Date\r\n";
        while (body.size() < 200000)
            body += "DL1ABC,JO62QM,Hans,2024\r\n";
        QVERIFY(!vj::thesaurusProblem(body));
        QCOMPARE(vj::thesaurusProblem("<html>maintenance</html>"), std::optional<QString>("Field not found: Call"));
        const std::optional<QByteArray> problem =
            inChildWithFileLimit(64 * 1024, [&] { return vj::thesaurusProblem(body).value_or("no problem").toUtf8(); });
        QVERIFY(problem);
        QVERIFY2(problem->startsWith("Cannot check the downloaded thesaurus: "), problem->constData());
        QVERIFY2(problem->endsWith("pkr.ths: File too large"), problem->constData());
    }

    void versionMessage_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("text");
        const QString page = "http://pkr.example/x/download/";
        QTest::newRow("same") << "1.0.1.0"
                              << "*** you are up to date";
        QTest::newRow("trailing blank") << "1.0.1.0 "
                                        << "*** NEW VERSION 1.0.1.0  available, download: " + page;
        QTest::newRow("older") << "1.0.0.9"
                               << "*** NEW VERSION 1.0.0.9 available, download: " + page;
        QTest::newRow("empty") << ""
                               << "*** NEW VERSION  available, download: " + page;
        QTest::newRow("escape sequences go") << "\x1b[5m2.0.0.0\x1b[0m"
                                             << "*** NEW VERSION 2.0.0.0 available, download: " + page;
        QTest::newRow("long line cut") << QString(5000, 'v')
                                       << "*** NEW VERSION " + QString(2000, 'v') + QChar(0x2026) +
                                              " available, download: " + page;
    }
    void versionMessage()
    {
        QFETCH(QString, line);
        QFETCH(QString, text);
        QCOMPARE(vj::versionMessage(line, "1.0.1.0", vj::downloadPage("http://pkr.example/x/")), text);
    }

    // One slash between the parts, and no user info in what is shown.
    void downloadPage_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("page");
        QTest::newRow("base with slash") << "http://pkr.example/x/"
                                         << "http://pkr.example/x/download/";
        QTest::newRow("base without slash") << "http://pkr.example/x"
                                            << "http://pkr.example/x/download/";
        QTest::newRow("two slashes") << "http://pkr.example/x//"
                                     << "http://pkr.example/x/download/";
        QTest::newRow("user info") << "http://dl1abc:s3cret@pkr.example:8080/x/"
                                   << "http://pkr.example:8080/x/download/";
        QTest::newRow("user info, no path") << "https://u:p@w@pkr.example"
                                            << "https://pkr.example/download/";
        QTest::newRow("/ and # in the password") << "http://dl1abc:p/a#ss@pkr.example/x/"
                                                 << "http://pkr.example/x/download/";
    }
    void downloadPage()
    {
        QFETCH(QString, base);
        QFETCH(QString, page);
        QCOMPARE(vj::downloadPage(base), page);
    }

    // The upload file holds the password: owner only from its first byte, CR LF lines, written whole.
    void uploadFileIsPrivate()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("act.upl");
        QVERIFY(!vj::writeUploadFile(path, {"user1", "pw", "1,2"}));
        QCOMPARE(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("user1\r\npw\r\n1,2\r\n"));
        f.close();
        // An older file that others could read is replaced by a private one.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        QVERIFY(!vj::writeUploadFile(path, {"u"}));
        QVERIFY(!(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::ReadGroup)));
        QVERIFY(vj::writeUploadFile(dir.filePath("missing/x.upl"), {"u"}));
    }

    // What an unfinished upload left in tmp goes; nothing else there does.
    void staleUploadFilesRemoved()
    {
        QTemporaryDir dir;
        const QStringList left{"act.upl", "upl", ".upl"}, kept{"win_version.txt", "act.upl.txt", "notes"};
        for (const QString &name : left + kept) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(dir.path()).mkdir("folder.upl"));
        vj::removeStaleUploadFiles(dir.path() + "/");
        QStringList expected = kept + QStringList{"folder.upl"};
        expected.sort();
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
                 expected);
        vj::removeStaleUploadFiles(dir.filePath("missing") + "/"); // no folder: nothing to do
    }
};

QTEST_MAIN(ServiceOpsRules)
#include "tst_serviceops_rules.moc"
