// The export file layouts: names, ADIF, SOTA CSV, WNA STF1, REG1TEST, Holzhammer, against golden files.
#include "adif_export.h"
#include "clock.h"
#include "export_files.h"
#include "golden.h"
#include "holzhammer_export.h"
#include "holzhammer_numbers.h"
#include "reg1test_export.h"
#include "sota_export.h"
#include "text.h"
#include "wna_export.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vj;

// Qt Test runs each private slot below as one test function, and a slot ending in _data supplies
// the rows that QFETCH reads in the slot of the same name; the tests compare the export functions'
// results with expected texts or with golden files.
class TestExportLayouts : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls cleanup after every test function, so the date separator that wnaGolden and
    // reg1testConfigWriting set to a point is reset here and does not reach the tests that run
    // after them.
    void cleanup() { setDateSeparator(QString()); }

    void exportFileNames_data();
    void exportFileNames();
    void adifFileNames_data();
    void adifFileNames();
    void wwffFileNames_data();
    void wwffFileNames();

    void adifPlain();
    void adifWwffWithQslMessage();
    void adifFrequency_data();
    void adifFrequency();
    void adifLengths_data();
    void adifLengths();

    void sotaGolden_data();
    void sotaGolden();
    void sotaEmptyLog();
    void sotaQuotesCommas_data();
    void sotaQuotesCommas();
    void noLineExportSplitsARecord_data();
    void noLineExportSplitsARecord();

    void writeExportReports();
    void writeExportDiskFull();
    void writeSeveralExports();
    void bytePrefixes_data();
    void bytePrefixes();

    void unportableCalls_data();
    void unportableCalls();

    void wnaTokens_data();
    void wnaTokens();
    void wnaWindow_data();
    void wnaWindow();
    void wnaGolden();
    void wnaNothingInWindow();

    void ediNumbers_data();
    void ediNumbers();
    void ediModes_data();
    void ediModes();
    void reg1testBandLabels_data();
    void reg1testBandLabels();
    void reg1testConfigReading();
    void reg1testConfigWriting();
    void ediGolden();
    void ediEmptyLogWithoutConfig();

    void holzhammerGolden_data();
    void holzhammerGolden();
    void holzhammerEmptyBand();
};

// Each row expects the name to be built like this: folders are dropped at slashes, backslashes or
// a drive colon, the base is cut at its first point, ASCII letters are lowered and the band part
// is appended. For example, "Act.2019.csv" with band "_70CM" becomes base "Act", then "act_70cm",
// then "export/act_70cm.txt".
void TestExportLayouts::exportFileNames_data()
{
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("expected");
    QTest::newRow("qsl file") << "DL_AM-001.csv"
                              << ""
                              << "qsl"
                              << "export/dl_am-001.qsl";
    QTest::newRow("band part, first point") << "Act.2019.csv"
                                            << "_70CM"
                                            << "txt"
                                            << "export/act_70cm.txt";
    QTest::newRow("folders dropped") << "C:\\logs/sub\\Tour.CSV"
                                     << ""
                                     << "edi"
                                     << "export/tour.edi";
    QTest::newRow("drive only") << "D:Tour.csv"
                                << ""
                                << "stf"
                                << "export/tour.stf";
    // With no point in the name the base comes out empty, yet the suffix is still written after a
    // point.
    QTest::newRow("no point: empty base") << "noext"
                                          << ""
                                          << "csv"
                                          << "export/.csv";
    // Only ASCII letters are lowered: Ä keeps its case while "RA_X" becomes "ra_x".
    QTest::newRow("ascii letters only lowered") << "ÄRA_X.csv"
                                                << ""
                                                << "csv"
                                                << "export/Ära_x.csv";
}

void TestExportLayouts::exportFileNames()
{
    QFETCH(QString, log);
    QFETCH(QString, band);
    QFETCH(QString, suffix);
    QFETCH(QString, expected);
    QCOMPARE(exportFileName(log, band, suffix), expected);
}

// Unlike exportFileName, the ADIF name keeps the letter case. It is still cut at the first point,
// and a name with no point at all gives "export/adi" with no point in it.
void TestExportLayouts::adifFileNames_data()
{
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("expected");
    QTest::newRow("case kept") << "DL_AM-001.csv"
                               << "export/DL_AM-001.adi";
    QTest::newRow("up to the first point") << "a.b.csv"
                                           << "export/a.adi";
    QTest::newRow("no point") << "noext"
                              << "export/adi";
}

void TestExportLayouts::adifFileNames()
{
    QFETCH(QString, log);
    QFETCH(QString, expected);
    QCOMPARE(adifFileName(log), expected);
}

