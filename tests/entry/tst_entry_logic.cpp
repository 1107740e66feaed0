// The look-up rules, the locator texts, the contest numbers, the key table and the entry line, case by case.
#include "call_checks.h"
#include "contest_numbers.h"
#include "entry_keys.h"
#include "entry_line.h"
#include "locator_field.h"
#include "log_record.h"
#include "test_station.h"

#include <QFile>
#include <QtTest>

using namespace vj;

namespace {

using Rows = QVector<QStringList>;

// Wraps a table of rows as a RowValue that returns field `field` of row `row`. QStringList::value
// gives an empty string for a field past the row's end, so short rows read as blank fields. The
// lambda captures the Rows by reference, so the table must outlive every call of the returned
// function; each use here passes a local that lives through those calls.
RowValue rowsOf(const Rows &rows)
{
    return [&rows](int row, int field) { return rows[row].value(field); };
}

Rows thesaurusFixture()
{
    // Reads the thesaurus fixture as plain comma-split text, with no quote handling. trimmed()
    // removes the line end, so the last field carries no CR or LF.
    QFile f(testData("entry/pkr.ths"));
    f.open(QIODevice::ReadOnly);
    Rows rows;
    // Skips the header line, so row 0 of the result is the first record.
    f.readLine(); // column names
    while (!f.atEnd())
        rows << QString::fromUtf8(f.readLine()).trimmed().split(',');
    return rows;
}

// A log row with the fields the checks read.
QStringList logRow(const QString &call, const QString &mhz, const QString &mode, const QString &serial = {},
                   const QString &locator = {})
{
    // Starts with LOG_FIELD_COUNT empty fields so every field the checks read by index exists;
    // only the five given fields are set.
    QStringList r(LOG_FIELD_COUNT);
    r[F_CALL] = call;
    r[F_MHZ] = mhz;
    r[F_MODE] = mode;
    r[F_SERIAL] = serial;
    r[F_LOCATOR] = locator;
    return r;
}

// A small stand-in for the window's band rule, enough to tell bands apart.
QString band(const QString &mhz)
{
    // Takes the whole-MHz part before the first dot: "14.010" gives 14 and "20M", "144.3" gives
    // 144 and "2M", "7.0" gives "40M"; any other number gives "?". The expected labels below show
    // these bands in lower case, as in "20m-cw".
    const int m = mhz.section('.', 0, 0).toInt();
    if (m == 14) return "20M";
    if (m == 7) return "40M";
    if (m == 144) return "2M";
    return "?";
}

} // namespace

