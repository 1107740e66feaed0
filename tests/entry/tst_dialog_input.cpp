// What the operator typed and what the window shows through the real windows: typed input kept when the user
// switches to another window and back, the score display of the log that is open, the Log button's distance
// from an own locator in either case, and Tab leaving the multi-line boxes.
#include "activation_dialog.h"
#include "chat_window.h"
#include "cluster_window.h"
#include "controls.h"
#include "grid_columns.h"
#include "live_text_dialog.h"
#include "log_lines.h"
#include "log_record.h"
#include "main_window.h"
#include "message_box.h"
#include "new_log_dialog.h"
#include "open_windows.h"
#include "pkr_server.h"
#include "platform_keys.h"
#include "reg1test_dialog.h"
#include "startup_dialog.h"
#include "test_station.h"
#include "vj_windows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// Counts the activations and deactivations a window really gets.
struct ActivationCount : QObject {
    // These are bumped only by eventFilter, so they count the activation events Qt delivers rather
    // than calls made by the test.
    int activated = 0, deactivated = 0;
    // Qt drops a destroyed filter from the watched window, so a count that lives on a lambda's
    // stack needs no uninstall.
    explicit ActivationCount(QWidget *w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::WindowActivate) ++activated;
        if (e->type() == QEvent::WindowDeactivate) ++deactivated;
        // Returning false lets every event reach the window, so counting never changes what the
        // window does.
        return false;
    }
};

// The user goes to another window (to look up a password) and comes back; `meanwhile` runs while the dialog is
// not the active window.
void switchAwayAndBack(QWidget *dialog, const std::function<void()> &meanwhile = {})
{
    // A plain local widget to take the focus; it is destroyed on return, after the dialog is
    // active again.
    QWidget other;
    other.setWindowTitle("another window");
    other.resize(200, 80);
    other.show();
    other.activateWindow();
    // The window manager activates windows asynchronously, so this polls until the other window
    // really is active.
    QTRY_COMPARE(QApplication::activeWindow(), &other);
    // If the dialog were still active, meanwhile would not run while it is inactive, and the test
    // would prove nothing about switching.
    QVERIFY(!dialog->isActiveWindow());
    if (meanwhile) meanwhile();
    dialog->activateWindow();
    // Returns only once the dialog is active again, so callers read its fields after it has
    // handled reactivation.
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
}

// Runs `act` inside the event loop of a modal dialog once it is shown and active; a dialog still open afterwards
// (a failed check) is rejected so the test goes on.
void whenShown(QDialog *dialog, const std::function<void()> &act)
{
    // Parented to the dialog, the timer goes with the dialog even if it never fires.
    auto *poll = new QTimer(dialog);
    poll->setInterval(10);
    // Polling from a timer lets act run inside the dialog's own event loop, while the code that
    // opened the dialog is still waiting for it.
    QObject::connect(poll, &QTimer::timeout, dialog, [dialog, act, poll] {
        // Ticks before the dialog is shown are ignored; the first tick after it appears does the
        // work.
        if (!dialog->isVisible()) return;
        poll->stop();
        // Stopping and deleting the timer makes act run once per whenShown call.
        poll->deleteLater();
        // act runs only if the dialog becomes active within qWaitForWindowActive's time limit.
        if (QTest::qWaitForWindowActive(dialog)) act();
        // A QVERIFY that fails inside act returns early and can leave the dialog open; rejecting
        // it here lets the loop end and the test carry on.
        if (dialog->isVisible()) dialog->reject();
    });
    poll->start();
}

void inModal(QDialog *dialog, const std::function<void()> &act, const std::function<void()> &open)
{
    // The timer is armed before open runs, since open may not return until the dialog has closed.
    whenShown(dialog, act);
    open();
}

void click(QWidget *w)
{
    // The click lands 8 pixels in from the left edge at half the height, which is inside even a
    // narrow field.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
}

QString record(int qso, const QString &myLocator, const QString &call, const QString &locator,
               const QString &mhz = "145.500", const QString &serial = {})
{
    // Every record is logged in FM; the own locator is a parameter so a log's lines can carry a
    // locator in any case.
    return logLine(qso, call, mhz, "FM", serial, locator, myLocator);
}