// refs holds five reference slots. The row's reference is the one that wwffReference picks from
// them, and name is the file that wwffAdifFileName builds from that reference.
void TestExportLayouts::wwffFileNames_data()
{
    QTest::addColumn<QStringList>("refs");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("name");
    QTest::newRow("cross reference, own case") << QStringList{"DL/AM-001", "", "DLFF-0123", "", ""} << "DLFF-0123"
                                               << "export/dl_xx1abc_p@DLFF-0123_20190921.adi";
    // Both "dlff-0001" and "ONFF-0002" are accepted as references, and the later slot's value is
    // the one returned.
    QTest::newRow("last match wins, lower case found")
        << QStringList{"dlff-0001", "", "", "", "ONFF-0002"} << "ONFF-0002"
        << "export/dl_xx1abc_p@ONFF-0002_20190921.adi";
    QTest::newRow("none") << QStringList{"DL/AM-001", "", "", "", ""} << ""
                          << "export/dl_xx1abc_p@_20190921.adi";
    // The reference is cut to its first ten characters, "DL/FF-0123", and in the file name its
    // slash becomes an underscore.
    QTest::newRow("cut to 10, slash replaced") << QStringList{"", "DL/FF-01234567", "", "", ""} << "DL/FF-0123"
                                               << "export/dl_xx1abc_p@DL_FF-0123_20190921.adi";
}

void TestExportLayouts::wwffFileNames()
{
    QFETCH(QStringList, refs);
    QFETCH(QString, reference);
    QFETCH(QString, name);
    QCOMPARE(wwffReference(refs), reference);
    // The call "DL/XX1ABC/P" appears in the file name as "dl_xx1abc_p", and from the time text
    // "2019092112" only the first eight characters, "20190921", are used.
    QCOMPARE(wwffAdifFileName("DL/XX1ABC/P", reference, "2019092112"), name);
}

void TestExportLayouts::adifPlain()
{
    QVERIFY(sameAsGolden(adifText(fixtureLog("activation.csv"), {}), "activation.adi"));
    // An empty log gives the header alone.
    QCOMPARE(adifText(QVector<LogRecord>(), {}).count("\r\n"), 7);
}

// This test sets the WWFF options and a QSL message with commas and parentheses, and compares the
// whole file with a second golden file.
void TestExportLayouts::adifWwffWithQslMessage()
{
    AdifOptions o;
    o.opCall = "DL1ABC";
    o.wwff = true;
    o.wwffRef = "DLFF-0123";
    o.qslMessage = "DL/AM-001 (JN58TD) tnx fr qso, 73 de DL/XX1ABC/P";
    QVERIFY(sameAsGolden(adifText(fixtureLog("activation.csv"), o), "activation_wwff.adi"));
}

// Each row gives the frequency text, whether the log counts in kHz, and the expected GRIDSQUARE,
// BAND and FREQ fields. A kHz value is written in MHz, so "14285" becomes "14.285" and falls in
// 20M. Blanks around a MHz value are trimmed before the length is counted.
void TestExportLayouts::adifFrequency_data()
{
    QTest::addColumn<QString>("mhz");
    QTest::addColumn<bool>("khz");
    QTest::addColumn<QString>("fields");
    QTest::newRow("MHz with blanks") << " 144.300 " << false << "<GRIDSQUARE:0><BAND:2>2M<FREQ:7>144.300";
    QTest::newRow("kHz") << "14285" << true << "<GRIDSQUARE:0><BAND:3>20M<FREQ:6>14.285";
    // No ADIF reader accepts a band it does not know: outside every band the field is left out.
    QTest::newRow("no band") << "999" << false << "<GRIDSQUARE:0><FREQ:3>999";
    // 500 kHz is written as ".500", with no digit before the point, and it gets no BAND field
    // because 0.5 MHz lies in no band.
    QTest::newRow("short kHz") << "500" << true << "<GRIDSQUARE:0><FREQ:4>.500";
    // A frequency that cannot be read as a number is written as it was typed, with no BAND field.
    QTest::newRow("unreadable") << "14,285" << false << "<GRIDSQUARE:0><FREQ:6>14,285";
    QTest::newRow("empty") << "" << false << "<GRIDSQUARE:0><FREQ:0>";
}

// The record holds nothing but the frequency, so every field in the expected tail after FREQ has
// length zero. Checking the end of the text covers the frequency fields right up to the record
// end.
void TestExportLayouts::adifFrequency()
{
    QFETCH(QString, mhz);
    QFETCH(bool, khz);
    QFETCH(QString, fields);
    LogRecord r;
    r[F_MHZ] = mhz;
    AdifOptions o;
    o.unit = khz ? FrequencyUnit::kHz : FrequencyUnit::MHz;
    const QByteArray text = adifText(QVector<LogRecord>{r}, o);
    QVERIFY2(text.endsWith((fields + "<MODE:0><COMMENT:0><HIS_REF:0><QSLMSG:0><EOR>\r\n").toUtf8()), text.constData());
}

// Rows pair a call with its UTF-8 byte count. "ÄL1ABC" has 6 characters but 7 bytes. In "DL1€" the
// € takes three bytes, 3 + 3 = 6. In "DL😀" the emoji is two UTF-16 units but four UTF-8 bytes, 2 +
// 4 = 6.
void TestExportLayouts::adifLengths_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("bytes");
    QTest::newRow("ascii") << "DL1ABC" << 6;
    QTest::newRow("two digits") << "DL1ABC/P/MM/QRP/PORTABLE1" << 25;
    QTest::newRow("umlaut first") << "ÄL1ABC" << 7;
    QTest::newRow("umlaut last") << "DL1ABÄ" << 7;
    QTest::newRow("three-byte") << "DL1€" << 6;
    QTest::newRow("surrogate pair") << "DL😀" << 6;
    QTest::newRow("empty") << "" << 0;
}

