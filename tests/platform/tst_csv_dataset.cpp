// The CSV dataset: the reading dialect, binding by name, damaged files, write-back and opening speed.
#include "csv_dataset.h"
#include "plain_csv.h"
#include "test_station.h"
#include "text.h"
#include "text_file.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {
// The first line of the log files written here: the 19 names in the same order as logFields, so a
// field index equals the file column (Call 10, Mode 16, Remarks 17, Reference 18).
const char *const kSchema = "QSO,Date,UTC,MyCall,MyReference,CrossRef1,CrossRef2,CrossRef3,CrossRef4,MyLocator,Call,"
                            "send,rcvd,serial,Locator,MHz,Mode,Remarks,Reference";

// Field indices follow this vector's order, not the file's. The number is a width in UTF-8 bytes:
// a value read longer than it is shown cut (see the 53-byte remark checked with byteLength below).
QVector<vj::CsvField> logFields()
{
    return {{"QSO", 53},        {"Date", 62},       {"UTC", 62},        {"MyCall", 98},     {"MyReference", 98},
            {"CrossRef1", 138}, {"CrossRef2", 138}, {"CrossRef3", 138}, {"CrossRef4", 138}, {"MyLocator", 98},
            {"Call", 53},       {"send", 53},       {"rcvd", 53},       {"serial", 98},     {"Locator", 53},
            {"MHz", 53},        {"Mode", 53},       {"Remarks", 53},    {"Reference", 53}};
}

// Index 0 Call, 1 Locator, 2 Name, 3 Date, each cut to 40 bytes; the thesaurus tests below bind
// these names to whatever column order the file's first line gives.
QVector<vj::CsvField> thesaurusFields()
{
    return {{"Call", 40}, {"Locator", 40}, {"Name", 40}, {"Date", 40}};
}

// One record's values in the dataset's field order, so the schema's column order in the file does
// not matter to the comparisons.
QStringList recordValues(const vj::CsvDataset &ds, int row)
{
    QStringList v;
    for (int f = 0; f < ds.fields().size(); ++f)
        v << ds.value(row, f);
    return v;
}
} // namespace

