// The profile dialog through the real main window: the row made current by a click, the arrow keys or a double
// click is the profile chosen, by its whole file name, for Select and Edit; the next start reads that profile, and
// says so when the profile cfg/cfg.cfg names is not there.
#include "controls.h"
#include "dialog_runs.h"
#include "main_window.h"
#include "message_box.h"
#include "open_windows.h"
#include "platform_keys.h"
#include "process.h"
#include "profile_dialog.h"
#include "test_station.h"
#include "ui_helpers.h"
#include "vj_windows.h"

#include <QAction>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QtTest>

namespace {
// Tests compare this whole name, not a shortened or path form, with the bytes of cfg/cfg.cfg, the
// dialog's status text and caption, and the editor's argument.
const QString LONG_NAME = "pkr_summer_portable_2026.cfg";

// Clicks the centre of the row's first cell. With twice, the first click makes the row current and
// the double click follows at the same point.
void clickCell(QTableWidget *grid, int row, bool twice = false)
{
    // visualItemRect is in viewport coordinates, so the events go to the viewport rather than to
    // the table itself.
    const QPoint at = grid->visualItemRect(grid->item(row, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// Two profiles, the long one listed second ("." sorts before "_").
void writeProfiles(const TestStation &st)
{
    // Each file has its own pkr URL, so the serviceUrl after a start shows which profile was read.
    // The editor line is the program the Edit test expects.
    st.writeLines("cfg/global.cfg", {"first=0", "editor=/usr/bin/ed", "pkr=http://global.invalid/"});
    st.writeLines("cfg/pkr.cfg", {"# home", "pkr=http://home.invalid/"});
    st.writeLines("cfg/" + LONG_NAME, {"# summer portable", "pkr=http://summer.invalid/"});
}

// Chooses the second row the way the row names.
void chooseSecondRow(const QString &how)
{
    if (how == "click") {
        // The how strings match the data rows' "how" column, and a string matching no branch
        // chooses nothing. With the two rows from writeProfiles, the five keys go from no row to
        // 0, then 1, stay at 1, back to 0 and down to 1, so every branch ends on row 1.
        clickCell(control<QTableWidget>(profileDialog(), "StringGrid1"), 1);
    } else if (how == "keys") {
        // Down from no row comes to the first; Down at the last row stays there.
        for (Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Down})
            keys::click(profileDialog(), k);
    } else if (how == "double click") {
        // A double click on row 1 is expected to confirm on its own: the caller returns without
        // pressing Select.
        clickCell(control<QTableWidget>(profileDialog(), "StringGrid1"), 1, true);
    }
}
} // namespace

// Before each test, message boxes are put in test mode and every process launch is recorded in
// m_calls instead of being run.
class ProfileDialogTest : public QObject {
    Q_OBJECT

    QList<vj::ProcessCall> m_calls;

    // Counts recorded calls with inPlace set. Those are the restarts after Select, while the Edit
    // button's editor launch is recorded with inPlace false.
    int restarts() const
    {
        return int(std::count_if(m_calls.begin(), m_calls.end(), [](const auto &c) { return c.inPlace; }));
    }

private slots:
    // QtTest runs init before each test function, so m_calls and the shown message boxes start
    // empty. The hook records each call and returns an empty std::optional.
    void init()
    {
        vj::MessageBox::setTestMode(true);
        vj::MessageBox::clearShown();
        m_calls.clear();
        vj::setProcessHook([this](const vj::ProcessCall &c) {
            m_calls << c;
            return std::optional<QString>();
        });
    }
    // Sets the hook to an empty function after each test function.
    void cleanup() { vj::setProcessHook({}); }

    // A choice whose first line is wider than the dialog's status bar ends in "…" there and reads whole in the
    // panel's tooltip.
    void longChoiceReadsWholeInTheTooltip()
    {
        TestStation st;
        writeProfiles(st);
        // The phrase is 41 characters, so the note is 2 + 3 × 41 = 125 characters and ends in a
        // space.
        const QString note = "# " + QString("summer portable on the hills of the Harz ").repeated(3);
        st.writeLines("cfg/" + LONG_NAME, {note, "pkr=http://summer.invalid/"});
        VjWindows w;
        QString text, shown, tip;
        // The second function opens the dialog from the main window's menu action. The first acts
        // on it while it is shown, and whileShown must report true.
        QVERIFY(whileShown(
            profileDialog(),
            [&] {
                chooseSecondRow("click");
                // The same panel is read twice: as a QLabel for its full text, and as a
                // vj::StatusPanel for the text it actually shows.
                text = control<QLabel>(profileDialog(), "StatusBar1Panel0")->text();
                shown = control<vj::StatusPanel>(profileDialog(), "StatusBar1Panel0")->shownText();
                tip = control<QLabel>(profileDialog(), "StatusBar1Panel0")->toolTip();
            },
            [] { control<QAction>(mainWindow(), "MenuItem37")->trigger(); }));
        // trimmed drops the note's trailing space, so the panel holds the prefix, the name, one
        // space and the 124-character note.
        QCOMPARE(text, "Selected: " + LONG_NAME + " " + note.trimmed());
        QVERIFY2(shown.endsWith(QString::fromUtf8("…")), qPrintable(shown));
        QCOMPARE(tip, text);
    }

    void selectTakesTheCurrentRowWhole_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("click, then Select") << "click";
        QTest::newRow("arrow keys, then Select") << "keys";
        QTest::newRow("double click") << "double click";
    }
    // The choice is written whole, the program restarts, and the new instance reads that very profile.
    void selectTakesTheCurrentRowWhole()
    {
        QFETCH(QString, how);
        TestStation st;
        writeProfiles(st);
        {
            // The first program instance lives only in this block, so it is gone before the
            // restarted one is built below.
            VjWindows w;
            QString status;
            bool shown = false;
            // The predicate asks whether a restart has been recorded, and the result of the loop
            // must be 0.
            const int loop = inAppLoop(
                [&] {
                    shown = whileShown(
                        profileDialog(),
                        [&] {
                            // Confirms row 1 holds the long name before choosing it, so the test
                            // picks the row it means to.
                            QCOMPARE(control<QTableWidget>(profileDialog(), "StringGrid1")->item(1, 0)->text(),
                                     LONG_NAME);
                            chooseSecondRow(how);
                            if (how == "double click") return;
                            // The status is read before Select, because Select closes the dialog.
                            status = control<QLabel>(profileDialog(), "StatusBar1Panel0")->text();
                            QTest::mouseClick(control<QPushButton>(profileDialog(), "Button1"), Qt::LeftButton);
                        },
                        [] { control<QAction>(mainWindow(), "MenuItem37")->trigger(); });
                },
                [this] { return restarts() > 0; });
            QVERIFY(shown);
            QCOMPARE(loop, 0);
            if (how != "double click") QCOMPARE(status, "Selected: " + LONG_NAME + " # summer portable");
        }
        // Only the bare name is written, with a CRLF ending and no folder, for example
        // "pkr_summer_portable_2026.cfg\r\n".
        QCOMPARE(st.readBytes("cfg/cfg.cfg"), (LONG_NAME + "\r\n").toUtf8());
        QCOMPARE(restarts(), 1);

        // A fresh instance reads the cfg/cfg.cfg written above, like the program after its
        // restart.
        VjWindows restarted;
        QCOMPARE(mainWindow()->mainSettings().profileFile, LONG_NAME);
        QCOMPARE(mainWindow()->mainSettings().serviceUrl, QString("http://summer.invalid/"));
        // No pkr.ths is written, so the message is about the thesaurus, not the profile, which was
        // found.
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString("Thesaurus File pkr.ths not found"));
        QString caption;
        QVERIFY(whileShown(
            profileDialog(), [&] { caption = profileDialog()->windowTitle(); },
            [] { control<QAction>(mainWindow(), "MenuItem37")->trigger(); }));
        QCOMPARE(caption, "Load Configuration File [" + LONG_NAME + "]");
        // The main window's own editor item opens the same file.
        m_calls.clear();
        control<QAction>(mainWindow(), "MenuItem18")->trigger();
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls[0].arguments, QStringList({QDir::toNativeSeparators(st.path("cfg/" + LONG_NAME))}));
    }

    void editTakesTheCurrentRowWhole_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("click") << "click";
        QTest::newRow("arrow keys") << "keys";
    }
    // Edit opens the chosen profile in the editor from global.cfg, leaves the dialog open and
    // writes no cfg/cfg.cfg.
    void editTakesTheCurrentRowWhole()
    {
        QFETCH(QString, how);
        TestStation st;
        writeProfiles(st);
        VjWindows w;
        bool stillOpen = false;
        QVERIFY(whileShown(
            profileDialog(),
            [&] {
                chooseSecondRow(how);
                QTest::mouseClick(control<QPushButton>(profileDialog(), "Button3"), Qt::LeftButton);
                stillOpen = profileDialog()->isVisible();
            },
            [] { control<QAction>(mainWindow(), "MenuItem37")->trigger(); }));
        QVERIFY(stillOpen);
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls[0].program, QString("/usr/bin/ed"));
        QCOMPARE(m_calls[0].arguments, QStringList({QDir::toNativeSeparators(st.path("cfg/" + LONG_NAME))}));
        // inPlace false separates this editor launch from a restart.
        QVERIFY(!m_calls[0].inPlace);
        QVERIFY(!st.exists("cfg/cfg.cfg"));
    }

    // A choice made in an earlier showing is gone the next time: Select with no row chosen only closes the
    // dialog, cfg/cfg.cfg stays as it was and the program goes on.
    void earlierChoiceIsForgotten_data()
    {
        QTest::addColumn<QString>("leave");
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("Edit, then Cancel") << "Edit";
    }
    void earlierChoiceIsForgotten()
    {
        QFETCH(QString, leave);
        TestStation st;
        writeProfiles(st);
        // cfg/cfg.cfg names pkr.cfg in advance, so any rewrite would show in the comparison at the
        // end.
        st.writeLines("cfg/cfg.cfg", {"pkr.cfg"});
        VjWindows w;
        QVERIFY(whileShown(
            profileDialog(),
            [&] {
                chooseSecondRow("click");
                // Escape leaves at once. The Cancel and Edit rows both end by pressing Button2.
                if (leave == "Escape") {
                    keys::click(profileDialog(), Qt::Key_Escape);
                    return;
                }
                if (leave == "Edit")
                    QTest::mouseClick(control<QPushButton>(profileDialog(), "Button3"), Qt::LeftButton);
                QTest::mouseClick(control<QPushButton>(profileDialog(), "Button2"), Qt::LeftButton);
            },
            [] { control<QAction>(mainWindow(), "MenuItem37")->trigger(); }));
        QVERIFY(!profileDialog()->isVisible());
        // Drops calls from the first showing, such as the Edit row's editor launch, so restarts()
        // looks only at the second showing.
        m_calls.clear();
        bool closed = false;
        QVERIFY(whileShown(
            profileDialog(),
            [&] {
                // In the second showing no row is current, whatever was chosen in the first.
                QCOMPARE(control<QTableWidget>(profileDialog(), "StringGrid1")->currentRow(), -1);
                QTest::mouseClick(control<QPushButton>(profileDialog(), "Button1"), Qt::LeftButton);
                closed = !profileDialog()->isVisible();
            },
            [] { control<QAction>(mainWindow(), "MenuItem37")->trigger(); }));
        QVERIFY(closed);
        // The file keeps exactly the bytes it was written with.
        QCOMPARE(st.readBytes("cfg/cfg.cfg"), QByteArray("pkr.cfg\r\n"));
        QCOMPARE(restarts(), 0);
    }

    void profileAtStart_data()
    {
        QTest::addColumn<QStringList>("cfgcfg"); // the lines of cfg/cfg.cfg; none: no such file
        QTest::addColumn<bool>("exists");        // the profile it names is there
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("panel");
        // This message stands for "no complaint about the profile" in the rows where the profile
        // is found or was never the user's choice.
        const QString noThesaurus = "Thesaurus File pkr.ths not found";
        QTest::newRow("named and there") << QStringList{LONG_NAME} << true << "http://named.invalid/" << noThesaurus;
        QTest::newRow("named, not there") << QStringList{LONG_NAME} << false << "http://global.invalid/"
                                          << "profile cfg/" + LONG_NAME + " not found: global.cfg only";
        // Only the first line counts and its blanks are trimmed, so the message names
        // cfg/pkr_gone.cfg and "more" is ignored.
        QTest::newRow("named with blanks, not there")
            << QStringList{"  pkr_gone.cfg  ", "more"} << false << "http://global.invalid/"
            << "profile cfg/pkr_gone.cfg not found: global.cfg only";
        // The default profile is no choice of the user's: its absence is no news.
        QTest::newRow("no cfg.cfg, no pkr.cfg") << QStringList() << false << "http://global.invalid/" << noThesaurus;
        // An empty name is treated like a missing cfg.cfg: the global URL is used and there is no
        // profile message.
        QTest::newRow("empty name") << QStringList{""} << false << "http://global.invalid/" << noThesaurus;
    }
    void profileAtStart()
    {
        QFETCH(QStringList, cfgcfg);
        QFETCH(bool, exists);
        TestStation st;
        st.writeLines("cfg/global.cfg", {"first=0", "pkr=http://global.invalid/"});
        // An empty list means no cfg/cfg.cfg file is written at all.
        if (!cfgcfg.isEmpty()) st.writeLines("cfg/cfg.cfg", cfgcfg);
        // Only rows with exists set reach first(), and each has a non-empty list. The trimmed name
        // makes the file the one the program looks for.
        if (exists) st.writeLines("cfg/" + cfgcfg.first().trimmed(), {"pkr=http://named.invalid/"});
        VjWindows w;
        // QTEST compares the value with the current row's data column of that name.
        QTEST(mainWindow()->mainSettings().serviceUrl, "url");
        QTEST(mainWindow()->panelText(StatusPanelId::Message), "panel");
    }
};

// QTEST_MAIN supplies main and the application object. The moc include is needed because the
// Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(ProfileDialogTest)
#include "tst_profile_dialog.moc"