// The length of an ADIF field counts the value's UTF-8 bytes, wherever its other characters stand.
void TestExportLayouts::adifLengths()
{
    QFETCH(QString, call);
    QFETCH(int, bytes);
    LogRecord r;
    r[F_CALL] = call;
    const QByteArray text = adifText(QVector<LogRecord>{r}, {});
    // RST_SENT is the field after CALL. Matching up to its opening tag proves that the length in
    // the tag covers exactly the value and that nothing else stands between the two fields.
    const QByteArray field = "<CALL:" + QByteArray::number(bytes) + ">" + call.toUtf8() + "<RST_SENT:0>";
    QVERIFY2(text.contains(field), text.constData());
    // This checks the row's byte count against Qt's own UTF-8 encoding, so a wrong row cannot make
    // a wrong length pass.
    QCOMPARE(call.toUtf8().size(), bytes);
}

// There are two fixture logs: one kept in MHz and one in kHz. Each export is compared with its own
// golden CSV.
void TestExportLayouts::sotaGolden_data()
{
    QTest::addColumn<QString>("log");
    QTest::addColumn<bool>("khz");
    QTest::addColumn<QString>("golden");
    QTest::newRow("MHz") << "activation.csv" << false << "activation_sota.csv";
    QTest::newRow("kHz") << "activation_khz.csv" << true << "activation_khz_sota.csv";
}

void TestExportLayouts::sotaGolden()
{
    QFETCH(QString, log);
    QFETCH(bool, khz);
    QFETCH(QString, golden);
    QVERIFY(sameAsGolden(sotaText(fixtureLog(log), khz ? FrequencyUnit::kHz : FrequencyUnit::MHz), golden));
}

// An empty log gives no bytes at all, not even a header line.
void TestExportLayouts::sotaEmptyLog()
{
    QVERIFY(sotaText(QVector<LogRecord>(), FrequencyUnit::MHz).isEmpty());
}

// Each row sets one field of the first fixture record, and written is the quoted form expected in
// the line. The date row traces how the eight characters are rearranged: "2019,921" is read as
// year "2019", month ",9" and day "21", and is written as "21/,9/2019". The comma in it forces the
// quotes.
void TestExportLayouts::sotaQuotesCommas_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("remarks with a comma") << int(F_REMARKS) << "tnx, 73"
                                          << "\"tnx, 73\"";
    QTest::newRow("remarks with quotes") << int(F_REMARKS) << "say \"hi\", ok"
                                         << "\"say \"\"hi\"\", ok\"";
    QTest::newRow("quote alone") << int(F_REMARKS) << "5\" dish"
                                 << "\"5\"\" dish\"";
    QTest::newRow("call") << int(F_CALL) << "DL1,ABC"
                          << "\"DL1,ABC\"";
    // The frequency is written with "MHZ" appended, and the comma it holds makes the quotes
    // surround the value together with that suffix.
    QTest::newRow("frequency") << int(F_MHZ) << "14,285"
                               << "\"14,285MHZ\"";
    QTest::newRow("date") << int(F_DATE) << "2019,921"
                          << "\"21/,9/2019\"";
}

// Every line keeps its ten values for SOTA's importer: a value holding a comma or a quote is quoted, inner quotes
// doubled, and a CSV reader gets the value back.
void TestExportLayouts::sotaQuotesCommas()
{
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(QString, written);
    // Only the first record is kept, so the export is a single line and the check below sees just
    // that line.
    QVector<LogRecord> log = fixtureLog("activation.csv").mid(0, 1);
    log[0][field] = value;
    QString line = QString::fromUtf8(sotaText(log, FrequencyUnit::MHz));
    QVERIFY(line.endsWith("\r\n"));
    // The line end is removed first, so the CSV splitter gets only the ten values.
    line.chop(2);
    QVERIFY2(line.contains(written), qPrintable(line));
    const QStringList values = CsvDataset::splitLine(line);
    QCOMPARE(values.size(), 10);
    // This gives the column that each tested field goes to: remarks 9, call 7, frequency 5, and
    // any other field, here only the date, 3.
    const int column = field == F_REMARKS ? 9 : field == F_CALL ? 7 : field == F_MHZ ? 5 : 3;
    // The expected value is the written form without its outer quotes and with doubled quotes
    // halved. For example, "say ""hi"", ok" in quotes gives say "hi", ok.
    QCOMPARE(values[column], QString(written).mid(1, written.size() - 2).replace("\"\"", "\""));
}

