// The export menu's files of a log: which file each export writes, named after the log, and the error reported
// when it cannot be written. The bytes themselves are the layouts' golden tests.
#include "log_export.h"
#include "test_station.h"

#include <QDateTime>
#include <QTest>
#include <functional>

using namespace vj;

namespace {

// Every record gets QSO 1, UTC 1200, report 59 both ways and locator JO62QM. Only the date, call
// and MHz vary, so files() can build two contacts on different dates and bands.
LogRecord record(const QString &date, const QString &call, const QString &mhz)
{
    LogRecord r;
    r[F_QSO] = "1";
    r[F_DATE] = date;
    r[F_UTC] = "1200";
    r[F_MYCALL] = "DL/XX1ABC/P";
    r[F_MYLOCATOR] = "JN58TD";
    r[F_CALL] = call;
    r[F_SEND] = "59";
    r[F_RCVD] = "59";
    r[F_LOCATOR] = "JO62QM";
    r[F_MHZ] = mhz;
    r[F_MODE] = "SSB";
    return r;
}

// These values feed the file names: DL/XX1ABC/P and DLFF-0123 make up the WWFF name.
ActivationValues activation()
{
    ActivationValues a;
    a.myCall = "DL/XX1ABC/P";
    a.reference = "DL/AM-001";
    a.reference3 = "DLFF-0123";
    a.locator = "JN58TD";
    return a;
}

// One export of the menu, done through LogExport: its reports, one a file.
using Export = std::function<QStringList(const LogExport &)>;

} // namespace

// This lets a std::function be a QTest data column.
Q_DECLARE_METATYPE(Export)

class TestLogExport : public QObject {
    Q_OBJECT
private slots:
    void files_data();
    void files();
    void qslMessageOfTheLog();
};

// Each row gives the export to run, whether the log is empty, the files it must report in order,
// and the word that ends each report.
void TestLogExport::files_data()
{
    QTest::addColumn<Export>("run");
    QTest::addColumn<bool>("emptyLog");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("doneWord");
    const Export adif = [](const LogExport &e) { return QStringList{e.writeAdif(false, "TNX")}; };
    const Export wwff = [](const LogExport &e) { return QStringList{e.writeAdif(true, QString())}; };
    QTest::newRow("adif keeps the log's case") << adif << false << QStringList{"export/DL_AM-001.adi"} << "created.";
    QTest::newRow("wwff by call, reference and first date")
        << wwff << false << QStringList{"export/dl_xx1abc_p@DLFF-0123_20190921.adi"} << "created.";
    // With no contacts there is no first date, so the name has nothing between _ and .adi.
    QTest::newRow("wwff of an empty log")
        << wwff << true << QStringList{"export/dl_xx1abc_p@DLFF-0123_.adi"} << "created.";
    QTest::newRow("sota") << Export([](const LogExport &e) { return QStringList{e.writeSotaCsv()}; }) << false
                          << QStringList{"export/dl_am-001.csv"} << "created.";
    // The EDI file is still written when the header file does not exist.
    QTest::newRow("reg1test without its header file")
        << Export([](const LogExport &e) { return QStringList{e.writeReg1Test("cfg/missing.cfg")}; }) << false
        << QStringList{"export/dl_am-001.edi"} << "exported.";
    // Holzhammer returns one report per band file, in the order 80m, 2m, 70cm.
    QTest::newRow("holzhammer, one file a band")
        << Export([](const LogExport &e) { return e.writeHolzhammer("2019", {}); }) << false
        << QStringList{"export/dl_am-001_80m.txt", "export/dl_am-001_2m.txt", "export/dl_am-001_70cm.txt"}
        << "created.";
    QTest::newRow("wna") << Export([](const LogExport &e) {
        return QStringList{e.writeWna({}, QDateTime(QDate(2019, 9, 21), QTime(19, 0), Qt::UTC))};
    }) << false << QStringList{"export/dl_am-001.stf"}
                         << "exported.";
}

void TestLogExport::files()
{
    QFETCH(Export, run);
    QFETCH(bool, emptyLog);
    QFETCH(QStringList, files);
    QFETCH(QString, doneWord);
    QVector<LogRecord> log;
    if (!emptyLog) log = {record("20190921", "OK1AA", "144.300"), record("20190922", "OK2BB", "3.573")};
    // Given the log name DL_AM-001.csv, ADIF keeps its case and the other exports lowercase it.
    const LogExport exports(log, "DL_AM-001.csv", activation(), FrequencyUnit::MHz);
    {
        TestStation station;
        QStringList done;
        for (const QString &file : files)
            done << file + " " + doneWord;
        QCOMPARE(run(exports), done);
        for (const QString &file : files)
            QVERIFY2(!station.readBytes(file).isEmpty(), qPrintable(file));
    }
    // Without the export folder every file reports its error and none is left behind.
    TestStation bare(false);
    // The same LogExport runs again, and its reports pair with the files by index.
    const QStringList reports = run(exports);
    QCOMPARE(reports.size(), files.size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        QVERIFY2(reports[i].startsWith("File handling error occurred. Details: EInOutError\\"), qPrintable(reports[i]));
        QVERIFY2(reports[i].contains(files[i]), qPrintable(reports[i]));
    }
    QVERIFY(!bare.exists("export"));
}

// The message every ADIF record carries comes from the log's own file beside its exports.
void TestLogExport::qslMessageOfTheLog()
{
    TestStation station;
    const QVector<LogRecord> log;
    // The path has a backslash, yet the .qsl name comes from the lowercased base name only.
    const LogExport exports(log, "log\\DL_AM-001.csv", activation(), FrequencyUnit::MHz);
    QCOMPARE(exports.qslMessageFile(), QString("export/dl_am-001.qsl"));
    QVERIFY(!exports.qslMessage().exists);
    // The stored message is read back with its surrounding blanks trimmed.
    station.writeLines("export/dl_am-001.qsl", {"  TNX for the contact  "});
    const QslMessage qsl = exports.qslMessage();
    QVERIFY(qsl.exists);
    QCOMPARE(qsl.text, QString("TNX for the contact"));
}

// A GUI-less main is enough, since LogExport is used without any window.
QTEST_GUILESS_MAIN(TestLogExport)
#include "tst_log_export.moc"
