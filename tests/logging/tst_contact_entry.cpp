// The Log button's logic: report rules, the order of the entry checks, serial padding, the record line,
// the line count of the log and the append that never half-writes.
#include "contact_entry.h"
#include "test_station.h"

#include <QtTest>

using vj::EntryField;
using vj::ReportVerdict;

// Lets the two enums serve as QTest data columns, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(ReportVerdict)
Q_DECLARE_METATYPE(EntryField)

namespace {
// Each value of a record line: its place in the line and where it is set.
struct LineField {
    // Row label, used by fieldNamed and in the generated row names.
    const char *name;
    // Index of the value in the comma-split record line; 0 and 1 are the date and time, so my call
    // starts at 2.
    int column;
    // Exactly one of own and contact is set in each row: the member of the activation or of the
    // contact that fills this column.
    QString vj::ActivationValues::*own;
    QString vj::ContactValues::*contact;
};
// Sixteen columns, 2 to 17; operatorCall has no column, since the record line never carries it.
const LineField lineFields[] = {
    {"my call", 2, &vj::ActivationValues::myCall, nullptr},
    {"my ref", 3, &vj::ActivationValues::reference, nullptr},
    {"my ref2", 4, &vj::ActivationValues::reference2, nullptr},
    {"my ref3", 5, &vj::ActivationValues::reference3, nullptr},
    {"my ref4", 6, &vj::ActivationValues::reference4, nullptr},
    {"my ref5", 7, &vj::ActivationValues::reference5, nullptr},
    {"my locator", 8, &vj::ActivationValues::locator, nullptr},
    {"call", 9, nullptr, &vj::ContactValues::call},
    {"send", 10, nullptr, &vj::ContactValues::send},
    {"rcvd", 11, nullptr, &vj::ContactValues::rcvd},
    {"serial", 12, nullptr, &vj::ContactValues::serial},
    {"locator", 13, nullptr, &vj::ContactValues::locator},
    {"mhz", 14, nullptr, &vj::ContactValues::mhz},
    {"mode", 15, nullptr, &vj::ContactValues::mode},
    {"remarks", 16, nullptr, &vj::ContactValues::remarks},
    {"ref", 17, nullptr, &vj::ContactValues::reference},
};

// Index of the row with this label, by linear search, or -1 when no label matches; the rows below
// pass only labels from the table.
int fieldNamed(const char *name)
{
    for (int f = 0; f < int(std::size(lineFields)); ++f)
        if (qstrcmp(lineFields[f].name, name) == 0) return f;
    return -1;
}
} // namespace