class CsvDatasetTest : public QObject {
    Q_OBJECT
private slots:
    // The rows pin the reading dialect: a value is quoted only when a quote is its very first
    // character; inside it a quote closes only when followed by a comma, a blank or the line end;
    // a doubled quote is one quote; an unclosed value runs to the end of the line. An empty line
    // gives no values, while "a," gives two.
    void splitLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("bare") << "a,b,c" << QStringList{"a", "b", "c"};
        QTest::newRow("trailing comma") << "a," << QStringList{"a", ""};
        QTest::newRow("empty line") << "" << QStringList{};
        QTest::newRow("bare keeps blanks and quotes") << " a ,b\"c" << QStringList{" a ", "b\"c"};
        QTest::newRow("quoted comma") << "\"a,b\",c" << QStringList{"a,b", "c"};
        QTest::newRow("doubled quotes") << "\"say \"\"hi\"\"\",x" << QStringList{"say \"hi\"", "x"};
        QTest::newRow("only a doubled quote") << "\"\"\"\"" << QStringList{"\""};
        QTest::newRow("empty quoted") << "\"\",x" << QStringList{"", "x"};
        // The quote after a is followed by b, so it stays in the value; the one after b is
        // followed by a comma and closes it.
        QTest::newRow("lone quote inside stays") << "\"a\"b\",c" << QStringList{"a\"b", "c"};
        // A quote followed by a blank closes the value, and everything from the blank up to the
        // next comma (" junk") is dropped.
        QTest::newRow("closed by blank, rest skipped") << "\"abc\" junk,d" << QStringList{"abc", "d"};
        QTest::newRow("closed at end") << "x,\"abc\"" << QStringList{"x", "abc"};
        QTest::newRow("quote then letter does not close") << "\"abc\"x" << QStringList{"abc\"x"};
        QTest::newRow("unterminated runs to end") << "\"ab,cd" << QStringList{"ab,cd"};
        // A lone quote opens a value that is never closed and holds nothing, so one empty value
        // results.
        QTest::newRow("single quote char") << "\"" << QStringList{""};
        // The blank comes first, so the value is bare and its quotes are kept as ordinary
        // characters.
        QTest::newRow("blank before quote is bare") << " \"a\",b" << QStringList{" \"a\"", "b"};
        QTest::newRow("quoted then nothing") << "\"a\"," << QStringList{"a", ""};
    }
    void splitLine()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, values);
        QCOMPARE(vj::CsvDataset::splitLine(line), values);
    }

    // buildLine quotes a value only if it holds a comma or a quote, doubles the quotes inside and
    // removes CR and LF; blanks alone stay bare. writtenValue, tested further down, quotes line
    // breaks instead of removing them.
    void buildLine_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("line");
        QTest::newRow("bare") << QStringList{"1", "nice signal", ""} << "1,nice signal,";
        QTest::newRow("comma quoted") << QStringList{"QSB, weak", "x"} << "\"QSB, weak\",x";
        QTest::newRow("quote doubled") << QStringList{"said \"73\""} << "\"said \"\"73\"\"\"";
        QTest::newRow("line ends removed") << QStringList{"a\r\nb", "c\n"} << "ab,c";
        QTest::newRow("blanks kept bare") << QStringList{" a ", ""} << " a ,";
    }
    void buildLine()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, line);
        QCOMPARE(vj::CsvDataset::buildLine(values), line);
        // What is written reads back as it was, line ends aside.
        QStringList expected = values;
        for (QString &v : expected)
            v.remove('\r').remove('\n');
        QCOMPARE(vj::CsvDataset::splitLine(line), expected);
    }

    // The file's first line lists the names in another order and case, plus an unknown EXTRA
    // column; binding goes by name regardless of case, EXTRA is ignored, and the short line for
    // Eva leaves Locator and Date empty.
    void bindsFieldsByNameWhateverOrderAndCase()
    {
        TestStation st;
        st.writeLines("pkr.ths", {"name,EXTRA,call,LOCATOR,Date", "Hans,x,DL1ABC,JO62QM,2020", "Eva,y,OE1XYZ"});
        vj::CsvDataset ds(thesaurusFields());
        ds.setFileName(st.path("pkr.ths"));
        QCOMPARE(ds.open(), std::nullopt);
        QCOMPARE(ds.recordCount(), 2);
        QCOMPARE(recordValues(ds, 0), (QStringList{"DL1ABC", "JO62QM", "Hans", "2020"}));
        QCOMPARE(recordValues(ds, 1), (QStringList{"OE1XYZ", "", "Eva", ""}));
        // A value by name reads the current record, which after open is record 0; an out-of-range
        // row or field index gives an empty string rather than failing.
        QCOMPARE(ds.value("locator"), "JO62QM");
        QCOMPARE(ds.value(5, 0), QString());
        QCOMPARE(ds.value(0, 9), QString());
    }

    // Each row lacks one schema name in the first line; the error names the field reported. With
    // an empty file or a data line first, Call is the one reported, the first field of the schema.
    // "Loc ator" does not match Locator: a blank inside a name counts.
    void refusesSchemaWithoutAField_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("missing");
        QTest::newRow("no Locator") << QByteArray("Call,Name,Date\r\nDL1ABC,Hans,2020\r\n") << "Locator";
        QTest::newRow("empty file") << QByteArray() << "Call";
        QTest::newRow("data first") << QByteArray("DL1ABC,JO62QM,Hans,2020\r\n") << "Call";
        QTest::newRow("blank in name") << QByteArray("Call,Loc ator,Name,Date\r\n") << "Locator";
    }
    void refusesSchemaWithoutAField()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, missing);
        TestStation st;
        st.writeBytes("pkr.ths", bytes);
        vj::CsvDataset ds(thesaurusFields());
        ds.setFileName(st.path("pkr.ths"));
        const auto error = ds.open();
        QVERIFY(error);
        QCOMPARE(*error, "Field not found: " + missing);
        // A refused file leaves the dataset closed and empty, with eof true, so no stale records
        // can be read.
        QVERIFY(!ds.isActive());
        QCOMPARE(ds.recordCount(), 0);
        QVERIFY(ds.eof());
    }

    // A file that does not exist is an open error, and the message names the file so the operator
    // can tell which one.
    void missingFileIsAnError()
    {
        TestStation st;
        vj::CsvDataset ds(thesaurusFields());
        ds.setFileName(st.path("none.ths"));
        const auto error = ds.open();
        QVERIFY(error);
        QVERIFY(error->contains("none.ths"));
        QVERIFY(!ds.isActive());
    }

    void valuesCutToWidthAndTrailingBlanksDropped()
    {
        TestStation st;
        const QString longName = QString(39, 'a') + "äbc"; // the umlaut would straddle byte 40
        st.writeLines("pkr.ths", {"Call,Locator,Name,Date", "DL1ABC  ,\"JO62 \"," + longName + ",  "});
        vj::CsvDataset ds(thesaurusFields());
        ds.setFileName(st.path("pkr.ths"));
        QCOMPARE(ds.open(), std::nullopt);
        // Cut to 40 bytes, the name keeps its 39 a's and loses the whole umlaut and the rest;
        // trailing blanks go too, inside quotes as well: "JO62 " reads JO62 and a Date of two
        // blanks reads empty.
        QCOMPARE(recordValues(ds, 0), (QStringList{"DL1ABC", "JO62", QString(39, 'a'), ""}));
    }

    void damagedLinesNeverLost()
    {
        TestStation st;
        // Each damaged line still gives a record: the short line is padded with empties, the empty
        // line is a record of empties, bytes that are not UTF-8 read as U+FFFD, values beyond the
        // schema's four are ignored, and the last line counts though it has no line end.
        const QByteArray bytes = "\xEF\xBB\xBF"
                                 "Call,Locator,Name,Date\r\n"
                                 "DL1ABC\r\n"                      // short line
                                 "\r\n"                            // empty line
                                 "\"OE\"1X\",\"JN\n"               // stray quotes, LF only
                                 "S5\xFF\xFE,JN76,M\xC3,x,y,z\r\n" // bad bytes, extra values
                                 "HB9ZZ,JN47,\"Ueli";              // no line end at all
        st.writeBytes("pkr.ths", bytes);
        vj::CsvDataset ds(thesaurusFields());
        ds.setFileName(st.path("pkr.ths"));
        QCOMPARE(ds.open(), std::nullopt);
        QCOMPARE(ds.recordCount(), 5);
        QCOMPARE(recordValues(ds, 0), (QStringList{"DL1ABC", "", "", ""}));
        QCOMPARE(recordValues(ds, 1), (QStringList{"", "", "", ""}));
        // The quote after OE is followed by 1 and stays; the one after X closes. "JN opens a value
        // left open, which ends at its LF rather than taking in the lines below.
        QCOMPARE(recordValues(ds, 2), (QStringList{"OE\"1X", "JN", "", ""}));
        QCOMPARE(recordValues(ds, 3), (QStringList{QString("S5") + QChar(0xFFFD) + QChar(0xFFFD), "JN76",
                                                   QString("M") + QChar(0xFFFD), "x"}));
        QCOMPARE(recordValues(ds, 4), (QStringList{"HB9ZZ", "JN47", "Ueli", ""}));

        // One change: every other line comes back byte for byte, each with CR LF; the line that left a quote open
        // is repaired: closed at the line end, its stray quote doubled, filled up to the schema's four values.
        ds.setValue(0, 1, "JO62QM");
        // The dataset was changed, so close writes the file back; nullopt means the write
        // succeeded.
        QCOMPARE(ds.close(), std::nullopt);
        QCOMPARE(st.readBytes("pkr.ths"), QByteArray("\xEF\xBB\xBF"
                                                     "Call,Locator,Name,Date\r\n"
                                                     "DL1ABC,JO62QM,,\r\n"
                                                     "\r\n"
                                                     "\"OE\"\"1X\",\"JN\",,\r\n"
                                                     "S5\xFF\xFE,JN76,M\xC3,x,y,z\r\n"
                                                     "HB9ZZ,JN47,\"Ueli\",\r\n"));
    }

    // Only the file's own byte order mark is taken off; one that starts a value is part of it, wherever it stands.
    void byteOrderMarkInsideIsKept()
    {
        TestStation st;
        const QChar mark(0xFEFF);
        // The second mark starts the record line, not the file, so it is the first character of
        // the Call value, as the expected values below show.
        st.writeBytes("pkr.ths", "\xEF\xBB\xBF"
                                 "Call,Locator,Name,Date\r\n"
                                 "\xEF\xBB\xBF"
                                 "DL1ABC,\xEF\xBB\xBFJO62,\"\xEF\xBB\xBFJan \"\"x\"\"\",\r\n");
        vj::CsvDataset ds(thesaurusFields());
        ds.setFileName(st.path("pkr.ths"));
        QCOMPARE(ds.open(), std::nullopt);
        const QStringList expected{mark + QString("DL1ABC"), mark + QString("JO62"), mark + QString("Jan \"x\""), ""};
        QCOMPARE(recordValues(ds, 0), expected);
        // A rebuilt line keeps them too.
        ds.setValue(0, 3, "x");
        QCOMPARE(ds.close(), std::nullopt);
        QCOMPARE(st.readBytes("pkr.ths"), QByteArray("\xEF\xBB\xBF"
                                                     "Call,Locator,Name,Date\r\n"
                                                     "\xEF\xBB\xBF"
                                                     "DL1ABC,\xEF\xBB\xBFJO62,\"\xEF\xBB\xBFJan \"\"x\"\"\",x\r\n"));
    }

    // The files act.csv and act_edited.csv hold the log before and after these two edits; the
    // comparison is byte for byte, so any line not edited must come back unchanged.
    void writeBackRebuildsOnlyPostedLines()
    {
        TestStation st;
        QFile::copy(testData("platform/act.csv"), st.path("log/act.csv"));
        vj::CsvDataset ds(logFields());
        ds.setFileName(st.path("log/act.csv"));
        QCOMPARE(ds.open(), std::nullopt);
        QCOMPARE(ds.recordCount(), 4);
        // The doubled quotes in the file read as single quotes in the value.
        QCOMPARE(ds.value(2, 17), "said \"73\"");
        QCOMPARE(vj::byteLength(ds.value(3, 17)), 53); // shown cut ...
        ds.setValue(0, 10, "DL1XYZ/P");
        ds.setValue(3, 16, "FM"); // ... but kept whole in the file, as it was not changed
        QVERIFY(ds.isModified());
        QCOMPARE(ds.close(), std::nullopt);
        QVERIFY(!ds.isActive());
        QFile expected(testData("platform/act_edited.csv"));
        QVERIFY(expected.open(QIODevice::ReadOnly));
        QCOMPARE(st.readBytes("log/act.csv"), expected.readAll());
    }

    // The 60 r's are longer than the 53-byte width of both Remarks and Reference, so both read
    // cut.
    void changedValuesAreCutAndUnchangedKeptWhole()
    {
        TestStation st;
        const QString longRemark = QString(60, 'r');
        st.writeLines("log/a.csv", {kSchema, "1,,,,,,,,,,dl1abc,,,,,,,\"" + longRemark + "\",\"" + longRemark + "\""});
        vj::CsvDataset ds(logFields());
        ds.setFileName(st.path("log/a.csv"));
        QCOMPARE(ds.open(), std::nullopt);
        // Setting what is shown (the grid's upper-casing does this) keeps the stored value.
        ds.setValue(0, 17, ds.value(0, 17));
        // A value set longer than the width is cut on setting too: 70 X's become 53, in the
        // dataset and in the file.
        ds.setValue(0, 18, QString(70, 'X'));
        ds.setValue(0, 10, "DL1ABC");
        QCOMPARE(ds.value(0, 18), QString(53, 'X'));
        QCOMPARE(ds.close(), std::nullopt);
        // In the rebuilt line Remarks is written whole and bare (60 r's need no quotes), Call
        // carries the new upper-case text, and Reference holds only the 53 X's that were kept.
        QCOMPARE(st.readBytes("log/a.csv"), QByteArray(kSchema) + "\r\n1,,,,,,,,,,DL1ABC,,,,,,," + longRemark.toUtf8() +
                                                "," + QByteArray(53, 'X') + "\r\n");
    }

    // A line ends at LF, CR LF or a lone CR, but not inside a quoted value; a quote left open to the end of the
    // file holds nothing open.
    void recordLinesEndAtEveryLineEnd_data()
    {
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("remarks"); // the second value, bound to Locator
        // Records are bound through a first line of "Date,Call,Locator,Name", so value(r, 0)
        // (Call) reads each line's second value and value(r, 1) (Locator) its third.
        QTest::newRow("CR LF") << QByteArray("1,a,\"x\"\r\n2,b,\"y\"\r\n") << QStringList{"a", "b"}
                               << QStringList{"x", "y"};
        QTest::newRow("lone CR") << QByteArray("1,a,\"x\"\r2,b,\"y\"\r3,c,") << QStringList{"a", "b", "c"}
                                 << QStringList{"x", "y", ""};
        QTest::newRow("mixed") << QByteArray("1,a,\"x\"\n2,b,y\r3,c,z\r\n") << QStringList{"a", "b", "c"}
                               << QStringList{"x", "y", "z"};
        // A CR LF and a lone CR inside quotes stay part of the value; in the second record
        // """\n""" reads as a quote, an LF and a quote.
        QTest::newRow("line breaks in quotes") << QByteArray("1,a,\"x\r\ny\"\r2,\"b\rc\",\"\"\"\n\"\"\"\r\n")
                                               << QStringList{"a", "b\rc"} << QStringList{"x\r\ny", "\"\n\""};
        QTest::newRow("quote left open") << QByteArray("1,\"a,x\r\n2,b,y\r\n") << QStringList{"a,x", "b"}
                                         << QStringList{"", "y"};
        // The two lone CRs in a row make an empty line between the records, read as a record whose
        // values are all empty.
        QTest::newRow("empty line") << QByteArray("1,a,x\r\r2,b,y") << QStringList{"a", "", "b"}
                                    << QStringList{"x", "", "y"};
    }
    void recordLinesEndAtEveryLineEnd()
    {
        QFETCH(QByteArray, records);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, remarks);
        TestStation st;
        // Each row is tried with all three line ends after the first line, so the first line's
        // ending cannot change how the records split.
        for (const QByteArray &schemaEnd : {QByteArray("\r\n"), QByteArray("\r"), QByteArray("\n")}) {
            // Column 0 is bound to Date: the records' first value.
            st.writeBytes("pkr.ths", "Date,Call,Locator,Name" + schemaEnd + records);
            vj::CsvDataset ds(thesaurusFields());
            ds.setFileName(st.path("pkr.ths"));
            QCOMPARE(ds.open(), std::nullopt);
            QCOMPARE(ds.recordCount(), calls.size());
            for (int r = 0; r < calls.size(); ++r) {
                QCOMPARE(ds.value(r, 0), calls.at(r));
                QCOMPARE(ds.value(r, 1), remarks.at(r));
            }
            // countLines must see the first line plus one line per record, agreeing with the
            // reader about line breaks inside quotes.
            QCOMPARE(vj::CsvDataset::countLines(st.readBytes("pkr.ths")), calls.size() + 1);
        }
    }

    // A quote left open to the end of the file holds nothing open only while no quote follows it: before a record
    // is appended or the file is written back, it is closed at its own line end, and every other byte stays.
    // Then every record read before stays a record of its own, with its values, and the new one follows.
    void quotesLeftOpenAreClosedBeforeAWrite_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("closed");
        QTest::addColumn<QVector<int>>("lines");
        const QByteArray head = "Call,Locator,Name,Date\r\n";
        QTest::newRow("open in the middle") << head + "A,JO31,\"Hans\r\nB,JO32,Eva\r\nC,,,\r\n"
                                            << head + "A,JO31,\"Hans\",\r\nB,JO32,Eva\r\nC,,,\r\n"
                                            << QVector<int>{2};
        QTest::newRow("last line without a line end")
            << head + "A,,,\r\nB,,\"Eva" << head + "A,,,\r\nB,,\"Eva\"," << QVector<int>{3};
        // With lone CR line ends both open lines are repaired: A,"x has two values, so two commas
        // follow its new quote, and B,,"y one.
        QTest::newRow("two, lone CR") << head + "A,\"x\rB,,\"y\rC,,,\r" << head + "A,\"x\",,\rB,,\"y\",\rC,,,\r"
                                      << QVector<int>{2, 3};
        // The final "" is a doubled quote, still part of the open value, so one more quote is
        // needed to close it.
        QTest::newRow("ending in a doubled quote") << head + "A,,\"say \"\"hi\"\"\nB,,,\n"
                                                   << head + "A,,\"say \"\"hi\"\"\",\nB,,,\n"
                                                   << QVector<int>{2};
        QTest::newRow("quoted line break stays") << head + "A,,\"x\r\ny\",\r\nB,,\"open\r\nC,,,\r\n"
                                                 << head + "A,,\"x\r\ny\",\r\nB,,\"open\",\r\nC,,,\r\n"
                                                 << QVector<int>{3};
        // The search for the first line's closing quote takes each "" below as a pair; in its own line it is an
        // empty value in quotes, closed.
        QTest::newRow("empty quoted values below") << head + "A,,\"\",\"\nB,,\"\",\"\"\r\nC,\"\",,\r\n"
                                                   << head + "A,,\"\",\"\"\nB,,\"\",\"\"\r\nC,\"\",,\r\n"
                                                   << QVector<int>{2};
        // A doubled quote at the end is a quote: the value stays open, even where a quote closes one below.
        QTest::newRow("doubled quote at the end, a quoted value below") << head + "A,,\"a,\"\"\r\nB,,\"x\",\r\n"
                                                                        << head + "A,,\"a,\"\"\",\r\nB,,\"x\",\r\n"
                                                                        << QVector<int>{2};
        QTest::newRow("two in a row") << head + "A,,\"x\r\nB,,\"y\"\"\r\nC,\"\",\"z\",\r\n"
                                      << head + "A,,\"x\",\r\nB,,\"y\"\"\",\r\nC,\"\",\"z\",\r\n"
                                      << QVector<int>{2, 3};
        QTest::newRow("stray quote in the open value") << head + "A,\"say \"hi\r\nB,,,\r\n"
                                                       << head + "A,\"say \"\"hi\",,\r\nB,,,\r\n"
                                                       << QVector<int>{2};
        // A repaired line is written anew: "A"1" gets its inner quote doubled, and x"y, bare with
        // a quote in it, is put in quotes.
        QTest::newRow("stray quotes in values before it") << head + "\"A\"1\",x\"y,\"open\r\nB,,,\r\n"
                                                          << head + "\"A\"\"1\",\"x\"\"y\",\"open\",\r\nB,,,\r\n"
                                                          << QVector<int>{2};
        // The lines a quoted value would take in hold another record's commas: they are records of their own.
        QTest::newRow("a record below") << head + "A,,\"Eva\r\nB,JO31,x\",\r\n"
                                        << head + "A,,\"Eva\",\r\nB,JO31,x\",\r\n"
                                        << QVector<int>{2};
        // The first line can be repaired too; it is only closed, not filled, since it holds names
        // and not a record.
        QTest::newRow("first line") << QByteArray("Call,Locator,Name,Date,\"x\r\nA,,,\r\n")
                                    << QByteArray("Call,Locator,Name,Date,\"x\"\r\nA,,,\r\n") << QVector<int>{1};
        // Nothing is open here, so the bytes come back as they were and no line is reported.
        QTest::newRow("nothing open") << head + "A,,\"x\",\r\n\"B\"\"\",,,\r\n"
                                      << head + "A,,\"x\",\r\n\"B\"\"\",,,\r\n"
                                      << QVector<int>{};
    }
    void quotesLeftOpenAreClosedBeforeAWrite()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, closed);
        QFETCH(QVector<int>, lines);
        QVector<int> found;
        // The static form returns the repaired bytes and reports the repaired line numbers through
        // the pointer.
        QCOMPARE(vj::CsvDataset::closeOpenQuotes(file, &found), closed);
        QCOMPARE(found, lines);
        // A repaired line reads alike in a plain CSV reader, with the schema's four values.
        const QList<QStringList> plain = plainCsv(QString::fromUtf8(closed));
        for (int line : lines)
            if (line > 1) QCOMPARE(plain.value(line - 1).size(), 4);

        TestStation st;
        const QString path = st.path("pkr.ths");
        auto shown = [](const vj::CsvDataset &ds) {
            QList<QStringList> records;
            for (int r = 0; r < ds.recordCount(); ++r)
                records << recordValues(ds, r);
            return records;
        };
        // Reads the file with a new dataset; an open error turns into a marker record so the
        // comparison fails visibly instead of comparing empty lists.
        auto reread = [&] {
            vj::CsvDataset fresh(thesaurusFields());
            fresh.setFileName(path);
            return fresh.open() ? QList<QStringList>{{"cannot be read"}} : shown(fresh);
        };
        // Appending a record with quoted values, as the Log button does.
        st.writeBytes("pkr.ths", file);
        vj::CsvDataset ds(thesaurusFields());
        ds.setFileName(path);
        QCOMPARE(ds.open(), std::nullopt);
        // The opened dataset reports the same open lines as the static scan of the same bytes.
        QCOMPARE(ds.openQuoteLines(), lines);
        QList<QStringList> expected = shown(ds);
        for (int line : lines)
            if (line > 1) QCOMPARE(plain.value(line - 1), expected.value(line - 2));
        // The member form writes the repaired bytes to the file; the records shown must stay as
        // read, only the file changes.
        QCOMPARE(ds.closeOpenQuotes(&found), std::nullopt);
        QCOMPARE(found, lines);
        QCOMPARE(st.readBytes("pkr.ths"), closed);
        QVERIFY(ds.openQuoteLines().isEmpty());
        QCOMPARE(shown(ds), expected);
        // The bytes appendBytes wrote come back in r.written; handing exactly those to the dataset
        // keeps it in step with the file without a reopen.
        const vj::AppendResult r = vj::appendBytes(path, "Z,JO31AB,\"Eva, Maria\",\"\"\r\n", true, true);
        QVERIFY(!r.error);
        ds.appendBytes(r.written);
        expected << QStringList{"Z", "JO31AB", "Eva, Maria", ""};
        QCOMPARE(shown(ds), expected);
        QCOMPARE(reread(), expected);

        // Writing back an edit that puts a value in quotes, on another record and on the damaged one.
        for (int row : {int(expected.size()) - 2, lines.isEmpty() || lines.first() < 2 ? 0 : lines.first() - 2}) {
            st.writeBytes("pkr.ths", file);
            QCOMPARE(ds.open(), std::nullopt);
            expected = shown(ds);
            // The comma and quotes force this value into quotes in the rebuilt line, which is what
            // the open quote must not swallow.
            ds.setValue(row, 2, "a,\"b\"");
            expected[row][2] = "a,\"b\"";
            bool changedMeanwhile = true;
            // changedMeanwhile is preset true to prove writeBack clears it; only this dataset
            // wrote the file since it was opened.
            QCOMPARE(ds.writeBack(&changedMeanwhile, &found), std::nullopt);
            QVERIFY(!changedMeanwhile);
            QCOMPARE(found, lines);
            QCOMPARE(shown(ds), expected);
            QCOMPARE(reread(), expected);
        }
    }

    // An edited record's line is built anew, but a value that was not edited keeps its bytes (bytes that are not
    // UTF-8, line breaks inside quotes), in quotes only where it needs them; every line then ends in CR LF.
    void writeBackRebuildsOnlyEditedValues()
    {
        TestStation st;
        const QByteArray line1 = "1,,,,,,,,,,OK1AA,59,59,,,7.010,CW,\"M\xfcller\",\"\"";
        const QByteArray line2 = "2,,,,,,,,,,dl2bbb,57,55,,,14.200,SSB,\"M\xfcller, \"\"x\"\"\",\"\",tail";
        const QByteArray line3 = "3,,,,,,,,,,OK3CC,59,59,,,7.020,CW,\"a\r\nb\",\"\"";
        st.writeBytes("log/a.csv", QByteArray(kSchema) + "\r\n" + line1 + "\r" + line2 + "\n" + line3 + "\r");
        vj::CsvDataset ds(logFields());
        ds.setFileName(st.path("log/a.csv"));
        QCOMPARE(ds.open(), std::nullopt);
        QCOMPARE(ds.recordCount(), 3);
        QCOMPARE(ds.value(2, 17), QString("a\r\nb"));
        // Records 1 and 2 are edited and record 0 is not, so line1 must come back byte for byte
        // with only its line end turned into CR LF.
        ds.setValue(1, 10, "DL2BBB");
        ds.setValue(1, 16, ds.value(1, 16)); // the same value: not rebuilt
        ds.setValue(1, 13, "007,\"x\"");
        ds.setValue(2, 18, "DLFF-0001");
        QCOMPARE(ds.close(), std::nullopt);
        QCOMPARE(st.readBytes("log/a.csv"),
                 QByteArray(kSchema) + "\r\n" + line1 + "\r\n" +
                     "2,,,,,,,,,,DL2BBB,57,55,\"007,\"\"x\"\"\",,14.200,SSB,\"M\xfcller, \"\"x\"\"\",,tail\r\n" +
                     "3,,,,,,,,,,OK3CC,59,59,,,7.020,CW,\"a\r\nb\",DLFF-0001\r\n");
    }

    // Every value, written as a line holds it, reads back as itself in its own column.
    void writtenValuesReadBack_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written");
        // A value is quoted when it holds a comma, a quote, a CR or an LF, or starts with a quote;
        // blanks alone need none, and quotes inside are doubled.
        QTest::newRow("plain") << "OK2BB"
                               << "OK2BB";
        QTest::newRow("blanks") << " a b "
                                << " a b ";
        QTest::newRow("comma") << "OK2BB,X"
                               << "\"OK2BB,X\"";
        QTest::newRow("quote") << "a\"b"
                               << "\"a\"\"b\"";
        QTest::newRow("leading quote") << "\"a"
                                       << "\"\"\"a\"";
        QTest::newRow("quote and blank") << "a\" b"
                                         << "\"a\"\" b\"";
        QTest::newRow("only quotes") << "\"\""
                                     << "\"\"\"\"\"\"";
        QTest::newRow("CR") << "a\rb"
                            << "\"a\rb\"";
        QTest::newRow("LF") << "a\nb"
                            << "\"a\nb\"";
        QTest::newRow("all") << "\",\r\n\""
                             << "\"\"\",\r\n\"\"\"";
    }
    void writtenValuesReadBack()
    {
        QFETCH(QString, value);
        QFETCH(QString, written);
        QCOMPARE(vj::CsvDataset::writtenValue(value), written);
        TestStation st;
        // The written form is placed in the Call column, which starts the line, and in the Name
        // column in the middle of it, so both positions are read.
        st.writeBytes("pkr.ths", "Call,Locator,Name,Date\r\n" + (written + ",JO62," + written + ",x\r\n").toUtf8());
        vj::CsvDataset ds(thesaurusFields());
        ds.setFileName(st.path("pkr.ths"));
        QCOMPARE(ds.open(), std::nullopt);
        QCOMPARE(ds.recordCount(), 1);
        // Reading drops trailing blanks, so " a b " reads back as " a b" and the others exactly.
        QCOMPARE(ds.value(0, 0), QString(value).remove(QRegularExpression(" +$"))); // trailing blanks dropped
        QCOMPARE(ds.value(0, 1), QString("JO62"));
        QCOMPARE(ds.value(0, 3), QString("x"));
    }

    // Editing Name rebuilds the line, but extra and the quoted "a,b" beyond the schema's four
    // columns are written back as they were.
    void rebuiltLineKeepsColumnsBeyondTheSchema()
    {
        TestStation st;
        st.writeLines("pkr.ths", {"Call,Locator,Name,Date", "DL1ABC,JO62,Hans,2020,extra,\"a,b\""});
        vj::CsvDataset ds(thesaurusFields());
        ds.setFileName(st.path("pkr.ths"));
        QCOMPARE(ds.open(), std::nullopt);
        ds.setValue(0, 2, "Hans-Peter");
        QCOMPARE(ds.close(), std::nullopt);
        QCOMPARE(st.readBytes("pkr.ths"),
                 QByteArray("Call,Locator,Name,Date\r\nDL1ABC,JO62,Hans-Peter,2020,extra,\"a,b\"\r\n"));
    }

    void keptValuesOutliveTheDatasetAndStayApart()
    {
        TestStation st;
        st.writeLines("pkr.ths", {"Call,Locator,Name,Date", "DL1ABC,JO62QM,Hans,2020", "OE1XYZ,JN88,Eva,2021"});
        // Values given out must behave as separate strings: changing one leaves the dataset and
        // the other values alone, and they stay readable after the dataset is destroyed.
        QString a, b;
        {
            vj::CsvDataset ds(thesaurusFields());
            ds.setFileName(st.path("pkr.ths"));
            QCOMPARE(ds.open(), std::nullopt);
            a = ds.value(0, 0);
            b = ds.value(0, 1);
            a.append("/P"); // changing one value leaves its neighbours alone
            QCOMPARE(ds.value(0, 0), "DL1ABC");
            QCOMPARE(ds.value(0, 1), "JO62QM");
            // The UTF-16 data read up to its first null must be exactly JO62QM, so the value does
            // not run on into the text of the values after it.
            QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t *>(b.utf16())),
                     "JO62QM"); // ended like every string
            b = ds.value(1, 2);
        }
        QCOMPARE(a, "DL1ABC/P");
        QCOMPARE(b, "Eva");
        b += "-Maria";
        QCOMPARE(b, "Eva-Maria");
        QCOMPARE(a, "DL1ABC/P");
    }

    // No edit means no write: the LF line ends and the quotes around DL1ABC stay exactly as they
    // were.
    void closeWithoutChangeLeavesFileAlone()
    {
        TestStation st;
        const QByteArray bytes = "Call,Locator,Name,Date\n\"DL1ABC\",JO62QM,,\n";
        st.writeBytes("pkr.ths", bytes);
        vj::CsvDataset ds(thesaurusFields());
        ds.setFileName(st.path("pkr.ths"));
        QCOMPARE(ds.open(), std::nullopt);
        QCOMPARE(ds.close(), std::nullopt);
        QCOMPARE(st.readBytes("pkr.ths"), bytes);
        // Opening twice in a row neither writes nor duplicates records.
        QCOMPARE(ds.open(), std::nullopt);
        QCOMPARE(ds.open(), std::nullopt);
        QCOMPARE(ds.recordCount(), 1);
    }

    // After a failed write the error names the file, the old file stays untouched, and the dataset
    // keeps both its open state and its edit, so a later close can still write it.
    void failedWriteBackReportsAndKeepsTheChange()
    {
        TestStation st;
        st.writeLines("d/pkr.ths", {"Call,Locator,Name,Date", "DL1ABC,JO62QM,,"});
        vj::CsvDataset ds(thesaurusFields());
        ds.setFileName(st.path("d/pkr.ths"));
        QCOMPARE(ds.open(), std::nullopt);
        ds.setValue(0, 2, "Hans");
        // The folder goes away and a file takes its name: the file can no longer be written.
        QVERIFY(QDir(st.path()).rename("d", "moved"));
        st.writeBytes("d", "blocker");
        const auto error = ds.close();
        QVERIFY(error);
        QVERIFY(error->contains("pkr.ths"));
        QCOMPARE(st.readBytes("moved/pkr.ths"), QByteArray("Call,Locator,Name,Date\r\nDL1ABC,JO62QM,,\r\n"));
        // The change is still there to be written once the file can be.
        QVERIFY(ds.isActive());
        QVERIFY(ds.isModified());
        QCOMPARE(ds.value(0, 2), QString("Hans"));
        QVERIFY(QFile::remove(st.path("d")));
        QVERIFY(QDir(st.path()).rename("moved", "d"));
        QCOMPARE(ds.close(), std::nullopt);
        QVERIFY(!ds.isActive());
        QCOMPARE(st.readBytes("d/pkr.ths"), QByteArray("Call,Locator,Name,Date\r\nDL1ABC,JO62QM,Hans,\r\n"));
    }

    // Another program writes the file while it is open here; then record 1 (line 2) is changed here.
    void changedOnDiskKeepsTheOtherLines_data()
    {
        // Each row is the file as the other program left it; an empty expected means writeBack
        // must refuse and write nothing.
        QTest::addColumn<QByteArray>("meanwhile");
        QTest::addColumn<QByteArray>("expected"); // empty: nothing may be written
        const QByteArray head = "Call,Locator,Name,Date\r\n";
        QTest::newRow("records added") << head + "A,,x,\r\nB,,,\r\nC,JO31,,\r\nD,,,\r\n"
                                       << head + "A,,Anna,\r\nB,,,\r\nC,JO31,,\r\nD,,,\r\n";
        QTest::newRow("another record changed") << head + "A,,x,\r\n\"B\" ,zz,,\r\n"
                                                << head + "A,,Anna,\r\n\"B\" ,zz,,\r\n";
        QTest::newRow("line ends changed")
            << QByteArray("Call,Locator,Name,Date\nA,,x,\nB,,,\nE,,,") << head + "A,,Anna,\r\nB,,,\r\nE,,,\r\n";
        // Here the edited record's own line, its place in the file, its presence or the first line
        // differ, so the edit cannot be merged and the file is left as the other program wrote it.
        QTest::newRow("the record's own line changed") << head + "A,,y,\r\nB,,,\r\n" << QByteArray();
        QTest::newRow("a line put before it") << head + "Z,,,\r\nA,,x,\r\nB,,,\r\n" << QByteArray();
        QTest::newRow("the record removed") << head << QByteArray();
        QTest::newRow("the first line changed")
            << QByteArray("Call,Name,Locator,Date\r\nA,,x,\r\nB,,,\r\n") << QByteArray();
    }
    void changedOnDiskKeepsTheOtherLines()
    {
        QFETCH(QByteArray, meanwhile);
        QFETCH(QByteArray, expected);
        TestStation st;
        st.writeBytes("pkr.ths", "Call,Locator,Name,Date\r\nA,,x,\r\nB,,,\r\n");
        vj::CsvDataset ds(thesaurusFields());
        ds.setFileName(st.path("pkr.ths"));
        QCOMPARE(ds.open(), std::nullopt);
        // matchesFile is true right after open and turns false once the file on disk is written by
        // anyone else.
        QVERIFY(ds.matchesFile());
        ds.setValue(0, 2, "Anna");
        st.writeBytes("pkr.ths", meanwhile);
        QVERIFY(!ds.matchesFile());
        bool changedMeanwhile = true;
        const auto error = ds.writeBack(&changedMeanwhile);
        if (expected.isEmpty()) {
            QVERIFY(error);
            QVERIFY2(error->contains("pkr.ths") && error->contains("changed by another program"), qPrintable(*error));
            QVERIFY(changedMeanwhile);
            QCOMPARE(st.readBytes("pkr.ths"), meanwhile);
            // What is shown is the file as it is now, with nothing left to write.
            QVERIFY(!ds.isModified());
            QCOMPARE(ds.close(), std::nullopt);
            QCOMPARE(st.readBytes("pkr.ths"), meanwhile);
            return;
        }
        QCOMPARE(error, std::nullopt);
        QVERIFY(!changedMeanwhile);
        QCOMPARE(st.readBytes("pkr.ths"), expected);
        // The dataset now shows the file as written, the other program's records included.
        QVERIFY(ds.matchesFile());
        QVERIFY(!ds.isModified());
        // A fresh open of the merged file must read the same records as the dataset that wrote it.
        vj::CsvDataset fresh(thesaurusFields());
        fresh.setFileName(st.path("pkr.ths"));
        QCOMPARE(fresh.open(), std::nullopt);
        QCOMPARE(ds.recordCount(), fresh.recordCount());
        for (int r = 0; r < fresh.recordCount(); ++r)
            QCOMPARE(recordValues(ds, r), recordValues(fresh, r));
    }

    // The records the Log button or any other appender appends are taken in as a fresh read of the whole file
    // takes them.
    void appendedBytesReadAsAReopen_data()
    {
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<QByteArray>("written");
        const QByteArray head = "Call,Locator,Name,Date\r\n";
        // The rows cover appends that add whole records and appends that continue the old last
        // line, whose record must then be read again.
        QTest::newRow("one record") << head + "A,,,\r\n" << QByteArray("B,JO31AB,\"Eva, Maria\",2024\r\n");
        QTest::newRow("into a file of the first line only") << head << QByteArray("B,,,\r\n");
        QTest::newRow("after an open last line") << head + "A,,," << QByteArray("\r\nB,,,\r\n");
        QTest::newRow("first line open") << QByteArray("Call,Locator,Name,Date") << QByteArray("\r\nB,,,\r\n");
        // The new bytes finish record A's Locator (JO + 31AB), so A's values change as well as C
        // being added.
        QTest::newRow("continuing the open last line") << head + "A,JO" << QByteArray("31AB,x,\r\nC,,,\r\n");
        QTest::newRow("continuing a repeated value") << head + "A,JO62QM,Hans,2020\r\nB,JO62QM,Hans,2020\r\nC,JO62QM,Ha"
                                                     << QByteArray("ns,2020\r\nD,JO62QM,Hans,2020\r\n");
        QTest::newRow("two records, long and non-ASCII")
            << head + "A,,,\r\n"
            << QByteArray("B,,Jürgen " + QByteArray(60, 'x') + ",\r\nC,,,   \r\n");
        // Every line end the file may end in, and appended bytes beginning with another line end or with a value.
        const std::pair<const char *, QByteArray> ends[] = {{"CR LF", "\r\n"}, {"LF", "\n"}, {"CR", "\r"}, {"no", ""}};
        const std::pair<const char *, QByteArray> starts[] = {{"CR", "\r"}, {"LF", "\n"}, {"a digit", ""}};
        for (const auto &[endName, end] : ends)
            for (const auto &[startName, start] : starts)
                QTest::newRow(qPrintable(QString("%1 line end, then %2").arg(endName, startName)))
                    << head + "A,,," + end << start + "9,JO31AB,\"Eva\",2024\r\n";
        // A quote left open to the end: the new bytes close it (a line break in a value) or do not.
        QTest::newRow("closing a quote left open") << head + "A,,\"Eva\r\n" << QByteArray("Maria\",\r\nB,,,\r\n");
        QTest::newRow("after a quote left open") << head + "A,,\"Eva\r\n" << QByteArray("B,,\"x\",\r\n");
    }
    void appendedBytesReadAsAReopen()
    {
        QFETCH(QByteArray, old);
        QFETCH(QByteArray, written);
        TestStation st;
        st.writeBytes("pkr.ths", old);
        vj::CsvDataset ds(thesaurusFields());
        ds.setFileName(st.path("pkr.ths"));
        QCOMPARE(ds.open(), std::nullopt);
        st.writeBytes("pkr.ths", old + written);
        const int before = ds.recordCount();
        // appendBytes returns the number of records added, checked against the record count before
        // and after.
        const int added = ds.appendBytes(written);
        QVERIFY(ds.matchesFile());

        vj::CsvDataset fresh(thesaurusFields());
        fresh.setFileName(st.path("pkr.ths"));
        QCOMPARE(fresh.open(), std::nullopt);
        QCOMPARE(ds.recordCount(), fresh.recordCount());
        QCOMPARE(ds.recordCount() - before, added);
        for (int r = 0; r < fresh.recordCount(); ++r)
            QCOMPARE(recordValues(ds, r), recordValues(fresh, r));
        // An edit after the append rebuilds only its own line.
        ds.setValue(ds.recordCount() - 1, 2, "neu");
        QCOMPARE(ds.close(), std::nullopt);
        const QByteArray now = st.readBytes("pkr.ths");
        // The last element of split('\n') is empty after the final line end, so the edited record
        // is the element before it.
        QCOMPARE(vj::CsvDataset::countLines(now), fresh.recordCount() + 1);
        const QList<QByteArray> lines = now.split('\n');
        QVERIFY(lines.at(lines.size() - 2).contains(",neu"));
    }

    // Values that repeat from record to record and values too long to share their record's text read and change
    // as any other: every value as the line gives it, an edit changes its one value and nothing beside it.
    void storedAnyWayValuesReadAndChangeAlike_data()
    {
        // The fields are given per row, so the last row can use widths of 65535 bytes and keep its
        // long values whole.
        QTest::addColumn<QVector<vj::CsvField>>("fields");
        QTest::addColumn<QByteArray>("file");
        // 400 records whose Date cycles through 3 values, Name is always Hans and Locator cycles
        // through 7, with the columns in another order than the fields.
        QByteArray repeated = "Date,Name,Call,Locator\r\n";
        for (int i = 0; i < 400; ++i)
            repeated += "2024010" + QByteArray::number(i % 3) + ",Hans,DL" + QByteArray::number(i) + "ABC,JO" +
                        QByteArray::number(10 + i % 7) + "QM\r\n";
        QTest::newRow("repeated values, columns in another order") << thesaurusFields() << repeated;
        QTest::newRow("non-ASCII and quoted repeats")
            << thesaurusFields()
            << QByteArray("Call,Locator,Name,Date\r\nA,JO62,J\xc3\xbcrgen,\"x,y\"\r\nB,JO62,J\xc3\xbcrgen,\"x,y\"\r\n"
                          "C,JO62,J\xc3\xbcrgen,\"x,y\"\r\nD,\"say \"\"hi\"\"\",J\xc3\xbcrgen,\"x,y\"\r\n"
                          "E,\"say \"\"hi\"\"\",,\"x,y\"\r\n");
        QTest::newRow("null characters in values")
            << thesaurusFields()
            << QByteArray("Call,Locator,Name,Date\r\nA@B,JO@,@,x\r\nA@B,JO@,@,x\r\nC,JO62,Na@me,\"q@\"\r\n")
                   .replace('@', '\0');
        // Each of these records runs past 60000 bytes; the widths of 65535 keep every value whole.
        const QVector<vj::CsvField> wide = {{"Call", 65535}, {"Locator", 65535}, {"Name", 65535}, {"Date", 65535}};
        QByteArray big = "Call,Locator,Name,Date\r\n";
        for (int i = 0; i < 4; ++i)
            big += "DL" + QByteArray::number(i) + "," + QByteArray(20000 + i, 'l') + "," + QByteArray(20000, 'n') +
                   "," + QByteArray(30000 - i, 'd') + "\r\n";
        big += "DL9,JO62,Hans,2020\r\n";
        QTest::newRow("records longer than a block") << wide << big;
    }
    void storedAnyWayValuesReadAndChangeAlike()
    {
        QFETCH(QVector<vj::CsvField>, fields);
        QFETCH(QByteArray, file);
        TestStation st;
        st.writeBytes("pkr.ths", file);
        vj::CsvDataset ds(fields);
        ds.setFileName(st.path("pkr.ths"));
        QCOMPARE(ds.open(), std::nullopt);
        // The expected values come from splitLine on each line: chopped(1) removes the CR, and the
        // last split element is empty, so there are lines.size() - 2 records.
        const QList<QByteArray> lines = file.split('\n');
        const QStringList schema = vj::CsvDataset::splitLine(QString::fromUtf8(lines.first()).trimmed());
        QCOMPARE(ds.recordCount(), lines.size() - 2);
        QVector<QStringList> expected;
        for (int r = 0; r < ds.recordCount(); ++r) {
            const QStringList values = vj::CsvDataset::splitLine(QString::fromUtf8(lines.at(r + 1).chopped(1)));
            QStringList shown;
            for (const vj::CsvField &f : fields)
                shown << values.value(schema.indexOf(f.name));
            expected << shown;
        }
        // Both value() and view() are compared for every record and field, so both ways of reading
        // agree after each edit.
        const auto check = [&](const vj::CsvDataset &d) {
            for (int r = 0; r < d.recordCount(); ++r) {
                QCOMPARE(recordValues(d, r), expected.at(r));
                for (int f = 0; f < fields.size(); ++f)
                    QCOMPARE(d.view(r, f).toString(), expected.at(r).at(f));
            }
        };
        check(ds);
        // Every field of the first, a middle and the last record, one at a time: longer, shorter, emptied.
        const int last = ds.recordCount() - 1;
        int step = 0;
        for (int r : {0, last / 2, last})
            for (int f = 0; f < fields.size(); ++f) {
                // Every third step empties the value; the others take its first three characters,
                // step z's and an ä, so the value is longer or shorter than before; at steps 1, 5,
                // 9 and so on a null character and x follow.
                QString v = ++step % 3 == 0 ? QString() : ds.value(r, f).left(3) + QString(step, u'z') + "ä";
                if (step % 4 == 1) v += QChar(0) + QStringLiteral("x");
                const QString held = ds.value(r, f);
                // heldText is built from held's characters; after the edit held must still equal
                // it, so a value given out before setValue keeps the text it had.
                const QString heldText(held.constData(), held.size());
                QList<QStringView> views;
                for (int g = 0; g < fields.size(); ++g)
                    views << ds.view(r, g);
                ds.setValue(r, f, v);
                QCOMPARE(held, heldText); // a value given out keeps its text, a view stays valid while open
                for (int g = 0; g < fields.size(); ++g)
                    QCOMPARE(views.at(g).toString(), expected.at(r).at(g));
                expected[r][f] = v;
                check(ds);
            }
        // Close writes the edits, and a new dataset opened on the file must read exactly the
        // edited values.
        QCOMPARE(ds.close(), std::nullopt);
        vj::CsvDataset again(fields);
        again.setFileName(st.path("pkr.ths"));
        QCOMPARE(again.open(), std::nullopt);
        check(again);
    }

    void appendingToAValueCopiesNoMoreThanItsRecord()
    {
        TestStation st;
        QByteArray file = "Call,Locator,Name,Date\r\n";
        // 3000 records of about 40 bytes each; a value that is appended to must be copied on its
        // own, so its capacity stays under 200 at the start, middle and end of the file.
        for (int i = 0; i < 3000; ++i)
            file += "DL" + QByteArray::number(i) + "ABC,JO62QM,Name " + QByteArray::number(i) + ",20240101\r\n";
        st.writeBytes("pkr.ths", file);
        vj::CsvDataset ds(thesaurusFields());
        ds.setFileName(st.path("pkr.ths"));
        QCOMPARE(ds.open(), std::nullopt);
        for (int row : {0, 1500, 2999}) {
            QString v = ds.value(row, 2);
            v += "  ";
            QCOMPARE(v, "Name " + QString::number(row) + "  ");
            QVERIFY2(v.capacity() < 200, qPrintable(QString::number(v.capacity())));
        }
    }

    // Before open the dataset is at eof with no current record; a read-only mark set by field
    // index holds through open and close, and an index beyond the fields is never read-only.
    void navigationAndReadOnlyMarks()
    {
        TestStation st;
        st.writeLines("pkr.ths", {"Call,Locator,Name,Date", "A,,,", "B,,,", "C,,,"});
        vj::CsvDataset ds(thesaurusFields());
        QVERIFY(ds.eof());
        QCOMPARE(ds.current(), -1);
        ds.setReadOnly(0, true);
        ds.setFileName(st.path("pkr.ths"));
        QCOMPARE(ds.open(), std::nullopt);
        QStringList seen;
        for (ds.first(); !ds.eof(); ds.next())
            seen << ds.value("Call");
        QCOMPARE(seen, (QStringList{"A", "B", "C"}));
        // The loop ends with eof true, but the current record stays the last one, and a further
        // next returns false.
        QCOMPARE(ds.current(), 2); // stays on the last record
        QVERIFY(!ds.next());
        ds.last();
        QVERIFY(!ds.eof());
        QCOMPARE(ds.value(0), "C");
        ds.setCurrent(1);
        QCOMPARE(ds.value(0), "B");
        // An index beyond the records is ignored and the current record stays 1.
        ds.setCurrent(7);
        QCOMPARE(ds.current(), 1);
        QCOMPARE(ds.close(), std::nullopt);
        QCOMPARE(ds.open(), std::nullopt);
        QVERIFY(ds.isReadOnly(0));
        QVERIFY(!ds.isReadOnly(1));
        QVERIFY(!ds.isReadOnly(9));

        // A file holding only the names opens with no records: last leaves the current record at
        // -1, eof stays true and a value reads empty.
        st.writeLines("empty.ths", {"Call,Locator,Name,Date"});
        ds.setFileName(st.path("empty.ths"));
        QCOMPARE(ds.open(), std::nullopt);
        QCOMPARE(ds.recordCount(), 0);
        ds.last();
        QCOMPARE(ds.current(), -1);
        QVERIFY(ds.eof());
        QCOMPARE(ds.value(0), QString());
    }

    // Timing only: printed, not asserted, so a busy machine cannot fail the run.
    void openingLargeFiles()
    {
        TestStation st;
        QByteArray log = QByteArray(kSchema) + "\r\n";
        // The log's calls cycle through i % 9000, so DL4711XYZ occurs for i = 4711, 13711, 22711,
        // 31711, 40711 and 49711: six times.
        for (int i = 1; i <= 50000; ++i)
            log += QByteArray::number(i) + ",20240512,0905,OE1ABC/P,OEFF-0001,DLFF-0001,,,,JN88EF,DL" +
                   QByteArray::number(i % 9000) +
                   "XYZ,59,57,012,JO62QM,14.285,SSB,\"nice signal, thanks\",\"DLFF-0123\"\r\n";
        st.writeBytes("log/big.csv", log);
        QByteArray ths = "Call,Locator,Name,Date\r\n";
        // Repeating locators, names and dates as a real thesaurus has them, every call different.
        for (int i = 0; i < 200000; ++i)
            ths += "DL" + QByteArray::number(i) + "ABC,JO" + QByteArray::number(10 + i % 90) + char('A' + i % 26) +
                   char('A' + i / 26 % 24) + ",Hans Müller " + QByteArray::number(i % 700) + ",2020" +
                   QByteArray::number(1001 + i % 365) + "\r\n";
        st.writeBytes("pkr.ths", ths);

        vj::CsvDataset logDs(logFields());
        logDs.setFileName(st.path("log/big.csv"));
        QElapsedTimer t;
        t.start();
        QCOMPARE(logDs.open(), std::nullopt);
        const qint64 logMs = t.elapsed();
        QCOMPARE(logDs.recordCount(), 50000);

        vj::CsvDataset thsDs(thesaurusFields());
        thsDs.setFileName(st.path("pkr.ths"));
        t.restart();
        QCOMPARE(thsDs.open(), std::nullopt);
        const qint64 thsMs = t.elapsed();
        QCOMPARE(thsDs.recordCount(), 200000);

        // One call-sign check's worth of reads.
        t.restart();
        int hits = 0;
        for (thsDs.first(); !thsDs.eof(); thsDs.next())
            hits += thsDs.value(0) == QLatin1String("DL4711ABC");
        for (logDs.first(); !logDs.eof(); logDs.next())
            hits += logDs.value(10) == QLatin1String("DL4711XYZ");
        const qint64 scanMs = t.elapsed();
        // One thesaurus hit plus six log hits, as the loops that wrote the files give.
        QCOMPARE(hits, 1 + 6);
        qInfo("open log of 50000 records: %lld ms; open thesaurus of 200000 entries: %lld ms; "
              "one scan of both: %lld ms",
              logMs, thsMs, scanMs);
    }
};

// No widgets are needed, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(CsvDatasetTest)
#include "tst_csv_dataset.moc"