// Each value pairs a field text holding control characters with the same text after every control
// has become one blank. "ONFF-0001\r\n" therefore ends in two blanks. In the F_MYCALL value, ESC,
// the C1 character 0x85 and the paragraph separator 0x2029 each become a blank, which gives "DL1
// X ".
void TestExportLayouts::noLineExportSplitsARecord_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written"); // as the same export writes the value typed with blanks
    const struct {
        int field;
        QString value, written;
    } values[] = {
        {F_CALL, "OK1\nAA", "OK1 AA"},
        {F_REMARKS, "rem\nNEXT", "rem NEXT"},
        {F_REFERENCE, "ONFF-0001\r\n", "ONFF-0001  "},
        {F_MODE, "SSB\t", "SSB "},
        {F_SEND, "5\r9", "5 9"},
        {F_MYCALL, QString("DL1\x1b") + QChar(0x85) + "X" + QChar(0x2029), "DL1  X "},
        {F_UTC, "1\n800", "1 800"},
    };
    // Each format with the fields it writes.
    const std::pair<const char *, QList<int>> formats[] = {
        {"sota", {F_CALL, F_REMARKS, F_REFERENCE, F_MODE, F_MYCALL, F_UTC}},
        {"edi", {F_CALL, F_SEND, F_UTC}},
        {"wna", {F_CALL, F_REMARKS, F_SEND, F_UTC}},
        {"holzhammer", {F_CALL, F_SEND, F_UTC}},
    };
    // A row is added only for the fields that the format writes, and it is named after the format
    // and the field number so that a failing case can be found.
    for (const auto &[format, fields] : formats)
        for (const auto &v : values)
            if (fields.contains(v.field))
                QTest::addRow("%s, field %d", format, v.field) << QString(format) << v.field << v.value << v.written;
}

// A line break or other control inside a value is written as a blank: each record stays one line, and the file
// is the one the same contact typed with blanks gives.
void TestExportLayouts::noLineExportSplitsARecord()
{
    QFETCH(QString, format);
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(QString, written);
    // The lambda exports the fixture with one field of the first record replaced. The Holzhammer
    // format uses its own fixture, and EDI uses a two-line header. WNA uses a window from 0000 to
    // 2359 and a fixed time, so both calls give the same header. For Holzhammer the three band
    // files are joined, so a change in any of them is caught.
    const auto exported = [&format](const QString &text, int f) {
        QVector<LogRecord> log = fixtureLog(format == "holzhammer" ? "holzhammer.csv" : "activation.csv");
        log[0][f] = text;
        if (format == "sota") return sotaText(log, FrequencyUnit::MHz);
        if (format == "edi") return ediText({"[REG1TEST;1]", "PCall=DL1ABC"}, log);
        if (format == "wna") {
            WnaEntry e;
            e.fromUtc = "0000";
            e.toUtc = "2359";
            return wnaText(log, e, "DL1ABC", QDateTime(QDate(2019, 9, 21), QTime(19, 5), Qt::UTC), FrequencyUnit::MHz);
        }
        const auto files =
            holzhammerTexts(log, "2019", {"Name", "Street", "Town", "DL1ABC", "A01"}, FrequencyUnit::MHz);
        return files[0] + files[1] + files[2];
    };
    const QByteArray bytes = exported(value, field);
    // Equal bytes show that the control characters cost no more than blanks would: no record,
    // field or count moves.
    QCOMPARE(bytes, exported(written, field));
    // After the CRLF line ends are removed, no C0 control, DEL, C1 control, or line or paragraph
    // separator may remain anywhere in the file.
    QVERIFY(!QString::fromUtf8(bytes).remove("\r\n").contains(
        QRegularExpression("[\\x00-\\x1f\\x7f-\\x9f\\x{2028}\\x{2029}]")));
}

// On success the report is the path, a blank and the given message, and the bytes are written as
// given, including the UTF-8 "ü".
void TestExportLayouts::writeExportReports()
{
    TestStation station;
    QCOMPARE(writeExport("export/a.csv", "x\r\n\xc3\xbc\r\n", "created."), QString("export/a.csv created."));
    QCOMPARE(station.readBytes("export/a.csv"), QByteArray("x\r\n\xc3\xbc\r\n"));

    // Writing fails with the station built with false. The report is then the error prefix
    // followed by a detail, and the export folder is not left behind.
    TestStation bare(false);
    const QString status = writeExport("export/a.csv", "x\r\n", "exported.");
    QVERIFY2(status.startsWith("File handling error occurred. Details: EInOutError\\"), qPrintable(status));
    QVERIFY(status.size() > QString("File handling error occurred. Details: EInOutError\\").size());
    QVERIFY(!bare.exists("export"));
}

// A file written in chunks that fills the disk half-way: the old file stays whole and the error is reported.
void TestExportLayouts::writeExportDiskFull()
{
    // The size limit is set in a forked child, so it only affects that process. The child ignores
    // SIGXFSZ, so a write beyond the limit fails with an error instead of ending the process. Each
    // line is 61 characters plus CRLF, so 40000 lines take 2,520,000 bytes, far above the
    // 307,200-byte limit.
    TestStation station;
    station.writeBytes("export/big.adi", "old contents\r\n");
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{300 * 1024, 300 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        const QString status = writeExport(
            "export/big.adi",
            [](ExportText &out) {
                for (int i = 0; i < 40000; ++i)
                    out.line(u"<CALL:6>DL1ABC<EOR> a line long enough to pass the limit soon");
            },
            "created.");
        // _exit leaves the child without running the parent's test teardown, and the exit status
        // carries the result. Status 0 means that the report named the file and then gave a
        // detail.
        _exit(status.startsWith("File handling error occurred. Details: EInOutError\\export/big.adi: ") ? 0 : 1);
    }
    int code = -1;
    QCOMPARE(waitpid(child, &code, 0), child);
    QVERIFY(WIFEXITED(code));
    QCOMPARE(WEXITSTATUS(code), 0);
    // The old file is still whole after the failed write, and the folder holds no other file, so
    // no partial or temporary file was left behind.
    QCOMPARE(station.readBytes("export/big.adi"), QByteArray("old contents\r\n"));
    const QStringList left = QDir(station.path("export")).entryList(QDir::Files);
    QCOMPARE(left, QStringList{"big.adi"});

    // Without a limit the same writer replaces the file.
    QCOMPARE(writeExport(
                 "export/big.adi", [](ExportText &out) { out.line(u"new"); }, "created."),
             QString("export/big.adi created."));
    QCOMPARE(station.readBytes("export/big.adi"), QByteArray("new\r\n"));
}

