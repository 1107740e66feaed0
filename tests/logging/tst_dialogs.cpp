// The new-log dialog, the activation parameters dialog and the no-QSO error dialog, opened from the shown main
// window as the operator opens them and driven by keys and clicks.
#include "activation_dialog.h"
#include "controls.h"
#include "main_window_user.h"
#include "new_log_dialog.h"
#include "no_qso_dialog.h"
#include "open_windows.h"
#include "pkr_server.h"
#include "program_folder.h"
#include "service.h"
#include "test_station.h"
#include "ui_helpers.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <cstdio>
#include <functional>
#include <tuple>

namespace {
using user::tabAndType;

// The header row every new log is expected to hold byte for byte, ending in CR LF; where it is
// given to writeLines it is trimmed first, because writeLines adds its own CR LF, as "keep me"
// read back as "keep me\r\n" shows.
const QByteArray SCHEMA_LINE = "QSO,Date,UTC,MyCall,MyReference,CrossRef1,CrossRef2,CrossRef3,CrossRef4,MyLocator,"
                               "Call,send,rcvd,serial,Locator,MHz,Mode,Remarks,Reference\r\n";
// The backgrounds of a refused field and of a locator still to be filled.
const QColor refusedColour(0xF1, 0x80, 0x70);
const QColor locatorYellow(0xF2, 0xEC, 0x6F);

// A station that is not on its first run and uploads nothing; the service host is unreachable unless the
// configuration names one.
struct Station : TestStation {
    // Builds cfg/global.cfg before any window exists; every test declares its Station ahead of
    // Shown for that reason.
    explicit Station(const QStringList &extra = {})
    {
        // pkruser=user1 is the value the update dialog later shows, disabled, in Edit6.
        QStringList config{"first=0", "live=no", "pkruser=user1"};
        // Only a line that starts with "webhost=" counts. So Station({"pkr=..."}) still gets the
        // closed loopback port, which is how getCrossReferencesUnreachable reaches no host, while
        // Station({"pkr=...", "webhost=..."}) points the check at the test server.
        if (extra.filter(QRegularExpression("^webhost=")).isEmpty())
            config << QString("webhost=127.0.0.1:%1").arg(closedLoopbackPort());
        // The extra lines follow the defaults in the file, so a test can add keys such as hhc=1 or
        // pkr= without touching the base set.
        writeLines("cfg/global.cfg", config + extra);
    }
};

// Keeps the program's windows alive for the whole test function; qFatal stops the entire run, not
// just this test, if the main window never becomes active.
struct Shown {
    VjWindows windows;
    Shown()
    {
        if (!user::showMain()) qFatal("the main window does not become active");
    }
};

// File > Create a Log: inNewLog runs inside the new-log dialog; inParameters inside the activation dialog when
// it opens (then `asked` is set); a dialog still open afterwards is left with Escape.
struct CreateLog {
    bool asked = false;
    // Both handlers are registered before the menu action fires, because the action may open the
    // dialog at once and a later registration would miss it.
    void run(const std::function<void()> &inNewLog, const std::function<void()> &inParameters = {})
    {
        // The activation handler is registered only once the new-log dialog is shown, because it
        // is accepting the new-log dialog (Return) that brings up the activation dialog.
        user::whenShown(newLogDialog(), [this, inNewLog, inParameters] {
            user::whenShown(activationDialog(), [this, inParameters] {
                // The handler can also fire when the new-log dialog closes without asking, for
                // example after Close or Escape; `asked` then stays false, which the refusal and
                // cancel tests rely on.
                asked = activationDialog()->isVisible();
                if (asked && inParameters) inParameters();
                // Escape ends any activation dialog the callback left open, so run can return
                // instead of waiting in a modal loop.
                if (activationDialog()->isVisible()) keys::click(activationDialog(), Qt::Key_Escape);
            });
            // inNewLog runs only after the nested handler exists, because its Return is what opens
            // the activation dialog.
            inNewLog();
            if (newLogDialog()->isVisible()) keys::click(newLogDialog(), Qt::Key_Escape);
        });
        // MenuItem1 is the File > Create a Log entry.
        control<QAction>(mainWindow(), "MenuItem1")->trigger();
    }
};

// Check/Update activation parameters, answered by `act`.
void updateParameters(const std::function<void()> &act)
{
    // Same pattern as CreateLog::run: the handler goes in first, then the menu item; Escape closes
    // a dialog `act` left open.
    user::whenShown(activationDialog(), [act] {
        act();
        if (activationDialog()->isVisible()) keys::click(activationDialog(), Qt::Key_Escape);
    });
    // MenuItem61 opens the dialog in update mode.
    control<QAction>(mainWindow(), "MenuItem61")->trigger();
}

QStringList logFiles(const TestStation &st)
{
    // QDir::Files lists files only, so the "sub" folder made in refusedNamesKeepTheDialogOpen does
    // not appear in the list.
    return QDir(st.path("log")).entryList(QDir::Files);
}
} // namespace

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before every test function and every data row. Clearing the recorded
    // message-box texts makes shownTexts() and lastText() reflect that run alone.
    void init()
    {
        vj::MessageBox::setTestMode(true);
        vj::FileDialog::setTestMode(true);
        vj::MessageBox::clearShown();
    }

    // ---- new-log dialog ----

    void enterAtOnceMakesThePlaceholderLog()
    {
        // Return is pressed without typing anything, so the proposed name itself becomes the file.
        Station st;
        Shown w;
        QString shown, selected, title;
        CreateLog c;
        c.run([&] {
            shown = control<QLineEdit>(newLogDialog(), "Edit13")->text();
            // The proposal comes fully selected, which is why other tests can type straight over
            // it.
            selected = control<QLineEdit>(newLogDialog(), "Edit13")->selectedText();
            title = newLogDialog()->windowTitle();
            keys::click(newLogDialog(), Qt::Key_Return);
        });
        QCOMPARE(shown, QString("enter_log_name.csv"));
        QCOMPARE(selected, shown);
        QCOMPARE(title, QString("Create Log"));
        // The parameters dialog is still asked for and then left with Escape, yet the log is
        // created and loaded.
        QVERIFY(c.asked);
        // The new file holds the header row and nothing else.
        QCOMPARE(st.readBytes("log/enter_log_name.csv"), SCHEMA_LINE);
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message),
                 QString("Log File enter_log_name.csv created and loaded"));
        QVERIFY(mainWindow()->windowTitle().endsWith("[enter_log_name.csv]"));
    }

    // ".csv" is added only when the name holds no ".csv" in any case and at any position. "test"
    // becomes "test.csv", "Test.CSV" stays as typed, and "a.csv.txt" stays as typed even though it
    // ends in ".txt".
    void csvAppendedUnlessPresent_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "test"
                               << "test.csv";
        QTest::newRow("upper case extension") << "Test.CSV"
                                              << "Test.CSV";
        QTest::newRow("inside the name") << "a.csv.txt"
                                         << "a.csv.txt";
    }
    void csvAppendedUnlessPresent()
    {
        QFETCH(QString, typed);
        QFETCH(QString, file);
        Station st;
        Shown w;
        CreateLog c;
        c.run([&] {
            keys::type(newLogDialog(), typed); // over the proposed name
            keys::click(newLogDialog(), Qt::Key_Return);
        });
        // After acceptance the name field shows the final file name, with any extension added.
        QCOMPARE(control<QLineEdit>(newLogDialog(), "Edit13")->text(), file);
        QCOMPARE(st.readBytes("log/" + file), SCHEMA_LINE);
        // Exactly one file exists, so the proposed placeholder name leaves no file behind.
        QCOMPARE(logFiles(st), QStringList{file});
        QVERIFY(mainWindow()->windowTitle().endsWith("[" + file + "]"));
    }

    // A click into the name field empties it.
    void clickEmptiesTheName()
    {
        Station st;
        Shown w;
        QString afterClick;
        CreateLog c;
        c.run([&] {
            QTest::mouseClick(control<QLineEdit>(newLogDialog(), "Edit13"), Qt::LeftButton);
            afterClick = control<QLineEdit>(newLogDialog(), "Edit13")->text();
            // With the field emptied by the click, "act" alone is the name, and the file becomes
            // act.csv.
            keys::type(newLogDialog(), "act");
            keys::click(newLogDialog(), Qt::Key_Return);
        });
        QCOMPARE(afterClick, QString());
        QCOMPARE(logFiles(st), QStringList{"act.csv"});
    }

    // Each row gives a name and the text Label14 must show. "old" is refused as existing because
    // old.csv is already there, so the extension is added before that check. "a..b" is refused
    // even without any separator.
    void refusedNamesKeepTheDialogOpen_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString folders = "a file name only, please: no \"..\", \"/\" or \"\\\"";
        QTest::newRow("empty") << ""
                               << "you entered no file name ...";
        QTest::newRow("exists") << "old"
                                << "File exists!";
        QTest::newRow("parent folder") << "../x" << folders;
        QTest::newRow("slash") << "sub/x" << folders;
        QTest::newRow("backslash") << "sub\\x" << folders;
        QTest::newRow("dots") << "a..b" << folders;
    }
    void refusedNamesKeepTheDialogOpen()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Station st;
        // old.csv gives the "exists" row a clash, and its bytes show later that it was not
        // overwritten.
        st.writeLines("log/old.csv", {"keep me"});
        // The folder "sub" exists, so "sub/x" is refused by the name rule and not by a missing
        // folder.
        QDir(st.path("log")).mkdir("sub");
        Shown w;
        const QString title = mainWindow()->windowTitle();
        bool stillOpen = false;
        QString shown;
        CreateLog c;
        c.run([&] {
            user::typeOver(newLogDialog(), typed);
            keys::click(newLogDialog(), Qt::Key_Return);
            // Read inside the handler, while the dialog would still be open, before run sends its
            // Escape.
            stillOpen = newLogDialog()->isVisible();
            shown = control<QLabel>(newLogDialog(), "Label14")->text();
        });
        QVERIFY(stillOpen);
        QCOMPARE(shown, message);
        // A refused name never reaches the parameters dialog.
        QVERIFY(!c.asked);
        QCOMPARE(mainWindow()->windowTitle(), title);
        // Nothing is written anywhere: the old log keeps its content, and neither "sub" nor the
        // station folder gains a file.
        QCOMPARE(st.readBytes("log/old.csv"), QByteArray("keep me\r\n"));
        QCOMPARE(logFiles(st), QStringList{"old.csv"});
        QCOMPARE(QDir(st.path("log/sub")).entryList(QDir::Files), QStringList());
        QVERIFY(!st.exists("x.csv"));
    }

    void closeAndEscapeMakeNothing_data()
    {
        // The Close button is Button1 of the new-log dialog; Escape is the key.
        QTest::addColumn<bool>("byButton");
        QTest::newRow("Close") << true;
        QTest::newRow("Escape") << false;
    }
    void closeAndEscapeMakeNothing()
    {
        QFETCH(bool, byButton);
        Station st;
        Shown w;
        const QString title = mainWindow()->windowTitle();
        CreateLog c;
        c.run([&] {
            keys::type(newLogDialog(), "new");
            if (byButton)
                QTest::mouseClick(control<QPushButton>(newLogDialog(), "Button1"), Qt::LeftButton);
            else
                keys::click(newLogDialog(), Qt::Key_Escape);
        });
        // The dialog is closed by the button or key itself, since run only sends its Escape when
        // the dialog is still visible.
        QVERIFY(!newLogDialog()->isVisible());
        QVERIFY(!c.asked);
        QCOMPARE(mainWindow()->windowTitle(), title);
        // Even with "new" typed, no file is made.
        QCOMPARE(logFiles(st), QStringList());
    }

    // ---- activation parameters dialog ----

    void createModeRequiresCallAndReference()
    {
        Station st;
        Shown w;
        CreateLog c;
        c.run([] { keys::click(newLogDialog(), Qt::Key_Return); },
              [] {
                  // In create mode only Button1 and "Get Crossreferences" (BitBtn1) show, and
                  // BitBtn1 stays disabled while no reference has been left. Button2 and Button3
                  // belong to update mode.
                  QVERIFY(control<QPushButton>(activationDialog(), "Button1")->isVisible());
                  QVERIFY(control<QPushButton>(activationDialog(), "BitBtn1")->isVisible());
                  QVERIFY(!control<QPushButton>(activationDialog(), "BitBtn1")->isEnabled());
                  QVERIFY(!control<QPushButton>(activationDialog(), "Button2")->isVisible());
                  QVERIFY(!control<QPushButton>(activationDialog(), "Button3")->isVisible());
                  QCOMPARE(activationDialog()->windowTitle(), QString("Enter Your Activation Parameters"));
                  keys::type(activationDialog(), "dl1abc");
                  // Return with the call sign alone is refused and the dialog stays open. Call and
                  // reference fields both show the refused colour, and the locator shows yellow.
                  keys::click(activationDialog(), Qt::Key_Return);
                  QVERIFY(activationDialog()->isVisible());
                  QCOMPARE(control<QLabel>(activationDialog(), "Label1")->text(),
                           QString("Enter your Callsign and Reference"));
                  QVERIFY(vj::hasFieldColour(control<QLineEdit>(activationDialog(), "Edit9"), refusedColour));
                  QVERIFY(vj::hasFieldColour(control<QLineEdit>(activationDialog(), "Edit10"), refusedColour));
                  QVERIFY(vj::hasFieldColour(control<QLineEdit>(activationDialog(), "Edit11"), locatorYellow));

                  // Tab order here runs call, operator, reference, four cross-references (Edit1 to
                  // Edit4), then locator (Edit11). The 26 letters become "ABCDEFGHIJKLMNOPQRST" in
                  // Label26: upper-cased and cut to 20.
                  tabAndType(activationDialog(), "abcdefghijklmnopqrstuvwxyz"); // Operator
                  // Typing a reference takes the colours of reference and locator away.
                  tabAndType(activationDialog(), " dlff-0001 ");
                  QVERIFY(!vj::hasFieldColour(control<QLineEdit>(activationDialog(), "Edit10"), refusedColour));
                  QVERIFY(!vj::hasFieldColour(control<QLineEdit>(activationDialog(), "Edit11"), locatorYellow));
                  // Cross-references 1 and 4 get "x1" and "x4 ", and 2 and 3 stay empty. Label24
                  // joins cross-references 1 and 2 with a space ("X1" + " " + "" = "X1 "), and
                  // Label25 joins 3 and 4 ("" + " " + "X4" = " X4"). The trailing space of "x4 "
                  // is dropped before joining.
                  tabAndType(activationDialog(), "x1");
                  tabAndType(activationDialog(), "");
                  tabAndType(activationDialog(), "");
                  tabAndType(activationDialog(), "x4 ");
                  // "jo31abcd" becomes "JO31AB" in Label12: upper-cased and cut to six characters.
                  tabAndType(activationDialog(), "jo31abcd");
                  // Button1 accepts once call and reference are present. Accepting also clears the
                  // Label1 message and the call field's refused colour.
                  QTest::mouseClick(control<QPushButton>(activationDialog(), "Button1"), Qt::LeftButton);
                  QVERIFY(!activationDialog()->isVisible());
                  QCOMPARE(control<QLabel>(activationDialog(), "Label1")->text(), QString());
                  QVERIFY(!vj::hasFieldColour(control<QLineEdit>(activationDialog(), "Edit9"), refusedColour));
              });
        QVERIFY(c.asked);
        QCOMPARE(control<QLabel>(mainWindow(), "Label10")->text(), QString("DL1ABC"));
        QCOMPARE(control<QLabel>(mainWindow(), "Label26")->text(), QString("ABCDEFGHIJKLMNOPQRST"));
        // " dlff-0001 " comes out trimmed and upper-cased.
        QCOMPARE(control<QLabel>(mainWindow(), "Label11")->text(), QString("DLFF-0001"));
        QCOMPARE(control<QLabel>(mainWindow(), "Label24")->text(), QString("X1 "));
        QCOMPARE(control<QLabel>(mainWindow(), "Label25")->text(), QString(" X4"));
        QCOMPARE(control<QLabel>(mainWindow(), "Label12")->text(), QString("JO31AB"));
    }

    void holzhammerLayout()
    {
        // hhc=1 in the configuration switches the dialog to the Holzhammer contest layout.
        Station st({"hhc=1"});
        Shown w;
        CreateLog c;
        c.run([] { keys::click(newLogDialog(), Qt::Key_Return); },
              [] {
                  // In that layout the reference label, the four cross-reference fields and
                  // BitBtn1 are hidden. The locator label and field move up onto the rows of
                  // Label2 and Edit1.
                  QVERIFY(!control<QLabel>(activationDialog(), "Label2")->isVisible());
                  for (QWidget *e :
                       std::initializer_list<QWidget *>{control<QLineEdit>(activationDialog(), "Edit1"),
                                                        control<QLineEdit>(activationDialog(), "Edit2"),
                                                        control<QLineEdit>(activationDialog(), "Edit3"),
                                                        control<QLineEdit>(activationDialog(), "Edit4"),
                                                        control<QPushButton>(activationDialog(), "BitBtn1")})
                      QVERIFY(!e->isVisible());
                  QCOMPARE(control<QLabel>(activationDialog(), "Label11")->text(),
                           QString("Enter your Holzhammer Exchange"));
                  QCOMPARE(control<QLabel>(activationDialog(), "Label12")->y(),
                           control<QLabel>(activationDialog(), "Label2")->y());
                  QCOMPARE(control<QLineEdit>(activationDialog(), "Edit11")->y(),
                           control<QLineEdit>(activationDialog(), "Edit1")->y());
                  // With no call, Button1 is refused with a call-only message. Here the reference
                  // field is not marked, since only Edit9 and the yellow locator are checked.
                  QTest::mouseClick(control<QPushButton>(activationDialog(), "Button1"), Qt::LeftButton);
                  QVERIFY(activationDialog()->isVisible());
                  QCOMPARE(control<QLabel>(activationDialog(), "Label1")->text(), QString("Enter your Callsign"));
                  QVERIFY(vj::hasFieldColour(control<QLineEdit>(activationDialog(), "Edit9"), refusedColour));
                  QVERIFY(vj::hasFieldColour(control<QLineEdit>(activationDialog(), "Edit11"), locatorYellow));
                  // No reference is needed in the contest.
                  user::clickInto(control<QLineEdit>(activationDialog(), "Edit9"));
                  keys::type(activationDialog(), "dl1abc");
                  QTest::mouseClick(control<QPushButton>(activationDialog(), "Button1"), Qt::LeftButton);
                  QVERIFY(!activationDialog()->isVisible());
              });
        QCOMPARE(control<QLabel>(mainWindow(), "Label10")->text(), QString("DL1ABC"));
    }

    void updateModeShowsValuesAndConfirms()
    {
        Station st;
        // act.hdr lists its keys padded to six characters before "=". ref1 fills the reference and
        // ref2 to ref5 fill cross-references 1 to 4, so "ref4  =X3" lands in Edit3.
        st.writeLines("log/act.csv", {SCHEMA_LINE.trimmed()});
        st.writeLines("log/act.hdr", {"mycall=DL1ABC", "opcall=DL2OP", "ref1  =DLFF-0001",
                                      "ref2  =", "ref3  =", "ref4  =X3", "ref5  =", "loca  =JO31AB", "style =1"});
        Shown w;
        user::openLog(st.path("log/act.csv"));
        // The header bytes are taken before the first dialog so that "Button3 writes nothing" can
        // be checked byte for byte.
        const QByteArray header = st.readBytes("log/act.hdr");
        updateParameters([] {
            // Update mode swaps the buttons: Button1 and BitBtn1 hide, Button2 and Button3 show,
            // at fixed x positions 32 and 136.
            QVERIFY(!control<QPushButton>(activationDialog(), "Button1")->isVisible() &&
                    !control<QPushButton>(activationDialog(), "BitBtn1")->isVisible());
            QVERIFY(control<QPushButton>(activationDialog(), "Button2")->isVisible() &&
                    control<QPushButton>(activationDialog(), "Button3")->isVisible());
            QCOMPARE(control<QPushButton>(activationDialog(), "Button2")->x(), 32);
            QCOMPARE(control<QPushButton>(activationDialog(), "Button3")->x(), 136);
            QCOMPARE(activationDialog()->windowTitle(), QString("Update Your Activation Parameters"));
            QCOMPARE(control<QLineEdit>(activationDialog(), "Edit9")->text(), QString("DL1ABC"));
            QCOMPARE(control<QLineEdit>(activationDialog(), "Edit5")->text(), QString("DL2OP"));
            QCOMPARE(control<QLineEdit>(activationDialog(), "Edit6")->text(), QString("user1"));
            // The cqPKR user comes from the configuration (pkruser=user1) and cannot be edited
            // here.
            QVERIFY(!control<QLineEdit>(activationDialog(), "Edit6")->isEnabled());
            QCOMPARE(control<QLineEdit>(activationDialog(), "Edit3")->text(), QString("X3"));
            QCOMPARE(control<QLineEdit>(activationDialog(), "Edit11")->text(), QString("JO31AB"));
            // Button3 leaves without saving: the header is unchanged and Label25 still reads "X3 "
            // (cross-reference 3 "X3", a space, empty cross-reference 4).
            QTest::mouseClick(control<QPushButton>(activationDialog(), "Button3"), Qt::LeftButton);
        });
        QCOMPARE(st.readBytes("log/act.hdr"), header);
        QCOMPARE(control<QLabel>(mainWindow(), "Label25")->text(), QString("X3 "));

        updateParameters([] {
            user::clickInto(control<QLineEdit>(activationDialog(), "Edit3"));
            keys::type(activationDialog(), "new3");
            // Button2 saves. "new3" is upper-cased both in Label25 ("NEW3 ") and in the rewritten
            // header line "ref4  =NEW3\r\n".
            QTest::mouseClick(control<QPushButton>(activationDialog(), "Button2"), Qt::LeftButton);
        });
        QCOMPARE(control<QLabel>(mainWindow(), "Label25")->text(), QString("NEW3 "));
        QVERIFY(st.readBytes("log/act.hdr").contains("ref4  =NEW3\r\n"));

        // The caption stays for a later new log.
        QString title;
        CreateLog c;
        c.run([] { keys::click(newLogDialog(), Qt::Key_Return); }, [&] { title = activationDialog()->windowTitle(); });
        QCOMPARE(title, QString("Update Your Activation Parameters"));
    }

    // Closed by Escape, the create dialog turns nothing down: the new log takes the values of the dialog's last
    // use, not those of the log open before.
    void createModeEscapeTakesTheLastValues()
    {
        Station st;
        // Two logs with different calls and references, so the test can tell which one's values a
        // new log inherits.
        for (const auto &[log, call, reference] :
             {std::tuple{"a", "DL1ABC", "DLFF-0001"}, {"b", "DL9ZZZ", "DLFF-0099"}}) {
            st.writeLines(QString("log/%1.csv").arg(log), {SCHEMA_LINE.trimmed()});
            st.writeLines(QString("log/%1.hdr").arg(log),
                          {QString("mycall=") + call, "opcall=", QString("ref1  =") + reference,
                           "ref2  =", "ref3  =", "ref4  =", "ref5  =", "loca  =JO31AB", "style =1"});
        }
        Shown w;
        const auto myCall = [] { return control<QLabel>(mainWindow(), "Label10")->text(); };
        user::openLog(st.path("log/a.csv"));
        // Confirming a's unchanged values with Button2 makes them the dialog's last use, before b
        // is opened.
        updateParameters(
            [] { QTest::mouseClick(control<QPushButton>(activationDialog(), "Button2"), Qt::LeftButton); });
        user::openLog(st.path("log/b.csv"));
        // Opening b shows b's call in the main window, so the later DL1ABC can only come from the
        // dialog.
        QCOMPARE(myCall(), QString("DL9ZZZ"));
        CreateLog c;
        c.run([] { keys::click(newLogDialog(), Qt::Key_Return); });
        QVERIFY(c.asked);
        QCOMPARE(myCall(), QString("DL1ABC"));
        QCOMPARE(control<QLabel>(mainWindow(), "Label11")->text(), QString("DLFF-0001"));
    }

    // "Get Crossreferences" is usable once the focus has left a filled-in reference; leaving the locator checks
    // it.
    void leavingFields()
    {
        Station st;
        Shown w;
        CreateLog c;
        c.run([] { keys::click(newLogDialog(), Qt::Key_Return); },
              [] {
                  // The first Tab moves from the call to the operator; tabAndType then moves to
                  // the reference and types into it.
                  keys::click(activationDialog(), Qt::Key_Tab);
                  tabAndType(activationDialog(), "dlff-0001");
                  // The button stays disabled while the focus is still inside the filled
                  // reference; only leaving the field enables it.
                  QVERIFY(!control<QPushButton>(activationDialog(), "BitBtn1")->isEnabled());
                  keys::click(activationDialog(), Qt::Key_Tab);
                  QVERIFY(control<QPushButton>(activationDialog(), "BitBtn1")->isEnabled());
                  // The reference is emptied and left again, which disables the button once more.
                  keys::click(activationDialog(), Qt::Key_Backtab);
                  user::typeOver(activationDialog(), "");
                  keys::click(activationDialog(), Qt::Key_Tab);
                  QVERIFY(!control<QPushButton>(activationDialog(), "BitBtn1")->isEnabled());
                  // From cross-reference 1, four Tabs pass Edit2, Edit3 and Edit4 and land on
                  // Edit11, as the next check confirms.
                  for (int i = 0; i < 4; ++i) // to MyLocator, then out of it still empty
                      keys::click(activationDialog(), Qt::Key_Tab);
                  QVERIFY(control<QLineEdit>(activationDialog(), "Edit11")->hasFocus());
                  keys::click(activationDialog(), Qt::Key_Tab);
                  // Leaving the locator empty turns it from yellow to the refused colour.
                  QVERIFY(vj::hasFieldColour(control<QLineEdit>(activationDialog(), "Edit11"), refusedColour));
                  keys::click(activationDialog(), Qt::Key_Backtab);
                  // Backtab returns to the locator; a valid locator followed by leaving the field
                  // clears the refused colour.
                  keys::type(activationDialog(), "jo31ab");
                  keys::click(activationDialog(), Qt::Key_Tab);
                  QVERIFY(!vj::hasFieldColour(control<QLineEdit>(activationDialog(), "Edit11"), refusedColour));
              });
        QVERIFY(c.asked);
    }

    void getCrossReferences_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QStringList>("fields");
        // The whole reply is trimmed, then split at commas, and only the first four parts are
        // used. " A1, B2 ,C3,D4,E5\r\n" becomes "A1, B2 ,C3,D4,E5", which gives "A1", " B2 ",
        // "C3", "D4". The inner spaces stay, and E5 is dropped.
        QTest::newRow("five parts") << 200 << QByteArray(" A1, B2 ,C3,D4,E5\r\n") << "Crossreferences loaded"
                                    << QStringList{"A1", " B2 ", "C3", "D4"};
        // With two parts, the remaining cross-references are emptied, not left at their old
        // values.
        QTest::newRow("two parts") << 200 << QByteArray("A1,B2") << "Crossreferences loaded"
                                   << QStringList{"A1", "B2", "", ""};
        // On HTTP 500 the fields keep what was typed, shown as OLD1 to OLD4, so the fields
        // upper-case their input. The panel text starts with the fixed message, and details follow
        // it.
        QTest::newRow("server error") << 500 << QByteArray("oops") << "No connection to PKR Server possible. Details: "
                                      << QStringList{"OLD1", "OLD2", "OLD3", "OLD4"};
    }
    void getCrossReferences()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, panel);
        QFETCH(QStringList, fields);
        PkrServer server;
        QVERIFY(server.start());
        server.reply("getcrossref.php", reply, status);
        // webhost points at the test server so the connection check passes and the request is
        // sent.
        Station st({"pkr=" + server.baseUrl(), "webhost=" + server.webHost()});
        Shown w;
        QString shownPanel;
        QStringList shownFields;
        CreateLog c;
        c.run([] { keys::click(newLogDialog(), Qt::Key_Return); },
              [&] {
                  keys::click(activationDialog(), Qt::Key_Tab);
                  // The reference is 70 characters long. In the request, "/" is sent as %2F and
                  // the letters are upper-cased, and the whole query, "r=" included, may be at
                  // most 52 characters, so the reference is never sent whole.
                  tabAndType(activationDialog(), "dlff-0001/" + QString(60, 'x'));
                  // Old values in all four cross-references let each row show whether they are
                  // replaced, emptied or kept.
                  for (int i = 1; i <= 4; ++i)
                      tabAndType(activationDialog(), QString("old%1").arg(i));
                  QTest::mouseClick(control<QPushButton>(activationDialog(), "BitBtn1"), Qt::LeftButton);
                  shownPanel = activationDialog()->panelText();
                  for (QLineEdit *e : {control<QLineEdit>(activationDialog(), "Edit1"),
                                       control<QLineEdit>(activationDialog(), "Edit2"),
                                       control<QLineEdit>(activationDialog(), "Edit3"),
                                       control<QLineEdit>(activationDialog(), "Edit4")})
                      shownFields << e->text();
              });
        QVERIFY2(shownPanel.startsWith(panel), qPrintable(shownPanel));
        QCOMPARE(shownFields, fields);
        const auto requests = server.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].script(), QString("getcrossref.php"));
        QVERIFY(requests[0].query.startsWith("r=DLFF-0001%2FXXX"));
        QVERIFY(requests[0].query.size() <= 2 + 50);
        // None of these outcomes opens a message box; they only show in the dialog's panel.
        QVERIFY(vj::MessageBox::shownTexts().isEmpty());
    }

    void getCrossReferencesUnreachable()
    {
        PkrServer server;
        QVERIFY(server.start());
        // No webhost is given, so the closed loopback port from Station applies.
        Station st({"pkr=" + server.baseUrl()});
        Shown w;
        QString shownPanel;
        CreateLog c;
        c.run([] { keys::click(newLogDialog(), Qt::Key_Return); },
              [&] {
                  keys::click(activationDialog(), Qt::Key_Tab);
                  tabAndType(activationDialog(), "dlff-0001");
                  keys::click(activationDialog(), Qt::Key_Tab);
                  QTest::mouseClick(control<QPushButton>(activationDialog(), "BitBtn1"), Qt::LeftButton);
                  shownPanel = activationDialog()->panelText();
              });
        QCOMPARE(shownPanel, QString("No Internet Connection to cqPKR"));
        // Here, unlike the server-error row, the message is also shown in a message box, and no
        // request reaches the server.
        QCOMPARE(vj::MessageBox::lastText(), QString("No Internet Connection to cqPKR"));
        QVERIFY(server.requests().isEmpty());
    }

    // ---- no-QSO error dialog ----

    // A log without its own call sign brings the error dialog; "Close" ends the process at once with code 0,
    // writing nothing: run in a child process of this test.
    void noQsoDialogClosesTheProgram()
    {
        TestStation st;
        // A bare configuration without pkruser or webhost, written into the child's station
        // folder.
        st.writeLines("cfg/global.cfg", {"first=0", "live=no"});
        // windows.ini is written beforehand so the last check can prove the child rewrote nothing
        // on its way out.
        st.writeLines("cfg/windows.ini", {"[Main]", "top=1"});
        // The log holds only the header row.
        st.writeBytes("log/empty.csv", SCHEMA_LINE);
        QProcess p;
        p.setWorkingDirectory(st.path());
        // The child is this same test binary. argv[1] selects openLogWithoutCall in main, and
        // argv[2] names the station folder.
        p.start(QCoreApplication::applicationFilePath(), {"--open-log-without-call", st.path()});
        // Fails after 20000 ms if Close did not end the child.
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        // The three lines the child prints are the dialog's title, its text and the caption of
        // Button3.
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()),
                 QString("Error\nError: no QSO found in that file. \n\nCreate a new logfile or open an other file. "
                         "\n\nRestart now the program.\nClose\n"));
        // The file still has exactly the bytes written above, with CR LF from writeLines.
        QCOMPARE(st.readBytes("cfg/windows.ini"), QByteArray("[Main]\r\ntop=1\r\n"));
    }
};