// A station that is not on its first run, sends nothing and knows the usual modes.
struct Station : TestStation {
    Station()
    {
        writeLines("cfg/global.cfg", {"first=0", "live=no", QString("webhost=127.0.0.1:%1").arg(closedLoopbackPort())});
        writeLines("cfg/modes.cfg", {"CW", "SSB", "FM"});
    }
    // style is written into the header; tests use it to choose how the main window scores and
    // shows the log.
    void log(const QString &name, int style, const QStringList &records, const QString &loca = "JN58TD") const
    {
        // The schema line goes first, so an empty records list still gives a valid log file.
        writeLines("log/" + name + ".csv", QStringList{vj::LOG_SCHEMA_LINE} + records);
        // The header keys are padded with spaces before '=', so the header reader must tolerate
        // that padding.
        writeLines("log/" + name + ".hdr", {"mycall=DL0XX", "loca  =" + loca, "style =" + QString::number(style)});
    }
};

void openLog(const Station &st, const QString &name)
{
    // In test mode the next file dialog answers with this path, so MenuItem2 opens the log without
    // a real dialog.
    vj::FileDialog::setNextFileName(st.path("log/" + name + ".csv"));
    control<QAction>(mainWindow(), "MenuItem2")->trigger();
    // Only the bare file name is compared, not the folder.
    QCOMPARE(mainWindow()->currentLog().fileName(), name + ".csv");
}

void showMain()
{
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
}

QStringList scoreLabels()
{
    // The labels come in the order Label19, Label15, Label20, which scoreStartsAfreshForAnotherLog
    // expects to hold km, km/qso and PKRC.
    return {control<QLabel>(mainWindow(), "Label19")->text(), control<QLabel>(mainWindow(), "Label15")->text(),
            control<QLabel>(mainWindow(), "Label20")->text()};
}

QStringList hhcNumbers()
{
    QStringList out;
    // The cells are read row by row over rows 1–3 and columns 1–3, skipping the header row and
    // column.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            out << (control<QTableWidget>(mainWindow(), "StringGrid2")->item(r, c)
                        ? control<QTableWidget>(mainWindow(), "StringGrid2")->item(r, c)->text()
                        : QString());
    return out;
}

// File > Create a Log with a typed name; the activation dialog gets the station's call and reference.
void createLog(const QString &name)
{
    inModal(
        newLogDialog(),
        [name] {
            click(control<QLineEdit>(newLogDialog(), "Edit13"));
            keys::type(newLogDialog(), name);
            // The activation dialog only opens after Return on the new-log dialog, so its handler
            // has to be armed before that Return is pressed.
            whenShown(activationDialog(), [] {
                click(control<QLineEdit>(activationDialog(), "Edit9"));
                keys::type(activationDialog(), "DL0XYZ");
                click(control<QLineEdit>(activationDialog(), "Edit10"));
                keys::type(activationDialog(), "DLFF-0001");
                // Return accepts the activation dialog, and control goes back to the new-log
                // dialog's key press.
                keys::click(activationDialog(), Qt::Key_Return);
            });
            keys::click(newLogDialog(), Qt::Key_Return);
        },
        [] { control<QAction>(mainWindow(), "MenuItem1")->trigger(); });
    // Passes only if both dialogs accepted and the main window switched to the new log.
    QCOMPARE(mainWindow()->currentLog().fileName(), name + ".csv");
}

// Types into a field of the main window as the operator does: a click into it, then the keys.
void typeInto(QLineEdit *field, const QString &text)
{
    // A click into a window makes it the active one.
    field->window()->activateWindow();
    // The window must be active before the click, or the click and keys may go to another window.
    QTRY_VERIFY(field->isActiveWindow());
    click(field);
    QTRY_VERIFY(field->hasFocus());
    // Ctrl+A selects whatever the field already holds, so the typed text replaces it.
    keys::ctrl(mainWindow(), Qt::Key_A);
    keys::type(mainWindow(), text);
}

// A contact typed into the entry line and logged with Enter.
void logContact(const QString &call, const QString &locator = {})
{
    typeInto(control<QLineEdit>(mainWindow(), "Edit1"), call);
    typeInto(control<QLineEdit>(mainWindow(), "Edit2"), "59");
    typeInto(control<QLineEdit>(mainWindow(), "Edit3"), "59");
    if (!locator.isEmpty()) typeInto(control<QLineEdit>(mainWindow(), "Edit4"), locator);
    keys::click(mainWindow(), Qt::Key_Return);
    // The entry line is cleared once the contact is logged; waiting for that keeps the next step
    // from running before it.
    QTRY_VERIFY(control<QLineEdit>(mainWindow(), "Edit1")->text().isEmpty());
}