// Files filled side by side: each is replaced only when written whole, one that cannot be opened is reported
// and the others are still written.
void TestExportLayouts::writeSeveralExports()
{
    // The second target lies in a folder that does not exist. Writing goes on for the other two
    // targets, and each of them is replaced only once it has been written whole.
    TestStation station;
    station.writeBytes("export/b.txt", "old\r\n");
    const QStringList reports = writeExports(
        {"export/a.txt", "export/missing/x.txt", "export/b.txt"},
        [](const QList<ExportText *> &out) {
            QCOMPARE(out.size(), 3);
            // More than one chunk each, so the refused file drops chunks while the others are written.
            for (int i = 0; i < 30000; ++i) {
                out[0]->line(u"first file, a line of some length");
                out[1]->line(u"nowhere");
                out[2]->number(i).endLine();
            }
        },
        "created.");
    QCOMPARE(reports.size(), 3);
    QCOMPARE(reports[0], QString("export/a.txt created."));
    QVERIFY2(reports[1].startsWith("File handling error occurred. Details: EInOutError\\export/missing/x.txt: "),
             qPrintable(reports[1]));
    QCOMPARE(reports[2], QString("export/b.txt created."));
    const QByteArray a = station.readBytes("export/a.txt");
    // Each line of a is 33 characters plus CRLF, 35 bytes in all, so 30000 lines come to 1,050,000
    // bytes.
    QCOMPARE(a.size(), qsizetype(30000) * 35);
    QVERIFY(a.startsWith("first file, a line of some length\r\nfirst"));
    const QByteArray b = station.readBytes("export/b.txt");
    // b's old contents are gone: it now holds the numbers 0 to 29999, one per line, with a line
    // end after each.
    QVERIFY(b.startsWith("0\r\n1\r\n2\r\n") && b.endsWith("\r\n29999\r\n"));
    QCOMPARE(b.count("\r\n"), 30000);
    QVERIFY(!station.exists("export/missing"));
}

// Each row expects the longest start of the text that fits in maxBytes UTF-8 bytes without
// splitting a character. "ÄÖÜ1ABC/PORTABLE" keeps 6 bytes of umlauts and 6 ASCII bytes.
// "DL1ABC/P/QRÄ" would need 13 bytes, so the whole Ä is dropped. "DL1😀ABCDE" is 3 + 4 + 5 = 12
// bytes and fits exactly. Five € signs take 15 bytes, so four are kept.
void TestExportLayouts::bytePrefixes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("short") << "DL1ABC" << 12 << "DL1ABC";
    QTest::newRow("exactly") << "DL1ABC/P/QRP" << 12 << "DL1ABC/P/QRP";
    QTest::newRow("ascii cut") << "DL1ABC/P/QRPP" << 12 << "DL1ABC/P/QRP";
    QTest::newRow("umlauts fill it") << "ÄÖÜ1ABC/PORTABLE" << 12 << "ÄÖÜ1ABC/P";
    QTest::newRow("two-byte over the edge") << "DL1ABC/P/QRÄ" << 12 << "DL1ABC/P/QR";
    QTest::newRow("pair over the edge") << "DL1ABCDEFGH😀" << 12 << "DL1ABCDEFGH";
    QTest::newRow("pair inside") << "DL1😀ABCDE" << 12 << "DL1😀ABCDE";
    QTest::newRow("short but wide") << "€€€€€" << 12 << "€€€€";
    QTest::newRow("nothing") << "DL1ABC" << 0 << "";
}

// The view form of the byte cut gives what the cut of the text gives.
void TestExportLayouts::bytePrefixes()
{
    QFETCH(QString, text);
    QFETCH(int, maxBytes);
    QFETCH(QString, prefix);
    // bytePrefix returns a view and cutBytes returns a string, and both must give the row's
    // prefix.
    QCOMPARE(bytePrefix(text, maxBytes).toString(), prefix);
    QCOMPARE(prefix, cutBytes(text, maxBytes));
}

