// The configuration rules without windows: the quick start-up values read and written, the service profile list
// and choice, the editor command, and window placement and open flags in windows.ini.
#include "config_profiles.h"
#include "config_startup.h"
#include "config_windows.h"
#include "main_settings.h"
#include "test_station.h"

#include <QDir>
#include <QtTest>

// A choice as the numbers below give it: the enum's value, the style's list index, -1 for none.
template <typename Kind> int choice(const std::optional<Kind> &kind)
{
    // An empty optional becomes -1, the rows' "no choice"; a set one becomes its enum value, so
    // the MHz row expects 0 and the kHz row 1.
    return kind ? int(*kind) : -1;
}
// As a plain function this overload is preferred over the template for EntryStyle, so a style
// compares as vj::startUpStyleIndex gives it and not as the enum's own value.
int choice(const std::optional<vj::EntryStyle> &style)
{
    return vj::startUpStyleIndex(style);
}

// Each test that needs files makes its own TestStation, so no test sees another's files.
class ConfigFilesTest : public QObject {
    Q_OBJECT
private slots:
    // Only exact values select a choice; anything else leaves it open.
    void readStartUp_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("freq");
        QTest::addColumn<bool>("live");
        QTest::addColumn<int>("dupe");
        QTest::addColumn<int>("style");
        // Key names match in any case (FREQ below) but values only exactly: "khz" and "Yes" leave
        // freq open and live false, as this row with no known key does.
        QTest::newRow("nothing") << "x=1" << -1 << false << -1 << -1;
        QTest::newRow("MHz") << "freq=MHz" << 0 << false << -1 << -1;
        QTest::newRow("kHz") << "FREQ=kHz" << 1 << false << -1 << -1;
        QTest::newRow("khz") << "freq=khz" << -1 << false << -1 << -1;
        QTest::newRow("yes") << "live=yes" << -1 << true << -1 << -1;
        QTest::newRow("Yes") << "live=Yes" << -1 << false << -1 << -1;
        QTest::newRow("dupe 0") << "dupe=0" << -1 << false << 0 << -1;
        QTest::newRow("dupe 2") << "dupe=2" << -1 << false << 2 << -1;
        // Only 0 to 2 select a duplicate rule; 3 leaves it open.
        QTest::newRow("dupe 3") << "dupe=3" << -1 << false << -1 << -1;
        QTest::newRow("style 3") << "style=3" << -1 << false << -1 << 3;
        // style=4, "-" and "H" all leave the style open; "-" is also what startUpWrites writes for
        // no style, so it reads back as none.
        QTest::newRow("style 4") << "style=4" << -1 << false << -1 << -1;
        QTest::newRow("style -") << "style=-" << -1 << false << -1 << -1;
        QTest::newRow("style H") << "style=H" << -1 << false << -1 << -1;
    }
    void readStartUp()
    {
        QFETCH(QString, line);
        QFETCH(int, freq);
        QFETCH(bool, live);
        QFETCH(int, dupe);
        QFETCH(int, style);
        TestStation st;
        // The [other] section's pkruser must not be taken, and [Global] with PKRUSER shows section
        // and key names compare without case; the row's line goes last into that section.
        st.writeLines("cfg/global.cfg", {"[other]", "pkruser=wrong", "[Global]", "PKRUSER=OE2XYZ", line});
        const vj::StartUpSettings s = vj::readStartUpSettings(vj::IniFile(st.path("cfg/global.cfg")));
        QCOMPARE(s.pkruser, QString("OE2XYZ"));
        QCOMPARE(choice(s.freq), freq);
        QCOMPARE(s.live, live);
        QCOMPARE(choice(s.dupe), dupe);
        QCOMPARE(choice(s.style), style);
    }

    void startUpWrites()
    {
        vj::StartUpSettings s;
        // Surrounding spaces survive into the written value, as the first expected line shows.
        s.pkruser = " u ";
        auto keys = [](const vj::StartUpSettings &v) {
            QStringList out;
            for (const auto &[k, value] : vj::startUpWrites(v))
                out << k + "=" + value;
            return out;
        };
        // With nothing chosen, freq and dupe are left out, live is written as no, style as "-" and
        // first as 0, in this fixed order: 8 entries.
        QCOMPARE(keys(s), QStringList({"pkruser= u ", "pkrpswd=", "pkr_user=", "ntr_user=", "ntr_pswd=", "live=no",
                                       "style=-", "first=0"}));
        s.freq = vj::FrequencyUnit::kHz;
        s.live = true;
        s.dupe = vj::DuplicateRule::None;
        s.style = vj::EntryStyle::LocatorSerial;
        // Choosing freq and dupe puts them in their places, giving 10 entries; mid(5) skips the
        // five account keys. DuplicateRule::None writes 0 and LocatorSerial 2.
        QCOMPARE(keys(s).mid(5), QStringList({"freq=kHz", "live=yes", "dupe=0", "style=2", "first=0"}));
    }

    // A hand-written file without the section: the dialog shows its values, and "OK" with an emptied field leaves
    // the user's own line the one that counts.
    void startUpHandWrittenFile()
    {
        TestStation st;
        st.writeLines("cfg/global.cfg", {"# mine", "pkruser=DL1ABC", "PkrPswd=secret", "ntr_user=dl1abc", "freq=kHz",
                                         "live=yes", "dupe=1", "style=2", "[natter]", "top=5"});
        vj::IniFile ini(st.path("cfg/global.cfg"));
        // The keys stand before any section header and are still read as the start-up values; the
        // [natter] section after them does not disturb them.
        vj::StartUpSettings s = vj::readStartUpSettings(ini);
        QCOMPARE(s.pkruser, QString("DL1ABC"));
        QCOMPARE(s.pkrpswd, QString("secret"));
        QCOMPARE(s.ntr_user, QString("dl1abc"));
        // A key the file lacks reads as an empty string.
        QCOMPARE(s.ntr_pswd, QString());
        QCOMPARE(s.freq, vj::FrequencyUnit::kHz);
        QVERIFY(s.live);
        // dupe=1 reads as SameBand and style=2 as LocatorSerial, the same numbers startUpWrites
        // writes.
        QCOMPARE(s.dupe, vj::DuplicateRule::SameBand);
        QCOMPARE(s.style, vj::EntryStyle::LocatorSerial);
        s.pkrpswd.clear();
        s.pkruser = "DL2XYZ";
        // An empty optional means the write worked; the failure test below shows it holds a value
        // when writing fails.
        QVERIFY(!vj::writeStartUpKeys(ini, vj::startUpWrites(s)));
        const QByteArray file = st.readBytes("cfg/global.cfg");
        // The user's lines keep their place, spelling and values: an emptied field writes nothing
        // over a key the file already has, so the password line stays.
        QVERIFY(file.startsWith("# mine\r\npkruser=DL1ABC\r\nPkrPswd=secret\r\n"));
        QVERIFY(!file.contains("pkrpswd=\r\n"));
        QVERIFY(file.contains("\r\nntr_pswd=\r\n")); // a key the file did not hold is written, empty or not
        vj::MainSettings read;
        // readConfigFile also answers with an empty optional on success; it sees the kept password
        // together with the new user value.
        QVERIFY(!vj::readConfigFile(read, st.path("cfg/global.cfg")));
        QCOMPARE(read.servicePassword, QString("secret"));
        QCOMPARE(read.serviceUser, QString("DL2XYZ"));
        // Read again through the same IniFile, the start-up values give the kept password too.
        QCOMPARE(vj::readStartUpSettings(ini).pkrpswd, QString("secret"));
    }

    void startUpWriteStopsAtTheFirstFailure()
    {
        TestStation st;
        // A folder named like the file makes writing it fail.
        QVERIFY(QDir(st.path("cfg")).mkdir("global.cfg"));
        vj::IniFile ini(st.path("cfg/global.cfg"));
        QVERIFY(vj::writeStartUpKeys(ini, {{"first", "0"}, {"live", "no"}}).has_value());
    }

    void profiles()
    {
        TestStation st;
        // Leading and trailing spaces of the first line are trimmed from the description, as the
        // expected list shows.
        st.writeLines("cfg/pkr2.cfg", {"  # second profile  ", "pkr=http://b/"});
        st.writeLines("cfg/pkr.cfg", {"# the PKR server", "pkr=http://a/"});
        // An empty profile is still listed, with an empty description and no error; its upper-case
        // prefix still matches.
        st.writeBytes("cfg/PKR_empty.cfg", "");
        st.writeLines("cfg/global.cfg", {"# not a profile"});
        st.writeLines("cfg/pkr.cfg.bak", {"# not a profile"});
        // global.cfg lacks the prefix, pkr.cfg.bak the .cfg ending, and pkr_dir.cfg is a folder,
        // so none of the three is listed.
        QVERIFY(QDir(st.path("cfg")).mkdir("pkr_dir.cfg"));
        const QList<vj::ProfileEntry> list = vj::listProfiles(st.path("cfg"));
        QStringList names, descriptions;
        for (const auto &p : list) {
            names << p.fileName;
            descriptions << p.description;
            QVERIFY(p.error.isEmpty());
        }
        // The order ignores case: ".", "2" and "_" sort in that order, so PKR_empty.cfg comes
        // last, where a case-sensitive order would put it first.
        QCOMPARE(names, QStringList({"pkr.cfg", "pkr2.cfg", "PKR_empty.cfg"}));
        QCOMPARE(descriptions, QStringList({"# the PKR server", "# second profile", ""}));
        QCOMPARE(vj::profileSelectedText("pkr2.cfg", "# second profile"),
                 QString("Selected: pkr2.cfg # second profile"));
        // A folder that does not exist gives an empty list, not an entry with an error.
        QVERIFY(vj::listProfiles(st.path("none")).isEmpty());
    }

    void profileChoice()
    {
        TestStation st;
        // The old file's second line must go: the choice replaces the whole file with one
        // CRLF-ended line.
        st.writeLines("cfg/cfg.cfg", {"pkr.cfg", "left over"});
        QCOMPARE(vj::writeProfileChoice(st.path("cfg"), "pkr2.cfg"), std::nullopt);
        QCOMPARE(st.readBytes("cfg/cfg.cfg"), QByteArray("pkr2.cfg\r\n"));
        QVERIFY(QFile::remove(st.path("cfg/cfg.cfg")));
        // With a folder in the file's place, the write reports an error instead.
        QVERIFY(QDir(st.path("cfg")).mkdir("cfg.cfg"));
        QVERIFY(vj::writeProfileChoice(st.path("cfg"), "pkr2.cfg").has_value());
    }

    void editorCommand()
    {
        // The editor path with a space stays one program, and the file goes as its only argument.
        const vj::EditorCommand c = vj::editorCommand("/usr/bin/my editor", "/st/cfg/my bands.cfg");
        QCOMPARE(c.program, QString("/usr/bin/my editor"));
        QCOMPARE(c.arguments, QStringList({QDir::toNativeSeparators("/st/cfg/my bands.cfg")}));
        QVERIFY(c.refusal.isEmpty());
        // An editor of only spaces counts as none configured and gives a refusal rather than a
        // command.
        QVERIFY(vj::editorCommand("  ", "/x").refusal.startsWith("No text editor configured"));
    }

    void recentLogs_data()
    {
        QTest::addColumn<QStringList>("recent");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QStringList>("after");
        // The list keeps three slots throughout, empty ones as empty strings.
        QTest::newRow("first ever") << QStringList{"", "", ""} << "a.csv" << QStringList{"a.csv", "", ""};
        QTest::newRow("newest again") << QStringList{"a.csv", "b.csv", "c.csv"} << "a.csv"
                                      << QStringList{"a.csv", "b.csv", "c.csv"};
        // Names compare without case; the newest entry keeps its stored spelling rather than the
        // opened one.
        QTest::newRow("newest in other case keeps its spelling")
            << QStringList{"Act.csv", "b.csv", ""} << "act.CSV" << QStringList{"Act.csv", "b.csv", ""};
        QTest::newRow("second moves up") << QStringList{"a.csv", "b.csv", "c.csv"} << "b.csv"
                                         << QStringList{"b.csv", "a.csv", "c.csv"};
        // An entry moved up takes the spelling it was opened with, here "C.csv".
        QTest::newRow("third moves up") << QStringList{"a.csv", "b.csv", "c.csv"} << "C.csv"
                                        << QStringList{"C.csv", "a.csv", "b.csv"};
        QTest::newRow("new one drops the third")
            << QStringList{"a.csv", "b.csv", "c.csv"} << "d.csv" << QStringList{"d.csv", "a.csv", "b.csv"};
        // The empty slot is dropped before the opened name goes in front, so c.csv survives
        // instead of falling off.
        QTest::newRow("an empty second is filled from the third")
            << QStringList{"a.csv", "", "c.csv"} << "d.csv" << QStringList{"d.csv", "a.csv", "c.csv"};
        QTest::newRow("two so far") << QStringList{"a.csv", "b.csv", ""} << "d.csv"
                                    << QStringList{"d.csv", "a.csv", "b.csv"};
    }

    void recentLogs()
    {
        QFETCH(QStringList, recent);
        QFETCH(QString, opened);
        QFETCH(QStringList, after);
        QCOMPARE(vj::rotateRecentLogs(recent, opened), after);
    }

    void placement_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QRect>("rect"); // null: none
        // QRect takes left, top, width, height, so top=20, left=-5, height=300, width=400 becomes
        // QRect(-5, 20, 400, 300); a negative left is accepted.
        QTest::newRow("whole") << QStringList{"top=20", "left=-5", "height=300", "width=400"}
                               << QRect(-5, 20, 400, 300);
        QTest::newRow("keys in any case and order")
            << QStringList{"WIDTH=400", "Left=1", "height=3", "top=2"} << QRect(1, 2, 400, 3);
        // This reader is all or nothing: one missing key, a value such as "5px" or a zero height
        // gives no placement at all.
        QTest::newRow("one missing") << QStringList{"top=20", "left=5", "height=300"} << QRect();
        QTest::newRow("not a number") << QStringList{"top=20", "left=5px", "height=300", "width=400"} << QRect();
        QTest::newRow("no size") << QStringList{"top=20", "left=5", "height=0", "width=400"} << QRect();
    }
    void placement()
    {
        QFETCH(QStringList, lines);
        QFETCH(QRect, rect);
        TestStation st;
        st.writeLines("cfg/windows.ini", QStringList{"[ctlhelp]"} + lines);
        // The section is written as [ctlhelp] and asked for as CTLHELP, so section names compare
        // without case.
        const auto r = vj::readPlacement(vj::IniFile(st.path("cfg/windows.ini")), "CTLHELP");
        // A null QRect in the data stands for "no placement", so presence is checked before the
        // value.
        QCOMPARE(r.has_value(), !rect.isNull());
        if (r) QCOMPARE(*r, rect);
    }

    // The telnet and spots windows read each key on its own: what is missing or damaged keeps the window's own.
    void placementKeyByKey_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("whole") << QStringList{"top=20", "left=-5", "height=300", "width=400"}
                               << QRect(-5, 20, 400, 300);
        // The missing width keeps the default's 590 while the other three come from the file.
        QTest::newRow("one missing") << QStringList{"top=20", "left=5", "height=300"} << QRect(5, 20, 590, 300);
        // "5px" is not a number, so left keeps the default's 1.
        QTest::newRow("not a number") << QStringList{"top=20", "left=5px", "height=300", "width=400"}
                                      << QRect(1, 20, 400, 300);
        // Unlike readPlacement, a zero height is taken as stored here.
        QTest::newRow("no size kept as stored") << QStringList{"height=0"} << QRect(1, 2, 590, 0);
        QTest::newRow("none") << QStringList{} << QRect(1, 2, 590, 293);
    }
    void placementKeyByKey()
    {
        QFETCH(QStringList, lines);
        QFETCH(QRect, rect);
        TestStation st;
        st.writeLines("cfg/windows.ini", QStringList{"[natter]"} + lines);
        QCOMPARE(vj::readPlacementKeys(vj::IniFile(st.path("cfg/windows.ini")), "NATTER", QRect(1, 2, 590, 293)), rect);
    }

    void placementAndFlagsWritten()
    {
        TestStation st;
        st.writeLines("cfg/windows.ini", {"[ctlhelp]", "active=Y", "extra=1"});
        vj::IniFile ini(st.path("cfg/windows.ini"));
        QVERIFY(!vj::readActive(ini, "ctlhelp")); // "Y" is not "y"
        // Placement keys go after the section's own lines in the order top, left, height, width;
        // active=Y and extra=1 stay.
        QCOMPARE(vj::writePlacement(ini, "ctlhelp", QRect(7, 8, 300, 200)), std::nullopt);
        // A section the file lacks is appended after a blank line, and true is written as
        // lowercase y.
        QCOMPARE(vj::writeActive(ini, "partial", true), std::nullopt);
        QCOMPARE(st.readBytes("cfg/windows.ini"),
                 QByteArray("[ctlhelp]\r\nactive=Y\r\nextra=1\r\ntop=8\r\nleft=7\r\n"
                            "height=200\r\nwidth=300\r\n\r\n[partial]\r\nactive=y\r\n"));
        // The y just written reads back as active.
        QVERIFY(vj::readActive(ini, "partial"));
    }
};

QTEST_GUILESS_MAIN(ConfigFilesTest)
#include "tst_config_files.moc"