// Tab and Shift+Tab leave a multi-line box of a shown window, forwards and backwards, without typing into it;
// the box holds what the keys typed before could write (nothing in a read-only pane).
void verifyTabLeaves(QWidget *window, QAbstractScrollArea *box, const QString &typed = "ab")
{
    // Both QPlainTextEdit and QTextEdit have a plainText property, so one reader serves every kind
    // of box.
    const auto text = [box] { return box->property("plainText").toString(); };
    window->activateWindow();
    QTRY_VERIFY(window->isActiveWindow());
    click(box->viewport());
    QTRY_VERIFY(box->hasFocus());
    // "ab" is always typed; typed is what the box should hold afterwards, "" for a read-only pane.
    keys::type(window, "ab");
    keys::click(window, Qt::Key_Tab);
    QTRY_VERIFY(!box->hasFocus());
    // The widget Tab reached is kept, so the backward step can be checked against it.
    QWidget *after = QApplication::focusWidget();
    // The first Shift+Tab must come back into the box, and the second must leave it toward a
    // different widget than Tab did.
    keys::click(window, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(box->hasFocus());
    keys::click(window, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(!box->hasFocus());
    QVERIFY(QApplication::focusWidget() != after);
    QCOMPARE(text(), typed);
}

} // namespace

class DialogInputTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // init runs before each test function, so every test starts with message boxes and file
        // dialogs in test mode.
        vj::MessageBox::setTestMode(true);
        vj::FileDialog::setTestMode(true);
    }

    // ---- typed input survives switching windows ----

    void startUpKeepsWhatWasTyped()
    {
        Station st;
        // The [global] section line and the old users let the test see which values the dialog
        // shows before and after typing.
        st.writeLines("cfg/global.cfg",
                      {"[global]", "first=0", "live=no", "pkruser=OLDUSER", "pkr_user=OLD-1", "dupe=1", "style=0",
                       QString("webhost=127.0.0.1:%1").arg(closedLoopbackPort())});
        VjWindows w;
        showMain();
        QString user, spider;
        bool byBandAndMode = false, byBand = true;
        int activated = 0, deactivated = 0;
        inModal(
            startupDialog(),
            [&] {
                QCOMPARE(control<QLineEdit>(startupDialog(), "Edit1")->text(), QString("OLDUSER"));
                ActivationCount count(startupDialog());
                // retype returns false when the field does not end up holding the new text.
                QVERIFY(keys::retype(control<QLineEdit>(startupDialog(), "Edit1"), "DL1NEW"));
                QVERIFY(keys::retype(control<QLineEdit>(startupDialog(), "Edit3"), "DL1NEW-2"));
                click(control<QRadioButton>(startupDialog(), "RadioButton5"));
                switchAwayAndBack(startupDialog());
                // The values are copied out while the dialog is still open; whenShown rejects it
                // once act returns.
                activated = count.activated;
                deactivated = count.deactivated;
                user = control<QLineEdit>(startupDialog(), "Edit1")->text();
                spider = control<QLineEdit>(startupDialog(), "Edit3")->text();
                byBandAndMode = control<QRadioButton>(startupDialog(), "RadioButton5")->isChecked();
                byBand = control<QRadioButton>(startupDialog(), "RadioButton4")->isChecked();
            },
            [] { control<QAction>(mainWindow(), "MenuItem55")->trigger(); });
        // At least one deactivation and one activation show that the switch really happened and
        // did not just return early.
        QVERIFY(deactivated >= 1 && activated >= 1);
        QCOMPARE(user, QString("DL1NEW"));
        QCOMPARE(spider, QString("DL1NEW-2"));
        QVERIFY(byBandAndMode);
        // Clicking RadioButton5 must clear RadioButton4, and the switch must not restore the old
        // choice.
        QVERIFY(!byBand);
    }

    // The file saved in the editor meanwhile shows, except where the user has typed since.
    void startUpShowsAnEditMadeMeanwhile()
    {
        Station st;
        st.writeLines("cfg/global.cfg", {"[global]", "first=0", "live=no", "pkruser=OLDUSER", "ntr_user=OLDNTR",
                                         "dupe=1", QString("webhost=127.0.0.1:%1").arg(closedLoopbackPort())});
        VjWindows w;
        showMain();
        QString user, natter;
        bool none = false, byBandAndMode = true, live = false;
        inModal(
            startupDialog(),
            [&] {
                QVERIFY(keys::retype(control<QLineEdit>(startupDialog(), "Edit1"), "TYPED"));
                click(control<QRadioButton>(startupDialog(), "RadioButton3"));
                switchAwayAndBack(startupDialog(), [&] {
                    // The file changes while the dialog is inactive; the dialog must pick up this
                    // edit when it becomes active again.
                    st.writeLines("cfg/global.cfg",
                                  {"[global]", "first=0", "live=yes", "pkruser=EDITOR", "ntr_user=EDITNTR", "dupe=2",
                                   QString("webhost=127.0.0.1:%1").arg(closedLoopbackPort())});
                });
                user = control<QLineEdit>(startupDialog(), "Edit1")->text();
                natter = control<QLineEdit>(startupDialog(), "Edit4")->text();
                none = control<QRadioButton>(startupDialog(), "RadioButton3")->isChecked();
                byBandAndMode = control<QRadioButton>(startupDialog(), "RadioButton5")->isChecked();
                live = control<QCheckBox>(startupDialog(), "CheckBox1")->isChecked();
            },
            [] { control<QAction>(mainWindow(), "MenuItem55")->trigger(); });
        // Edit1 was typed into, so TYPED stays over EDITOR, while the untouched Edit4 shows
        // EDITNTR from the new file.
        QCOMPARE(user, QString("TYPED"));
        QCOMPARE(natter, QString("EDITNTR"));
        // The clicked radio button stays chosen despite the changed dupe value, while the
        // untouched check box follows live=yes.
        QVERIFY(none && !byBandAndMode);
        QVERIFY(live);
    }

    void newLogKeepsTheTypedName()
    {
        Station st;
        VjWindows w;
        showMain();
        QString shownFirst, afterSwitch;
        inModal(
            newLogDialog(),
            [&] {
                // The proposed name is read before any key, so the check can tell it apart from
                // what was typed.
                shownFirst = control<QLineEdit>(newLogDialog(), "Edit13")->text();
                click(control<QLineEdit>(newLogDialog(), "Edit13"));
                keys::type(newLogDialog(), "holiday");
                switchAwayAndBack(newLogDialog());
                afterSwitch = control<QLineEdit>(newLogDialog(), "Edit13")->text();
                // Enter makes the log; the activation dialog that follows is left by its frame.
                whenShown(activationDialog(), [] { activationDialog()->reject(); });
                keys::click(newLogDialog(), Qt::Key_Return);
            },
            [] { control<QAction>(mainWindow(), "MenuItem1")->trigger(); });
        QCOMPARE(shownFirst, QString("enter_log_name.csv"));
        // After the click and typing, the field holds exactly "holiday", with nothing of the
        // proposed name left around it.
        QCOMPARE(afterSwitch, QString("holiday"));
        // The log file is written even though the activation dialog was left by its frame.
        QVERIFY(st.exists("log/holiday.csv"));
    }

    // ---- the score display belongs to the open log ----

    void scoreStartsAfreshForAnotherLog()
    {
        Station st;
        // Both contacts have locators, so the style-1 log gets a distance total that is not zero.
        st.log("far", 1, {record(1, "JN58TD", "DL1AAA", "JO62QM"), record(2, "JN58TD", "OE1AAA", "JN88EF")});
        st.log("plain", 2, {record(1, "JN58TD", "DL2BBB", "JO62QM")});
        VjWindows w;
        showMain();
        openLog(st, "far");
        const QStringList far = scoreLabels();
        QVERIFY(far[0].endsWith(" km") && far[0] != "0 km");
        // For these two contacts the third label is expected to read 1000 PKRC.
        QCOMPARE(far[2], QString("1000 PKRC"));

        createLog("fresh");
        // A newly created log shows zeros, not the totals carried over from the log open before
        // it.
        QCOMPARE(scoreLabels(), (QStringList{"0 km", "0 km/qso", "0 PKRC"}));
        // A contact without a locator adds no distance, so the zeros stay.
        logContact("DL3CCC");
        QCOMPARE(scoreLabels(), (QStringList{"0 km", "0 km/qso", "0 PKRC"}));

        // Within one log a contact that does not count leaves the totals as they were.
        openLog(st, "far");
        // Reopening the log gives back exactly the totals it showed the first time.
        QCOMPARE(scoreLabels(), far);
        logContact("DL4DDD");
        QCOMPARE(scoreLabels(), far);

        // A style that shows no distances shows nothing of the log before.
        openLog(st, "plain");
        // Under style 2 all three labels are empty, and none of the style-1 log's totals are left
        // behind.
        QCOMPARE(scoreLabels(), (QStringList{"", "", ""}));
    }

    void holzhammerScoreStartsAfreshForAnotherLog()
    {
        Station st;
        // Both records have serials but no locators, on two different bands.
        st.log("contest", 5,
               {record(1, "JN58TD", "DL1AAA", "", "144.300", "1950"),
                record(2, "JN58TD", "DL2BBB", "", "3.550", "12-HHC")});
        st.log("empty", 5, {});
        VjWindows w;
        showMain();
        openLog(st, "contest");
        // The nine cells read row by row must match the counts for the two serials; row 3 stays
        // empty.
        QCOMPARE(hhcNumbers(), (QStringList{"1", "2", "2", "1", "3", "3", "", "", ""}));
        openLog(st, "empty");
        // An empty style-5 log clears every cell the other log had filled.
        QCOMPARE(hhcNumbers(), QStringList(9, QString()));
    }

    // ---- the Log button's distance from an own locator in either case ----

    void logButtonMeasuresFromEitherCase_data()
    {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("worked");
        QTest::addColumn<QString>("shown");
        // JO62QM and JO62QN are adjacent squares, so the case of the own locator must not change
        // the 5 km, 0° result.
        QTest::newRow("own in lower case") << "jo62qm"
                                           << "JO62QN" << QString("5km, 0\u00B0");
        QTest::newRow("own in upper case") << "JO62QM"
                                           << "JO62QN" << QString("5km, 0\u00B0");
        QTest::newRow("own mixed, far") << "jN58td"
                                        << "JO62QM" << QString("503km, 14\u00B0");
        // A digit in a letter position makes the own locator invalid, and the label then stays
        // empty.
        QTest::newRow("own not a locator") << "jo62q1"
                                           << "JO62QN" << QString();
        QTest::newRow("worked not a locator") << "jo62qm"
                                              << "JO62Q1" << QString();
    }
    void logButtonMeasuresFromEitherCase()
    {
        QFETCH(QString, own);
        QFETCH(QString, worked);
        Station st;
        // own is written both into the record and into the header's locator, so no other source
        // supplies a normalized form.
        st.log("own", 1, {record(1, own, "DL1AAA", "JO62QM")}, own);
        VjWindows w;
        showMain();
        openLog(st, "own");
        // The activation keeps the locator exactly as written, without changing its case.
        QCOMPARE(mainWindow()->logActivation().locator, own);
        logContact("DL2BBB", worked);
        QTEST(control<QLabel>(mainWindow(), "Label14")->text(), "shown");
        // The new line carries the own locator as written, the worked locator after an empty
        // serial, and both reports.
        QVERIFY(st.readBytes("log/own.csv").contains("," + own.toUtf8() + ",DL2BBB,59,59,," + worked.toUtf8() + ","));
    }

    // ---- the grid's columns after every reload ----

    void gridColumnsWholeAfterEachReload_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("step");
        // Six styles times six steps give 36 rows, each starting from a fresh station.
        for (int style = 1; style <= 6; ++style)
            for (const char *step : {"first open", "open", "create", "refresh", "log", "scroll to the top"})
                QTest::addRow("style %d, %s", style, step) << style << QString(step);
    }
    void gridColumnsWholeAfterEachReload()
    {
        QFETCH(int, style);
        QFETCH(QString, step);
        Station st;
        // More contacts than the grid shows; the wide values only at the top, away from where a reload leaves
        // the grid (the last record).
        QStringList records;
        // Thirty records are more than the grid shows, so after a reload the wide first six are
        // out of view until the grid is scrolled up.
        for (int i = 1; i <= 30; ++i)
            records << (i <= 6 ? record(i, "JN58TD", "DL1ABC/P", "JO62QM", "1296.20000", "0042-HHC")
                               : record(i, "JN58TD", "K1A", "JO62QM", "7", "1"));
        st.log("act", style, records);
        st.log("short", style, {record(1, "JN58TD", "K1A", "JO62QM", "7")});
        VjWindows w;
        showMain();
        // Every step except the first open loads the short log first, so act replaces a grid that
        // already holds rows.
        if (step != "first open") openLog(st, "short");
        openLog(st, "act");
        if (step == "create") createLog("fresh");
        if (step == "refresh") QTest::mouseClick(control<QPushButton>(mainWindow(), "BitBtn1"), Qt::LeftButton);
        if (step == "log") {
            // Styles 3 and up take a serial before logging: the "-HHC" form for styles 5 and 6, a
            // plain number for 3 and 4.
            if (style >= 3) typeInto(control<QLineEdit>(mainWindow(), "Edit12"), style >= 5 ? "0042-HHC" : "42");
            // A worked locator is typed only for styles 1, 3 and 6.
            logContact("DL9XYZ/P", style == 1 || style == 3 || style == 6 ? "JO62QN" : QString());
        }
        if (step == "scroll to the top") {
            QTableView *grid = control<QTableView>(mainWindow(), "DBGrid1");
            // Clicking the last row's call cell gives the grid focus, so Ctrl+Home goes to the
            // grid and not to the entry line.
            const QRect cell = grid->visualRect(grid->model()->index(grid->model()->rowCount() - 1, vj::F_CALL));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTRY_VERIFY(grid->hasFocus());
            keys::click(mainWindow(), Qt::Key_Home, Qt::ControlModifier);
            // Waiting until row 0 is at the top puts the wide records in view before the columns
            // are checked.
            QTRY_COMPARE(grid->rowAt(0), 0);
        }
        // Pending layout and resize events are handled first, so the picture and the check see the
        // final column widths.
        QCoreApplication::processEvents();
        saveShot(control<QTableView>(mainWindow(), "DBGrid1"), QString("grid-style-%1-%2").arg(style).arg(step));
        verifyColumnsWhole(control<QTableView>(mainWindow(), "DBGrid1"));
    }

    // ---- Tab leaves the multi-line boxes ----

    // The Remarks box stands before "Export": Tab from it reaches the button, and Space there exports.
    void reg1testRemarksLetTabReachExport()
    {
        Station st;
        st.log("act", 1, {record(1, "JN58TD", "DL1AAA", "JO62QM")});
        VjWindows w;
        showMain();
        openLog(st, "act");
        bool reachedExport = false;
        inModal(
            reg1TestDialog(),
            [&] {
                // Tab and Shift+Tab are checked first; the memo then holds "ab", which the export
                // takes as its remarks.
                verifyTabLeaves(reg1TestDialog(), control<QPlainTextEdit>(reg1TestDialog(), "Memo1"));
                click(control<QPlainTextEdit>(reg1TestDialog(), "Memo1")->viewport());
                keys::click(reg1TestDialog(), Qt::Key_Tab);
                // Space is pressed only when Export has the focus, so a misplaced focus never
                // presses another button.
                reachedExport = control<QPushButton>(reg1TestDialog(), "Button1")->hasFocus();
                if (reachedExport) keys::click(reg1TestDialog(), Qt::Key_Space);
            },
            [] { control<QAction>(mainWindow(), "MenuItem19")->trigger(); });
        QVERIFY(reachedExport);
        // Exporting accepts the dialog, and the main window's message panel reports it.
        QCOMPARE(reg1TestDialog()->result(), int(QDialog::Accepted));
        QVERIFY(mainWindow()->panelText(StatusPanelId::Message).endsWith(" exported."));
    }

    void otherBoxesLetTabLeave_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("typed");
        QTest::newRow("live info text") << "live text"
                                        << "ab";
        // The cluster and chat panes are read-only, so the typed "ab" must leave them empty.
        QTest::newRow("cluster pane") << "cluster"
                                      << "";
        QTest::newRow("chat pane") << "chat"
                                   << "";
    }
    void otherBoxesLetTabLeave()
    {
        QFETCH(QString, window);
        QFETCH(QString, typed);
        Station st;
        VjWindows w;
        // Each row opens one window and checks the box inside it: the live text dialog's Memo1, or
        // RichMemo1 of the cluster or chat window.
        QWidget *shown = window == "live text" ? static_cast<QWidget *>(liveTextDialog())
                         : window == "cluster" ? static_cast<QWidget *>(clusterWindow())
                                               : static_cast<QWidget *>(chatWindow());
        QAbstractScrollArea *box =
            window == "live text"
                ? static_cast<QAbstractScrollArea *>(control<QPlainTextEdit>(liveTextDialog(), "Memo1"))
            : window == "cluster" ? static_cast<QAbstractScrollArea *>(control<QTextEdit>(clusterWindow(), "RichMemo1"))
                                  : static_cast<QAbstractScrollArea *>(control<QTextEdit>(chatWindow(), "RichMemo1"));
        shown->show();
        // Only exposure is awaited here, because verifyTabLeaves makes the window active itself.
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        verifyTabLeaves(shown, box, typed);
        shown->hide();
    }
};

// QTEST_MAIN creates a full QApplication, which the real windows and dialogs need.
QTEST_MAIN(DialogInputTest)
#include "tst_dialog_input.moc"