// Rows show prefixes, short suffixes and a trailing hash being dropped. They also show cases where
// the part after the slash is returned: "DL1ABC/QRP" gives "QRP" and "DL1ABC/P#" gives "P". The
// part after a slash is cut to ten characters.
void TestExportLayouts::unportableCalls_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("home");
    QTest::newRow("suffix") << "DL1ABC/P"
                            << "DL1ABC";
    QTest::newRow("hash") << "DL1ABC#"
                          << "DL1ABC";
    QTest::newRow("prefix") << "OE/DL1ABC"
                            << "DL1ABC";
    QTest::newRow("prefix and suffix") << "OE/DL1ABC/P"
                                       << "DL1ABC";
    QTest::newRow("long suffix") << "DL1ABC/QRP"
                                 << "QRP";
    QTest::newRow("suffix and hash") << "DL1ABC/P#"
                                     << "P";
    QTest::newRow("slash hash") << "DL1ABC/#"
                                << "DL1ABC";
    QTest::newRow("plain") << "DL1ABC"
                           << "DL1ABC";
    QTest::newRow("after slash at most 10") << "X/ABCDEFGHIJKL"
                                            << "ABCDEFGHIJ";
    QTest::newRow("empty") << ""
                           << "";
    // A call made of a hash alone gives an empty result.
    QTest::newRow("one character") << "#"
                                   << "";
}

void TestExportLayouts::unportableCalls()
{
    QFETCH(QString, call);
    QFETCH(QString, home);
    QCOMPARE(unportable(call), home);
}

// The remarks are trimmed and uppercased, and the whole remark must be the token: "DOK N05" gives
// nothing. N takes exactly two digits. Among the Z rows, Z41 and Z60 are accepted and Z15 is not.
void TestExportLayouts::wnaTokens_data()
{
    QTest::addColumn<QString>("remarks");
    QTest::addColumn<QString>("token");
    QTest::newRow("N05 with blanks") << " n05 "
                                     << "N05";
    QTest::newRow("N5") << "N5"
                        << "";
    QTest::newRow("N5A") << "N5A"
                         << "";
    QTest::newRow("N123") << "N123"
                          << "";
    QTest::newRow("DOK N05") << "DOK N05"
                             << "";
    QTest::newRow("wn") << "wn"
                        << "WN";
    QTest::newRow("z41") << "z41"
                         << "Z41";
    QTest::newRow("Z60") << "Z60"
                         << "Z60";
    QTest::newRow("Z15") << "Z15"
                         << "";
    QTest::newRow("sign is no digit") << "N+5"
                                      << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestExportLayouts::wnaTokens()
{
    QFETCH(QString, remarks);
    QFETCH(QString, token);
    QCOMPARE(wnaToken(remarks), token);
}

// Both bounds count as inside the window. A window whose start is above its end holds nothing, so
// it does not wrap past midnight. "17" sorts below "1700" as text, so it lies before the window.
void TestExportLayouts::wnaWindow_data()
{
    QTest::addColumn<QString>("utc");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("inside");
    QTest::newRow("start") << "1700"
                           << "1700"
                           << "1900" << true;
    QTest::newRow("end") << "1900"
                         << "1700"
                         << "1900" << true;
    QTest::newRow("before") << "1659"
                            << "1700"
                            << "1900" << false;
    QTest::newRow("after") << "1901"
                           << "1700"
                           << "1900" << false;
    QTest::newRow("over midnight is empty") << "2330"
                                            << "2300"
                                            << "0100" << false;
    QTest::newRow("prefix is smaller") << "17"
                                       << "1700"
                                       << "1900" << false;
    // The bounds compare as UTF-8 bytes: a character above the surrogates in UTF-16 sorts below a pair.
    QTest::newRow("fullwidth below a pair") << "Ａ"
                                            << "0000"
                                            << "😀" << true;
    // U+FFFF is EF BF BF in UTF-8, which is below F0, so the emoji lies above the window's end.
    QTest::newRow("pair above the last BMP character") << "😀"
                                                       << "0000"
                                                       << "\uFFFF" << false;
    // The first two characters are equal, then '5' (0x35) is below the first byte of ä (0xC3), so
    // "1759" lies inside the window.
    QTest::newRow("digits below an umlaut") << "1759"
                                            << "1700"
                                            << "17ä" << true;
}

void TestExportLayouts::wnaWindow()
{
    QFETCH(QString, utc);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, inside);
    QCOMPARE(wnaInWindow(utc, from, to), inside);
}

// The score is counted for the window 1700 to 1900 in the WNA fixture, and the expected totals are
// 8 contacts, 28 points and 3 multipliers.
void TestExportLayouts::wnaGolden()
{
    const QVector<LogRecord> log = fixtureLog("wna.csv");
    const WnaScore score = wnaScore(log, "1700", "1900", FrequencyUnit::MHz);
    QCOMPARE(score.qsos, 8);
    QCOMPARE(score.points, 28);
    QCOMPARE(score.multis, 3);

    // The file is written with a point as the date separator, with address slot 1 left empty, and
    // with a fixed time, so its bytes can match the golden file.
    setDateSeparator(".");
    WnaEntry e;
    e.operators = "DL/XX1ABC/P";
    e.address[0] = "Hauptstraße 1";
    e.address[2] = "12345 Musterstadt";
    e.address[3] = "Germany";
    e.email = "dl1abc@example.org";
    const QDateTime now(QDate(2019, 9, 21), QTime(19, 5), Qt::UTC);
    QVERIFY(sameAsGolden(wnaText(log, e, "DL/XX1ABC/P", now, FrequencyUnit::MHz), "wna.stf"));
}