// Checks the Log button's functions directly; only the append tests touch files, inside a
// TestStation.
class ContactEntryTest : public QObject {
    Q_OBJECT
private slots:
    // In these rows SSB accepts 10 to 59 and CW 111 to 599, while other modes accept each integer
    // given. A single digit is completed instead of refused: SSB 9 becomes 59, FM 5 becomes 55 and
    // CW 9 becomes 599.
    void reportRules_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("report");
        QTest::addColumn<ReportVerdict>("verdict");
        QTest::addColumn<QString>("text");
        QTest::newRow("SSB 9") << "SSB"
                               << "9" << ReportVerdict::Completed << "59";
        QTest::newRow("SSB 59") << "SSB"
                                << "59" << ReportVerdict::Accepted << "59";
        QTest::newRow("SSB 10") << "SSB"
                                << "10" << ReportVerdict::Accepted << "10";
        QTest::newRow("SSB 60") << "SSB"
                                << "60" << ReportVerdict::Refused << "60";
        QTest::newRow("SSB 599") << "SSB"
                                 << "599" << ReportVerdict::Refused << "599";
        QTest::newRow("FM 57") << "FM"
                               << "57" << ReportVerdict::Accepted << "57";
        QTest::newRow("FM 5") << "FM"
                              << "5" << ReportVerdict::Completed << "55";
        QTest::newRow("CW 9") << "CW"
                              << "9" << ReportVerdict::Completed << "599";
        // CW refuses two-figure reports, even one SSB accepts such as 59; 110 sits just under the
        // lowest value CW accepts.
        QTest::newRow("CW 10") << "CW"
                               << "10" << ReportVerdict::Refused << "10";
        QTest::newRow("CW 59") << "CW"
                               << "59" << ReportVerdict::Refused << "59";
        QTest::newRow("CW 110") << "CW"
                                << "110" << ReportVerdict::Refused << "110";
        QTest::newRow("CW 111") << "CW"
                                << "111" << ReportVerdict::Accepted << "111";
        QTest::newRow("CW 599") << "CW"
                                << "599" << ReportVerdict::Accepted << "599";
        QTest::newRow("other 599") << "FT8"
                                   << "599" << ReportVerdict::Accepted << "599";
        QTest::newRow("other 5") << "FT8"
                                 << "5" << ReportVerdict::Accepted << "5";
        // Lower-case ssb is not taken as SSB: 599, refused under SSB, is accepted here as for any
        // other mode.
        QTest::newRow("case counts") << "ssb"
                                     << "599" << ReportVerdict::Accepted << "599";
        // Blanks are ignored by the check but kept in the text when the report is accepted as
        // given.
        QTest::newRow("blanks around") << "SSB"
                                       << " 57 " << ReportVerdict::Accepted << " 57 ";
        // Empty text is NotNumber, as is a report holding a letter.
        QTest::newRow("empty") << "SSB"
                               << "" << ReportVerdict::NotNumber << "";
        QTest::newRow("letters") << "FT8"
                                 << "5a" << ReportVerdict::NotNumber << "5a";
        // A report no signal can have: digits only, as many as the mode's report has figures.
        QTest::newRow("CW 59599") << "CW"
                                  << "59599" << ReportVerdict::Refused << "59599";
        QTest::newRow("CW 5999") << "CW"
                                 << "5999" << ReportVerdict::Refused << "5999";
        QTest::newRow("CW 600") << "CW"
                                << "600" << ReportVerdict::Refused << "600";
        QTest::newRow("CW 059") << "CW"
                                << "059" << ReportVerdict::Refused << "059";
        // A sign or a leading zero is refused for CW, SSB and FM, while the other mode below
        // accepts -12.
        QTest::newRow("CW -5") << "CW"
                               << "-5" << ReportVerdict::Refused << "-5";
        QTest::newRow("SSB -5") << "SSB"
                                << "-5" << ReportVerdict::Refused << "-5";
        QTest::newRow("SSB +5") << "SSB"
                                << "+5" << ReportVerdict::Refused << "+5";
        QTest::newRow("SSB 05") << "SSB"
                                << "05" << ReportVerdict::Refused << "05";
        QTest::newRow("FM 059") << "FM"
                                << "059" << ReportVerdict::Refused << "059";
        // The leading blank is dropped when the report is completed: " 9" comes back as 59.
        QTest::newRow("SSB blank then 9") << "SSB"
                                          << " 9" << ReportVerdict::Completed << "59";
        QTest::newRow("other -12") << "FT8"
                                   << "-12" << ReportVerdict::Accepted << "-12";
    }
    // Both the verdict and the text handed back are checked, so a completed report must show its
    // new text.
    void reportRules()
    {
        QFETCH(QString, mode);
        QFETCH(QString, report);
        QFETCH(ReportVerdict, verdict);
        QFETCH(QString, text);
        const vj::ReportCheck c = vj::checkReport(mode, report);
        QCOMPARE(c.verdict, verdict);
        QCOMPARE(c.text, text);
    }

    // The rows pin the order of the checks: mode first, send as a number before the serial, the
    // serial before the send rules, and send completed before rcvd is refused.
    void checkOrder_data()
    {
        QTest::addColumn<bool>("modeSelected");
        QTest::addColumn<QString>("send");
        QTest::addColumn<QString>("rcvd");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<int>("style");
        QTest::addColumn<EntryField>("refused");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("sendAfter");
        QTest::addColumn<QString>("rcvdAfter");
        // Style 1 with no serial: both reports are one digit and come back completed, 9 as 59 and
        // 5 as 55.
        QTest::newRow("all good, completed") << true << "9"
                                             << "5"
                                             << "" << 1 << EntryField::None << ""
                                             << "59"
                                             << "55";
        // With no mode nothing else is looked at: every value stays "x" and no message is given.
        QTest::newRow("mode first") << false << "x"
                                    << "x"
                                    << "x" << 3 << EntryField::Mode << ""
                                    << "x"
                                    << "x";
        // Send is refused with the exchange message before the bad serial is reached; the rule
        // refusals further down carry an empty message instead.
        QTest::newRow("send not a number") << true << ""
                                           << "x"
                                           << "x" << 3 << EntryField::Send << "Error in Exchange"
                                           << ""
                                           << "x";
        // The serial number is checked before the report rules of send.
        QTest::newRow("serial before send rules") << true << "599"
                                                  << "59"
                                                  << "7a" << 3 << EntryField::Serial << "Error in Serial Number"
                                                  << "599"
                                                  << "59";
        // In style 4 an empty serial is refused, while style 1 below passes even "x".
        QTest::newRow("serial in style 4") << true << "59"
                                           << "59"
                                           << "" << 4 << EntryField::Serial << "Error in Serial Number"
                                           << "59"
                                           << "59";
        QTest::newRow("serial ignored in style 1") << true << "59"
                                                   << "59"
                                                   << "x" << 1 << EntryField::None << ""
                                                   << "59"
                                                   << "59";
        // 599 breaks the SSB rules once the serial 1 has passed; the refusal carries no message.
        QTest::newRow("send by the rules") << true << "599"
                                           << "59"
                                           << "1" << 3 << EntryField::Send << ""
                                           << "599"
                                           << "59";
        // Send is completed on screen before rcvd is refused.
        QTest::newRow("rcvd not a number") << true << "9"
                                           << "five"
                                           << "" << 1 << EntryField::Rcvd << "Error in Exchange"
                                           << "59"
                                           << "five";
        // 60 is refused for rcvd as in reportRules, again with no message, after send was
        // completed to 59.
        QTest::newRow("rcvd by the rules") << true << "9"
                                           << "60"
                                           << "" << 1 << EntryField::Rcvd << ""
                                           << "59"
                                           << "60";
    }
    void checkOrder()
    {
        QFETCH(bool, modeSelected);
        QFETCH(QString, send);
        QFETCH(QString, rcvd);
        QFETCH(QString, serial);
        QFETCH(int, style);
        QFETCH(EntryField, refused);
        QFETCH(QString, message);
        QFETCH(QString, sendAfter);
        QFETCH(QString, rcvdAfter);
        // The mode is fixed at SSB, so the SSB rows of reportRules decide how send and rcvd fare
        // here.
        const vj::EntryCheck c = vj::checkEntry(modeSelected, "SSB", send, rcvd, serial, vj::EntryStyle(style));
        QCOMPARE(c.refused, refused);
        QCOMPARE(c.message, message);
        QCOMPARE(c.send, sendAfter);
        QCOMPARE(c.rcvd, rcvdAfter);
    }

    // Pads on the left with zeros to three characters; longer values and the empty one are kept as
    // they are, and letters are padded too.
    void serialPadding_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("padded");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one") << "7"
                             << "007";
        QTest::newRow("two") << "42"
                             << "042";
        QTest::newRow("three") << "123"
                               << "123";
        QTest::newRow("four") << "1234"
                              << "1234";
        QTest::newRow("letters") << "AB"
                                 << "0AB";
    }
    void serialPadding()
    {
        QFETCH(QString, serial);
        QFETCH(QString, padded);
        QCOMPARE(vj::padSerial(serial), padded);
    }

    // What the activation dialog gave, as the log keeps it: a cut never splits a character.
    void enteredActivation()
    {
        const QString twenty = "DL/OE2XYZ/P-ABCDEFGH";
        // Every value but the locator is trimmed, then cut: my call ends at twenty characters, and
        // a blank reference2 becomes empty.
        const vj::ActivationValues entered{"  " + twenty + "XY ", "\tDL1OP ", "DLFF-0001 ", " ", "A",
                                           "AÄÖÜÄÖÜÄÖÜÄ",         "",         " jn48ab9"};
        // In UTF-8 'A' takes one byte and each umlaut two, so the kept reference4 is 19 bytes; the
        // dropped Ä would have needed bytes 20 and 21.
        const vj::ActivationValues kept = vj::enteredActivation(entered);
        QCOMPARE(kept.myCall, twenty);
        QCOMPARE(kept.operatorCall, QString("DL1OP"));
        QCOMPARE(kept.reference, QString("DLFF-0001"));
        QCOMPARE(kept.reference2, QString());
        QCOMPARE(kept.reference3, QString("A"));
        QCOMPARE(kept.reference4, QString("AÄÖÜÄÖÜÄÖÜ")); // the last letter would stand cut in two
        QCOMPARE(kept.reference5, QString());
        QCOMPARE(kept.locator, QString(" jn48a")); // the locator as typed, only cut
    }

    void recordLineOfAnOrdinaryContact()
    {
        // 23:04:59 becomes 2304 in the line: the seconds are dropped and the date is written
        // yyyyMMdd.
        const QDateTime t(QDate(2024, 3, 5), QTime(23, 4, 59), Qt::UTC);
        const vj::ActivationValues a{"DL0XYZ", "DL1OP", "DLFF-0001", "DA/BW-001", "", "X3", "", "JN48AB"};
        // Call and locator lose their blanks; operatorCall DL1OP from the activation does not
        // appear in the line.
        const vj::ContactValues c{" DL1ABC/P ", "59", "57", "007", " JO31 ", "7.155", "SSB", "a, \"b\"", "R\"1"};
        // Ordinary values stand as they are; Remarks and wkd Ref are quoted all the same.
        QCOMPARE(vj::recordLine(t, a, c), "20240305,2304,DL0XYZ,DLFF-0001,DA/BW-001,,X3,,JN48AB,DL1ABC/P,59,57,007,"
                                          "JO31,7.155,SSB,\"a, \"\"b\"\"\",\"R\"\"1\"");
        // With default values columns 2 to 15 stay empty, yet Remarks and wkd Ref still come out
        // as quoted empty pairs.
        QCOMPARE(vj::recordLine(t, {}, {}), "20240305,2304,,,,,,,,,,,,,,,\"\",\"\"");
    }

    // One value set at a time into a record of plain values: the line must change at that value's place only.
    void recordLineValues_data()
    {
        // Builds 16 fields times 7 kinds, 112 rows, each expecting one cell of the plain record to
        // change.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written");
        struct Kind {
            const char *name;
            QString value, written;
        };
        // A comma, a quote, CR or LF makes the value quoted, with each quote doubled.
        const Kind kinds[] = {{"plain", "X1", "X1"},
                              {"empty", "", ""},
                              {"comma", "A,B", "\"A,B\""},
                              {"quote", "A\"B", "\"A\"\"B\""},
                              {"CR", "A\rB", "\"A\rB\""},
                              {"LF", "A\nB", "\"A\nB\""},
                              {"CR LF", "A\r\nB", "\"A\r\nB\""}};
        for (int f = 0; f < int(std::size(lineFields)); ++f) {
            const LineField &field = lineFields[f];
            for (const Kind &k : kinds) {
                QString written = k.written;
                // Columns 16 and 17 are quoted even when plain or empty, so X1 is expected in
                // quotes and an empty value as a quoted empty pair.
                const bool alwaysQuoted = field.column >= 16; // Remarks and wkd Ref
                if (alwaysQuoted && !written.startsWith('"')) written = '"' + written + '"';
                // In the mhz column the comma becomes a point, so A,B is written A.B and no longer
                // needs quotes.
                if (field.column == 14 && k.value == "A,B") written = "A.B"; // the frequency's decimal comma
                // Row names join label and kind, such as "my call comma".
                QTest::addRow("%s %s", field.name, k.name) << f << k.value << written;
            }
        }
        // Trimmed before the quoting, so a line end at the edge neither stays nor quotes the value.
        QTest::newRow("call trimmed") << fieldNamed("call") << " A,B\r\n"
                                      << "\"A,B\"";
        QTest::newRow("call trailing CR LF") << fieldNamed("call") << "DL1ABC\r\n"
                                             << "DL1ABC";
        QTest::newRow("locator trimmed") << fieldNamed("locator") << "\tJO31\n"
                                         << "JO31";
        // The comma is replaced before the quoting; Remarks and wkd Ref are quoted as typed, never trimmed.
        QTest::newRow("mhz comma and quote") << fieldNamed("mhz") << "7,1\"5"
                                             << "\"7.1\"\"5\"";
        QTest::newRow("remarks spaces kept") << fieldNamed("remarks") << " x "
                                             << "\" x \"";
        QTest::newRow("ref spaces kept") << fieldNamed("ref") << " x "
                                         << "\" x \"";
        // Each of the four quotes is doubled and the CR LF stays inside the outer quotes, with
        // nothing trimmed.
        QTest::newRow("remarks both") << fieldNamed("remarks") << "\"A\",\r\nB\"\""
                                      << "\"\"\"A\"\",\r\nB\"\"\"\"\"";
    }
    void recordLineValues()
    {
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(QString, written);
        const QDateTime t(QDate(2024, 3, 5), QTime(23, 4, 59), Qt::UTC);
        vj::ActivationValues a{"MC", "OP", "R1", "R2", "R3", "R4", "R5", "LOC"};
        vj::ContactValues c{"CALL", "S", "R", "SER", "QTH", "MHZ", "MODE", "REM", "REF"};
        // The base record split on commas gives 18 cells; this works because none of the base
        // values holds a comma.
        QStringList expected =
            QString("20240305,2304,MC,R1,R2,R3,R4,R5,LOC,CALL,S,R,SER,QTH,MHZ,MODE,\"REM\",\"REF\"").split(',');
        const LineField &f = lineFields[field];
        // Member pointers let one row set either an activation or a contact value.
        if (f.own)
            a.*f.own = value;
        else
            c.*f.contact = value;
        // Only the column of the field set is expected to differ from the base line.
        expected[f.column] = written;
        QCOMPARE(vj::recordLine(t, a, c), expected.join(','));
    }

    void appendLine()
    {
        TestStation station;
        station.writeLines("log/a.csv", {"QSO"});
        // A false result means the line was written; it lands in UTF-8 and ends with CR LF.
        QVERIFY(!vj::appendLogLine(station.path("log/a.csv"), "1,Ä"));
        QCOMPARE(station.readBytes("log/a.csv"), "QSO\r\n1,\xC3\x84\r\n");
        // A last line without its end is ended first, so the records stay apart.
        station.writeBytes("log/b.csv", "QSO\r\n1,x");
        QVERIFY(!vj::appendLogLine(station.path("log/b.csv"), "2,y"));
        QCOMPARE(station.readBytes("log/b.csv"), "QSO\r\n1,x\r\n2,y\r\n");
    }

    void appendRefusesMissingOrUnwritable()
    {
        TestStation station;
        // A removed log is not made anew without its schema line.
        QVERIFY(vj::appendLogLine(station.path("log/gone.csv"), "1,x"));
        // A true result reports the refusal, and no file is left behind.
        QVERIFY(!station.exists("log/gone.csv"));
        // A directory named dir.csv stands where the log would be; appending to it is refused as
        // well.
        QDir(station.path("log")).mkpath("dir.csv");
        QVERIFY(vj::appendLogLine(station.path("log/dir.csv"), "1,x"));
    }

    // explode gives at most limit parts, the last keeping the rest; a limit of 0 or 1 or an empty
    // delimiter returns the whole text as one part.
    void explode_data()
    {
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("plain") << ","
                               << "a,b,c" << 10 << QStringList{"a", "b", "c"};
        QTest::newRow("limit keeps the rest") << ","
                                              << "a,b,c,d" << 3 << QStringList{"a", "b", "c,d"};
        QTest::newRow("limit 1") << ","
                                 << "a,b" << 1 << QStringList{"a,b"};
        QTest::newRow("limit 0") << ","
                                 << "a,b" << 0 << QStringList{"a,b"};
        // Empty text still gives one empty part, and empty parts between or after delimiters are
        // kept.
        QTest::newRow("empty text") << ","
                                    << "" << 10 << QStringList{""};
        QTest::newRow("two in a row") << ","
                                      << "a,,b" << 10 << QStringList{"a", "", "b"};
        QTest::newRow("trailing") << ","
                                  << "a," << 10 << QStringList{"a", ""};
        QTest::newRow("empty delimiter") << ""
                                         << "a,b" << 10 << QStringList{"a,b"};
        // A single colon does not match the two-character delimiter, so b:c stays whole.
        QTest::newRow("longer delimiter") << "::"
                                          << "a::b:c" << 10 << QStringList{"a", "b:c"};
    }
    void explode()
    {
        QFETCH(QString, delimiter);
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QStringList, parts);
        QCOMPARE(vj::explode(delimiter, text, limit), parts);
    }

    // In every row the reply yields four fields: parts past the fourth are dropped, missing ones
    // are empty, and only the reply's outer blanks and line end are stripped.
    void crossReferenceReply_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("five parts fill four") << "A,B,C,D,E" << QStringList{"A", "B", "C", "D"};
        QTest::newRow("blanks inside kept") << "  A , B ,C\r\n" << QStringList{"A ", " B ", "C", ""};
        QTest::newRow("empty") << "" << QStringList{"", "", "", ""};
        // Whatever follows the fiftieth byte is lost before the split.
        QTest::newRow("cut at 50") << QString(48, 'x') + ",YZ,W" << QStringList{QString(48, 'x'), "Y", "", ""};
    }
    void crossReferenceReply()
    {
        QFETCH(QString, reply);
        QFETCH(QStringList, fields);
        QCOMPARE(vj::crossReferenceParts(reply), fields);
    }
};

// Runs the slots without a GUI application.
QTEST_GUILESS_MAIN(ContactEntryTest)
#include "tst_contact_entry.moc"