// The child side of noQsoDialogClosesTheProgram: the program's windows, the main window shown, the log opened
// from the menu; the error dialog prints what it shows and its "Close" is clicked. Returning at all fails.
static int openLogWithoutCall(int argc, char **argv)
{
    QApplication app(argc, argv);
    // argv[2] is present because main only comes here when argc is at least 3.
    const QString station = QString::fromLocal8Bit(argv[2]);
    // Both the program folder and the working directory point at the station, so the child reads
    // the configuration the parent wrote.
    vj::setProgramFolder(station);
    QDir::setCurrent(station);
    vj::MessageBox::setTestMode(true);
    vj::FileDialog::setTestMode(true);
    VjWindows windows;
    // A distinct nonzero code, so the parent's exit-code check fails if the main window never
    // showed.
    if (!user::showMain()) return 4;
    // Registered before openLog, since opening the log is what brings up the dialog.
    user::whenShown(noQsoDialog(), [] {
        std::printf("%s\n%s\n%s\n", qPrintable(noQsoDialog()->windowTitle()),
                    qPrintable(control<QLabel>(noQsoDialog(), "StaticText1")->text()),
                    qPrintable(control<QPushButton>(noQsoDialog(), "Button3")->text()));
        // Flushed before the click, because clicking Close ends the process at once and the parent
        // reads these lines from the child's standard output.
        std::fflush(stdout);
        QTest::mouseClick(control<QPushButton>(noQsoDialog(), "Button3"), Qt::LeftButton);
    });
    user::openLog(station + "/log/empty.csv");
    // Reached only if opening the log returned; the nonzero code makes the parent's check fail.
    return 3;
}

int main(int argc, char **argv)
{
    // The child path is chosen before any test runs, so the child never executes the test slots.
    if (argc >= 3 && QByteArray(argv[1]) == "--open-log-without-call") return openLogWithoutCall(argc, argv);
    QApplication app(argc, argv);
    DialogsTest t;
    // qExec runs each private slot as a test, with a matching _data slot providing the rows and
    // init running before each one.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_dialogs.moc"