// The window from 2300 to 0100 holds no contact because the start is above the end. The claimed
// totals are still written as 0, the DOK is written on the SPECIFIC line, and the contact list is
// empty. The current time is used because no checked line depends on it.
void TestExportLayouts::wnaNothingInWindow()
{
    WnaEntry e;
    e.fromUtc = "2300";
    e.toUtc = "0100";
    e.dok = "Z14";
    const QStringList lines = QString::fromUtf8(wnaText(fixtureLog("wna.csv"), e, "DL1ABC",
                                                        QDateTime::currentDateTimeUtc(), FrequencyUnit::MHz))
                                  .split("\r\n");
    QVERIFY(lines.contains("CLAIMEDQSO   0"));
    QVERIFY(lines.contains("CLAIMEDSCORE 0"));
    QVERIFY(lines.contains("SPECIFIC     Z14"));
    // The file ends with a line end, so the split leaves an empty last element after ENDQSOLIST.
    QCOMPARE(lines.mid(lines.indexOf("QSOLIST")), (QStringList{"QSOLIST", "ENDQSOLIST", ""}));
}

// Numbers shorter than three digits get leading zeros, and numbers longer than four digits are cut
// to their first four. An empty number stays empty.
void TestExportLayouts::ediNumbers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("padded");
    QTest::newRow("1") << "7"
                       << "007";
    QTest::newRow("2") << "12"
                       << "012";
    QTest::newRow("3") << "123"
                       << "123";
    QTest::newRow("4") << "1234"
                       << "1234";
    QTest::newRow("5 cut") << "12345"
                           << "1234";
    QTest::newRow("empty") << ""
                           << "";
}

void TestExportLayouts::ediNumbers()
{
    QFETCH(QString, number);
    QFETCH(QString, padded);
    QCOMPARE(ediNumber(number), padded);
}

// The nine modes, in this order, get codes 1 to 9, and letter case is ignored. Any other mode,
// including USB, gets 0.
void TestExportLayouts::ediModes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("code");
    const char *modes[] = {"SSB", "cw", "SSB/CW", "cw/ssb", "AM", "FM", "RTTY", "sstv", "ATV"};
    for (int i = 0; i < 9; ++i)
        QTest::newRow(modes[i]) << modes[i] << i + 1;
    QTest::newRow("USB") << "USB" << 0;
    QTest::newRow("FT8") << "FT8" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestExportLayouts::ediModes()
{
    QFETCH(QString, mode);
    QFETCH(int, code);
    QCOMPARE(ediModeCode(mode), code);
}

// Each row gives the frequency text, the unit text from the config, and the expected band label.
// In kHz, 144300 is read as 144.3 MHz and gets the same "145 MHz" label. 148.000 is the excluded
// upper bound of that band. The 10 m band, "000" and a decimal comma give no label.
void TestExportLayouts::reg1testBandLabels_data()
{
    QTest::addColumn<QString>("qrg");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("label");
    QTest::newRow("2 m MHz") << "144.300"
                             << "mhz"
                             << "145 MHz";
    QTest::newRow("2 m kHz") << "144300"
                             << "khz"
                             << "145 MHz";
    QTest::newRow("23 cm") << "1296.200"
                           << "mhz"
                           << "1,3 GHz";
    QTest::newRow("120 GHz") << "119980"
                             << "mhz"
                             << "120 GHz";
    QTest::newRow("upper bound excluded") << "148.000"
                                          << "mhz"
                                          << "";
    QTest::newRow("10 m") << "28.500"
                          << "mhz"
                          << "";
    QTest::newRow("no contact") << "000"
                                << "mhz"
                                << "";
    QTest::newRow("decimal comma") << "144,300"
                                   << "mhz"
                                   << "";
    QTest::newRow("6 m") << "50"
                         << "mhz"
                         << "50 MHz";
    // An empty unit text is read as MHz.
    QTest::newRow("other unit is MHz") << "432.2"
                                       << ""
                                       << "432 MHz";
}

void TestExportLayouts::reg1testBandLabels()
{
    QFETCH(QString, qrg);
    QFETCH(QString, unit);
    QFETCH(QString, label);
    QCOMPARE(reg1testBandLabel(qrg, frequencyUnitFromConfig(unit)), label);
}

// In the config lines, key case is ignored, values are trimmed, and lines that start with # or are
// empty are skipped. When a key appears twice, the later line wins. A field with no line keeps its
// earlier value, as sants and remarks do here. The SANTH line is stored in santg.
void TestExportLayouts::reg1testConfigReading()
{
    Reg1TestFields f;
    f.tname = "from the dialog";
    f.sants = "900";
    f.remarks = {"old"};
    f.rcall = "DL1OP";
    applyReg1TestConfig(
        {"TNAME=First", "# tname=comment", "", "tname=  Second  ", "RCALL=DL2OP", "SANTH=12", "rcoun=Germany"}, f);
    QCOMPARE(f.tname, QString("Second"));
    QCOMPARE(f.rcall, QString("DL2OP"));
    QCOMPARE(f.rcoun, QString("Germany"));
    QCOMPARE(f.santg, QString("12"));
    QCOMPARE(f.sants, QString("900"));
    QCOMPARE(f.remarks, QStringList{"old"});

    // The golden config then overwrites the values read before, and its remark lines replace the
    // old remark list.
    const QStringList file = QString::fromUtf8(goldenBytes("reg1test_in.cfg")).split("\r\n");
    applyReg1TestConfig(file, f);
    QCOMPARE(f.tname, QString("Test Contest"));
    QCOMPARE(f.pexch, QString("JN58TD"));
    QCOMPARE(f.santg, QString("12"));
    QCOMPARE(f.sants, QString("450"));
    QCOMPARE(f.remarks, (QStringList{"first remark", "second"}));
    QCOMPARE(f.pcall, QString()); // not read back: it comes from the log
}

