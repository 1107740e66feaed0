// The entry line of the main window driven by real key events: look-ups, the locator field, contest numbers,
// the Ctrl commands and the suggestion strip.
#include "controls.h"
#include "log_lines.h"
#include "log_record.h"
#include "main_window.h"
#include "main_window_user.h"
#include "message_box.h"
#include "open_windows.h"
#include "partial_check_window.h"
#include "platform_keys.h"
#include "test_station.h"
#include "ui_helpers.h"
#include "vj_windows.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableWidget>
#include <QtTest>
#include <memory>

namespace {

// Expected colours: blue is the text colour the key-up scans give the worked-before label, and red
// is what a duplicate gives Call and the label.
const QColor BLUE(0, 0, 255);
const QColor RED(255, 0, 0);

// A QLabel paints its text in the WindowText role, while line edits and boxes use Text. Picking
// the role by type lets each check compare against the matching palette default.
QColor textColour(const QWidget *w)
{
    return w->palette().color(qobject_cast<const QLabel *>(w) ? QPalette::WindowText : QPalette::Text);
}

// The Base role is the field background, which is where the entry error colour shows.
QColor background(const QWidget *w)
{
    return w->palette().color(QPalette::Base);
}

// Reads row 0 of the strip, one string per column. A column without an item yields an empty
// string, so the list is always as long as columnCount().
QStringList stripCells(const QTableWidget *strip)
{
    QStringList out;
    for (int c = 0; c < strip->columnCount(); ++c)
        out << (strip->item(0, c) ? strip->item(0, c)->text() : QString());
    return out;
}

} // namespace

// Each test slot builds its own station and windows through start(), and cleanup() tears them down
// again. No state carries from one slot or data row to the next.
class EntryWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestStation> st;
    // Created after st; cleanup() resets it before st, in the reverse order.
    std::unique_ptr<VjWindows> windows;
    // Not owned here. It is taken from mainWindow() once the windows exist, and set back to null
    // in cleanup().
    MainWindow *f = nullptr;

    // A fresh station with the thesaurus and number lists, the windows created as the program does, and a log.
    // `settings` are further lines of global.cfg.
    void start(int style, const QStringList &log = {}, const QString &thesaurus = testData("entry/pkr.ths"),
               const QStringList &settings = {})
    {
        // Both test modes are switched on before any window is created.
        vj::MessageBox::setTestMode(true);
        vj::FileDialog::setTestMode(true);
        // Assigning a new station replaces any earlier one.
        st = std::make_unique<TestStation>();
        // Not a first run (no quick start-up dialog); nothing is uploaded.
        st->writeLines("cfg/global.cfg", QStringList{"first=0", "live=no"} + settings);
        // The thesaurus goes to the station root as pkr.ths whatever its source name. The three
        // number lists go under misc/.
        QFile::copy(thesaurus, st->path("pkr.ths"));
        for (const char *l : {"ghh.lis", "hh.lis", "hhc.lis"})
            QFile::copy(testData(QString("entry/") + l), st->path(QString("misc/") + l));
        // The schema line comes first. The default log is used only when none is given. DL1AAA is
        // logged twice (14.010 CW and 14.200 SSB with serial 0042-HHC), which gives the "wkd on
        // 20m-cw, 20m-ssb" label and the 0042-HHC serial below. JO62QM is logged twice (DL1AAA,
        // DL2BBB), which gives the locator scan's "DL1AAA DL2BBB ".
        QStringList lines{vj::LOG_SCHEMA_LINE};
        lines << (log.isEmpty() ? QStringList{logLine(1, "DL1AAA", "14.010", "CW", "7", "JO62QM"),
                                              logLine(2, "DL2BBB", "7.020", "SSB", "", "JO62QM"),
                                              logLine(3, "DL1AAA", "14.200", "SSB", "0042-HHC", "JO31AA"),
                                              logLine(4, "OE1AAA", "144.300", "FM", "", "JN88EF")}
                                : log);
        st->writeLines("log/act.csv", lines);
        // The log header. The own locator JN58TD is what every distance is measured from, e.g.
        // "503km, 14°" for JO62QM.
        st->writeLines("log/act.hdr", {"mycall=DL0XX", "opcall=", "ref1  =", "ref2  =", "ref3  =", "ref4  =", "ref5  =",
                                       "loca  =JN58TD", "style =1"});
        // The windows must exist before mainWindow() is asked for the main window.
        windows = std::make_unique<VjWindows>();
        f = mainWindow();
        QVERIFY(user::showMain());
        user::openLog(st->path("log/act.csv"));
        // The style actions in menu order, so `style` is 1-based: 1 is MenuItem8 and 6 is
        // MenuItem42. Any value outside 1..6 indexes past the array.
        QAction *const styles[] = {control<QAction>(f, "MenuItem8"),  control<QAction>(f, "MenuItem9"),
                                   control<QAction>(f, "MenuItem10"), control<QAction>(f, "MenuItem35"),
                                   control<QAction>(f, "MenuItem41"), control<QAction>(f, "MenuItem42")};
        // The style is switched only after the log is open.
        styles[style - 1]->trigger();
        // The cursor ends in Call at its left end. The wait makes every test start with Call
        // holding the focus.
        clickInto(control<QLineEdit>(f, "Edit1"));
        QTRY_VERIFY(control<QLineEdit>(f, "Edit1")->hasFocus());
    }

    // Puts the cursor in a field and types there through the window.
    void type(QWidget *w, const QString &text)
    {
        // The focus comes first because keys::type sends its keys to the window, so they land in
        // whichever control holds the cursor.
        focus(w);
        keys::type(f, text);
    }
    // Gives a control the cursor as the operator does: a click right of a field's text (the cursor at its end);
    // a button is pressed and the mouse let go beside it, which takes the focus without pressing it.
    void focus(QWidget *w)
    {
        // Mouse and key events only take effect in the active window, so the test waits until the
        // window manager has made it active.
        w->window()->activateWindow();
        QTRY_VERIFY(w->window()->isActiveWindow());
        // A combo box is clicked through its embedded line edit, as the operator clicks into its
        // text.
        if (auto *box = qobject_cast<QComboBox *>(w)) w = box->lineEdit();
        if (auto *field = qobject_cast<QLineEdit *>(w)) {
            // A click four pixels short of the right edge puts the cursor after any text already
            // there.
            QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 4, field->height() / 2));
        } else {
            // A button emits its click only when released inside itself. Releasing at (-10,-10),
            // outside it, gives it the focus from the press without pressing it.
            QTest::mousePress(w, Qt::LeftButton, {}, w->rect().center());
            QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(-10, -10));
        }
        // For a combo box the focus may sit on the box rather than on the line edit that was
        // clicked, so the parent is accepted too.
        QTRY_VERIFY(w->hasFocus() || (w->parentWidget() && w->parentWidget()->hasFocus()));
    }
    // A click into a field, at its left end.
    void clickInto(QLineEdit *field) { QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, field->height() / 2)); }
    // Leaves a field the way the operator does: a click into another one.
    void leave(QWidget *from, QLineEdit *to)
    {
        // Precondition: leaving only means something from the field that holds the cursor.
        QVERIFY(from->hasFocus());
        // The operator's click moves the focus away, so whatever the field does on losing focus
        // runs before `to` gets it.
        clickInto(to);
        QTRY_VERIFY(to->hasFocus());
    }
    // A text with blanks or a tab in it reaches a field only from the clipboard: typed, the blank or Tab would
    // move the cursor on. It stands there as if copied in another program, and Ctrl+V pastes it over the field.
    void paste(QWidget *field, const QString &text)
    {
        // The clipboard is filled before the field is emptied, so the paste replaces the text
        // instead of inserting into it.
        QGuiApplication::clipboard()->setText(text);
        QVERIFY(keys::retype(field, QString()));
        keys::ctrl(f, Qt::Key_V);
    }
    // A Ctrl command in the field that holds the cursor.
    void ctrl(QWidget *w, Qt::Key key)
    {
        // Guards that the Ctrl command goes to the intended control; keys::ctrl sends it to
        // whatever holds the focus.
        QVERIFY(w->hasFocus());
        keys::ctrl(f, key);
    }

