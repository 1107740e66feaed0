// The key=value reader of the main window, the band list items and the names and lines of the header file.
#include "entry_style.h"
#include "log_files.h"
#include "main_settings.h"
#include "test_station.h"

#include <QtTest>

using namespace vj;

// Each *_data slot fills a table and QtTest runs the slot of the same name once per row, so a
// failing row is reported by its row name. The rows pin exact texts, so a change to how a value is
// read shows up as a changed expected string.
class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives config lines, the map key in keyRules naming the field to read, and that
    // field's text after all lines are applied. A key with a blank before '=' or a longer key such
    // as pkr_user matches nothing, so the field keeps its default.
    void keyRules_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("url") << QStringList{"pkr=http://x/"} << "url"
                             << "http://x/";
        QTest::newRow("blank before =") << QStringList{"pkr =http://x/"} << "url"
                                        << "";
        QTest::newRow("pkr_user is no pkr") << QStringList{"pkr_user=abc"} << "url"
                                            << "";
        // The key matches regardless of case, and the value is trimmed with its case kept: "
        // DL1ABC " reads as "DL1ABC".
        QTest::newRow("key any case, value kept") << QStringList{"PKRUSER= DL1ABC "} << "usr"
                                                  << "DL1ABC";
        QTest::newRow("comment") << QStringList{"#pkr=a", ";pkr=b"} << "url"
                                 << "";
        QTest::newRow("freq lower-cased") << QStringList{"freq=KHZ"} << "freq"
                                          << "khz";
        QTest::newRow("freq blanks around") << QStringList{"freq= kHz "} << "freq"
                                            << "khz";
        QTest::newRow("freq mhz") << QStringList{"freq=mhz"} << "freq"
                                  << "mhz";
        // Only a trimmed, lower-cased "khz" selects kHz; any other text, such as "khz2", selects
        // MHz.
        QTest::newRow("freq other is MHz") << QStringList{"freq=khz2"} << "freq"
                                           << "mhz";
        // An empty value does not keep an earlier kHz; the unit goes back to MHz.
        QTest::newRow("freq empty after khz") << QStringList{"freq=khz", "freq="} << "freq"
                                              << "mhz";
        // With no lines, firstRun keeps its default, which QString::number renders as "1".
        QTest::newRow("first run unset") << QStringList{} << "first"
                                         << "1";
        QTest::newRow("first=0") << QStringList{"first=0"} << "first"
                                 << "0";
        // The value is trimmed and only its first character decides: " 1x" gives 1, while "" and
        // "x1" give 0.
        QTest::newRow("first cut to 1") << QStringList{"FIRST= 1x"} << "first"
                                        << "1";
        QTest::newRow("first empty") << QStringList{"first="} << "first"
                                     << "0";
        QTest::newRow("first other") << QStringList{"first=x1"} << "first"
                                     << "0";
        // The band file name is lower-cased and cut to its first 20 characters: the 30-character
        // value keeps "abcdefghijklmnopqrst".
        QTest::newRow("band file cut to 20") << QStringList{"bands=ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"} << "bands"
                                             << "abcdefghijklmnopqrst";
        // Lines apply in order, so a later style line replaces an earlier one: "1" would give 2,
        // and "L" then gives 6.
        QTest::newRow("later line wins") << QStringList{"style=1", "style=L"} << "style"
                                         << "6";
        // A text that names no style, such as "HHH", gives style 1, the same as an empty value.
        QTest::newRow("style HHH is the default") << QStringList{"style=HHH"} << "style"
                                                  << "1";
        QTest::newRow("style blanks around") << QStringList{"STYLE= H "} << "style"
                                             << "5";
        // An empty style value does not keep the 3 that "2" gave; it falls back to style 1.
        QTest::newRow("style empty after 2") << QStringList{"style=2", "style="} << "style"
                                             << "1";
        QTest::newRow("live no") << QStringList{"live=no"} << "live"
                                 << "0";
        QTest::newRow("LIVE= NO ") << QStringList{"LIVE= NO "} << "live"
                                   << "0";
        // "no" in any case and with blanks clears liveUpload, and a later "yes" does not set it
        // again.
        QTest::newRow("live yes after no") << QStringList{"live=no", "live=yes"} << "live"
                                           << "0";
        // The value "10" leaves contestMode at 1, the same as "1" would.
        QTest::newRow("hhc=1 prefix") << QStringList{"hhc=10"} << "hhc"
                                      << "1";
        QTest::newRow("hhc=0") << QStringList{"hhc=0"} << "hhc"
                               << "0";
        QTest::newRow("dupe 2") << QStringList{"DUPE=2"} << "dupe"
                                << "2";
        // A leading blank spoils the value, so " 1" leaves the rule at 0, and a later "dupe=0"
        // does not lower an earlier 2.
        QTest::newRow("dupe blank") << QStringList{"dupe= 1"} << "dupe"
                                    << "0";
        QTest::newRow("dupe 0 keeps 2") << QStringList{"dupe=2", "dupe=0"} << "dupe"
                                        << "2";
        // Only a lower-case "y" sets journalOn: "Y" leaves it 0, and a later "n" clears it again.
        QTest::newRow("log y") << QStringList{"log=y"} << "log"
                               << "1";
        QTest::newRow("log Y") << QStringList{"log=Y"} << "log"
                               << "0";
        QTest::newRow("log y then n") << QStringList{"log=y", "log=n"} << "log"
                                      << "0";
        // A section line such as "[global]" is not a key=value line and sets nothing.
        QTest::newRow("section line") << QStringList{"[global]"} << "url"
                                      << "";
        QTest::newRow("webhost") << QStringList{"webhost=127.0.0.1:8080"} << "webhost"
                                 << "127.0.0.1:8080";
        // rig.model reads 0 when the key is absent, when the value is not a number ("ic705"), and
        // when it is negative ("-2").
        QTest::newRow("no rig unset") << QStringList{} << "rig"
                                      << "0";
        QTest::newRow("rig model") << QStringList{"RIG= 3085 "} << "rig"
                                   << "3085";
        QTest::newRow("rig not a number is no rig") << QStringList{"rig=ic705"} << "rig"
                                                    << "0";
        QTest::newRow("rig negative is no rig") << QStringList{"rig=-2"} << "rig"
                                                << "0";
        QTest::newRow("rig_port is no rig") << QStringList{"rig_port=/dev/ttyACM0"} << "rig"
                                            << "0";
        // The key matches regardless of case, and the port keeps its case once trimmed; a
        // host:port value is kept whole.
        QTest::newRow("rig port case kept") << QStringList{"Rig_Port= /dev/ttyACM0 "} << "rig_port"
                                            << "/dev/ttyACM0";
        QTest::newRow("rig port host:port") << QStringList{"rig_port=127.0.0.1:4532"} << "rig_port"
                                            << "127.0.0.1:4532";
        QTest::newRow("rig speed") << QStringList{"rig_speed=115200"} << "rig_speed"
                                   << "115200";
        // An empty rig_speed does not keep the earlier 9600; it sets 0.
        QTest::newRow("rig speed empty is the model's") << QStringList{"rig_speed=9600", "rig_speed="} << "rig_speed"
                                                        << "0";
        QTest::newRow("blank before = is no rig") << QStringList{"rig =1"} << "rig"
                                                  << "0";
    }
    // Each line goes through applyConfigLine into one default MainSettings. Every checked field is
    // then rendered as text in one map, so the field column picks the value to compare. Enums are
    // compared through int; firstRun, liveUpload and journalOn are compared through
    // QString::number.
    void keyRules()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        MainSettings s;
        for (const QString &l : lines)
            applyConfigLine(s, l);
        const QMap<QString, QString> got = {
            {"url", s.serviceUrl},
            {"usr", s.serviceUser},
            {"first", QString::number(s.firstRun)},
            {"freq", s.frequencyUnit == FrequencyUnit::kHz ? "khz" : "mhz"},
            {"bands", s.bandFile},
            {"style", QString::number(int(s.startStyle))},
            {"live", QString::number(s.liveUpload)},
            {"hhc", QString::number(int(s.contestMode))},
            {"dupe", QString::number(int(s.duplicateRule))},
            {"log", QString::number(s.journalOn)},
            {"webhost", s.webHost},
            {"rig", QString::number(s.rig.model)},
            {"rig_port", s.rig.port},
            {"rig_speed", QString::number(s.rig.speed)},
        };
        // QMap::value returns an empty string for a key the map lacks, so a mistyped field column
        // would only match rows that expect "".
        QCOMPARE(got.value(field), expected);
    }

    // readConfigFile returns false both for a path that does not exist and for a directory.
    // Neither call may change the settings.
    void missingFileIsNoError()
    {
        TestStation st;
        MainSettings s;
        QVERIFY(!readConfigFile(s, st.path("cfg/none.cfg")));
        QVERIFY(!readConfigFile(s, st.path("cfg"))); // the folder itself is no file
        // bandFile still holds its default "bands.cfg", so the failed reads left the settings as
        // they were.
        QCOMPARE(s.bandFile, QString("bands.cfg"));
    }

    // In MHz the trimmed line is kept as written. In kHz the MHz text is scaled by 1000 as digits,
    // not as a float: "7" gives "7000", "144.3" gives "144300" and "3.55" gives "3550".
    void bandItems_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("khz");
        QTest::addColumn<QString>("item");
        QTest::newRow("mhz kept") << "144.300" << false << "144.300";
        QTest::newRow("mhz trimmed") << " 7 " << false << "7";
        QTest::newRow("khz whole") << "7" << true << "7000";
        QTest::newRow("khz one decimal") << "144.3" << true << "144300";
        QTest::newRow("khz 14.2") << "14.2" << true << "14200";
        QTest::newRow("khz three decimals") << "144.305" << true << "144305";
        QTest::newRow("khz two decimals") << "3.55" << true << "3550";
        // An empty kHz line yields just the three appended zeros, "000".
        QTest::newRow("khz empty") << "" << true << "000";
        // More than three decimals round to the nearest whole kHz.
        QTest::newRow("khz four decimals, up") << "144.3055" << true << "144306";
        // 144.3054 MHz is 144305.4 kHz, which rounds down to 144305.
        QTest::newRow("khz four decimals, down") << "144.3054" << true << "144305";
        // 10.1165 MHz is exactly half a kHz over 10116, and it rounds up to 10117.
        QTest::newRow("khz half of a kHz") << "10.1165" << true << "10117";
        QTest::newRow("khz five decimals") << "144.30549" << true << "144305";
        // 9.9999 MHz is 9999.9 kHz, and rounding carries into the whole digits, giving 10000.
        QTest::newRow("khz carry") << "9.9999" << true << "10000";
        // The line is cut to 20 characters before any unit handling, so the 22 digits keep only
        // their first 20.
        QTest::newRow("cut to 20 first") << "1234567890123456789012" << false << "12345678901234567890";
    }
    // The bool column selects the FrequencyUnit passed to bandItemFromLine.
    void bandItems()
    {
        QFETCH(QString, line);
        QFETCH(bool, khz);
        QFETCH(QString, item);
        QCOMPARE(bandItemFromLine(line, khz ? FrequencyUnit::kHz : FrequencyUnit::MHz), item);
    }

    // replaceExtension replaces ".csv" with the given extension wherever it occurs: "a.csv.b.csv"
    // becomes "a.hdr.b.hdr". An upper-case ".CSV" is replaced too. A name without ".csv" gets the
    // extension appended.
    void extension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("result");
        QTest::newRow("csv") << "act.csv"
                             << ".hdr"
                             << "act.hdr";
        QTest::newRow("journal") << "act.csv"
                                 << ".log"
                                 << "act.log";
        QTest::newRow("every occurrence") << "a.csv.b.csv"
                                          << ".hdr"
                                          << "a.hdr.b.hdr";
        QTest::newRow("case-sensitive") << "A.CSV"
                                        << ".hdr"
                                        << "A.hdr";
        QTest::newRow("no extension") << "act"
                                      << ".hdr"
                                      << "act.hdr";
        // A name that already ends in the target extension still gets it appended, so the result
        // never equals the input name.
        QTest::newRow("would fall on itself") << "act.hdr"
                                              << ".hdr"
                                              << "act.hdr.hdr";
    }
    void extension()
    {
        QFETCH(QString, name);
        QFETCH(QString, ext);
        QFETCH(QString, result);
        QCOMPARE(replaceExtension(name, ext), result);
    }

    // headerLines writes the header as nine "key=value" lines, with each key padded to six
    // characters before '='. Parsing them back and taking the values must return what was written.
    void headerRoundTrip()
    {
        LogHeader h;
        h.activation.myCall = "DL1ABC/P";
        h.activation.operatorCall = "DL1ABC";
        h.activation.reference = "DLFF-0001";
        h.activation.reference5 = "X5";
        h.activation.locator = "JO62QM";
        h.style = 3;
        const QStringList lines = headerLines(h);
        // The count is nine even though reference2 and other fields were left empty.
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines[2], QString("ref1  =DLFF-0001"));
        QCOMPARE(lines[8], QString("style =3"));
        const ParsedHeader p = parseHeaderLines(lines);
        ActivationValues read;
        // true takes the call and references as well, not only the operator.
        takeHeaderValues(p, read, true);
        QCOMPARE(read.myCall, h.activation.myCall);
        QCOMPARE(read.operatorCall, h.activation.operatorCall);
        QCOMPARE(read.reference, h.activation.reference);
        // reference2 was never set, so it reads back empty.
        QCOMPARE(read.reference2, QString());
        QCOMPARE(read.reference5, h.activation.reference5);
        QCOMPARE(read.locator, h.activation.locator);
        // style is an optional; value_or(-1) keeps "absent" apart from a real 3.
        QCOMPARE(p.style.value_or(-1), 3);
    }

    // The lines that start with '#' and the empty line are skipped. "MYCAxyz" and "LOCA  =" are
    // still taken as mycall and locator, since the key is recognised from its first four
    // characters in any case.
    void headerReading()
    {
        const ParsedHeader p = parseHeaderLines({"#mycall=XX1XX", "MYCAxyzDL2XYZ", "", "LOCA  =JO62QMXYZ", "style =x"});
        QCOMPARE(p.myCall.value_or(""), QString("DL2XYZ")); // value from the eighth character on
        // The locator keeps six characters, so "JO62QMXYZ" reads as "JO62QM".
        QCOMPARE(p.locator.value_or(""), QString("JO62QM"));
        // A style line whose value is not a number ("x") is present and reads 0, not absent (-1).
        QCOMPARE(p.style.value_or(-1), 0);
        // Keys that no line carries stay empty optionals.
        QVERIFY(!p.operatorCall && !p.reference);
        // Without callAndReferences only the operator is taken; a value the header lacks stays.
        ActivationValues kept{"OWN", "OP"};
        // With false, the opcall line is taken and the mycall line is ignored, so "OWN" stays.
        takeHeaderValues(parseHeaderLines({"opcall=DL9OP", "mycall=DL2XYZ"}), kept, false);
        QCOMPARE(kept.myCall, QString("OWN"));
        QCOMPARE(kept.operatorCall, QString("DL9OP"));
        // With true, p's myCall replaces "OWN", and p has no operator, so "DL9OP" stays.
        takeHeaderValues(p, kept, true);
        QCOMPARE(kept.myCall, QString("DL2XYZ"));
        QCOMPARE(kept.operatorCall, QString("DL9OP"));
    }

    // The configuration counts its styles one below the header's digits; each text opens the style it names.
    void styleTexts_data()
    {
        QTest::addColumn<bool>("header");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("style");
        // Config texts are matched as given, with no trimming or case folding. "h", "4" and "L "
        // open style 1, and "0" opens style 1 too, like "1".
        const QStringList configTexts{"0", "1", "2", "3", "H", "L", "", "h", "4", "L "};
        // Each entry is the style that the text at the same index in configTexts must open.
        const int configStyles[] = {1, 2, 3, 4, 5, 6, 1, 1, 1, 1};
        for (int i = 0; i < configTexts.size(); ++i)
            QTest::newRow(qPrintable("style=" + configTexts[i])) << false << configTexts[i] << configStyles[i];
        // A header digit from 2 to 6 opens the style of the same number, and 0, 1, 7, 8 and 9 open
        // style 1.
        for (int digit = 0; digit <= 9; ++digit)
            QTest::newRow(qPrintable("header " + QString::number(digit)))
                << true << QString::number(digit) << (digit >= 2 && digit <= 6 ? digit : 1);
    }
    void styleTexts()
    {
        QFETCH(bool, header);
        QFETCH(QString, text);
        QFETCH(int, style);
        // Header texts are parsed with toInt into the digit that entryStyleFromHeader takes, while
        // config texts go in unchanged.
        const EntryStyle s = header ? entryStyleFromHeader(text.toInt()) : entryStyleFromConfig(text);
        QCOMPARE(int(s), style);
        // Writing the style back must give the mapped number, not the digit read: digit 8 opens
        // style 1 and is written as "style =1".
        if (header) {
            LogHeader h;
            h.style = int(s);
            QCOMPARE(headerLines(h).last(), "style =" + QString::number(style));
        }
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication. The moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(SettingsTest)
#include "tst_settings.moc"