void TestExportLayouts::reg1testConfigWriting()
{
    setDateSeparator(".");
    Reg1TestFields f;
    f.tname = "Test Contest";
    f.dateFrom = "20190921";
    f.dateTo = "20190922";
    f.pcall = "DL/XX1ABC/P";
    f.pwwlo = "JN58TD";
    f.pexch = "JN58TD";
    f.rcall = "DL1ABC";
    f.rname = "Max Müller";
    f.spowe = "5";
    f.santg = "12";
    f.sants = "450";
    f.remarks = {"first remark", "second"};
    Reg1TestSummary s;
    s.qsos = 3;
    s.points = 1234;
    s.squares = 3;
    s.odx = 700;
    s.odxCall = "ON4XYZ";
    s.odxLocator = "JO20AA";
    const QDateTime now(QDate(2019, 9, 22), QTime(8, 7), Qt::UTC);
    // The NAC type is compared with the golden config. The test fixes the version, the band label
    // and the time, so the result can be repeated.
    const QStringList nac = reg1testConfigLines(f, s, EdiType::Nac, "v1.0.1.0", "145 MHz", now);
    QVERIFY(sameAsGolden(crlfBytes(nac), "reg1test_nac.cfg"));

    // Type 1 differs in the square and total lines only.
    QStringList iaru = reg1testConfigLines(f, s, EdiType::Iaru, "v1.0.1.0", "145 MHz", now);
    // Equal sizes mean that the same index points to the same line in both results, and only the
    // IARU lines that differ from the NAC lines are collected.
    QCOMPARE(iaru.size(), nac.size());
    QStringList changed;
    for (qsizetype i = 0; i < iaru.size(); ++i)
        if (iaru[i] != nac[i]) changed << iaru[i];
    QCOMPARE(changed, (QStringList{"CWWLs=3;0;0", "CWWLB=0", "CToSc=1234"}));
}

void TestExportLayouts::ediGolden()
{
    const QStringList header = QString::fromUtf8(goldenBytes("reg1test_in.cfg")).split("\r\n");
    // The file ends with a line end, so the split leaves one empty text behind it.
    QVERIFY(sameAsGolden(ediText(header.mid(0, header.size() - 1), fixtureLog("activation.csv")), "activation.edi"));
}

// With no header lines and no records, only the record section with count 0 and the end line are
// written.
void TestExportLayouts::ediEmptyLogWithoutConfig()
{
    QCOMPARE(ediText({}, QVector<LogRecord>()), QByteArray("[QSORecords;0]\r\n[END; VJ v1.0.1.0]\r\n"));
}

// The band number picks one of the three texts that holzhammerTexts returns: 0 is 80 m, 1 is 2 m
// and 2 is 70 cm.
void TestExportLayouts::holzhammerGolden_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("golden");
    QTest::newRow("80 m") << 0 << "holzhammer_80m.txt";
    QTest::newRow("2 m, ten rows") << 1 << "holzhammer_2m.txt";
    QTest::newRow("70 cm, long calls") << 2 << "holzhammer_70cm.txt";
}

void TestExportLayouts::holzhammerGolden()
{
    QFETCH(int, band);
    QFETCH(QString, golden);
    const HolzhammerParticipant p{"Max Müller", "Hauptstraße 1", "12345 Musterstadt", "DL1ABC", "A01"};
    QVERIFY(sameAsGolden(holzhammerTexts(fixtureLog("holzhammer.csv"), "2019", p, FrequencyUnit::MHz)[band], golden));
}

// The 80 m text is built from the activation log with an empty year and an empty participant. It
// must still hold all 19 lines, with empty contact lines and totals of 0.
void TestExportLayouts::holzhammerEmptyBand()
{
    QStringList lines =
        QString::fromUtf8(holzhammerTexts(fixtureLog("activation.csv"), "", {}, FrequencyUnit::MHz)[0]).split("\r\n");
    // The text ends with a line end, so the split leaves an empty last element, which is removed
    // here before the lines are counted.
    QCOMPARE(lines.takeLast(), QString());
    QCOMPARE(lines.size(), 19);
    QCOMPARE(lines[0], QString("Holzhammer-Contest "));
    QCOMPARE(lines.mid(13), (QStringList{QString(62, '-'), "", QString(62, '-'),
                                         "QSOs : 0   QSO-Punkte : 0    Multiplikator-Punkte : 0", "Endpunktzahl : 0",
                                         QString(62, '-')}));
    // The band part for file names is an underscore followed by the band in lower case.
    QCOMPARE(holzhammerBandPart("70CM"), QString("_70cm"));
}

QTEST_GUILESS_MAIN(TestExportLayouts)
#include "tst_export_layouts.moc"
