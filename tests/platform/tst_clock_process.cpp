// The clock's date patterns and the process starter.
#include "clock.h"
#include "process.h"
#include "test_station.h"

#include <QLocale>
#include <QtTest>

// Every test starts from the clock fixed at 2019-12-03 07:05:09 UTC with "." as the date
// separator, so the expected texts in the rows below can be literal; cleanup clears both so the
// next test, or the tests that check the unfixed behaviour, start from the system again.
class ClockProcessTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        vj::setFixedNow(QDateTime(QDate(2019, 12, 3), QTime(7, 5, 9), Qt::UTC));
        vj::setDateSeparator(".");
    }
    void cleanup()
    {
        vj::setFixedNow(QDateTime());
        vj::setDateSeparator(QString());
    }

    void patterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::newRow("date") << "yyyymmdd"
                              << "20191203";
        QTest::newRow("time") << "hhnn"
                              << "0705";
        QTest::newRow("clock") << "hh:nn:ss"
                               << "07:05:09";
        // These rows pin how "mm" is read: right after an hour token ("hh" or "h", a separator
        // between) it gives the minutes 05; anywhere else, as in "mm/dd hh", it gives the month
        // 12; "nn" always gives minutes.
        QTest::newRow("mm after hh is minutes") << "hh:mm"
                                                << "07:05";
        QTest::newRow("mm after h is minutes") << "h.mm"
                                               << "7.05";
        QTest::newRow("mm elsewhere is the month") << "mm/dd hh"
                                                   << "12.03 07";
        // A "/" in the pattern prints as the set separator ".", while "-" and ":" print as
        // written, as the last row shows.
        QTest::newRow("regional separator") << "dd/mm/yyyy"
                                            << "03.12.2019";
        QTest::newRow("short year, no zeros") << "d.m.yy"
                                              << "3.12.19";
        // Text in single quotes is copied without its quotes, so 'mm' yields the letters mm and
        // not the month.
        QTest::newRow("quoted text") << "yyyy'mm'"
                                     << "2019mm";
        QTest::newRow("other characters") << "yyyy-mm-dd hh:nn"
                                          << "2019-12-03 07:05";
    }
    void patterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QCOMPARE(vj::formatDateTime(pattern, vj::nowUtc()), text);
    }

    void monthNameFromTheRegionalSettings()
    {
        // "mmm" takes the short month name from the system locale, so the expected text is built
        // from QLocale; only under the C locale is the name known to be "Dec".
        const QString month = QLocale::system().monthName(12, QLocale::ShortFormat);
        QCOMPARE(vj::formatDateTime("dd-mmm-yyyy hh:nn:ss ", vj::nowUtc()), "03-" + month + "-2019 07:05:09 ");
        if (QLocale::system().language() == QLocale::C) QCOMPARE(month, "Dec");
    }

    void clockRunsWhenNotFixed()
    {
        // With the fixed time cleared, nowUtc must follow the real clock: it is checked to be UTC
        // and to lie within one second of readings taken before and after it.
        vj::setFixedNow(QDateTime());
        const QDateTime before = QDateTime::currentDateTimeUtc();
        const QDateTime now = vj::nowUtc();
        QCOMPARE(now.timeSpec(), Qt::UTC);
        QVERIFY(now >= before.addSecs(-1) && now <= QDateTime::currentDateTimeUtc().addSecs(1));
    }

    void separatorFollowsTheSystemUnlessSet()
    {
        // An empty separator means the system's; only its shape is checked (one non-letter
        // character), plus "/" under the C locale.
        vj::setDateSeparator(QString());
        const QString sep = vj::dateSeparator();
        QCOMPARE(sep.size(), 1);
        QVERIFY(!sep.at(0).isLetter());
        if (QLocale::system().language() == QLocale::C) QCOMPARE(sep, "/");
    }

    void startAndWaitPassesThePathAsOneArgument()
    {
        TestStation st;
        // The editor stand-in: a script in a folder with blanks that records its arguments.
        const QString script = st.path("my tools/editor.sh");
        // The script writes its argument count and then each argument, each followed by "|", into
        // args.txt beside itself; had the blank in "my global.cfg" split the path, the count would
        // read 2 instead of the expected 1.
        st.writeBytes("my tools/editor.sh", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"$(dirname \"$0\")/args.txt\"\n");
        QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner);
        QCOMPARE(vj::startAndWait(script, {st.path("cfg/my global.cfg")}), std::nullopt);
        // Waited for: the script has finished writing.
        QCOMPARE(st.readBytes("my tools/args.txt"), ("1|" + st.path("cfg/my global.cfg") + "|").toUtf8());
    }

    void startAndWaitReportsAProgramThatCannotStart()
    {
        TestStation st;
        // A path that does not exist must give an error text, and that text must name the program.
        const auto error = vj::startAndWait(st.path("no such editor"), {"x"});
        QVERIFY(error);
        QVERIFY(error->contains("no such editor"));
    }
};

QTEST_GUILESS_MAIN(ClockProcessTest)
#include "tst_clock_process.moc"
