// The road of one contact through the real main window: creating a log, the Log button with its checks, the
// record in the file, the counter, the journal, the live upload, the activation parameters update, and a
// contact that cannot be stored.
#include "activation_dialog.h"
#include "clock.h"
#include "controls.h"
#include "file_limit.h"
#include "log_record.h"
#include "main_window.h"
#include "main_window_user.h"
#include "message_box.h"
#include "modal.h"
#include "new_log_dialog.h"
#include "open_windows.h"
#include "pkr_server.h"
#include "platform_keys.h"
#include "scoring.h"
#include "service.h"
#include "test_station.h"
#include "text.h"
#include "ui_helpers.h"
#include "vj_windows.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

namespace {
using user::Contact;
using user::pressEnter;
using user::typeContact;

// The header row of every log these tests use; each expected record below follows its 19 columns
// in order, so in "1,20240305,1530,DL0XYZ,DLFF-0001,DA/BW-001,,,,JO31AB,DL1ABC,…" the sixth field
// is CrossRef1 and the eleventh is the contact's Call.
const QString SCHEMA = "QSO,Date,UTC,MyCall,MyReference,CrossRef1,CrossRef2,CrossRef3,CrossRef4,MyLocator,Call,send,"
                       "rcvd,serial,Locator,MHz,Mode,Remarks,Reference";
// The clock that init() fixes for every test, which is why each new record carries Date 20240305
// and UTC 1530 and each journal line begins with STAMP.
const QDateTime NOW(QDate(2024, 3, 5), QTime(15, 30, 9), Qt::UTC);
// Held without a trailing space, because the expected journal lines add " add: " or " log: "
// themselves, with the space before the tag.
const QString STAMP = "05-Mar-2024 15:30:09";
// The first line a new journal file gets; journalOfOneContact and fullDisk compare the start of
// act.log against it, CR LF included.
const QString JOURNAL_HEADER = "Logging Time              Call           RST RST Serial    Loc     Mode      QRG   "
                               "wkd Ref   Remarks";
// The background of a refused field.
const QColor ERROR_COLOUR(0xF1, 0x80, 0x70);

// A station (not a first run) with the modes, the journal on, live upload off unless the configuration says
// otherwise, and a log act.csv whose header names the activation.
struct Station : TestStation {
    // The extra configuration lines come after the defaults in global.cfg. The style value is
    // written into act.hdr: the tests pass "3" to have a serial checked and stored, and "5" for
    // the contest numbers.
    explicit Station(const QStringList &extraConfig = {}, const QString &style = "1")
    {
        // webhost points at a loopback port that closedLoopbackPort() supplies, so no host check
        // reaches a server unless a test adds its own webhost line; pkruser and pkrpswd come back
        // in the upload query as ",user1,secret".
        QStringList config{"first=0", "log=y", "pkruser=user1", "pkrpswd=secret",
                           QString("webhost=127.0.0.1:%1").arg(closedLoopbackPort())};
        // live=no is added only when the test gives no "live=" line of its own, so liveUpload's
        // live=yes is not followed by a default that contradicts it.
        if (extraConfig.filter(QRegularExpression("^live=")).isEmpty()) config << "live=no";
        writeLines("cfg/global.cfg", config + extraConfig);
        writeLines("cfg/modes.cfg", {"CW", "SSB", "FM", "FT8"});
        // The log holds just the header row, so the first contact logged into it gets QSO number
        // 1.
        writeLines("log/act.csv", {SCHEMA});
        // These values become the record's own columns: mycall gives MyCall, ref1 gives
        // MyReference and ref2 gives CrossRef1, which is why the records read
        // "DL0XYZ,DLFF-0001,DA/BW-001".
        writeLines("log/act.hdr", {"mycall=DL0XYZ", "opcall=", "ref1  =DLFF-0001", "ref2  =DA/BW-001",
                                   "ref3  =", "ref4  =", "ref5  =", "loca  =JO31AB", "style =" + style});
    }
    // Raw bytes, so line ends and quoting are compared exactly as they stand on disk.
    QByteArray log() const { return readBytes("log/act.csv"); }
    QByteArray journal() const { return readBytes("log/act.log"); }
};

// The windows as the program makes them, the main window shown with the station's log opened from the menu.
struct Shown {
    // Constructed before the body runs, so the main window exists by the time showMain() waits for
    // it to become active.
    VjWindows windows;
    explicit Shown(const TestStation &st, const QString &log = "log/act.csv")
    {
        // qFatal ends the whole run, since no check after this point can work without an active
        // main window.
        if (!user::showMain()) qFatal("the main window does not become active");
        // An empty path leaves the program with no log open; the create and no-log tests pass
        // QString() for this.
        if (!log.isEmpty()) user::openLog(st.path(log));
    }
};

// File > Create a Log with the name typed over the proposed one; the activation dialog, which opens once the
// new-log dialog has closed, is answered by answerParameters.
void createLog(const QString &name, const std::function<void()> &answerParameters)
{
    // The handler is registered before the menu item is triggered below, so it is in place when
    // the new-log dialog appears.
    user::whenShown(newLogDialog(), [name, answerParameters] {
        keys::type(newLogDialog(), name);
        // Registered before Return closes the new-log dialog, since the activation dialog opens
        // only after that close.
        user::whenShown(activationDialog(), answerParameters);
        keys::click(newLogDialog(), Qt::Key_Return);
    });
    control<QAction>(mainWindow(), "MenuItem1")->trigger();
}

// Every expected line ends in CR LF and is encoded as UTF-8, matching what the program writes into
// the log and the journal.
QByteArray line(const QString &text)
{
    return text.toUtf8() + "\r\n";
}

// Counts a field as focused when focus sits on the field itself or on a direct child, so a field
// whose focus rests in an inner widget still passes.
bool hasFocus(QWidget *field)
{
    QWidget *f = QApplication::focusWidget();
    return f && (f == field || f->parentWidget() == field);
}
} // namespace

class LogButtonTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function: the fixed clock, the C locale for number formatting, both
    // dialog kinds in test mode, and an empty list of shown message texts, so each count of boxes
    // starts from zero.
    void init()
    {
        vj::setFixedNow(NOW);
        QLocale::setDefault(QLocale::c());
        vj::MessageBox::setTestMode(true);
        vj::FileDialog::setTestMode(true);
        vj::MessageBox::clearShown();
    }
    // An invalid QDateTime ends the fixed clock, so no fixed time reaches the next test.
    void cleanup() { vj::setFixedNow(QDateTime()); }

    void createLogThenLogTheFirstContact()
    {
        Station st;
        // With both log and header removed the program has nothing to open, and "new" is made from
        // nothing.
        QFile::remove(st.path("log/act.csv"));
        QFile::remove(st.path("log/act.hdr"));
        Shown w(st, QString());
        // The activation dialog in its tab order: Callsign, Operator, MyRef, the four cross references, MyLocator.
        createLog("new", [] {
            // Typed in lower case; the labels checked below show the values in upper case, while
            // the trailing space of "da/bw-001 " stays in Label24 and is gone from CrossRef1 in
            // the record.
            keys::type(activationDialog(), "dl0xyz");
            user::tabAndType(activationDialog(), "");
            user::tabAndType(activationDialog(), "dlff-0001");
            user::tabAndType(activationDialog(), "da/bw-001 ");
            for (int i = 0; i < 3; ++i)
                user::tabAndType(activationDialog(), "");
            user::tabAndType(activationDialog(), "jo31ab");
            keys::click(activationDialog(), Qt::Key_Return);
        });
        // Until a contact is logged the new file holds only the schema line, with its CR LF.
        QCOMPARE(st.readBytes("log/new.csv"), line(SCHEMA));
        QCOMPARE(mainWindow()->currentLog().fileName(), QString("new.csv"));
        QCOMPARE(mainWindow()->currentLog().journalFileName(), QString("new.log"));
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString("Log File new.csv created and loaded"));
        QCOMPARE(mainWindow()->windowTitle(), QString("VJ Marten Activator Log v1.0.1.0 [new.csv]"));
        // Compared exactly, spaces included; after a stored contact the same label reads "QSO
        // 002", and after a refused store it reads "QSO: 001".
        QCOMPARE(control<QLabel>(mainWindow(), "Label17")->text(), QString("QSO  001"));
        QCOMPARE(control<QLabel>(mainWindow(), "Label18")->text(), QString("001"));
        QCOMPARE(control<QLabel>(mainWindow(), "Label10")->text(), QString("DL0XYZ"));
        QCOMPARE(control<QLabel>(mainWindow(), "Label11")->text(), QString("DLFF-0001"));
        QCOMPARE(control<QLabel>(mainWindow(), "Label24")->text(), QString("DA/BW-001 "));
        QCOMPARE(control<QLabel>(mainWindow(), "Label12")->text(), QString("JO31AB"));
        QVERIFY(control<QPushButton>(mainWindow(), "Button1")->isEnabled());
        QVERIFY(control<QAction>(mainWindow(), "MenuItem61")->isEnabled());
        QCOMPARE(control<QAction>(mainWindow(), "MenuItem58")->text(), QString("new"));

        // A worked entry: "dl1abc#" becomes DL1ABC/P, send "9" becomes 59 for SSB, the remarks
        // with a comma and quotes are stored as "a, ""b""" with the quotes doubled, the reference
        // is upper-cased and quoted, and the MHz left untouched gives 7.155.
        typeContact({.call = "dl1abc#",
                     .send = "9",
                     .rcvd = "57",
                     .mode = "ssb",
                     .locator = "jo32cd",
                     .remarks = "a, \"b\"",
                     .ref = "dlff-0002"});
        pressEnter();
        QCOMPARE(st.readBytes("log/new.csv"),
                 line(SCHEMA) + line("1,20240305,1530,DL0XYZ,DLFF-0001,DA/BW-001,,,,JO31AB,DL1ABC/P,59,57,,JO32CD,"
                                     "7.155,SSB,\"a, \"\"b\"\"\",\"DLFF-0002\""));
        QCOMPARE(control<QLabel>(mainWindow(), "Label17")->text(), QString("QSO 002"));
        QCOMPARE(control<QLabel>(mainWindow(), "Label18")->text(), QString("002"));
        // After a stored contact the focus returns to the Call field, ready for the next call.
        QVERIFY(control<QLineEdit>(mainWindow(), "Edit1")->hasFocus());
        for (QLineEdit *e : {control<QLineEdit>(mainWindow(), "Edit1"), control<QLineEdit>(mainWindow(), "Edit7"),
                             control<QLineEdit>(mainWindow(), "Edit8"), control<QLineEdit>(mainWindow(), "Edit12"),
                             control<QLineEdit>(mainWindow(), "Edit4")})
            QCOMPARE(e->text(), QString());
        // The reports and the mode are kept for the next contact, while call, remarks, reference,
        // serial and locator are cleared.
        QCOMPARE(control<QLineEdit>(mainWindow(), "Edit2")->text(), QString("59"));
        QCOMPARE(control<QLineEdit>(mainWindow(), "Edit3")->text(), QString("57"));
        QCOMPARE(control<QComboBox>(mainWindow(), "ComboBox1")->currentText(), QString("SSB"));
        // The frequency box shows a decimal comma, "7,155", while the record holds "7.155".
        QCOMPARE(control<QComboBox>(mainWindow(), "ComboBox2")->currentText(), QString("7,155"));
        QCOMPARE(control<QLabel>(mainWindow(), "Label14")->text(), QString("122km, 5°")); // JO31AB to JO32CD
        // Column 10 of the grid model is Call, the eleventh column of SCHEMA.
        QCOMPARE(control<QTableView>(mainWindow(), "DBGrid1")->model()->rowCount(), 1);
        QCOMPARE(control<QTableView>(mainWindow(), "DBGrid1")->model()->index(0, 10).data().toString(),
                 QString("DL1ABC/P"));

        // Enter still in the Call field: the "#" becomes "/P" all the same.
        keys::type(mainWindow(), "ok1aa#");
        pressEnter();
        // QVERIFY2 prints the whole log when the last record differs.
        QVERIFY2(st.readBytes("log/new.csv").endsWith(",OK1AA/P,59,57,,,7.155,SSB,\"\",\"\"\r\n"),
                 st.readBytes("log/new.csv").constData());
    }

    // Leaving File > Create a Log by "Close" keeps the open log: the next contact goes into it.
    void closingTheNewLogDialogKeepsTheOpenLog()
    {
        Station st;
        Shown w(st);
        // The handler leaves the dialog through its Button1, so no name is entered and no log is
        // created.
        user::whenShown(newLogDialog(),
                        [] { QTest::mouseClick(control<QPushButton>(newLogDialog(), "Button1"), Qt::LeftButton); });
        control<QAction>(mainWindow(), "MenuItem1")->trigger();
        QVERIFY(!newLogDialog()->isVisible());
        typeContact({.call = "dl1abc", .send = "5", .rcvd = "5", .mode = "ssb"});
        pressEnter();
        // With SSB a one-digit report "5" is stored as 55, and the record goes into act.csv, the
        // log that stayed open.
        QCOMPARE(st.log(), line(SCHEMA) + line("1,20240305,1530,DL0XYZ,DLFF-0001,DA/BW-001,,,,JO31AB,DL1ABC,55,55,,,"
                                               "7.155,SSB,\"\",\"\""));
        QCOMPARE(mainWindow()->windowTitle(), QString("VJ Marten Activator Log v1.0.1.0 [act.csv]"));
    }

    // The Mode and Call fields take what is typed in upper case, so a mode typed in lower case is one of the
    // list and the call is stored as the operator means it.
    void typedInLowerCase_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("stored");
        QTest::newRow("ssb") << "ssb"
                             << "SSB";
        QTest::newRow("cw") << "cw"
                            << "CW";
        QTest::newRow("ft8") << "ft8"
                             << "FT8";
    }
    // One run per mode: the lower-case text must select the list entry, so the box shows it in
    // capitals before Enter.
    void typedInLowerCase()
    {
        QFETCH(QString, mode);
        QFETCH(QString, stored);
        Station st;
        Shown w(st);
        typeContact({.call = "dl1abc", .send = "5", .rcvd = "5", .mode = mode});
        QCOMPARE(control<QComboBox>(mainWindow(), "ComboBox1")->currentText(), stored);
        pressEnter();
        // The expected report for a typed "5": CW makes it 559, SSB makes it 55, and FT8 keeps it
        // as 5; both reports follow the same rule.
        const QString report = stored == "CW" ? "559" : stored == "SSB" ? "55" : "5";
        QCOMPARE(st.log(), line(SCHEMA) + line("1,20240305,1530,DL0XYZ,DLFF-0001,DA/BW-001,,,,JO31AB,DL1ABC," + report +
                                               "," + report + ",,,7.155," + stored + ",\"\",\"\""));
        // A mode that matches the list is not marked with the refusal colour.
        QVERIFY(!vj::hasFieldColour(control<QComboBox>(mainWindow(), "ComboBox1"), ERROR_COLOUR));
    }

    // Each row names the style, the typed mode, reports and serial, the widget that must be
    // refused, the panel message (empty when none is shown) and the text typed over the refused
    // field afterwards.
    void refusals_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("send");
        QTest::addColumn<QString>("rcvd");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("fix");
        // A local table keeps each case on one line; the loop below turns it into data rows.
        const struct {
            const char *name, *style, *mode, *send, *rcvd, *serial, *field, *message, *fix;
        } rows[] = {
            {"mode not in the list", "1", "XYZ", "59", "59", "", "ComboBox1", "", "SSB"},
            {"send empty", "1", "SSB", "", "59", "", "Edit2", "Error in Exchange", "59"},
            {"rcvd letters", "1", "SSB", "59", "5x", "", "Edit3", "Error in Exchange", "59"},
            {"CW 59", "1", "CW", "59", "599", "", "Edit2", "", "599"},
            {"SSB 599 rcvd", "1", "SSB", "59", "599", "", "Edit3", "", "59"},
            {"serial in style 3", "3", "SSB", "59", "59", "1a", "Edit12", "Error in Serial Number", "1"},
        };
        for (const auto &r : rows)
            QTest::newRow(r.name) << r.style << r.mode << r.send << r.rcvd << r.serial << r.field << r.message << r.fix;
    }
    void refusals()
    {
        QFETCH(QString, style);
        QFETCH(QString, mode);
        QFETCH(QString, send);
        QFETCH(QString, rcvd);
        QFETCH(QString, serial);
        QFETCH(QString, field);
        QFETCH(QString, message);
        QFETCH(QString, fix);
        // The style argument goes into act.hdr; only the style 3 row expects the serial field to
        // be checked.
        Station st({}, style);
        Shown w(st);
        typeContact({.call = "DL1ABC", .send = send, .rcvd = rcvd, .mode = mode, .serial = serial});
        pressEnter();
        // A refusal stores nothing: the log still holds only its schema line.
        QCOMPARE(st.log(), line(SCHEMA));
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), message);
        // Looked up by object name, so one check serves line edits and the mode box alike.
        QWidget *refused = mainWindow()->findChild<QWidget *>(field);
        QVERIFY(vj::hasFieldColour(refused, ERROR_COLOUR));
        // The refused field takes the focus, which is what lets Ctrl+A below select its text.
        QVERIFY(hasFocus(refused));
        // The call stays in the entry line, so the same contact can be pressed again.
        QCOMPARE(control<QLineEdit>(mainWindow(), "Edit1")->text(), QString("DL1ABC"));

        // Typed over, the refused field has its normal colour back, and the contact is logged.
        keys::ctrl(mainWindow(), Qt::Key_A);
        // Typing replaces the selected text of the refused field, and the colour check follows
        // before any press.
        keys::type(mainWindow(), fix);
        QVERIFY(!vj::hasFieldColour(refused, ERROR_COLOUR));
        pressEnter();
        // Only the start of the record is compared, since the remaining fields differ from row to
        // row.
        QVERIFY2(st.log().startsWith(line(SCHEMA) + "1,20240305,1530,DL0XYZ,DLFF-0001,DA/BW-001,,,,JO31AB,DL1ABC,"),
                 st.log().constData());
        // A stored contact clears the Call field, unlike a refused one.
        QCOMPARE(control<QLineEdit>(mainWindow(), "Edit1")->text(), QString());
    }

    // Before a log is open nothing can be logged or exported: the buttons and menus stay disabled and Enter in
    // the entry line logs nothing; panel 1 says why.
    void nothingToLogWithoutALog()
    {
        Station st;
        Shown w(st, QString());
        // All four buttons stay disabled while no log is open.
        for (QWidget *b :
             {control<QPushButton>(mainWindow(), "Button1"), control<QPushButton>(mainWindow(), "Button2"),
              control<QPushButton>(mainWindow(), "BitBtn1"), control<QPushButton>(mainWindow(), "BitBtn2")})
            QVERIFY(!b->isEnabled());
        QVERIFY(!control<QMenu>(mainWindow(), "MenuItem11")->isEnabled());
        QVERIFY(!control<QAction>(mainWindow(), "MenuItem61")->isEnabled());
        typeContact({.call = "DL1ABC"});
        pressEnter();
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message),
                 QString("No log open: File > Create a Log or Open a Log first"));
        QCOMPARE(control<QLineEdit>(mainWindow(), "Edit1")->text(), QString("DL1ABC"));
        // The press also creates no journal file: the folder still holds only act.csv and act.hdr.
        QCOMPARE(QDir(st.path("log")).entryList(QDir::Files), (QStringList{"act.csv", "act.hdr"}));
        QCOMPARE(st.log(), line(SCHEMA));
    }

    // Without a call sign Enter does nothing at all: the last message goes, no field is checked or marked.
    void emptyCallDoesNothing()
    {
        Station st;
        Shown w(st);
        // The message shown on opening the log is there before the press, so the empty panel
        // afterwards shows that the press cleared it.
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString("Log File act.csv loaded"));
        typeContact({.call = "", .send = "5x"});
        pressEnter();
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString());
        QVERIFY(!vj::hasFieldColour(control<QLineEdit>(mainWindow(), "Edit2"), ERROR_COLOUR));
        // The bad report "5x" is left as typed and unmarked, since with no call no field is
        // checked.
        QCOMPARE(control<QLineEdit>(mainWindow(), "Edit2")->text(), QString("5x"));
        QCOMPARE(st.log(), line(SCHEMA));
    }

    // A locator of the wrong length is marked when the field is left, never refused: the contact is logged
    // with it; typing in the field takes the mark away.
    void locatorOfTheWrongLengthIsMarked()
    {
        Station st;
        Shown w(st);
        // typeContact moves past the Locator field, and leaving it with three characters marks it
        // at once.
        typeContact({.call = "DL1ABC", .locator = "jo6"});
        QVERIFY(vj::hasFieldColour(control<QLineEdit>(mainWindow(), "Edit4"), ERROR_COLOUR));
        // Two Backtabs lead back to the Locator field, as the next check confirms.
        keys::click(mainWindow(), Qt::Key_Backtab);
        keys::click(mainWindow(), Qt::Key_Backtab);
        QVERIFY(control<QLineEdit>(mainWindow(), "Edit4")->hasFocus());
        // Even the End key, which changes no text, takes the mark away.
        keys::click(mainWindow(), Qt::Key_End);
        QVERIFY(!vj::hasFieldColour(control<QLineEdit>(mainWindow(), "Edit4"), ERROR_COLOUR));
        // With "2qm" the locator reads jo62qm, six characters, so leaving it sets no mark.
        keys::type(mainWindow(), "2qm");
        keys::click(mainWindow(), Qt::Key_Tab);
        QVERIFY(!vj::hasFieldColour(control<QLineEdit>(mainWindow(), "Edit4"), ERROR_COLOUR));
        user::typeContact({.call = "DL2ABC", .locator = "jo6"});
        pressEnter();
        // The three-character locator is stored upper-cased as JO6; the mark never stops the
        // contact.
        QVERIFY2(st.log().endsWith(",DL2ABC,59,59,,JO6,7.155,SSB,\"\",\"\"\r\n"), st.log().constData());
    }

    // The contest number typed in lower case: only in capitals is "hhc" the contest's mark.
    void holzhammerNumberInLowerCase()
    {
        // Style 5 is the one with the contest numbers.
        Station st({}, "5");
        Shown w(st);
        typeContact({.call = "DL1ABC", .serial = "12hhc"});
        // The field itself turns "12hhc" into "12-HHC" while it is typed, before any press.
        QCOMPARE(control<QLineEdit>(mainWindow(), "Edit12")->text(), QString("12-HHC"));
        pressEnter();
        QVERIFY2(st.log().endsWith(",DL1ABC,59,59,12-HHC,,7.155,SSB,\"\",\"\"\r\n"), st.log().constData());
    }

    void serialAndNumbering()
    {
        // The existing record holds QSO 1 with serial 001, so the next contacts are numbered 2 and
        // 3.
        Station st({}, "3");
        st.writeLines("log/act.csv", {SCHEMA, "1,20240305,1500,DL0XYZ,DLFF-0001,,,,,JO31AB,OK1AA,59,59,001,,7,CW,"
                                              "\"\",\"\""});
        Shown w(st);
        QVERIFY(control<QLineEdit>(mainWindow(), "Edit12")->isVisible());
        // Worked values: with CW a "9" report is stored as 599, serial "7" as 007, and "144,300"
        // MHz as 144.300.
        typeContact({.call = "OK2BB", .send = "9", .rcvd = "9", .mode = "CW", .mhz = "144,300", .serial = "7"});
        pressEnter();
        // With FT8 the typed 599 and 579 are kept, the four-digit serial 1234 is neither cut nor
        // padded, and the MHz field, not given here, is stored as 7.155.
        typeContact({.call = "OK3CC", .send = "599", .rcvd = "579", .mode = "FT8", .serial = "1234"});
        pressEnter();
        QCOMPARE(st.log(), line(SCHEMA) +
                               line("1,20240305,1500,DL0XYZ,DLFF-0001,,,,,JO31AB,OK1AA,59,59,001,,7,CW,\"\",\"\"") +
                               line("2,20240305,1530,DL0XYZ,DLFF-0001,,,,,JO31AB,OK2BB,599,599,007,,144.300,"
                                    "CW,\"\",\"\"") +
                               line("3,20240305,1530,DL0XYZ,DLFF-0001,,,,,JO31AB,OK3CC,599,579,1234,,7.155,"
                                    "FT8,\"\",\"\""));
        // Three records in the file, so the counter offers 004.
        QCOMPARE(control<QLabel>(mainWindow(), "Label17")->text(), QString("QSO 004"));
    }

    // Entering a field notes the entry line when it changed since the last note; every change of the Locator
    // text is noted; the Log button notes the contact it logs, and the first note after it is written even
    // when it repeats the logged line.
    void journalOfOneContact()
    {
        Station st;
        Shown w(st);
        // Opening the log notes nothing: the journal file appears only with the first note.
        QVERIFY(!st.exists("log/act.log")); // nothing to note yet
        QTest::mouseClick(control<QLineEdit>(mainWindow(), "Edit1"), Qt::LeftButton);
        keys::type(mainWindow(), "DL1ABC");
        keys::click(mainWindow(), Qt::Key_Tab);
        // Backtab returns to Call with the same entry as the last note, so no line is written.
        keys::click(mainWindow(), Qt::Key_Backtab); // the same entry again: no second line
        keys::click(mainWindow(), Qt::Key_Tab);
        keys::click(mainWindow(), Qt::Key_Tab);
        // From here each change of the Locator text is noted, so "JO" and two Backspaces give four
        // lines: J, JO, J and empty.
        keys::click(mainWindow(), Qt::Key_Tab); // into the Locator field: its changes are noted, not its entry
        keys::type(mainWindow(), "JO");
        keys::click(mainWindow(), Qt::Key_Backspace);
        keys::click(mainWindow(), Qt::Key_Backspace);
        user::tabAndType(mainWindow(), "7");
        user::tabAndType(mainWindow(), "SSB");
        QTest::mouseClick(control<QPushButton>(mainWindow(), "Button1"), Qt::LeftButton);
        // Rebuilds a snapshot from its column widths: the call padded to 15, two reports of 4,
        // serial 10, locator 8, mode 10, QRG 6 and reference 10, with empty remarks adding
        // nothing.
        const auto snap = [](const QString &loc, const QString &mode, const QString &qrg) {
            return "DL1ABC         59  59  " + QString(10, ' ') + loc.leftJustified(8) + mode.leftJustified(10) +
                   qrg.leftJustified(6) + QString(10, ' ');
        };
        // Each note starts with the stamp, then " add: " and the snapshot.
        const auto add = [](const QString &snapshot) { return line(STAMP + " add: " + snapshot); };
        // The Log button writes its contact with " log: " and then an empty line.
        const QByteArray logged = line(STAMP + " log: " + snap("", "SSB", "7")) + line("");
        // After the header: the note on leaving Call, the four Locator notes, the note once the
        // frequency is filled and the one once the mode is filled, then the logged contact.
        QCOMPARE(st.journal(), line(JOURNAL_HEADER) + add(snap("", "", "")) + add(snap("J", "", "")) +
                                   add(snap("JO", "", "")) + add(snap("J", "", "")) + add(snap("", "", "")) +
                                   add(snap("", "", "7")) + add(snap("", "SSB", "7")) + logged);
        QCOMPARE(control<QLineEdit>(mainWindow(), "Edit1")->text(), QString());
        keys::type(mainWindow(), "DL1ABC");
        keys::click(mainWindow(), Qt::Key_Tab);
        // The same snapshot as the logged line is written again, because the log press forgets the
        // last note.
        QVERIFY2(st.journal().endsWith(logged + add(snap("", "SSB", "7"))), st.journal().constData());
    }

    void journalFailureShowsOneBoxAndOffWritesNothing()
    {
        {
            Station st;
            // A folder named act.log makes every journal write fail.
            QVERIFY(QDir(st.path("log")).mkdir("act.log"));
            Shown w(st);
            QTest::mouseClick(control<QLineEdit>(mainWindow(), "Edit1"), Qt::LeftButton);
            keys::type(mainWindow(), "DL1ABC");
            keys::click(mainWindow(), Qt::Key_Tab);
            keys::click(mainWindow(), Qt::Key_Backtab);
            keys::click(mainWindow(), Qt::Key_Tab);
            keys::click(mainWindow(), Qt::Key_Tab);
            // Several field entries each try to write, yet only one message box is shown.
            QCOMPARE(vj::MessageBox::shownTexts().size(), 1);
        }
        // With log=n the journal is switched off: the contact is stored and no act.log appears.
        Station st({"log=n"});
        Shown w(st);
        typeContact({.call = "DL1ABC"});
        pressEnter();
        QVERIFY(st.log().endsWith(",DL1ABC,59,59,,,7.155,SSB,\"\",\"\"\r\n"));
        QVERIFY(!st.exists("log/act.log"));
    }

    // On a full disk nothing is stored, the entry stays, and the message names the file and the reason.
    void fullDisk_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("file");
        // With the journal off only act.csv is written; with it on the journal is written first,
        // so the message names act.log.
        QTest::newRow("log") << "log=n"
                             << "act.csv";
        QTest::newRow("journal") << "log=y"
                                 << "act.log";
    }
    void fullDisk()
    {
        QFETCH(QString, config);
        QFETCH(QString, file);
        Station st({config});
        Shown w(st);
        const QByteArray before = st.log();
        // A 60-character locator makes the record and the journal line longer than the 20 bytes of
        // room allowed below.
        typeContact({.call = "DL1ABC", .locator = QString(60, 'X')});
        // Entering fields may already have written a journal, so its size before the press is
        // taken here.
        const QByteArray journalBefore = st.exists("log/act.log") ? st.journal() : QByteArray();
        // Room for a few bytes more than the file that is written first.
        const qint64 limit = (file == "act.log" ? journalBefore.size() : before.size()) + 20;
        // The press runs under the file-size limit; the lambda returns the panel message and the
        // call, joined by a newline, and these come back as an optional of bytes.
        const auto seen = inChildWithFileLimit(limit, [&] {
            pressEnter();
            return (mainWindow()->panelText(StatusPanelId::Message) + '\n' +
                    control<QLineEdit>(mainWindow(), "Edit1")->text())
                .toUtf8();
        });
        QVERIFY(seen);
        const QStringList child = QString::fromUtf8(*seen).split('\n');
        QVERIFY2(child.at(0).startsWith("QSO NOT logged, the entry is kept. Details: "), seen->constData());
        QVERIFY2(child.at(0).contains(file) && child.at(0).contains("File too large"), seen->constData());
        QCOMPARE(child.at(1), QString("DL1ABC"));
        // Outside the limit the log is byte for byte as before, so no part of the record was
        // stored.
        QCOMPARE(st.log(), before);
        // A journal write cut back leaves no half line; a new journal still starts with its header line.
        QCOMPARE(st.exists("log/act.log") ? st.journal() : QByteArray(), journalBefore);
        // Here, without the limit, the same kept entry is pressed again and stored.
        pressEnter();
        QVERIFY(st.log().endsWith(",DL1ABC,59,59,,XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX,7.155,"
                                  "SSB,\"\",\"\"\r\n"));
        if (config == "log=y") QVERIFY(st.journal().startsWith(line(JOURNAL_HEADER)));
    }

    // Without a log folder the new log cannot be made: the reason is shown and the open log stays current.
    void createWithoutLogFolder()
    {
        Station st;
        Shown w(st);
        const QString title = mainWindow()->windowTitle();
        // The folder goes after the log was opened, so creating "new" finds nowhere to write.
        QVERIFY(QDir(st.path("log")).removeRecursively());
        bool askedParameters = false;
        // The handler only records whether the activation dialog became visible and rejects it if
        // so; the check below expects it never to.
        createLog("new", [&] {
            askedParameters = activationDialog()->isVisible();
            if (askedParameters) activationDialog()->reject();
        });
        QCOMPARE(vj::MessageBox::shownTexts().size(), 1);
        const QString shown = vj::MessageBox::shownTexts().first();
        // The box and the message panel carry the same text, starting with the error kind.
        QVERIFY2(shown.startsWith("File handling error occurred. Details: EInOutError\\"), qPrintable(shown));
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), shown);
        QVERIFY(!askedParameters);
        QCOMPARE(mainWindow()->windowTitle(), title);
        // The failed creation does not make the log folder again.
        QVERIFY(!st.exists("log"));
    }

    // Started from another working folder, the log is made where it is then opened and logged to.
    void createInTheWorkingFolder()
    {
        Station st;
        QTemporaryDir work;
        QVERIFY(QDir(work.path()).mkpath("log"));
        // The working folder now differs from the station's folder, and it has its own log
        // subfolder.
        QDir::setCurrent(work.path());
        Shown w(st, QString());
        createLog("new", [] {
            keys::type(activationDialog(), "dl0xyz");
            user::tabAndType(activationDialog(), "");
            user::tabAndType(activationDialog(), "dlff-0001");
            keys::click(activationDialog(), Qt::Key_Return);
        });
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString("Log File new.csv created and loaded"));
        // The station's log folder is not used for the new log.
        QVERIFY(!st.exists("log/new.csv"));
        typeContact({.call = "DL1ABC"});
        pressEnter();
        QFile f(work.path() + "/log/new.csv");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().endsWith(",DL1ABC,59,59,,,7.155,SSB,\"\",\"\"\r\n"));
        // File > Open a Log starts in the same folder.
        vj::FileDialog::setNextFileName(QString());
        control<QAction>(mainWindow(), "MenuItem2")->trigger();
        QCOMPARE(QDir(vj::FileDialog::lastDirectory()).canonicalPath(), QDir(work.path() + "/log").canonicalPath());
    }

    // Each press adds its one record to the open log and the grid and updates the score; another program's
    // lines make the press read the file again. The screen and the file are as a fresh open shows them.
    void pressesTakeTheRecordIntoTheOpenLog_data()
    {
        QTest::addColumn<bool>("otherProgram");
        QTest::newRow("file unchanged") << false;
        QTest::newRow("another program appends meanwhile") << true;
    }
    void pressesTakeTheRecordIntoTheOpenLog()
    {
        QFETCH(bool, otherProgram);
        // log=n keeps the journal out, so only the log file changes with each press.
        Station st({"log=n"}, "1");
        // The existing record's remarks and reference are empty and unquoted, as another program
        // might write them.
        st.writeLines("log/act.csv",
                      {SCHEMA, "1,20240305,1500,DL0XYZ,DLFF-0001,,,,,JO31AB,OK1AA,599,599,,JO60AA,7.010,CW,,"});
        Shown w(st);
        // The two spies tell a full reload, which resets the model, from a single inserted row.
        QSignalSpy resets(control<QTableView>(mainWindow(), "DBGrid1")->model(), &QAbstractItemModel::modelReset);
        QSignalSpy inserts(control<QTableView>(mainWindow(), "DBGrid1")->model(), &QAbstractItemModel::rowsInserted);
        const QStringList locators{"JN58TD", "JO62QM", "JO60AA", "IO91WM", "JO62QM"};
        for (int i = 0; i < locators.size(); ++i) {
            // Before the third press another program appends a line whose QSO field is 4, which is
            // the position it takes after the record already there and the two contacts pressed
            // before.
            if (otherProgram && i == 2) {
                QFile f(st.path("log/act.csv"));
                QVERIFY(f.open(QIODevice::Append));
                f.write("4,20240305,1520,DL0XYZ,DLFF-0001,,,,,JO31AB,OE3XX,59,59,,KN08AA,7.020,SSB,,\r\n");
            }
            typeContact({.call = "DL" + QString::number(i) + "AA", .locator = locators.at(i)});
            pressEnter();
        }
        // One old record, one per press and the appended line: 7 with the other program, 6
        // without.
        const int records = 1 + int(locators.size()) + (otherProgram ? 1 : 0);
        QCOMPARE(control<QTableView>(mainWindow(), "DBGrid1")->model()->rowCount(), records);
        QCOMPARE(control<QLabel>(mainWindow(), "Label17")->text(), "QSO " + vj::nextNumberText(records + 1));
        QCOMPARE(control<QTableView>(mainWindow(), "DBGrid1")->currentIndex().row(), records - 1);
        // Only with the file untouched are presses expected to insert one row each and never reset
        // the model.
        if (!otherProgram) {
            QCOMPARE(resets.size(), 0);
            QCOMPARE(inserts.size(), int(locators.size()));
        }
        // The numbers follow the file, the other program's line included.
        vj::CsvDataset fresh(vj::logFields());
        fresh.setFileName(st.path("log/act.csv"));
        QCOMPARE(fresh.open(), std::nullopt);
        QCOMPARE(fresh.recordCount(), records);
        for (int r = 0; r < records; ++r) {
            // Each record's QSO number equals its position plus one, the appended line included.
            QCOMPARE(fresh.value(r, vj::F_QSO), QString::number(r + 1));
            for (int f = 0; f < vj::LOG_FIELD_COUNT; ++f)
                QCOMPARE(control<QTableView>(mainWindow(), "DBGrid1")->model()->index(r, f).data().toString(),
                         fresh.value(r, f));
        }
        // The score labels must match a score computed from the file's records alone.
        const vj::ScoreResult expected = vj::computeScore(vj::allRecords(fresh));
        QCOMPARE(control<QLabel>(mainWindow(), "Label19")->text(), expected.totalText);
        QCOMPARE(control<QLabel>(mainWindow(), "Label15")->text(), expected.averageText);
        QCOMPARE(control<QLabel>(mainWindow(), "Label20")->text(), expected.squareText);
    }

    // The new record starts right after the log's last line end, whichever it is: no empty line after a lone CR,
    // an LF or a CR LF; a log ending without one gets CR LF first.
    void logPressAfterTheLastLineEnd_data()
    {
        QTest::addColumn<QByteArray>("lastEnd");
        QTest::addColumn<QByteArray>("between");
        QTest::newRow("CR LF") << QByteArray("\r\n") << QByteArray();
        QTest::newRow("LF") << QByteArray("\n") << QByteArray();
        QTest::newRow("lone CR") << QByteArray("\r") << QByteArray();
        QTest::newRow("no line end") << QByteArray() << QByteArray("\r\n");
    }
    void logPressAfterTheLastLineEnd()
    {
        QFETCH(QByteArray, lastEnd);
        QFETCH(QByteArray, between);
        Station st({"log=n"});
        // The last record is written without a line end; each data row appends one of its own or
        // none.
        const QByteArray old =
            line(SCHEMA) + "1,20240305,1500,DL0XYZ,DLFF-0001,,,,,JO31AB,OK1AA,599,599,,JO60AA,7.010,CW,,";
        st.writeBytes("log/act.csv", old + lastEnd);
        Shown w(st);
        typeContact({.call = "dl2aa", .locator = "JN58TD", .remarks = "tnx"});
        pressEnter();
        // Only a log without any final line end gets a CR LF before the new record; the others are
        // followed by it directly.
        QCOMPARE(st.log(), old + lastEnd + between +
                               line("2,20240305,1530,DL0XYZ,DLFF-0001,,,,,JO31AB,DL2AA,59,59,,JN58TD,7.155,SSB,"
                                    "\"tnx\",\"\""));
        QCOMPARE(control<QTableView>(mainWindow(), "DBGrid1")->model()->rowCount(), 2);
    }

    // Each row gives the HTTP status and body served, whether to use a port with no server, the
    // start of the expected panel message and whether live upload stays on.
    void liveUpload_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("deadPort");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<bool>("stillOn");
        // The reply's surrounding spaces and CR LF are trimmed before it is shown.
        QTest::newRow("stored") << 200 << QByteArray(" OK QSO stored \r\n") << false << "OK QSO stored" << true;
        // A reply starting with "ERROR" keeps its text, gains the notice in brackets and switches
        // live upload off.
        QTest::newRow("refused") << 200 << QByteArray("ERROR 0001 unknown user") << false
                                 << "ERROR 0001 unknown user. [Auto Upload switched off, edit the config file]"
                                 << false;
        // For a server error and for a dead port only the start of the message is compared, since
        // the details that follow vary.
        QTest::newRow("server error") << 500 << QByteArray("boom") << false
                                      << "No connection to PKR Server possible. Auto Upload switched off. Details: "
                                      << false;
        QTest::newRow("dead port") << 200 << QByteArray() << true
                                   << "No connection to PKR Server possible. Auto Upload switched off. Details: "
                                   << false;
    }
    void liveUpload()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(bool, deadPort);
        QFETCH(QString, panel);
        QFETCH(bool, stillOn);
        PkrServer server;
        QVERIFY(server.start());
        server.reply("rxvj.php", reply, status);
        // With deadPort the URL points at a loopback port where no server listens.
        const QString base =
            deadPort ? QString("http://127.0.0.1:%1/pkr/").arg(closedLoopbackPort()) : server.baseUrl();
        // The test's own live=yes means Station adds no live=no.
        Station st({"pkr=" + base, "live=yes"}); // live upload on from the start
        Shown w(st);
        // MenuItem28 is the live upload switch; it is checked from the start and the upload panel
        // reads "upload ok".
        QVERIFY(control<QAction>(mainWindow(), "MenuItem28")->isChecked());
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Upload), QString("upload ok"));
        typeContact({.call = "DL1ABC"});
        pressEnter();
        const QString record =
            "1,20240305,1530,DL0XYZ,DLFF-0001,DA/BW-001,,,,JO31AB,DL1ABC,59,59,,,7.155,SSB,\"\",\"\"";
        // Upload trouble never stops the record from being stored.
        QCOMPARE(st.log(), line(SCHEMA) + line(record)); // stored in every case
        QVERIFY2(mainWindow()->panelText(StatusPanelId::Message).startsWith(panel),
                 qPrintable(mainWindow()->panelText(StatusPanelId::Message)));
        // The password from the configuration must never appear in the message panel.
        QVERIFY(!mainWindow()->panelText(StatusPanelId::Message).contains("secret"));
        QCOMPARE(control<QAction>(mainWindow(), "MenuItem28")->isChecked(), stillOn);
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Upload), QString(stillOn ? "upload ok" : "no upload"));
        if (!deadPort) {
            const auto requests = server.requests();
            QCOMPARE(requests.size(), 1);
            QCOMPARE(requests[0].script(), QString("rxvj.php"));
            // Exactly one request, whose query is "csv=" with the record and then the configured
            // user and password, all percent-encoded.
            QCOMPARE(requests[0].query, "csv=" + vj::percentEncode(record + ",user1,secret"));
        }
    }

    void liveToggleTestsTheHost()
    {
        PkrServer server;
        QVERIFY(server.start());
        // This webhost line follows the default one in global.cfg, and the host check below is
        // expected to reach this server.
        Station st({"webhost=" + server.webHost()}); // live upload off from the start
        Shown w(st);
        QVERIFY(!control<QAction>(mainWindow(), "MenuItem28")->isChecked());
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Upload), QString("no upload"));
        // Switching on tests the host first; with the server reachable the switch stays on and the
        // panel says so.
        control<QAction>(mainWindow(), "MenuItem28")->trigger();
        QVERIFY(control<QAction>(mainWindow(), "MenuItem28")->isChecked());
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Upload), QString("upload ok"));
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString("Internet Connection to cqPKR available"));
        control<QAction>(mainWindow(), "MenuItem28")->trigger();
        QVERIFY(!control<QAction>(mainWindow(), "MenuItem28")->isChecked());
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Upload), QString("no upload"));
        // With the server stopped, the next attempt to switch on fails the host test and leaves
        // the switch off.
        server.stop();
        control<QAction>(mainWindow(), "MenuItem28")->trigger();
        QVERIFY(!control<QAction>(mainWindow(), "MenuItem28")->isChecked());
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Upload), QString("no upload"));
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString("No Internet Connection to cqPKR"));
    }

    // The log cannot take the contact: the entry stays, panel 1 says so, and the next press works once the
    // cause is gone.
    void contactIsNeverLost_data()
    {
        // Three ways to break the log file or its folder, and one to break the journal, which is
        // also written by the press.
        QTest::addColumn<QString>("breakage");
        QTest::newRow("log file replaced by a folder") << "log folder";
        QTest::newRow("log file removed") << "log removed";
        QTest::newRow("log folder replaced by a file") << "folder file";
        QTest::newRow("journal replaced by a folder") << "journal folder";
    }
    void contactIsNeverLost()
    {
        QFETCH(QString, breakage);
        Station st;
        st.writeLines("log/act.csv", {SCHEMA});
        Shown w(st);
        // The log's bytes before the press, used to restore it and to check the later record.
        const QByteArray before = st.log();
        QDir log(st.path("log"));
        if (breakage == "log folder") {
            QVERIFY(log.remove("act.csv"));
            QVERIFY(log.mkdir("act.csv"));
        } else if (breakage == "log removed") {
            QVERIFY(log.remove("act.csv"));
        } else if (breakage == "folder file") {
            // The log folder is moved aside and a plain file named "log" takes its place.
            QVERIFY(QDir(st.path()).rename("log", "log.away"));
            st.writeBytes("log", "not a folder");
        } else {
            QVERIFY(log.mkdir("act.log"));
        }
        typeContact({.call = "DL1ABC", .mhz = "7", .locator = "JO32CD", .remarks = "keep", .ref = "DLFF-0002"});
        pressEnter();
        QVERIFY2(
            mainWindow()->panelText(StatusPanelId::Message).startsWith("QSO NOT logged, the entry is kept. Details: "),
            qPrintable(mainWindow()->panelText(StatusPanelId::Message)));
        QCOMPARE(control<QLineEdit>(mainWindow(), "Edit1")->text(), QString("DL1ABC"));
        QCOMPARE(control<QLineEdit>(mainWindow(), "Edit4")->text(), QString("JO32CD"));
        QCOMPARE(control<QLineEdit>(mainWindow(), "Edit7")->text(), QString("keep"));
        QCOMPARE(control<QLineEdit>(mainWindow(), "Edit8")->text(), QString("DLFF-0002"));
        // Nothing was stored, so the counter still offers number 001, in the "QSO: " form shown
        // after a refused store.
        QCOMPARE(control<QLabel>(mainWindow(), "Label17")->text(), QString("QSO: 001"));

        // The cause goes away: the same entry is logged with the next press.
        if (breakage == "log folder") {
            QVERIFY(log.rmdir("act.csv"));
            st.writeBytes("log/act.csv", before);
        } else if (breakage == "log removed") {
            st.writeBytes("log/act.csv", before);
        } else if (breakage == "folder file") {
            QVERIFY(QFile::remove(st.path("log")));
            QVERIFY(QDir(st.path()).rename("log.away", "log"));
        } else {
            QVERIFY(log.rmdir("act.log"));
        }
        pressEnter();
        // The kept entry is stored in full, with the MHz as typed ("7") and the remarks and
        // reference quoted.
        QCOMPARE(st.log(), before + line("1,20240305,1530,DL0XYZ,DLFF-0001,DA/BW-001,,,,JO31AB,DL1ABC,59,59,,JO32CD,"
                                         "7,SSB,\"keep\",\"DLFF-0002\""));
        QCOMPARE(control<QLineEdit>(mainWindow(), "Edit1")->text(), QString());
        QCOMPARE(control<QLabel>(mainWindow(), "Label17")->text(), QString("QSO 002"));
    }

    void updateActivationParameters()
    {
        Station st;
        // Two records: one whose remarks contain a comma, one with plain quoted remarks.
        st.writeLines("log/act.csv",
                      {SCHEMA, "1,20240305,1500,DL0XYZ,DLFF-0001,,,,,JO31AB,OK1AA,59,59,,,7,CW,\"a,b\",\"x\"",
                       "2,20240305,1501,DL0XYZ,DLFF-0001,,,,,JO31AB,OK2BB,59,59,,,7,CW,\"plain\",\"\""});
        Shown w(st);
        const QByteArray log = st.log();
        const QByteArray header = st.readBytes("log/act.hdr");

        // runModal triggers MenuItem61, which opens the activation dialog, and acts in it while it
        // is shown; Button3 there leaves both log and header byte for byte unchanged.
        runModal(
            activationDialog(),
            [] { QTest::mouseClick(control<QPushButton>(activationDialog(), "Button3"), Qt::LeftButton); },
            [] { control<QAction>(mainWindow(), "MenuItem61")->trigger(); });
        QCOMPARE(st.log(), log);
        QCOMPARE(st.readBytes("log/act.hdr"), header);

        runModal(
            activationDialog(),
            [] {
                // The dialog opens filled with the open log's values.
                QCOMPARE(control<QLineEdit>(activationDialog(), "Edit9")->text(), QString("DL0XYZ"));
                user::clickInto(control<QLineEdit>(activationDialog(), "Edit3"));
                keys::type(activationDialog(), "new3");
                // Edit3 is ref4: after Button2 the label reads "NEW3 " with a trailing space,
                // every record gets NEW3 in CrossRef3, and the header line becomes "ref4  =NEW3".
                QTest::mouseClick(control<QPushButton>(activationDialog(), "Button2"), Qt::LeftButton);
            },
            [] { control<QAction>(mainWindow(), "MenuItem61")->trigger(); });
        QCOMPARE(control<QLabel>(mainWindow(), "Label25")->text(), QString("NEW3 "));
        // Records are rewritten with quotes only where needed: "a,b" keeps its quotes for the
        // comma, while "x" and "plain" lose theirs.
        QCOMPARE(st.log(), line(SCHEMA) +
                               line("1,20240305,1500,DL0XYZ,DLFF-0001,,,NEW3,,JO31AB,OK1AA,59,59,,,7,CW,\"a,b\",x") +
                               line("2,20240305,1501,DL0XYZ,DLFF-0001,,,NEW3,,JO31AB,OK2BB,59,59,,,7,CW,plain,"));
        QVERIFY(st.readBytes("log/act.hdr").contains("ref4  =NEW3\r\n"));
    }

    // Closed by its frame, the update dialog confirms the values it was given: what was typed is dropped, and the
    // header and every record are written again with those values.
    void updateDialogClosedByFrame()
    {
        Station st;
        st.writeLines("log/act.csv",
                      {SCHEMA, "1,20240305,1500,DL0XYZ,DLFF-0001,,,,,JO31AB,OK1AA,59,59,,,7,CW,\"a,b\",\"x\""});
        Shown w(st);
        runModal(
            activationDialog(),
            [] {
                user::clickInto(control<QLineEdit>(activationDialog(), "Edit3"));
                keys::type(activationDialog(), "new3");
                activationDialog()->close();
            },
            [] { control<QAction>(mainWindow(), "MenuItem61")->trigger(); });
        QVERIFY(!activationDialog()->isVisible());
        // Closed by its frame, the dialog still rewrites the record, so "x" loses its quotes here
        // too, while the typed "new3" is dropped.
        QCOMPARE(st.log(),
                 line(SCHEMA) + line("1,20240305,1500,DL0XYZ,DLFF-0001,,,,,JO31AB,OK1AA,59,59,,,7,CW,\"a,b\",x"));
        // The values the open log took from its last record.
        QCOMPARE(st.readBytes("log/act.hdr"),
                 QByteArray("mycall=DL0XYZ\r\nopcall=\r\nref1  =DLFF-0001\r\nref2  =\r\n"
                            "ref3  =\r\nref4  =\r\nref5  =\r\nloca  =JO31AB\r\nstyle =1\r\n"));
        // With ref4 empty the label shows a single space.
        QCOMPARE(control<QLabel>(mainWindow(), "Label25")->text(), QString(" "));
    }
};

// QTEST_MAIN, not the GUI-less form the journal tests use, since these tests drive real windows.
QTEST_MAIN(LogButtonTest)
#include "tst_log_button.moc"
