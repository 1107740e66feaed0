// What the main window's start-up reads from the program folder, without a window: the configuration files in
// their order, the web host looked up before them, the thesaurus, the mode and band lists.
#include "log_record.h"
#include "start_up.h"
#include "test_station.h"

#include <QtTest>

// Each data row writes its own files into a fresh TestStation before reading, so no row sees
// another row's files.
class StartUpTest : public QObject {
    Q_OBJECT
private slots:
    // Which profile is read, which lines win, and what status panel 1 is told.
    void configuration_data()
    {
        QTest::addColumn<QStringList>("choice"); // cfg/cfg.cfg; empty: no file
        QTest::addColumn<QStringList>("global");
        QTest::addColumn<QStringList>("profile"); // cfg/pkr2.cfg
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("profileFile");
        QTest::addColumn<QStringList>("messages");
        const QStringList global{"pkruser=GLOBAL", "editor=ed"};
        const QStringList profile{"pkruser=PROFILE"};
        // With no cfg/cfg.cfg the default profile name pkr.cfg is used, even though only pkr2.cfg
        // exists, so pkruser comes from global.cfg and no message is produced.
        QTest::newRow("no choice: the default profile") << QStringList() << global << profile << "GLOBAL"
                                                        << "pkr.cfg" << QStringList();
        // The chosen name is padded with spaces, yet profileFile must come out as "pkr2.cfg", so
        // the choice has to be trimmed before use; the profile's pkruser then overrides the global
        // one.
        QTest::newRow("the chosen profile wins") << QStringList{" pkr2.cfg "} << global << profile << "PROFILE"
                                                 << "pkr2.cfg" << QStringList();
        // A missing profile still becomes profileFile, the global values stay in force, and the
        // only status message names the missing path.
        QTest::newRow("a chosen profile that is gone")
            << QStringList{"pkr9.cfg"} << global << profile << "GLOBAL"
            << "pkr9.cfg" << QStringList{"profile cfg/pkr9.cfg not found: global.cfg only"};
    }
    void configuration()
    {
        QFETCH(QStringList, choice);
        QFETCH(QStringList, global);
        QFETCH(QStringList, profile);
        QFETCH(QString, user);
        QFETCH(QString, profileFile);
        QFETCH(QStringList, messages);
        TestStation st;
        if (!choice.isEmpty()) st.writeLines("cfg/cfg.cfg", choice);
        st.writeLines("cfg/global.cfg", global);
        st.writeLines("cfg/pkr2.cfg", profile);
        vj::MainSettings s = vj::startUpSettings("caption");
        // The returned list is what status panel 1 is told; it is empty whenever the chosen
        // profile is found or no profile was chosen.
        QCOMPARE(vj::readStartUpConfiguration(s), messages);
        QCOMPARE(s.serviceUser, user);
        QCOMPARE(s.profileFile, profileFile);
        // editor appears only in global.cfg, so it must survive in every row, including when a
        // profile's lines win.
        QCOMPARE(s.editor, QString("ed"));
        // The caption handed to startUpSettings must not be disturbed by reading the files.
        QCOMPARE(s.programCaption, QString("caption"));
    }

    // The reachability test needs the host before the configuration is read: the profile's host wins there too.
    void webHost_data()
    {
        QTest::addColumn<QStringList>("choice");
        QTest::addColumn<QString>("host");
        QTest::newRow("the default profile") << QStringList() << "default.example";
        QTest::newRow("the chosen profile") << QStringList{"pkr2.cfg"} << "chosen.example";
        QTest::newRow("a chosen profile that is gone") << QStringList{"pkr9.cfg"} << "global.example";
    }
    void webHost()
    {
        QFETCH(QStringList, choice);
        QFETCH(QString, host);
        TestStation st;
        if (!choice.isEmpty()) st.writeLines("cfg/cfg.cfg", choice);
        // All three files set webhost to a different value, so the returned host shows which file
        // won: default.example with no choice, chosen.example with pkr2.cfg, global.example when
        // the chosen profile is missing.
        st.writeLines("cfg/global.cfg", {"webhost=global.example"});
        st.writeLines("cfg/pkr.cfg", {"webhost=default.example"});
        st.writeLines("cfg/pkr2.cfg", {"webhost=chosen.example"});
        QCOMPARE(vj::configuredWebHost(), host);
    }

    void thesaurus()
    {
        TestStation st;
        vj::Thesaurus ths(vj::thesaurusFields());
        // Without pkr.ths the call returns a message and leaves the thesaurus inactive, so a
        // failed open is not mistaken for a usable one.
        QCOMPARE(vj::openStartUpThesaurus(ths), std::optional<QString>("Thesaurus File pkr.ths not found"));
        QVERIFY(!ths.isActive());
        // The file has a header line and one record; once it exists the same call returns no
        // message.
        st.writeLines("pkr.ths", {"Call,Locator,Name,Date", "DL1AAA,JO62QM,Ann,20260101"});
        QCOMPARE(vj::openStartUpThesaurus(ths), std::nullopt);
        QVERIFY(ths.isActive());
        // fileName is the full path inside the station folder, not the bare name.
        QCOMPARE(ths.fileName(), st.path("pkr.ths"));
    }

    void lists()
    {
        TestStation st;
        // Before the files exist, both list readers return an empty optional rather than an empty
        // list.
        QVERIFY(!vj::readModeList());
        QVERIFY(!vj::readBandList("bands.cfg", vj::FrequencyUnit::MHz));
        st.writeLines("cfg/modes.cfg", {" CW ", "SSB\t", "#FM"});
        // Band names are given without the cfg/ folder, yet the file is written under cfg/, so
        // readBandList adds the folder itself.
        st.writeLines("cfg/b2.cfg", {"# the bands", "3.5", "144.300", ""});
        const auto modes = vj::readModeList();
        QVERIFY(modes);
        // Mode lines lose their spaces and tab, but "#FM" stays, so '#' does not start a comment
        // in the mode list.
        QCOMPARE(modes->items, QStringList({"CW", "SSB", "#FM"}));
        QCOMPARE(modes->error, std::nullopt);
        const auto mhz = vj::readBandList("b2.cfg", vj::FrequencyUnit::MHz);
        QVERIFY(mhz);
        // In the band list the "# the bands" line is dropped, but the empty line is kept as an
        // empty item.
        QCOMPARE(mhz->items, QStringList({"3.5", "144.300", ""}));
        const auto khz = vj::readBandList("b2.cfg", vj::FrequencyUnit::kHz);
        QVERIFY(khz);
        // In kHz, 3.5 MHz becomes 3500 and 144.300 becomes 144300; only the first two items are
        // compared, so the empty item's kHz form is left unchecked.
        QCOMPARE(khz->items.mid(0, 2), QStringList({"3500", "144300"}));
    }
};

// The GUI-less main creates no widgets; every call under test must work without a window.
QTEST_GUILESS_MAIN(StartUpTest)
#include "tst_start_up.moc"