private slots:
    // QtTest calls this after each test function and after each data row, so every start() finds
    // no windows and no station left behind.
    void cleanup()
    {
        windows.reset();
        st.reset();
        f = nullptr;
    }

    // The look-up runs when Call is left, not while typing. pkr.ths knows DL1AAA as Anton at
    // JO31AA and gives three locators for the strip.
    void callLookUpOnExit()
    {
        start(1);
        type(control<QLineEdit>(f, "Edit1"), "DL1AAA");
        leave(control<QLineEdit>(f, "Edit1"), control<QLineEdit>(f, "Edit2"));
        QCOMPARE(f->panelText(StatusPanelId::Thesaurus), QString("DL1AAA - Anton - JO31AA"));
        QVERIFY(control<QTableWidget>(f, "StringGrid1")->isVisible());
        QCOMPARE(stripCells(control<QTableWidget>(f, "StringGrid1")), (QStringList{"JO31AA", "JO31AB", "JO32AA"}));
        // Cells of one width, the strip as wide as its cells.
        const QTableWidget *strip = control<QTableWidget>(f, "StringGrid1");
        // All three columns share column 0's width.
        QCOMPARE(strip->columnWidth(1), strip->columnWidth(0));
        QCOMPARE(strip->columnWidth(2), strip->columnWidth(0));
        // Three cells plus the frame on both sides: the strip leaves no empty room beside its last
        // cell.
        QCOMPARE(strip->width(), 3 * strip->columnWidth(0) + 2 * strip->frameWidth());
        // A call the thesaurus does not know: panel empty, strip hidden.
        QVERIFY(keys::retype(control<QLineEdit>(f, "Edit1"), "DL9ZZZ"));
        leave(control<QLineEdit>(f, "Edit1"), control<QLineEdit>(f, "Edit2"));
        QCOMPARE(f->panelText(StatusPanelId::Thesaurus), QString());
        QVERIFY(!control<QTableWidget>(f, "StringGrid1")->isVisible());
    }

    // Style 2 (MenuItem9) still fills the thesaurus panel on leaving Call, but never shows the
    // strip.
    void callLookUpWithoutStrip()
    {
        start(2);
        type(control<QLineEdit>(f, "Edit1"), "DL1AAA");
        leave(control<QLineEdit>(f, "Edit1"), control<QLineEdit>(f, "Edit2"));
        QCOMPARE(f->panelText(StatusPanelId::Thesaurus), QString("DL1AAA - Anton - JO31AA"));
        QVERIFY(!control<QTableWidget>(f, "StringGrid1")->isVisible());
    }

    // Letters turn upper case as they are typed. The '#' stays until Call is left, where "DL1#"
    // becomes "DL1/P".
    void portableShorthand()
    {
        start(1);
        type(control<QLineEdit>(f, "Edit1"), "dl1#");
        QCOMPARE(control<QLineEdit>(f, "Edit1")->text(), QString("DL1#"));
        leave(control<QLineEdit>(f, "Edit1"), control<QLineEdit>(f, "Edit2"));
        QCOMPARE(control<QLineEdit>(f, "Edit1")->text(), QString("DL1/P"));
        // The leading blank and the tab would move the cursor if typed, so they arrive by paste.
        paste(control<QLineEdit>(f, "Edit1"), " DL1AAA\t");
        QCOMPARE(control<QLineEdit>(f, "Edit1")->text(), QString(" DL1AAA ")); // a pasted tab is a blank
        // Leaving Call trims both blanks before the look-up, so the trimmed DL1AAA is found.
        leave(control<QLineEdit>(f, "Edit1"), control<QLineEdit>(f, "Edit2"));
        QCOMPARE(control<QLineEdit>(f, "Edit1")->text(), QString("DL1AAA"));
        QCOMPARE(f->panelText(StatusPanelId::Thesaurus), QString("DL1AAA - Anton - JO31AA"));
    }

    // The key-up scan lists the logged calls that match Call. After "DL" the label stays empty.
    // After "DL1" it shows DL1AAA twice, once for each of its two log records, in bold blue.
    void keyUpScansTheLog()
    {
        start(1);
        type(control<QLineEdit>(f, "Edit1"), "DL");
        QCOMPARE(control<QLabel>(f, "Label16")->text(), QString());
        keys::click(f, Qt::Key_1);
        QCOMPARE(control<QLabel>(f, "Label16")->text(), QString("DL1AAA DL1AAA "));
        QCOMPARE(textColour(control<QLabel>(f, "Label16")), BLUE);
        QVERIFY(control<QLabel>(f, "Label16")->font().bold());
        // Back to "DL": the list goes and the label returns to the palette's WindowText colour,
        // not bold.
        keys::click(f, Qt::Key_Backspace);
        QCOMPARE(control<QLabel>(f, "Label16")->text(), QString());
        QVERIFY(!control<QLabel>(f, "Label16")->font().bold());
        QCOMPARE(textColour(control<QLabel>(f, "Label16")), QPalette().color(QPalette::WindowText));
    }

    // The partial-check memo follows Call while its window is shown. Two characters leave it
    // alone, which is why it is pre-filled. Three characters list the thesaurus matches DL1AAA and
    // DL1AAB. An empty Call shows the "Partial Check" text.
    void partialCheckFollowsTyping()
    {
        start(1);
        partialCheckWindow()->show();
        focus(control<QLineEdit>(f, "Edit1"));
        control<QPlainTextEdit>(partialCheckWindow(), "Memo1")->setPlainText("old\nlist");
        type(control<QLineEdit>(f, "Edit1"), "DL");
        QCOMPARE(control<QPlainTextEdit>(partialCheckWindow(), "Memo1")->toPlainText(), QString("old\nlist"));
        keys::click(f, Qt::Key_1);
        QCOMPARE(control<QPlainTextEdit>(partialCheckWindow(), "Memo1")->toPlainText(), QString("DL1AAA DL1AAB "));
        // Three Backspaces take "DL1" back to an empty Call.
        for (int i = 0; i < 3; ++i)
            keys::click(f, Qt::Key_Backspace);
        QCOMPARE(control<QPlainTextEdit>(partialCheckWindow(), "Memo1")->toPlainText(), QString("Partial Check"));
        // Hidden: the memo is left alone.
        partialCheckWindow()->hide();
        type(control<QLineEdit>(f, "Edit1"), "OE1");
        QCOMPARE(control<QPlainTextEdit>(partialCheckWindow(), "Memo1")->toPlainText(), QString("Partial Check"));
    }

    // The dupe= setting picks the rule. DL1AAA is logged on 14.010 CW and 14.200 SSB. Rule 0 never
    // flags. Rule 1 flags on the same band: 14.050 is on 20 m in any mode, while 7.050 is on 40 m
    // and is not flagged. Rule 2 needs band and mode: FM is not logged on 20 m, but SSB is (the
    // second DL1AAA record). A flagged call puts "DUPE " before the label text.
    void duplicates_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("mhz");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("dupe");
        QTest::newRow("rule 0") << 0 << "14.050"
                                << "CW"
                                << "wkd on  20m-cw, 20m-ssb" << false;
        QTest::newRow("rule 1 on 20m") << 1 << "14.050"
                                       << "FM"
                                       << "DUPE wkd on  20m-cw, 20m-ssb" << true;
        QTest::newRow("rule 1 on 40m") << 1 << "7.050"
                                       << "CW"
                                       << "wkd on  20m-cw, 20m-ssb" << false;
        QTest::newRow("rule 2, other mode") << 2 << "14.050"
                                            << "FM"
                                            << "wkd on  20m-cw, 20m-ssb" << false;
        QTest::newRow("rule 2, second record") << 2 << "14.050"
                                               << "SSB"
                                               << "wkd on  20m-cw, 20m-ssb" << true;
    }
    // The setting reaches global.cfg through start(), so each data row gets a station with its own
    // rule.
    void duplicates()
    {
        QFETCH(int, rule);
        QFETCH(QString, mhz);
        QFETCH(QString, mode);
        QFETCH(bool, dupe);
        start(1, {}, testData("entry/pkr.ths"), {QString("dupe=%1").arg(rule)});
        // Band and mode are set before Call is left, so the duplicate check on leaving compares
        // against them.
        QVERIFY(keys::retype(control<QComboBox>(f, "ComboBox2"), mhz));
        QVERIFY(keys::retype(control<QComboBox>(f, "ComboBox1"), mode));
        type(control<QLineEdit>(f, "Edit1"), "DL1AAA");
        // Before leaving, the label holds the key-up scan's bold text.
        QVERIFY(control<QLabel>(f, "Label16")->font().bold()); // the key-up scan found it
        leave(control<QLineEdit>(f, "Edit1"), control<QLineEdit>(f, "Edit2"));
        // The worked-before text replaces the key-up list when Call is left, duplicate or not.
        QTEST(control<QLabel>(f, "Label16")->text(), "label");
        QCOMPARE(control<QLineEdit>(f, "Edit1")->font().bold(), dupe);
        QCOMPARE(textColour(control<QLineEdit>(f, "Edit1")), dupe ? RED : QPalette().color(QPalette::Text));
        // The label keeps the key-up handler's font unless a duplicate turned it red.
        QCOMPARE(textColour(control<QLabel>(f, "Label16")), dupe ? RED : BLUE);
        QVERIFY(control<QLabel>(f, "Label16")->font().bold());
        // The next key-down in Call gives the field its normal font back.
        clickInto(control<QLineEdit>(f, "Edit1"));
        keys::click(f, Qt::Key_End);
        QVERIFY(!control<QLineEdit>(f, "Edit1")->font().bold());
        QCOMPARE(textColour(control<QLineEdit>(f, "Edit1")), QPalette().color(QPalette::Text));
    }

    // Style 5 (MenuItem41) fills Serial from the number lists while Call is typed. "DL2XYZ" gives
    // 42-HHC, and one Backspace to "DL2XY" clears it. Adding "Z/P" brings 42-HHC back, so a /P
    // suffix does not stop the match.
    void holzhammerNumbers()
    {
        start(5);
        type(control<QLineEdit>(f, "Edit1"), "DL2XYZ");
        QCOMPARE(control<QLineEdit>(f, "Edit12")->text(), QString("42-HHC"));
        keys::click(f, Qt::Key_Backspace);
        QCOMPARE(control<QLineEdit>(f, "Edit12")->text(), QString());
        keys::type(f, "Z/P");
        QCOMPARE(control<QLineEdit>(f, "Edit12")->text(), QString("42-HHC"));
        // Leaving Call with a logged call: the log's last serial for it wins over the list.
        QVERIFY(keys::retype(control<QLineEdit>(f, "Edit1"), "DL1AAA"));
        leave(control<QLineEdit>(f, "Edit1"), control<QLineEdit>(f, "Edit12"));
        QCOMPARE(control<QLineEdit>(f, "Edit12")->text(), QString("0042-HHC"));
        // The Serial field as left.
        QVERIFY(keys::retype(control<QLineEdit>(f, "Edit12"), "12A"));
        clickInto(control<QLineEdit>(f, "Edit7"));
        QCOMPARE(f->panelText(StatusPanelId::Message), QString("Error in Exchange"));
        QCOMPARE(background(control<QLineEdit>(f, "Edit12")), vj::entryErrorColour);
        QTRY_VERIFY(control<QLineEdit>(f, "Edit12")->hasFocus());
        // Any key-down in Serial clears the error background. Backspace leaves "12".
        keys::click(f, Qt::Key_Backspace);
        QCOMPARE(background(control<QLineEdit>(f, "Edit12")), QPalette().color(QPalette::Base));
        // "12#" is expanded on leaving to "12-HHC", the '#' standing for the -HHC suffix.
        keys::type(f, "#");
        clickInto(control<QLineEdit>(f, "Edit7"));
        QTRY_COMPARE(control<QLineEdit>(f, "Edit12")->text(), QString("12-HHC"));
    }

    // Style 3 (MenuItem10) shows Serial but does not check it on exit: "12A" stays and no exchange
    // error appears.
    void serialExitOnlyInHolzhammerStyles()
    {
        start(3);
        type(control<QLineEdit>(f, "Edit12"), "12A");
        leave(control<QLineEdit>(f, "Edit12"), control<QLineEdit>(f, "Edit7"));
        QCOMPARE(control<QLineEdit>(f, "Edit12")->text(), QString("12A"));
        QVERIFY(f->panelText(StatusPanelId::Message) != "Error in Exchange");
    }

    // The locator is judged on each key. Five characters give no distance.
    void locatorField()
    {
        start(1);
        for (const char *part : {"J", "O", "6", "2", "Q"}) {
            type(control<QLineEdit>(f, "Edit4"), part);
            QCOMPARE(control<QLabel>(f, "Label14")->text(), QString());
        }
        // The sixth character completes JO62QM. The label shows distance and bearing from JN58TD,
        // and the key-up scan lists the calls logged with that locator: DL1AAA and DL2BBB.
        keys::click(f, Qt::Key_M);
        QCOMPARE(control<QLabel>(f, "Label14")->text(), QString::fromUtf8("503km, 14°"));
        QCOMPARE(control<QLabel>(f, "Label16")->text(), QString("DL1AAA DL2BBB "));
        QCOMPARE(textColour(control<QLabel>(f, "Label16")), BLUE);
        QVERIFY(control<QLabel>(f, "Label16")->font().bold());
        QCOMPARE(background(control<QLineEdit>(f, "Edit4")), QPalette().color(QPalette::Base));
        // A seventh character: no text, error colour.
        keys::click(f, Qt::Key_A);
        QCOMPARE(control<QLabel>(f, "Label14")->text(), QString());
        QCOMPARE(background(control<QLineEdit>(f, "Edit4")), vj::entryErrorColour);
        QCOMPARE(control<QLabel>(f, "Label16")->text(), QString());
        // Two Backspaces and a 1 give "JO62Q1", where the sixth character is outside its range;
        // the message names that position.
        keys::click(f, Qt::Key_Backspace);
        keys::click(f, Qt::Key_Backspace);
        keys::click(f, Qt::Key_1);
        QCOMPARE(control<QLabel>(f, "Label14")->text(), QString("error in locator (char 6 out of bounds)"));
        QCOMPARE(background(control<QLineEdit>(f, "Edit4")), vj::entryErrorColour);
        // Leaving with four characters marks the field; leaving it empty does not.
        QVERIFY(keys::retype(control<QLineEdit>(f, "Edit4"), "JO62"));
        leave(control<QLineEdit>(f, "Edit4"), control<QLineEdit>(f, "Edit7"));
        QCOMPARE(background(control<QLineEdit>(f, "Edit4")), vj::entryErrorColour);
        clickInto(control<QLineEdit>(f, "Edit4"));
        keys::click(f, Qt::Key_End);
        QCOMPARE(background(control<QLineEdit>(f, "Edit4")), QPalette().color(QPalette::Base));
        QVERIFY(keys::retype(control<QLineEdit>(f, "Edit4"), QString()));
        leave(control<QLineEdit>(f, "Edit4"), control<QLineEdit>(f, "Edit7"));
        QCOMPARE(background(control<QLineEdit>(f, "Edit4")), QPalette().color(QPalette::Base));
    }

    // An error colour is put on each box by hand. Typing a single character into it restores the
    // default Base colour.
    void boxColoursResetOnChange()
    {
        start(1);
        for (QComboBox *box : {control<QComboBox>(f, "ComboBox1"), control<QComboBox>(f, "ComboBox2")}) {
            QPalette p = box->palette();
            p.setColor(QPalette::Base, vj::entryErrorColour);
            box->setPalette(p);
            type(box, "1");
            QCOMPARE(background(box), QPalette().color(QPalette::Base));
        }
    }

    // Ctrl+W is tried from every entry field and from the Log button.
    void ctrlWipe_data()
    {
        QTest::addColumn<QString>("field");
        for (const char *field :
             {"Edit1", "Edit2", "Edit3", "Edit12", "Edit4", "ComboBox2", "ComboBox1", "Edit7", "Edit8", "Button1"})
            QTest::newRow(field) << field;
    }
    // Style 3 shows Serial. Call is looked up first so the strip is shown, and every field is
    // filled. Ctrl+W must clear Call, Locator, Remarks, Reference and Serial, hide the strip,
    // empty the thesaurus panel and put the cursor in Call. Both reports, the band and the mode
    // stay.
    void ctrlWipe()
    {
        QFETCH(QString, field);
        start(3);
        type(control<QLineEdit>(f, "Edit1"), "DL1AAA");
        leave(control<QLineEdit>(f, "Edit1"), control<QLineEdit>(f, "Edit4"));
        QVERIFY(control<QTableWidget>(f, "StringGrid1")->isVisible());
        QVERIFY(keys::retype(control<QLineEdit>(f, "Edit4"), "JO62QM"));
        QVERIFY(keys::retype(control<QLineEdit>(f, "Edit7"), "nice"));
        QVERIFY(keys::retype(control<QLineEdit>(f, "Edit8"), "DA/BB-002"));
        QVERIFY(keys::retype(control<QLineEdit>(f, "Edit12"), "12"));
        QVERIFY(keys::retype(control<QLineEdit>(f, "Edit2"), "57"));
        QVERIFY(keys::retype(control<QComboBox>(f, "ComboBox2"), "14.050"));
        QVERIFY(keys::retype(control<QComboBox>(f, "ComboBox1"), "CW"));
        QVERIFY(control<QTableWidget>(f, "StringGrid1")->isVisible());
        QWidget *w = f->findChild<QWidget *>(field);
        focus(w);
        ctrl(w, Qt::Key_W);
        QTRY_VERIFY(control<QLineEdit>(f, "Edit1")->hasFocus());
        for (QLineEdit *e :
             {control<QLineEdit>(f, "Edit1"), control<QLineEdit>(f, "Edit4"), control<QLineEdit>(f, "Edit7"),
              control<QLineEdit>(f, "Edit8"), control<QLineEdit>(f, "Edit12")})
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        QCOMPARE(control<QLineEdit>(f, "Edit2")->text(), QString("57"));
        // Received was never typed here; it is expected to hold 59 afterwards.
        QCOMPARE(control<QLineEdit>(f, "Edit3")->text(), QString("59"));
        QCOMPARE(control<QComboBox>(f, "ComboBox2")->currentText(), QString("14.050"));
        QCOMPARE(control<QComboBox>(f, "ComboBox1")->currentText(), QString("CW"));
        QVERIFY(!control<QTableWidget>(f, "StringGrid1")->isVisible());
        QCOMPARE(f->panelText(StatusPanelId::Thesaurus), QString());
    }

    // A Ctrl command is armed by the Ctrl key itself being pressed and released. The next letter
    // then counts as the command even though no Ctrl modifier is held when it arrives.
    void ctrlFlagIsTheKeyNotTheModifier()
    {
        start(1);
        QVERIFY(keys::retype(control<QLineEdit>(f, "Edit7"), "nice"));
        QVERIFY(keys::retype(control<QLineEdit>(f, "Edit1"), "DL1AAA"));
        // Ctrl pressed and released, then W: the wipe still happens.
        keys::press(f, Qt::Key_Control);
        keys::release(f, Qt::Key_Control);
        keys::click(f, Qt::Key_W);
        QVERIFY(control<QLineEdit>(f, "Edit7")->text().isEmpty());
        QVERIFY(!control<QLineEdit>(f, "Edit1")->text().contains("DL1AAA"));
        // Ctrl, then Shift, then W: a W is typed.
        QVERIFY(keys::retype(control<QLineEdit>(f, "Edit7"), "nice"));
        QVERIFY(keys::retype(control<QLineEdit>(f, "Edit1"), "DL"));
        keys::press(f, Qt::Key_Control);
        keys::press(f, Qt::Key_Shift, Qt::ControlModifier);
        keys::release(f, Qt::Key_Shift, Qt::ControlModifier);
        keys::release(f, Qt::Key_Control);
        keys::click(f, Qt::Key_W);
        QCOMPARE(control<QLineEdit>(f, "Edit1")->text(), QString("DLW"));
        QCOMPARE(control<QLineEdit>(f, "Edit7")->text(), QString("nice"));
        // In Remarks, Ctrl+C then "new" types the word.
        QVERIFY(keys::retype(control<QLineEdit>(f, "Edit7"), QString()));
        ctrl(control<QLineEdit>(f, "Edit7"), Qt::Key_C);
        keys::type(f, "new");
        QCOMPARE(control<QLineEdit>(f, "Edit7")->text(), QString("new"));
    }

    // Ctrl pressed and released, then the letter: a command that fires types its letter nowhere; a letter that
    // is no command in that field is typed.
    void releasedCtrlCommandTypesNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("locator");
        const QString call = "DL1AAA", loc = "JO62QM";
        QTest::newRow("W in Call") << "Edit1" << int(Qt::Key_W) << "Edit1" << QString() << QString();
        QTest::newRow("R in Call") << "Edit1" << int(Qt::Key_R) << "Edit8" << call << loc;
        QTest::newRow("N in Call") << "Edit1" << int(Qt::Key_N) << "Edit7" << call << loc;
        QTest::newRow("L in Call") << "Edit1" << int(Qt::Key_L) << "Edit4" << call << "JO31AA";
        QTest::newRow("S in Call is typed") << "Edit1" << int(Qt::Key_S) << "Edit1" << call + "S" << loc;
        QTest::newRow("W in Locator") << "Edit4" << int(Qt::Key_W) << "Edit1" << QString() << QString();
        QTest::newRow("R in Locator") << "Edit4" << int(Qt::Key_R) << "Edit8" << call << loc;
        QTest::newRow("N in Locator") << "Edit4" << int(Qt::Key_N) << "Edit7" << call << loc;
        QTest::newRow("L in Locator") << "Edit4" << int(Qt::Key_L) << "Edit4" << call << "JO31AA";
        QTest::newRow("S in Locator") << "Edit4" << int(Qt::Key_S) << "Edit4" << call << loc;
        QTest::newRow("R in Mode") << "ComboBox1" << int(Qt::Key_R) << "Edit8" << call << loc;
    }
    // Each row starts with DL1AAA looked up, so the strip holds its locators, and JO62QM in
    // Locator.
    void releasedCtrlCommandTypesNothing()
    {
        QFETCH(QString, field);
        QFETCH(int, key);
        QFETCH(QString, focus);
        start(1);
        type(control<QLineEdit>(f, "Edit1"), "DL1AAA");
        leave(control<QLineEdit>(f, "Edit1"), control<QLineEdit>(f, "Edit4"));
        QVERIFY(control<QTableWidget>(f, "StringGrid1")->isVisible());
        QVERIFY(keys::retype(control<QLineEdit>(f, "Edit4"), "JO62QM"));
        const QString mode = control<QComboBox>(f, "ComboBox1")->currentText();
        QWidget *w = f->findChild<QWidget *>(field);
        // `this->` is needed because the fetched QString `focus` hides the member function of that
        // name.
        this->focus(w);
        keys::press(f, Qt::Key_Control);
        keys::release(f, Qt::Key_Control);
        keys::click(f, Qt::Key(key));
        // On failure the message names the widget that does hold the focus.
        QTRY_VERIFY2(f->findChild<QWidget *>(focus)->hasFocus(), qPrintable(QApplication::focusWidget()->objectName()));
        QTEST(control<QLineEdit>(f, "Edit1")->text(), "call");
        QTEST(control<QLineEdit>(f, "Edit4")->text(), "locator");
        // Remarks, Reference and the mode box are checked so that no letter landed in them.
        QCOMPARE(control<QLineEdit>(f, "Edit7")->text(), QString());
        QCOMPARE(control<QLineEdit>(f, "Edit8")->text(), QString());
        QCOMPARE(control<QComboBox>(f, "ComboBox1")->currentText(), mode);
        // Only the Ctrl+S row from Locator has switched the strip to calls.
        if (key == Qt::Key_S && field == "Edit4") QVERIFY(f->entryLine().stripHoldsCalls());
    }

    // Every entry field, the two boxes included, jumps with Ctrl+N, Ctrl+R and Home.
    void jumps_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("withCtrl");
        QTest::addColumn<QString>("to");
        for (const char *field :
             {"Edit1", "Edit2", "Edit3", "Edit12", "Edit4", "ComboBox2", "ComboBox1", "Edit7", "Edit8"}) {
            QTest::addRow("%s Ctrl+N", field) << field << int(Qt::Key_N) << true << "Edit7";
            QTest::addRow("%s Ctrl+R", field) << field << int(Qt::Key_R) << true << "Edit8";
            QTest::addRow("%s Home", field) << field << int(Qt::Key_Home) << false << "Edit1";
        }
    }
    void jumps()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(bool, withCtrl);
        QFETCH(QString, to);
        start(3);
        // The boxes get values so that a letter or Home typed into them would show as a change.
        QVERIFY(keys::retype(control<QComboBox>(f, "ComboBox2"), "14.050"));
        QVERIFY(keys::retype(control<QComboBox>(f, "ComboBox1"), "CW"));
        QWidget *w = f->findChild<QWidget *>(from);
        // Rows that go to Call first move the cursor away, to Remarks, so that landing in Call is
        // something Home did.
        if (to == "Edit1") clickInto(control<QLineEdit>(f, "Edit7")); // Home must move the cursor, not leave it
        focus(w);
        if (withCtrl)
            ctrl(w, Qt::Key(key));
        else
            keys::click(f, Qt::Key(key));
        QTRY_VERIFY2(f->findChild<QWidget *>(to)->hasFocus(), qPrintable(QApplication::focusWidget()->objectName()));
        // The key is not typed into the field it was pressed in.
        QCOMPARE(control<QComboBox>(f, "ComboBox2")->currentText(), QString("14.050"));
        QCOMPARE(control<QComboBox>(f, "ComboBox1")->currentText(), QString("CW"));
        for (QLineEdit *e :
             {control<QLineEdit>(f, "Edit1"), control<QLineEdit>(f, "Edit4"), control<QLineEdit>(f, "Edit7"),
              control<QLineEdit>(f, "Edit8"), control<QLineEdit>(f, "Edit12")})
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
    }

    // Enter in every entry field presses Log: the contact is stored and the fields are cleared.
    void enterLogs_data()
    {
        QTest::addColumn<QString>("field");
        for (const char *field :
             {"Edit1", "Edit2", "Edit3", "Edit12", "Edit4", "ComboBox2", "ComboBox1", "Edit7", "Edit8", "Button1"})
            QTest::newRow(field) << field;
    }
    // The default log has four records, so the new one is the fifth, at index 4. Serial "5" is
    // stored padded to three digits as "005".
    void enterLogs()
    {
        QFETCH(QString, field);
        start(3);
        QVERIFY(keys::retype(control<QComboBox>(f, "ComboBox2"), "14.050"));
        QVERIFY(keys::retype(control<QComboBox>(f, "ComboBox1"), "SSB"));
        type(control<QLineEdit>(f, "Edit1"), "DL5ZZZ");
        QVERIFY(keys::retype(control<QLineEdit>(f, "Edit12"), "5"));
        focus(f->findChild<QWidget *>(field));
        keys::click(f, Qt::Key_Return);
        QCOMPARE(f->currentLog().dataset().recordCount(), 5);
        const vj::LogRecord last = vj::recordAt(f->currentLog().dataset(), 4);
        QCOMPARE(last[vj::F_CALL], QString("DL5ZZZ"));
        QCOMPARE(last[vj::F_SERIAL], QString("005"));
        QCOMPARE(last[vj::F_MHZ], QString("14.050"));
        QCOMPARE(last[vj::F_MODE], QString("SSB"));
        QVERIFY(control<QLineEdit>(f, "Edit1")->text().isEmpty());
        // After logging, Call is empty and holds the cursor for the next contact.
        QTRY_VERIFY(control<QLineEdit>(f, "Edit1")->hasFocus());
    }

    // A refusal left on a field that a style switch hides neither blocks Log nor reaches the record.
    void hiddenFieldNeverBlocksLog()
    {
        start(3);
        QVERIFY(keys::retype(control<QComboBox>(f, "ComboBox2"), "14.050"));
        QVERIFY(keys::retype(control<QComboBox>(f, "ComboBox1"), "SSB"));
        type(control<QLineEdit>(f, "Edit1"), "DL5ZZZ");
        type(control<QLineEdit>(f, "Edit12"), "Y");
        type(control<QLineEdit>(f, "Edit4"), "JO62QM");
        keys::click(f, Qt::Key_Return);
        QCOMPARE(f->panelText(StatusPanelId::Message), QString("Error in Serial Number"));
        QVERIFY(vj::hasFieldColour(control<QLineEdit>(f, "Edit12"), vj::entryErrorColour));
        // Switching to style 2 removes the mark, and Return then logs the contact with Serial and
        // Locator empty, although both were typed.
        control<QAction>(f, "MenuItem9")->trigger(); // w/o Locator: neither Serial nor Locator is shown
        QVERIFY(!vj::hasFieldColour(control<QLineEdit>(f, "Edit12"), vj::entryErrorColour));
        focus(control<QLineEdit>(f, "Edit1"));
        keys::click(f, Qt::Key_Return);
        QCOMPARE(f->currentLog().dataset().recordCount(), 5);
        const vj::LogRecord last = vj::recordAt(f->currentLog().dataset(), 4);
        QCOMPARE(last[vj::F_CALL], QString("DL5ZZZ"));
        QCOMPARE(last[vj::F_SERIAL], QString());
        QCOMPARE(last[vj::F_LOCATOR], QString());
        // Back in a style with Serial: the field starts clean.
        control<QAction>(f, "MenuItem10")->trigger();
        QCOMPARE(control<QLineEdit>(f, "Edit12")->text(), QString());
        QCOMPARE(background(control<QLineEdit>(f, "Edit12")), QPalette().color(QPalette::Base));
    }

    // Six characters that are no locator give no distance, also where one lies 360 deg east of the own locator.
    void noDistanceForANonLocator()
    {
        start(1);
        QVERIFY(keys::retype(control<QComboBox>(f, "ComboBox1"), "SSB"));
        type(control<QLineEdit>(f, "Edit1"), "DL5ZZZ");
        type(control<QLineEdit>(f, "Edit4"), "\\N58TD");
        QCOMPARE(control<QLabel>(f, "Label14")->text(), QString("error in locator (char 1 out of bounds)"));
        keys::click(f, Qt::Key_Return);
        QCOMPARE(f->currentLog().dataset().recordCount(), 5);
        QCOMPARE(control<QLabel>(f, "Label14")->text(), QString());
        // A locator still gets its distance when logged.
        type(control<QLineEdit>(f, "Edit1"), "DL6ZZZ");
        QVERIFY(keys::retype(control<QLineEdit>(f, "Edit4"), "JO62QM"));
        keys::click(f, Qt::Key_Return);
        QCOMPARE(f->currentLog().dataset().recordCount(), 6);
        QCOMPARE(control<QLabel>(f, "Label14")->text(), QString::fromUtf8("503km, 14°"));
    }

    // Tab out of Call shows the worked-before text; the key's release reaches the next field, not Call.
    void tabFromCallShowsWorkedBefore()
    {
        start(1);
        QVERIFY(keys::retype(control<QComboBox>(f, "ComboBox2"), "14.050"));
        QVERIFY(keys::retype(control<QComboBox>(f, "ComboBox1"), "CW"));
        type(control<QLineEdit>(f, "Edit1"), "DL1AAA");
        keys::click(f, Qt::Key_Tab);
        QTRY_VERIFY(control<QLineEdit>(f, "Edit2")->hasFocus());
        QCOMPARE(control<QLabel>(f, "Label16")->text(), QString("wkd on  20m-cw, 20m-ssb"));
        QCOMPARE(f->panelText(StatusPanelId::Thesaurus), QString("DL1AAA - Anton - JO31AA"));
    }

    // Space moves to the next field the style shows. From Call that is Locator in style 1, Remarks
    // in style 2 and Serial in styles 3 to 6. From Received it is Locator in style 1 and the MHz
    // box in style 2, which shows no Locator. From the Log button it is back to Call.
    void spaceMoves_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("Call, style 1") << 1 << "Edit1"
                                       << "Edit4";
        QTest::newRow("Call, style 2") << 2 << "Edit1"
                                       << "Edit7";
        QTest::newRow("Call, style 3") << 3 << "Edit1"
                                       << "Edit12";
        QTest::newRow("Call, style 4") << 4 << "Edit1"
                                       << "Edit12";
        QTest::newRow("Call, style 5") << 5 << "Edit1"
                                       << "Edit12";
        QTest::newRow("Call, style 6") << 6 << "Edit1"
                                       << "Edit12";
        QTest::newRow("send") << 1 << "Edit2"
                              << "Edit3";
        QTest::newRow("rcvd, style 2") << 2 << "Edit3"
                                       << "ComboBox2";
        QTest::newRow("rcvd, style 1") << 1 << "Edit3"
                                       << "Edit4";
        QTest::newRow("Log button") << 1 << "Button1"
                                    << "Edit1";
        QTest::newRow("Serial, style 3") << 3 << "Edit12"
                                         << "Edit4";
        QTest::newRow("Locator") << 1 << "Edit4"
                                 << "ComboBox2";
        QTest::newRow("MHz box") << 1 << "ComboBox2"
                                 << "ComboBox1";
        QTest::newRow("Mode box") << 1 << "ComboBox1"
                                  << "Edit7";
    }
    // Band and mode are filled first so that a typed blank in a box would show as a change.
    void spaceMoves()
    {
        QFETCH(int, style);
        QFETCH(QString, from);
        QFETCH(QString, to);
        start(style);
        QVERIFY(keys::retype(control<QComboBox>(f, "ComboBox2"), "14.050"));
        QVERIFY(keys::retype(control<QComboBox>(f, "ComboBox1"), "CW"));
        // Pasted last, so the blanks are still there when Space is pressed in Call.
        paste(control<QLineEdit>(f, "Edit1"), " DL1AAA ");
        QCOMPARE(control<QLineEdit>(f, "Edit1")->text(), QString(" DL1AAA "));
        QWidget *w = f->findChild<QWidget *>(from);
        if (w != control<QLineEdit>(f, "Edit1")) focus(w);
        QTRY_VERIFY(w->hasFocus());
        keys::click(f, Qt::Key_Space);
        QTRY_VERIFY2(f->findChild<QWidget *>(to)->hasFocus(), qPrintable(QApplication::focusWidget()->objectName()));
        // Space out of Call trims the pasted blanks, as leaving does.
        if (from == "Edit1") QCOMPARE(control<QLineEdit>(f, "Edit1")->text(), QString("DL1AAA"));
        // The blank is never typed.
        QCOMPARE(control<QComboBox>(f, "ComboBox2")->currentText(), QString("14.050"));
        QCOMPARE(control<QComboBox>(f, "ComboBox1")->currentText(), QString("CW"));
    }

    // In Remarks and Reference a blank is text: it is typed there and the cursor stays.
    void spaceTypesInRemarksAndReference()
    {
        start(1);
        for (QLineEdit *e : {control<QLineEdit>(f, "Edit7"), control<QLineEdit>(f, "Edit8")}) {
            type(e, "A B");
            QCOMPARE(e->text(), QString("A B"));
            QVERIFY(e->hasFocus());
        }
        // Leaving Remarks trims the fields.
        QVERIFY(keys::retype(control<QLineEdit>(f, "Edit7"), " a b "));
        leave(control<QLineEdit>(f, "Edit7"), control<QLineEdit>(f, "Edit8"));
        QCOMPARE(control<QLineEdit>(f, "Edit7")->text(), QString("a b"));
    }

    // Each Ctrl+L takes the next strip cell into Locator and moves the cursor there. With three
    // cells the fourth press wraps back to JO31AA, and the strip stays shown.
    void stripTakenByCtrlL()
    {
        start(1);
        type(control<QLineEdit>(f, "Edit1"), "DL1AAA");
        leave(control<QLineEdit>(f, "Edit1"), control<QLineEdit>(f, "Edit2"));
        for (const char *loc : {"JO31AA", "JO31AB", "JO32AA", "JO31AA"}) {
            // The first Ctrl+L comes from Sent, where leaving Call put the cursor. The later ones
            // come from Locator.
            ctrl(f->focusWidget(), Qt::Key_L);
            QCOMPARE(control<QLineEdit>(f, "Edit4")->text(), QString(loc));
            QTRY_VERIFY(control<QLineEdit>(f, "Edit4")->hasFocus());
            QVERIFY(control<QTableWidget>(f, "StringGrid1")->isVisible());
        }
        // showDistance ran for the locator taken (own JN58TD).
        QVERIFY(control<QLabel>(f, "Label14")->text().endsWith(QString::fromUtf8("°")));
        // Hidden strip (a call the thesaurus does not know left Call): Ctrl+L does nothing but pass the key on.
        QVERIFY(keys::retype(control<QLineEdit>(f, "Edit1"), "DL9ZZZ"));
        QVERIFY(keys::retype(control<QLineEdit>(f, "Edit4"), "JO31AB"));
        QVERIFY(!control<QTableWidget>(f, "StringGrid1")->isVisible());
        ctrl(control<QLineEdit>(f, "Edit4"), Qt::Key_L);
        QCOMPARE(control<QLineEdit>(f, "Edit4")->text(), QString("JO31AB"));
    }

    // Ctrl+S in Locator fills the strip with the calls the thesaurus has for JO62QM, DL2BBB and
    // DL3CCC, and the panel shows the first.
    void stripOfCallsFromCtrlS()
    {
        start(1);
        type(control<QLineEdit>(f, "Edit4"), "JO62QM");
        ctrl(control<QLineEdit>(f, "Edit4"), Qt::Key_S);
        QVERIFY(f->entryLine().stripHoldsCalls());
        QCOMPARE(f->panelText(StatusPanelId::Thesaurus), QString("DL2BBB - Berta - JO62QM"));
        QCOMPARE(stripCells(control<QTableWidget>(f, "StringGrid1")), (QStringList{"DL2BBB", "DL3CCC"}));
        QVERIFY(control<QTableWidget>(f, "StringGrid1")->isVisible());
        const QRect second = control<QTableWidget>(f, "StringGrid1")
                                 ->visualItemRect(control<QTableWidget>(f, "StringGrid1")->item(0, 1));
        // The click on the second cell leaves the cursor in Locator, and the next Ctrl+L takes
        // that cell. Taking a call puts it into Call, moves the cursor there and hides the strip,
        // which then holds no calls.
        QTest::mouseClick(control<QTableWidget>(f, "StringGrid1")->viewport(), Qt::LeftButton, {}, second.center());
        QTRY_VERIFY(control<QLineEdit>(f, "Edit4")->hasFocus()); // the strip takes no focus
        ctrl(control<QLineEdit>(f, "Edit4"), Qt::Key_L);
        QCOMPARE(control<QLineEdit>(f, "Edit1")->text(), QString("DL3CCC"));
        QTRY_VERIFY(control<QLineEdit>(f, "Edit1")->hasFocus());
        QVERIFY(!control<QTableWidget>(f, "StringGrid1")->isVisible());
        QVERIFY(!f->entryLine().stripHoldsCalls());
    }

    // Each cell shows its locator or call whole in the strip's font, as the view lays out an item's text, and
    // the strip shows each cell: none is cut to "IO91…".
    void stripShowsWholeCells_data()
    {
        QTest::addColumn<bool>("callsOfLocator");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("locators of a call") << false << QStringList{"IO91WM", "MM88WW", "JO62QM"};
        QTest::newRow("calls of a locator") << true << QStringList{"DL/OE5XYZ/P", "G4WWW/M", "M0MMM"};
    }
    void stripShowsWholeCells()
    {
        QFETCH(bool, callsOfLocator);
        QFETCH(QStringList, cells);
        // wide.ths gives long locators and calls. The locator case reaches Locator with Space from
        // an empty Call and then uses Ctrl+S. The call case types G4ABC and leaves Call with
        // Space.
        start(1, {}, testData("entry/wide.ths"));
        if (callsOfLocator) {
            keys::click(f, Qt::Key_Space);
            keys::type(f, "JN88EF");
            keys::ctrl(f, Qt::Key_S);
        } else {
            keys::type(f, "G4ABC");
            keys::click(f, Qt::Key_Space);
        }
        const QTableWidget *strip = control<QTableWidget>(f, "StringGrid1");
        QVERIFY(strip->isVisible());
        QCOMPARE(stripCells(strip), cells);
        const QFontMetrics metrics(strip->font());
        // The text margin a view item gets is the style's focus-frame margin plus one pixel, on
        // each side.
        const int margin = strip->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, strip) + 1;
        for (int c = 0; c < strip->columnCount(); ++c) {
            const QRect cell = strip->visualItemRect(strip->item(0, c));
            QCOMPARE(metrics.elidedText(cells[c], Qt::ElideRight, cell.width() - 2 * margin), cells[c]);
        }
        // The header must fit in the viewport, so no column is scrolled out of view. The strip
        // must end inside the central widget.
        QVERIFY(strip->viewport()->width() >= strip->horizontalHeader()->length());
        QVERIFY(strip->geometry().right() < f->centralWidget()->width());
    }

    // A double click on a cell takes it into Locator and moves the cursor there.
    void stripDoubleClick()
    {
        start(1);
        type(control<QLineEdit>(f, "Edit1"), "DL1AAA");
        leave(control<QLineEdit>(f, "Edit1"), control<QLineEdit>(f, "Edit2"));
        const QRect cell = control<QTableWidget>(f, "StringGrid1")
                               ->visualItemRect(control<QTableWidget>(f, "StringGrid1")->item(0, 2));
        // A real double click starts with a press and release, so a click precedes the
        // double-click event.
        QTest::mouseClick(control<QTableWidget>(f, "StringGrid1")->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(control<QTableWidget>(f, "StringGrid1")->viewport(), Qt::LeftButton, {}, cell.center());
        QTRY_COMPARE(control<QLineEdit>(f, "Edit4")->text(), QString("JO32AA"));
        QTRY_VERIFY(control<QLineEdit>(f, "Edit4")->hasFocus());
        // The click and the double click both left the Ctrl+L position at its start.
        QCOMPARE(f->entryLine().nextStripCell(), 0); // a double click does not step the Ctrl+L index
    }

    // A key-up in Call with the Partial Check window open and leaving Call, at full size: the scans reach the end
    // of the thesaurus and the log. Their speed is measured by vjbench, not here.
    void largeFilesScannedToTheEnd()
    {
        QTemporaryDir big;
        {
            QFile ths(big.filePath("pkr.ths"));
            QVERIFY(ths.open(QIODevice::WriteOnly));
            QByteArray all = "Call,Locator,Name,Date\r\n";
            for (int i = 0; i < 200000; ++i)
                all += QString("%1%2%3,JO%4AA,Name %5,20240101\r\n")
                           .arg(i % 2 ? "DL" : "OE")
                           .arg(i % 10)
                           .arg(QString::number(i, 36).toUpper().rightJustified(4, 'A'))
                           .arg(i % 90 + 10)
                           .arg(i)
                           .toUtf8();
            ths.write(all);
        }
        QStringList log;
        // 10000 log records on 14.050 CW at JO62QM. For i = 1 the call is "DL11", digit i % 10
        // followed by i in base 36.
        for (int i = 1; i <= 10000; ++i)
            log << logLine(i, QString("DL%1%2").arg(i % 10).arg(QString::number(i, 36).toUpper()), "14.050", "CW", "",
                           "JO62QM");
        start(1, log, big.filePath("pkr.ths"));
        QCOMPARE(f->loadedThesaurus().recordCount(), 200000);
        QCOMPARE(f->currentLog().dataset().recordCount(), 10000);
        partialCheckWindow()->show();
        focus(control<QLineEdit>(f, "Edit1"));
        // A text found nowhere makes both scans run to the end of the thesaurus and of the log.
        keys::type(f, "/Z");
        for (int i = 0; i < 3; ++i) {
            keys::click(f, Qt::Key_Q);
            keys::click(f, Qt::Key_Backspace);
        }
        QCOMPARE(control<QPlainTextEdit>(partialCheckWindow(), "Memo1")->toPlainText(), QString());
        keys::type(f, "Q");
        QVERIFY(control<QLabel>(f, "Label16")->text().isEmpty());
        // "DL1A" matches calls in both files; the memo holds four line breaks, and the
        // worked-before label is filled.
        QVERIFY(keys::retype(control<QLineEdit>(f, "Edit1"), "DL1"));
        keys::click(f, Qt::Key_A);
        QCOMPARE(control<QPlainTextEdit>(partialCheckWindow(), "Memo1")->toPlainText().count('\n'), 4);
        QVERIFY(!control<QLabel>(f, "Label16")->text().isEmpty());
        // Three exits from Call, each with a different call, run the look-up on leaving over the
        // full thesaurus and log.
        for (int i = 0; i < 3; ++i) {
            QVERIFY(keys::retype(control<QLineEdit>(f, "Edit1"), "DL1" + QString::number(i)));
            leave(control<QLineEdit>(f, "Edit1"), control<QLineEdit>(f, "Edit2"));
        }
    }
};

// QTEST_MAIN builds the application and runs the private slots. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(EntryWindowTest)
#include "tst_entry_window.moc"