// Each slot ending in _data declares columns and rows. The slot of the same name without it runs
// once per row, reading columns with QFETCH and comparing against them by column name with QTEST.
class EntryLogicTest : public QObject {
    Q_OBJECT
private slots:
    // Look-up by call in the fixture. Styles 1 and 3 fill the strip with the call's locators,
    // while styles 2 and 6 give the panel line only. The look-up is case-sensitive, so a
    // lower-case call finds nothing.
    void thesaurusByCall_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<bool>("shown");
        const QString first = "DL1AAA - Anton - JO31AA";
        QTest::newRow("style 1, three") << "DL1AAA" << 1 << first << QStringList{"JO31AA", "JO31AB", "JO32AA"} << true;
        QTest::newRow("style 3, three") << "DL1AAA" << 3 << first << QStringList{"JO31AA", "JO31AB", "JO32AA"} << true;
        QTest::newRow("style 2, first only") << "DL1AAA" << 2 << first << QStringList{} << false;
        QTest::newRow("style 6, first only") << "DL1AAA" << 6 << first << QStringList{} << false;
        // A row whose locator is empty still shows the strip but adds no cell, and the panel ends
        // after the last separator.
        QTest::newRow("empty locator: shown, no cell") << "DL1AAB" << 1 << "DL1AAB - Leer - " << QStringList{} << true;
        QTest::newRow("unknown") << "DL9ZZZ" << 1 << "" << QStringList{} << false;
        QTest::newRow("case counts") << "dl1aaa" << 1 << "" << QStringList{} << false;
    }
    void thesaurusByCall()
    {
        QFETCH(QString, call);
        QFETCH(int, style);
        const Rows ths = thesaurusFixture();
        // lookUpCall gets the row count and the row reader separately; the EntryStyle is built
        // straight from the integer column.
        const ThesaurusLookup r = lookUpCall(ths.size(), rowsOf(ths), call, EntryStyle(style));
        QTEST(r.panel, "panel");
        QTEST(r.cells, "cells");
        QTEST(r.showStrip, "shown");
    }

    // Seven rows for one call, each with its own locator from JO10AA to JO16AA. The strip keeps
    // the first five in row order and drops JO15AA and JO16AA.
    void thesaurusStripHoldsFive()
    {
        Rows ths;
        for (int i = 0; i < 7; ++i)
            ths << QStringList{"DL7SEV", QString("JO%1AA").arg(10 + i), "Seven"};
        const ThesaurusLookup r = lookUpCall(ths.size(), rowsOf(ths), "DL7SEV", EntryStyle::LocatorSerial);
        QCOMPARE(r.cells, (QStringList{"JO10AA", "JO11AA", "JO12AA", "JO13AA", "JO14AA"}));
    }

    void thesaurusByLocator()
    {
        const Rows ths = thesaurusFixture();
        // In the Default style the panel shows one matching row and the cells list the calls of
        // the matching rows, DL2BBB and DL3CCC. In the Serial style the same panel comes without a
        // strip.
        ThesaurusLookup r = lookUpLocator(ths.size(), rowsOf(ths), "JO62QM", EntryStyle::Default);
        QCOMPARE(r.panel, QString("DL2BBB - Berta - JO62QM"));
        QCOMPARE(r.cells, (QStringList{"DL2BBB", "DL3CCC"}));
        QVERIFY(r.showStrip);
        r = lookUpLocator(ths.size(), rowsOf(ths), "JO62QM", EntryStyle::Serial);
        QCOMPARE(r.panel, QString("DL2BBB - Berta - JO62QM"));
        QVERIFY(r.cells.isEmpty());
        QVERIFY(!r.showStrip);
    }

    void partialCheckLines()
    {
        // 40 more calls containing DL1 than five lines can hold; the scan stops after the fifth line.
        Rows ths;
        ths << QStringList{"DL1AB"} << QStringList{"DL1ABC"} << QStringList{"DL1AB"} << QStringList{"OE3XX"};
        for (int i = 0; i < 40; ++i)
            ths << QStringList{QString("DL1X%1").arg(i, 2, 10, QChar('0'))};
        // partialCheck returns an optional list of lines; a value here means the text was long
        // enough to scan.
        const auto lines = partialCheck(ths.size(), rowsOf(ths), "DL1");
        QVERIFY(lines);
        QCOMPARE(lines->size(), 5);
        // The repeated DL1AB is left out; DL1ABC is not inside "DL1AB " and stands.
        QCOMPARE(lines->at(0), QString("DL1AB DL1ABC DL1X00 DL1X01 DL1X02 DL1X03 "));
        QCOMPARE(lines->at(4), QString("DL1X22 DL1X23 DL1X24 DL1X25 DL1X26 DL1X27 "));
    }

    void partialCheckSubstringRule()
    {
        // A call contained in one already on the line is left out; on the next line it may stand again.
        Rows ths;
        ths << QStringList{"DL1ABC"} << QStringList{"DL1AB"};
        for (int i = 0; i < 5; ++i)
            ths << QStringList{QString("DL1Q%1").arg(i)};
        ths << QStringList{"DL1AB"};
        const auto lines = partialCheck(ths.size(), rowsOf(ths), "DL1");
        QVERIFY(lines);
        QCOMPARE(*lines, (QStringList{"DL1ABC DL1Q0 DL1Q1 DL1Q2 DL1Q3 DL1Q4 ", "DL1AB "}));
    }

    void partialCheckShortText()
    {
        const Rows ths = thesaurusFixture();
        // A two-character text gives no value at all, because no scan is made. A three-character
        // text that matches nothing gives an empty list instead, so callers can tell "too short"
        // from "no match".
        QVERIFY(!partialCheck(ths.size(), rowsOf(ths), "DL"));
        const auto none = partialCheck(ths.size(), rowsOf(ths), "QQQ");
        QVERIFY(none && none->isEmpty());
    }

    void logScans()
    {
        // Four log rows: DL1AAA twice, DL2BBB and OE1AAA; three of them share the locator JO62QM.
        const Rows log{logRow("DL1AAA", "14.0", "CW", {}, "JO62QM"), logRow("DL2BBB", "7.0", "SSB", {}, "JO62QM"),
                       logRow("DL1AAA", "14.2", "SSB", {}, "JO62QA"), logRow("OE1AAA", "7.0", "CW", {}, "JO62QM")};
        // Calls containing "1AA" come in log order, each followed by a blank, and DL1AAA is listed
        // once per contact. The two-character "DL" returns an empty string although three calls
        // contain it. The match is case-sensitive.
        QCOMPARE(logCallsContaining(log.size(), rowsOf(log), "1AA"), QString("DL1AAA DL1AAA OE1AAA "));
        QCOMPARE(logCallsContaining(log.size(), rowsOf(log), "DL"), QString());
        QCOMPARE(logCallsContaining(log.size(), rowsOf(log), "dl1"), QString());
        // Locator matching needs the whole locator: the five-character "JO62Q" finds nothing
        // although every row's locator starts with it.
        QCOMPARE(logCallsInLocator(log.size(), rowsOf(log), "JO62QM"), QString("DL1AAA DL2BBB OE1AAA "));
        QCOMPARE(logCallsInLocator(log.size(), rowsOf(log), "JO62Q"), QString());
    }

    // Rule 0 never marks a dupe. Rule 1 marks one on the same band whatever the mode. Rule 2 needs
    // both band and mode to match. In every row the label lists both 20m contacts of DL1AAA.
    void workedBeforeRules_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("mhz");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("dupe");
        // Log: DL1AAA on 20m CW, 20m SSB; DL1BBB on 40m CW then 20m CW.
        QTest::newRow("rule 0") << 0 << "14.1"
                                << "CW"
                                << "wkd on  20m-cw, 20m-ssb" << false;
        QTest::newRow("rule 1 same band") << 1 << "14.1"
                                          << "FM"
                                          << "DUPE wkd on  20m-cw, 20m-ssb" << true;
        QTest::newRow("rule 1 other band") << 1 << "7.1"
                                           << "CW"
                                           << "wkd on  20m-cw, 20m-ssb" << false;
        QTest::newRow("rule 2 other mode") << 2 << "14.1"
                                           << "FM"
                                           << "wkd on  20m-cw, 20m-ssb" << false;
        // With rule 2 the flag is set for a match on either contact. The "DUPE " prefix appears
        // when the match is the call's first contact in the log, not for the second.
        QTest::newRow("rule 2 at the second") << 2 << "14.1"
                                              << "SSB"
                                              << "wkd on  20m-cw, 20m-ssb" << true;
        QTest::newRow("rule 2 at the first") << 2 << "14.1"
                                             << "CW"
                                             << "DUPE wkd on  20m-cw, 20m-ssb" << true;
    }
    void workedBeforeRules()
    {
        QFETCH(int, rule);
        QFETCH(QString, mhz);
        QFETCH(QString, mode);
        // The DL1AAAB row never appears in a label, so the call is matched whole, not as a prefix.
        // Both DL1AAA rows fall in band 20M, at 14.010 and 14.200.
        const Rows log{logRow("DL1AAA", "14.010", "CW", "7"), logRow("DL1BBB", "7.0", "CW"),
                       logRow("DL1AAA", "14.200", "SSB", "8"), logRow("DL1AAAB", "14.0", "CW")};
        const WorkedBefore w =
            workedBefore(log.size(), rowsOf(log), "DL1AAA", DuplicateRule(rule), mhz, mode, EntryStyle::Default, band);
        QTEST(w.label, "label");
        QTEST(w.dupe, "dupe");
        // With EntryStyle::Default no serial is reported, even though both DL1AAA rows carry one.
        QVERIFY(!w.serial);
    }

    void workedBeforeSerialAndUnknown()
    {
        // In a Holzhammer style the serial of the later of the two contacts is returned, while the
        // label still lists both. Empty frequency and mode are accepted when the rule is None.
        const Rows log{logRow("DL1AAA", "14.0", "CW", "7"), logRow("DL1AAA", "144.3", "FM", "42-HHC")};
        WorkedBefore w =
            workedBefore(log.size(), rowsOf(log), "DL1AAA", DuplicateRule::None, "", "", EntryStyle::Holzhammer, band);
        QCOMPARE(w.serial, std::optional<QString>("42-HHC"));
        QCOMPARE(w.label, QString("wkd on  20m-cw, 2m-fm"));
        // A call absent from the log gives an empty label, no dupe and no serial, even with a
        // Holzhammer style and the SameBand rule.
        w = workedBefore(log.size(), rowsOf(log), "DL9XXX", DuplicateRule::SameBand, "14.0", "CW",
                         EntryStyle::HolzhammerLocator, band);
        QVERIFY(w.label.isEmpty() && !w.dupe && !w.serial);
    }

    void callNormalised()
    {
        // Surrounding blanks and tabs are trimmed, and every '#' becomes "/P" wherever it stands,
        // so "OE#DL1#" gains two.
        QCOMPARE(normaliseCall("  DL1#\t"), QString("DL1/P"));
        QCOMPARE(normaliseCall("OE#DL1#"), QString("OE/PDL1/P"));
    }

    // distanceText rounds the bearing half to even: 14.5 goes down to 14, 15.5 up to 16, and
    // 13.6535 to 14. A bearing of 360 stays 360 instead of wrapping to 0, and kilometres print as
    // given.
    void distance_data()
    {
        QTest::addColumn<int>("km");
        QTest::addColumn<double>("deg");
        QTest::addColumn<QString>("text");
        QTest::newRow("example") << 503 << 13.6535 << QString::fromUtf8("503km, 14°");
        QTest::newRow("tie down to even") << 5 << 14.5 << QString::fromUtf8("5km, 14°");
        QTest::newRow("tie up to even") << 5 << 15.5 << QString::fromUtf8("5km, 16°");
        QTest::newRow("back") << 503 << 195.0017 << QString::fromUtf8("503km, 195°");
        QTest::newRow("360") << 15643 << 360.0 << QString::fromUtf8("15643km, 360°");
    }
    void distance()
    {
        QFETCH(int, km);
        QFETCH(double, deg);
        QTEST(distanceText(km, deg), "text");
    }

    // calcQrb takes the worked locator first, then the own one. An absent label, meaning the label
    // is left as it is, comes only when the own locator is empty or not a valid six characters. A
    // worked text under six characters empties the label without the error colour. A bad sixth
    // character gives a message and the error colour, and seven characters empty the label with
    // the error colour.
    void qrbText_data()
    {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("worked");
        QTest::addColumn<bool>("changes");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("error");
        QTest::newRow("one char") << "JN58TD"
                                  << "J" << true << "" << false;
        QTest::newRow("five chars") << "JN58TD"
                                    << "JO62Q" << true << "" << false;
        QTest::newRow("valid") << "JN58TD"
                               << "JO62QM" << true << QString::fromUtf8("503km, 14°") << false;
        QTest::newRow("back") << "JO62QM"
                              << "JN58TD" << true << QString::fromUtf8("503km, 195°") << false;
        // The own square against itself shows "1km, 0°", not 0km.
        QTest::newRow("own square") << "JO62QM"
                                    << "JO62QM" << true << QString::fromUtf8("1km, 0°") << false;
        // Blanks around the own locator are ignored, giving the same result as the "back" row.
        QTest::newRow("own padded") << " JO62QM "
                                    << "JN58TD" << true << QString::fromUtf8("503km, 195°") << false;
        QTest::newRow("bad sixth") << "JN58TD"
                                   << "JO62Q1" << true << "error in locator (char 6 out of bounds)" << true;
        QTest::newRow("seven chars") << "JN58TD"
                                     << "JO62QMA" << true << "" << true;
        QTest::newRow("own empty") << ""
                                   << "JO62QM" << false << "" << false;
        QTest::newRow("own invalid") << "JO62Q"
                                     << "JO62QM" << false << "" << false;
    }
    void qrbText()
    {
        QFETCH(QString, own);
        QFETCH(QString, worked);
        QFETCH(bool, changes);
        const QrbText r = calcQrb(worked, own);
        // bool(r.label) tells whether the label changes; the text is only compared when it does.
        QCOMPARE(bool(r.label), changes);
        if (changes) QTEST(*r.label, "label");
        QTEST(r.errorColour, "error");
    }

    // The Log button's label: both texts locators in either letter case, measured as the routines read them.
    void logButtonDistance_data()
    {
        // distanceLabel takes the own locator first, the opposite order to calcQrb, and reads
        // letters in either case. "jo62qm" to "JO62QN" is one sub-square north: 5km at 0°. Invalid
        // texts give an empty string rather than an error: 'z' in the sixth place, a digit where a
        // letter belongs, a letter outside A–Z, or only five characters.
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("worked");
        QTest::addColumn<QString>("label");
        QTest::newRow("upper") << "JN58TD"
                               << "JO62QM" << QString::fromUtf8("503km, 14°");
        QTest::newRow("own lower") << "jn58td"
                                   << "JO62QM" << QString::fromUtf8("503km, 14°");
        QTest::newRow("worked lower") << "JN58TD"
                                      << "jo62qm" << QString::fromUtf8("503km, 14°");
        QTest::newRow("own square, other case") << "jo62qm"
                                                << "JO62QM" << QString::fromUtf8("1km, 0°");
        QTest::newRow("own next square north") << "jo62qm"
                                               << "JO62QN" << QString::fromUtf8("5km, 0°");
        QTest::newRow("lower out of range") << "jn58td"
                                            << "jo62qz" << QString();
        QTest::newRow("digit where a letter stands") << "jn58td"
                                                     << "j062qm" << QString();
        QTest::newRow("not a Latin letter") << QString::fromUtf8("ĵn58td") << "JO62QM" << QString();
        QTest::newRow("five characters") << "jn58t"
                                         << "JO62QM" << QString();
    }
    void logButtonDistance()
    {
        QFETCH(QString, own);
        QFETCH(QString, worked);
        QTEST(distanceLabel(own, worked), "label");
    }

    void locatorExit()
    {
        // An empty locator passes on leaving the field, as does a full six-character one. Four and
        // seven characters are both errors, so the short four-character form is refused too.
        QVERIFY(!locatorExitError(""));
        QVERIFY(!locatorExitError("JO62QM"));
        QVERIFY(locatorExitError("JO62"));
        QVERIFY(locatorExitError("JO62QMA"));
    }

    // Each row names the call looked up and the serial expected from the three list files copied
    // from test data. An empty expected serial means the call was searched and nothing usable was
    // found; it is still a value, not an absent one.
    void holzhammerLists_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("serial");
        // "007" keeps its leading zeros, unlike a serial typed by hand, which normaliseSerial
        // strips.
        QTest::newRow("ghh wins, blanks removed, zeros kept") << "DL1ABC"
                                                              << "007";
        QTest::newRow("ghh via portable call") << "DL1ABC/P"
                                               << "007";
        QTest::newRow("ghh, text after column 14") << "DL9GHH"
                                                   << "12";
        // The row expects the hh and hhc entries joined as "42-HHC".
        QTest::newRow("hh and hhc") << "DL2XYZ"
                                    << "42-HHC";
        QTest::newRow("hh only, LF line") << "DL6AB"
                                          << "12";
        QTest::newRow("hh all zeros") << "DL4ZZZ"
                                      << "";
        QTest::newRow("hhc only") << "DL5HHC"
                                  << "HHC";
        QTest::newRow("nowhere") << "DL7NIX"
                                 << "";
        QTest::newRow("case counts") << "dl2xyz"
                                     << "";
    }
    void holzhammerLists()
    {
        QFETCH(QString, call);
        TestStation st;
        for (const char *f : {"ghh.lis", "hh.lis", "hhc.lis"})
            QVERIFY(QFile::copy(testData(QString("entry/") + f), st.path(QString("misc/") + f)));
        const HolzhammerLookup r = lookUpHolzhammer(st.path("misc"), call);
        // The serial must be present for every row, even those expecting an empty string.
        QVERIFY(r.serial);
        QTEST(*r.serial, "serial");
        QVERIFY(!r.error);
    }

    void holzhammerMissingAndBroken()
    {
        TestStation st;
        // No lists at all: silently empty; an empty call changes nothing.
        QCOMPARE(lookUpHolzhammer(st.path("misc"), "DL2XYZ").serial, std::optional<QString>(""));
        QVERIFY(!lookUpHolzhammer(st.path("misc"), "  ").serial);
        // A list that cannot be read is reported; the next list is still read.
        QVERIFY(QDir(st.path("misc")).mkdir("hh.lis"));
        QVERIFY(QFile::copy(testData("entry/hhc.lis"), st.path("misc/hhc.lis")));
        const HolzhammerLookup r = lookUpHolzhammer(st.path("misc"), "DL2XYZ");
        // The error text starts with the fixed prefix followed by details. The serial still comes
        // from hhc.lis, so one failing list does not stop the search.
        QVERIFY(r.error);
        QVERIFY(r.error->startsWith("File handling error occurred. Details: "));
        QCOMPARE(r.serial, std::optional<QString>("HHC"));
    }

    // A lone '#' becomes "HHC", and a trailing '#' after digits becomes "-HHC". A written "HHC"
    // after digits gains the dash. Leading zeros go, so "0" becomes empty; blanks are trimmed and
    // a sign is kept. "12A" and a sign alone come back unchanged with the error flag.
    void serialExit_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::addColumn<bool>("error");
        QTest::newRow("#") << "#"
                           << "HHC" << false;
        QTest::newRow(" # ") << " # "
                             << "HHC" << false;
        QTest::newRow("123#") << "123#"
                              << "123-HHC" << false;
        QTest::newRow("0042") << "0042"
                              << "42" << false;
        QTest::newRow("0") << "0"
                           << "" << false;
        QTest::newRow("42HHC") << "42HHC"
                               << "42-HHC" << false;
        QTest::newRow("0042-HHC") << "0042-HHC"
                                  << "42-HHC" << false;
        QTest::newRow("HHC") << "HHC"
                             << "HHC" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
        QTest::newRow("signed") << "-12"
                                << "-12" << false;
        QTest::newRow("blanks") << " 0012 "
                                << "12" << false;
        QTest::newRow("12A") << "12A"
                             << "12A" << true;
        QTest::newRow("sign alone") << "+"
                                    << "+" << true;
    }
    void serialExit()
    {
        QFETCH(QString, in);
        const SerialExit r = normaliseSerial(in);
        QTEST(r.error, "error");
        QTEST(r.text, "out");
    }

    // Columns are key code, kind of control, Ctrl held, strip shown, serial field shown, style,
    // expected action, and the key passed on. In the last column 0 means the key is swallowed; any
    // other value is the key left to the control.
    void keyTable_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("ctl");
        QTest::addColumn<bool>("strip");
        QTest::addColumn<bool>("serial");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("result");
        // The helper stores the action as int because the column is declared int.
        auto row = [](const char *name, int key, int kind, bool ctl, bool strip, bool serial, int style, EntryAction a,
                      int result) {
            QTest::newRow(name) << key << kind << ctl << strip << serial << style << int(a) << result;
        };
        row("ctrl W", VK_W, int(EntryKind::Field), true, false, false, 1, EntryAction::Wipe, 0);
        // Without Ctrl the W key has no action and is passed on as VK_W.
        row("W alone", VK_W, int(EntryKind::Call), false, false, false, 1, EntryAction::None, VK_W);
        row("ctrl L, strip shown", VK_L, int(EntryKind::Field), true, true, false, 1, EntryAction::TakeStripCell, 0);
        // Ctrl+L takes a strip cell only while the strip is shown; otherwise the key passes on.
        row("ctrl L, strip hidden", VK_L, int(EntryKind::Field), true, false, false, 1, EntryAction::None, VK_L);
        // In Call the typed call is looked up first, whatever the strip shows of the call before.
        row("ctrl L in Call, strip hidden", VK_L, int(EntryKind::Call), true, false, false, 1,
            EntryAction::SuggestForCall, 0);
        row("ctrl L in Call, strip shown", VK_L, int(EntryKind::Call), true, true, false, 1,
            EntryAction::SuggestForCall, 0);
        row("ctrl N", VK_N, int(EntryKind::Call), true, false, false, 1, EntryAction::FocusRemarks, 0);
        row("ctrl R", VK_R, int(EntryKind::Button), true, false, false, 1, EntryAction::FocusReference, 0);
        // The table makes no decision for Ctrl+S even with the strip shown; the entry line handles
        // it in the Locator control, as entryLineKeys shows.
        row("ctrl S is the locator's", VK_S, int(EntryKind::Field), true, true, false, 1, EntryAction::None, VK_S);
        row("home", VK_HOME, int(EntryKind::Field), false, false, false, 1, EntryAction::FocusCall, 0);
        row("ctrl home", VK_HOME, int(EntryKind::Call), true, false, false, 1, EntryAction::FocusCall, 0);
        // Space in a field moves on, and on a button it goes back to Call. In Call the result
        // depends on the style: with the serial field shown (style 5) it is TrimThenSerial, style
        // 1 goes to Locator and style 2 to Remarks. Style 4 without the serial field swallows the
        // key with no action.
        row("space field", VK_SPACE, int(EntryKind::Field), false, false, false, 2, EntryAction::FocusNext, 0);
        row("space button", VK_SPACE, int(EntryKind::Button), false, false, false, 1, EntryAction::FocusCall, 0);
        row("space call, serial shown", VK_SPACE, int(EntryKind::Call), false, false, true, 5,
            EntryAction::TrimThenSerial, 0);
        row("space call, style 1", VK_SPACE, int(EntryKind::Call), false, false, false, 1, EntryAction::TrimThenLocator,
            0);
        row("space call, style 2", VK_SPACE, int(EntryKind::Call), false, false, false, 2, EntryAction::TrimThenRemarks,
            0);
        row("space call, style 4 no serial", VK_SPACE, int(EntryKind::Call), false, false, false, 4, EntryAction::None,
            0);
        // Key 65 matches nothing in the table, so it passes on even with every flag set.
        row("other key", 65, int(EntryKind::Call), true, true, true, 1, EntryAction::None, 65);
    }
    void keyTable()
    {
        QFETCH(int, key);
        QFETCH(int, kind);
        QFETCH(bool, ctl);
        QFETCH(bool, strip);
        QFETCH(bool, serial);
        QFETCH(int, style);
        const KeyDecision d = entryKeyDecision(key, EntryKind(kind), {ctl, strip, serial, EntryStyle(style)});
        QTEST(int(d.action), "action");
        QTEST(d.key, "result");
    }

    // The window system's keys as the entry line knows them; a key it has no use for is 255.
    void programKeyCodes_data()
    {
        // Letters and digits map to their ASCII codes. Return and keypad Enter both map to 13, and
        // Tab and Backtab both to 9. The last three rows are keys the entry line has no code for,
        // and they give 255.
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("code");
        QTest::newRow("A") << int(Qt::Key_A) << 65;
        QTest::newRow("Z") << int(Qt::Key_Z) << 90;
        QTest::newRow("0") << int(Qt::Key_0) << 48;
        QTest::newRow("9") << int(Qt::Key_9) << 57;
        QTest::newRow("Space") << int(Qt::Key_Space) << int(VK_SPACE);
        QTest::newRow("Ctrl") << int(Qt::Key_Control) << int(VK_CONTROL);
        QTest::newRow("Shift") << int(Qt::Key_Shift) << 16;
        QTest::newRow("Alt") << int(Qt::Key_Alt) << 18;
        QTest::newRow("Return") << int(Qt::Key_Return) << 13;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << 13;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << 9;
        QTest::newRow("Backtab") << int(Qt::Key_Backtab) << 9;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 8;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 27;
        QTest::newRow("Home") << int(Qt::Key_Home) << int(VK_HOME);
        QTest::newRow("End") << int(Qt::Key_End) << 35;
        QTest::newRow("Left") << int(Qt::Key_Left) << 37;
        QTest::newRow("Up") << int(Qt::Key_Up) << 38;
        QTest::newRow("Right") << int(Qt::Key_Right) << 39;
        QTest::newRow("Down") << int(Qt::Key_Down) << 40;
        QTest::newRow("Insert") << int(Qt::Key_Insert) << 45;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 46;
        QTest::newRow("F1") << int(Qt::Key_F1) << 255;
        QTest::newRow("slash") << int(Qt::Key_Slash) << 255;
        QTest::newRow("Umlaut") << int(Qt::Key_Adiaeresis) << 255;
    }
    void programKeyCodes()
    {
        QFETCH(int, qtKey);
        QTEST(programKeyCode(qtKey), "code");
    }

    // Key-downs in one control, the last one judged: a Ctrl key-down counts for the next key only, Space types a
    // blank in Remarks and wkd Ref, Ctrl+S is Locator's, and the fields that show a marking lose it.
    void entryLineKeys_data()
    {
        // Each row drives one fresh EntryLine through its keys in one control with the strip
        // visible; only the outcome of the last key is compared.
        QTest::addColumn<int>("control");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("callsOfLocator");
        QTest::addColumn<bool>("swallow");
        QTest::addColumn<bool>("clearMark");
        auto row = [](const char *name, EntryControl c, const QList<int> &keys, EntryAction a, bool calls, bool swallow,
                      bool mark) { QTest::newRow(name) << int(c) << keys << int(a) << calls << swallow << mark; };
        using C = EntryControl;
        using A = EntryAction;
        const int ctl = VK_CONTROL;
        // Ctrl+S in Locator asks for the calls of the locator and swallows the key; in Call the
        // same keys are typed as text.
        row("Ctrl+S in Locator", C::Locator, {ctl, VK_S}, A::None, true, true, true);
        row("Ctrl+S in Call is typed", C::Call, {ctl, VK_S}, A::None, false, false, true);
        row("S alone in Locator", C::Locator, {VK_S}, A::None, false, false, true);
        // The Ctrl key-down is spent on the first S, so the second S is plain.
        row("Ctrl+S used up", C::Locator, {ctl, VK_S, VK_S}, A::None, false, false, true);
        // A repeated Ctrl key-down, as when Ctrl is held, keeps Ctrl counted, so W still wipes. A
        // letter between them uses Ctrl up, and W is then plain.
        row("Ctrl held over repeats", C::Mode, {ctl, ctl, VK_W}, A::Wipe, false, true, false);
        row("Ctrl used up by a letter", C::Send, {ctl, 65, VK_W}, A::None, false, false, true);
        // Serial clears its marking on a bare Ctrl key-down and Frequency does not, so the flag
        // follows the control, not the key.
        row("Ctrl key in Serial", C::Serial, {ctl}, A::None, false, false, true);
        row("Ctrl key in a box", C::Frequency, {ctl}, A::None, false, false, false);
        row("Space in Remarks is typed", C::Remarks, {VK_SPACE}, A::None, false, false, false);
        row("Space in wkd Ref is typed", C::Reference, {VK_SPACE}, A::None, false, false, false);
        // Ctrl followed by Space in Remarks types the blank and still uses Ctrl up, so the W after
        // it is plain.
        row("Ctrl+Space in Remarks uses Ctrl up", C::Remarks, {ctl, VK_SPACE, VK_W}, A::None, false, false, false);
        row("Ctrl+W in Remarks", C::Remarks, {ctl, VK_W}, A::Wipe, false, true, false);
        row("Space in Rcvd", C::Rcvd, {VK_SPACE}, A::FocusNext, false, true, true);
        row("Space on Log", C::LogButton, {VK_SPACE}, A::FocusCall, false, true, false);
        row("Space in Call", C::Call, {VK_SPACE}, A::TrimThenLocator, false, true, true);
        row("Ctrl+L in Mode", C::Mode, {ctl, VK_L}, A::TakeStripCell, false, true, false);
    }
    void entryLineKeys()
    {
        QFETCH(int, control);
        QFETCH(QList<int>, keys);
        EntryContext ctx;
        ctx.stripVisible = true;
        EntryLine entry;
        EntryKeyOutcome out;
        // Each key-down replaces out, so earlier outcomes are discarded, while the EntryLine keeps
        // the Ctrl state between calls.
        for (int key : keys)
            out = entry.keyDown(EntryControl(control), key, ctx);
        QTEST(int(out.action), "action");
        QTEST(out.callsOfLocator, "callsOfLocator");
        QTEST(out.swallow, "swallow");
        QTEST(out.clearMark, "clearMark");
    }

    // Ctrl+L steps through the strip and starts again at its first cell; a double click takes its column and
    // leaves the step; a strip of calls gives its selected cell to Call, once.
    void entryLineStrip_data()
    {
        // K<column>/<cells> Ctrl+L, D<column>/<cells> double click, S Ctrl+S in Locator, W Ctrl+W, N a contact
        // logged, H the locator hidden by a style.
        QTest::addColumn<QString>("steps");
        // Each cell taken: L<cell> into Locator, C<cell> into Call.
        QTest::addColumn<QString>("taken");
        // Ctrl+L takes the next cell on each press and, after the third of three cells, starts
        // again at cell 0; the column given with K does not decide which cell is taken.
        QTest::newRow("steps and wraps") << "K0/3 K0/3 K0/3 K0/3"
                                         << "L0 L1 L2 L0";
        // The double click on column 2 takes that cell without moving the step, so the next Ctrl+L
        // takes cell 1.
        QTest::newRow("click takes its column") << "K0/3 D2/3 K0/3"
                                                << "L0 L2 L1";
        // A double click with no column selected, -1, takes cell 0.
        QTest::newRow("no column selected") << "D-1/3"
                                            << "L0";
        // The step stands at 3 after three presses. A strip of only two cells has no cell 3, so it
        // starts again at 0.
        QTest::newRow("fewer cells start again") << "K0/5 K0/5 K0/5 K0/2 K0/2"
                                                 << "L0 L1 L2 L0 L1";
        // After S the strip holds calls, and Ctrl+L takes the selected column 2 into Call, only
        // once. The next Ctrl+L goes back to Locator at step 1, because the call take did not move
        // the step.
        QTest::newRow("calls by Ctrl+L") << "K0/3 S K2/3 K0/3"
                                         << "L0 C2 L1";
        // The first double click gives column 1 to Call; the second, with the calls used up, gives
        // it to Locator.
        QTest::newRow("calls by double click") << "S D1/2 D1/2"
                                               << "C1 L1";
        QTest::newRow("wipe and log start again") << "K0/3 K0/3 W K0/3 K0/3 N K0/3"
                                                  << "L0 L1 L0 L1 L0";
        // W forgets the calls as well as the step, so K1/3 takes cell 0 into Locator.
        QTest::newRow("wipe forgets the calls") << "S W K1/3"
                                                << "L0";
        // H forgets the calls but keeps the step, so K1/3 takes cell 1 into Locator.
        QTest::newRow("hidden locator forgets the calls") << "K0/3 S H K1/3"
                                                          << "L0 L1";
    }
    void entryLineStrip()
    {
        QFETCH(QString, steps);
        EntryLine entry;
        const EntryContext ctx; // no thesaurus: Ctrl+S fills nothing, the strip still holds calls
        QStringList taken;
        for (const QString &step : steps.split(' ')) {
            // Each step is a letter followed, for K and D, by the column and the cell count
            // separated by '/'. S, W, N and H read no numbers, so their split goes unused.
            const QStringList numbers = step.mid(1).split('/');
            switch (step[0].toLatin1()) {
            case 'K':
            case 'D': {
                // The last argument tells a Ctrl+L step from a double click.
                const StripTake t = entry.takeStripCell(numbers[0].toInt(), numbers[1].toInt(), step[0] == 'K');
                taken << (t.into == EntryControl::Call ? "C" : "L") + QString::number(t.cell);
                break;
            }
            case 'S':
                // With an empty context callsOfLocator gives no text, yet the entry line still
                // marks the strip as holding calls.
                QVERIFY(!entry.callsOfLocator(ctx, "JO62QM"));
                break;
            case 'W':
                entry.clear();
                break;
            case 'N':
                entry.restartStrip();
                break;
            case 'H':
                entry.stripHidden();
                break;
            }
        }
        QTEST(taken.join(' '), "taken");
    }

    // The info label: calls found in the log look apart; worked before turns red only as a dupe and otherwise keeps
    // the label's look; no log, no text.
    void entryLineInfo()
    {
        // Both log rows share JO62QM; DL1AAA is on 20M CW and DL2BBB on 40M.
        const Rows log{logRow("DL1AAA", "14.010", "CW", "7", "JO62QM"), logRow("DL2BBB", "7.0", "SSB", {}, "JO62QM")};
        EntryContext ctx;
        // The log is given as present, with its row count and reader. The frequency 14.1 puts the
        // typed call on 20M for the SameBand rule.
        ctx.log = {true, int(log.size()), rowsOf(log)};
        ctx.band = band;
        ctx.duplicateRule = DuplicateRule::SameBand;
        ctx.frequency = "14.1";
        EntryLine entry;
        // Renders an info as its text, a bar and the look number, or "none" when no info is given.
        auto info = [](const std::optional<InfoText> &i) {
            return i ? i->text + "|" + QString::number(int(i->look)) : QString("none");
        };
        const QString calls = QString::number(int(InfoLook::Calls)), plain = QString::number(int(InfoLook::Plain));
        QCOMPARE(info(entry.typedCall(ctx, "1AA", std::nullopt).info), "DL1AAA |" + calls);
        // A text found nowhere still gives an info: empty text in the Plain look, which clears the
        // label.
        QCOMPARE(info(entry.typedCall(ctx, "XYZ", std::nullopt).info), "|" + plain);
        QCOMPARE(info(EntryLine::typedLocator(ctx, "JO62QM")), "DL1AAA DL2BBB |" + calls);
        // A four-character locator finds no calls, and the label is cleared in the Plain look.
        QCOMPARE(info(EntryLine::typedLocator(ctx, "JO62")), "|" + plain);

        QVERIFY(!entry.callsOfLocator(ctx, "JO62QM"));
        // Leaving Call trims the text, turns '#' into "/P" and checks the call against the log. A
        // check made this way stops the strip holding the calls from the callsOfLocator before it.
        // With no thesaurus in the context there is no thesaurus result.
        CallExit r = entry.callExit(ctx, " DL1AAA# ");
        QVERIFY(r.checked);
        QCOMPARE(r.call, QString("DL1AAA/P"));
        QVERIFY(!entry.stripHoldsCalls());
        QVERIFY(!r.thesaurus);
        r = entry.callExit(ctx, "DL1AAA");
        // On 20M with the SameBand rule DL1AAA is a dupe, shown in the Dupe look. At 7.0 the label
        // comes without the prefix and keeps the label's look.
        QCOMPARE(info(r.info), "DUPE wkd on  20m-cw|" + QString::number(int(InfoLook::Dupe)));
        QVERIFY(r.dupe);
        ctx.frequency = "7.0";
        r = entry.callExit(ctx, "DL1AAA");
        QCOMPARE(info(r.info), "wkd on  20m-cw|" + QString::number(int(InfoLook::Kept)));
        QVERIFY(!r.dupe);

        // With no log every query gives no info and callExit makes no check, so the strip keeps
        // its calls from the callsOfLocator before it.
        ctx.log = {};
        QVERIFY(!entry.callsOfLocator(ctx, "JO62QM"));
        QCOMPARE(info(entry.typedCall(ctx, "1AA", std::nullopt).info), QString("none"));
        QCOMPARE(info(EntryLine::typedLocator(ctx, "JO62QM")), QString("none"));
        QVERIFY(!entry.callExit(ctx, "DL1AAA").checked);
        QVERIFY(entry.stripHoldsCalls()); // nothing was looked up
    }

    // The Partial Check memo while its window is shown: an emptied Call gives back its title, a short text leaves
    // it standing.
    void entryLinePartialCheck_data()
    {
        // Columns are whether a thesaurus is loaded, whether the Partial Check window is shown,
        // the text in Call, and the expected memo.
        QTest::addColumn<bool>("thesaurus");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("memo"); // lines joined by '|'; "none": unchanged
        // An emptied Call puts the title back in place of the first line and keeps the rest, here
        // "DL1AAB ".
        QTest::newRow("emptied") << true << true << ""
                                 << "Partial Check|DL1AAB ";
        // Three characters search the fixture and replace the memo with one line of the matching
        // calls.
        QTest::newRow("typed") << true << true << "DL1"
                               << "DL1AAA DL1AAB ";
        QTest::newRow("short") << true << true << "DL"
                               << "none";
        QTest::newRow("window not shown") << true << false << ""
                                          << "none";
        QTest::newRow("no thesaurus") << false << true << ""
                                      << "none";
    }
    void entryLinePartialCheck()
    {
        QFETCH(bool, thesaurus);
        QFETCH(bool, shown);
        QFETCH(QString, call);
        const Rows ths = thesaurusFixture();
        EntryContext ctx;
        if (thesaurus) ctx.thesaurus = {true, int(ths.size()), rowsOf(ths)};
        // These are the memo's lines before the call; none is given when the window is hidden, and
        // the memo is then left unchanged.
        const std::optional<QStringList> before =
            shown ? std::optional<QStringList>({"DL1AAA ", "DL1AAB "}) : std::nullopt;
        const TypedCall r = EntryLine().typedCall(ctx, call, before);
        QTEST(r.memo ? r.memo->join('|') : QString("none"), "memo");
    }

    // Only the Holzhammer styles ask the number lists, as Call is typed and as it is left.
    void entryLineHolzhammer()
    {
        TestStation st;
        for (const char *f : {"ghh.lis", "hh.lis", "hhc.lis"})
            QVERIFY(QFile::copy(testData(QString("entry/") + f), st.path(QString("misc/") + f)));
        // One log row holds DL1ABC with serial "42-HHC", while the lists give DL1ABC "007".
        const Rows log{logRow("DL1ABC", "144.3", "FM", "42-HHC")};
        EntryContext ctx;
        ctx.miscFolder = st.path("misc");
        ctx.log = {true, int(log.size()), rowsOf(log)};
        ctx.band = band;
        EntryLine entry;
        // With the context's own style, no number list is asked on typing or leaving Call, and
        // serialExit gives no result at all, not even for "12A".
        QVERIFY(!entry.typedCall(ctx, "DL1ABC", std::nullopt).number);
        QVERIFY(!entry.callExit(ctx, "DL1ABC").number);
        QVERIFY(!EntryLine::serialExit(ctx, "12A"));
        // In the HolzhammerLocator style both typing and leaving Call look DL1ABC up in the lists.
        // Leaving Call also returns the serial of the logged contact.
        ctx.style = EntryStyle::HolzhammerLocator;
        QCOMPARE(entry.typedCall(ctx, "DL1ABC", std::nullopt).number->serial, std::optional<QString>("007"));
        const CallExit r = entry.callExit(ctx, "DL1ABC");
        QCOMPARE(r.number->serial, std::optional<QString>("007"));
        QCOMPARE(r.serial, std::optional<QString>("42-HHC"));
        // The refused serial carries the message "Error in Exchange"; an accepted one comes back
        // normalised with an empty message.
        const auto refused = EntryLine::serialExit(ctx, "12A");
        QCOMPARE(refused->message, QString("Error in Exchange"));
        const auto taken = EntryLine::serialExit(ctx, "0042");
        QCOMPARE(taken->text, QString("42"));
        QVERIFY(taken->message.isEmpty());
    }

    // The thesaurus decodes its other columns only when asked: every value must still read exactly as the
    // CSV dataset reads it, whatever the file holds.
    void thesaurusReadsAsTheDataset_data()
    {
        // Each row is the raw bytes of a thesaurus file. The test writes the bytes and opens them
        // twice, with Thesaurus and with CsvDataset, and requires both readers to agree.
        QTest::addColumn<QByteArray>("file");
        const QByteArray schema = "Call,Locator,Name,Date\r\n";
        // 38 'A' bytes followed by the two-byte sequence make 40 bytes, so a cut at a byte count
        // can fall inside a character.
        const QByteArray long40 = QByteArray(38, 'A') + "\xc3\xbc"; // 40 bytes ending in a two-byte letter
        QTest::newRow("plain") << schema + "DL1AAA,JO31AA,Hans,2019\r\nDL2BBB,JO32BB,Fritz,2020\r\n";
        QTest::newRow("LF, no last line end")
            << QByteArray("Call,Locator,Name,Date\nDL1AAA,JO31AA,Hans,2019\nON4X,JO20");
        // Quoted fields with doubled quotes and a comma inside, quotes in the middle of unquoted
        // fields, and text after a closing quote.
        QTest::newRow("quotes") << schema + "\"DL1AAA\",\"JO31AA\",\"Max \"\"Mo\"\", jr\",\"\"\r\n"
                                            "DL2BBB,JO32BB,say \"hi\",x\r\n\"DL3\"junk,\"JO\" x,,\r\n";
        QTest::newRow("cut and blanks") << schema + QByteArray(45, 'K') + ",JO31AA  ,  Anna  ," + long40 + "Z\r\n" +
                                               long40 + "\xc3\xbc,AB,\xc3\xa9t\xc3\xa9 ,\r\n";
        // A blank line, a line with only a key, a line of empty fields, and a line with more
        // fields than the header.
        QTest::newRow("empty lines and short lines") << schema + "\r\nDL1AAA\r\n,,\r\nDL2BBB,JO32BB,N,D,extra,more\r\n";
        // A header with a byte-order mark, blanks, mixed case, another column order and an extra
        // column. The second record has a quoted comma and lacks the extra column.
        QTest::newRow("other column order, BOM")
            << QByteArray("\xef\xbb\xbf date , NAME,locator,call,x\r\n"
                          "2019,Hans,JO31AA,DL1AAA,1\r\n2020,\"A,B\",JO32BB,DL2BBB\r\n");
        QTest::newRow("bad bytes") << schema + "DL\xff\xfe"
                                               "1,JO\x80,N\xc3,\r\n";
        QTest::newRow("quoted key with comma") << schema + "\"DL,1\",JO31AA,Hans,2019\r\n";
        // The header lacks one of the four fields, so the two readers must open or fail alike.
        QTest::newRow("missing column") << QByteArray("Call,Locator,Date\r\nDL1AAA,JO31AA,2019\r\n");
        QTest::newRow("last line ends in a lone CR") << schema + "DL1AAA,JO31AA,Hans,2019\r\nDL2BBB,JO32BB,Eva,2020\r";
        // Keys of every length, empty ones among them, over many blocks of keys.
        QByteArray many = schema;
        // Key i is empty when i is a multiple of 97; otherwise it is i padded on the left with 'K'
        // to 1 + i % 45 characters. For example, i = 5 gives "KKKKK5" and i = 1000 gives width 11,
        // "KKKKKKK1000". Rows whose i is a multiple of 7 end in LF, the others in CRLF.
        for (int i = 0; i < 6000; ++i)
            many += (i % 97 == 0 ? QByteArray() : QByteArray::number(i).rightJustified(1 + i % 45, 'K')) + ",JO" +
                    QByteArray::number(i % 90) + ",N" + QByteArray::number(i) + (i % 7 ? "\r\n" : "\n");
        QTest::newRow("thousands of keys") << many;
        QTest::newRow("empty file") << QByteArray();
    }
    void thesaurusReadsAsTheDataset()
    {
        QFETCH(QByteArray, file);
        TestStation st;
        // A fresh station folder per row, so each file is read alone.
        st.writeBytes("pkr.ths", file);
        CsvDataset dataset(thesaurusFields());
        Thesaurus thesaurus(thesaurusFields());
        dataset.setFileName(st.path("pkr.ths"));
        thesaurus.setFileName(st.path("pkr.ths"));
        const std::optional<QString> datasetError = dataset.open();
        // The open result is an optional error text; both readers must give the same error, or
        // both none.
        QCOMPARE(thesaurus.open(), datasetError);
        QCOMPARE(thesaurus.isActive(), dataset.isActive());
        QCOMPARE(thesaurus.recordCount(), dataset.recordCount());
        // Every record must match exactly in its first four fields, indexes 0 to 3.
        for (int row = 0; row < dataset.recordCount(); ++row)
            for (int field = 0; field < 4; ++field)
                QCOMPARE(thesaurus.value(row, field), dataset.value(row, field));
        // A row just past the last one reads as an empty string.
        QCOMPARE(thesaurus.value(dataset.recordCount(), 0), QString());
        // After close the thesaurus reports inactive and no records.
        thesaurus.close();
        QVERIFY(!thesaurus.isActive());
        QCOMPARE(thesaurus.recordCount(), 0);
    }
};

// QTEST_GUILESS_MAIN supplies main with a QCoreApplication, so no GUI is needed. The .moc include
// builds the meta-object code for the Q_OBJECT class declared in this .cpp.
QTEST_GUILESS_MAIN(EntryLogicTest)
#include "tst_entry_logic.moc"
