// The entry line of the main window driven by real key events: look-ups, the locator field, contest numbers,
// the Ctrl commands and the suggestion strip.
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
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QtTest>
#include <memory>

namespace {

const QColor BLUE(0, 0, 255);
const QColor RED(255, 0, 0);

QColor textColour(const QWidget *w)
{
    return w->palette().color(qobject_cast<const QLabel *>(w) ? QPalette::WindowText : QPalette::Text);
}

QColor background(const QWidget *w)
{
    return w->palette().color(QPalette::Base);
}

QStringList stripCells(const QTableWidget *strip)
{
    QStringList out;
    for (int c = 0; c < strip->columnCount(); ++c)
        out << (strip->item(0, c) ? strip->item(0, c)->text() : QString());
    return out;
}

} // namespace

class EntryWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestStation> st;
    std::unique_ptr<VjWindows> windows;
    MainWindow *f = nullptr;

    // A fresh station with the thesaurus and number lists, the windows created as the program does, and a log.
    // `settings` are further lines of global.cfg.
    void start(int style, const QStringList &log = {}, const QString &thesaurus = testData("entry/pkr.ths"),
               const QStringList &settings = {})
    {
        vj::MessageBox::setTestMode(true);
        vj::FileDialog::setTestMode(true);
        st = std::make_unique<TestStation>();
        // Not a first run (no quick start-up dialog); nothing is uploaded.
        st->writeLines("cfg/global.cfg", QStringList{"first=0", "live=no"} + settings);
        QFile::copy(thesaurus, st->path("pkr.ths"));
        for (const char *l : {"ghh.lis", "hh.lis", "hhc.lis"})
            QFile::copy(testData(QString("entry/") + l), st->path(QString("misc/") + l));
        QStringList lines{vj::LOG_SCHEMA_LINE};
        lines << (log.isEmpty() ? QStringList{logLine(1, "DL1AAA", "14.010", "CW", "7", "JO62QM"),
                                              logLine(2, "DL2BBB", "7.020", "SSB", "", "JO62QM"),
                                              logLine(3, "DL1AAA", "14.200", "SSB", "0042-HHC", "JO31AA"),
                                              logLine(4, "OE1AAA", "144.300", "FM", "", "JN88EF")}
                                : log);
        st->writeLines("log/act.csv", lines);
        st->writeLines("log/act.hdr", {"mycall=DL0XX", "opcall=", "ref1  =", "ref2  =", "ref3  =", "ref4  =", "ref5  =",
                                       "loca  =JN58TD", "style =1"});
        windows = std::make_unique<VjWindows>();
        f = mainWindow();
        QVERIFY(user::showMain());
        user::openLog(st->path("log/act.csv"));
        QAction *const styles[] = {f->defaultStyleAction, f->noLocatorStyleAction,  f->locatorSerialStyleAction,
                                   f->serialStyleAction,  f->holzhammerStyleAction, f->holzhammerLocatorStyleAction};
        styles[style - 1]->trigger();
        clickInto(f->callEdit);
        QTRY_VERIFY(f->callEdit->hasFocus());
    }

    // Puts the cursor in a field and types there through the window.
    void type(QWidget *w, const QString &text)
    {
        focus(w);
        keys::type(f, text);
    }
    // Gives a control the cursor as the operator does: a click right of a field's text (the cursor at its end);
    // a button is pressed and the mouse let go beside it, which takes the focus without pressing it.
    void focus(QWidget *w)
    {
        w->window()->activateWindow();
        QTRY_VERIFY(w->window()->isActiveWindow());
        if (auto *box = qobject_cast<QComboBox *>(w)) w = box->lineEdit();
        if (auto *field = qobject_cast<QLineEdit *>(w)) {
            QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 4, field->height() / 2));
        } else {
            QTest::mousePress(w, Qt::LeftButton, {}, w->rect().center());
            QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(-10, -10));
        }
        QTRY_VERIFY(w->hasFocus() || (w->parentWidget() && w->parentWidget()->hasFocus()));
    }
    // A click into a field, at its left end.
    void clickInto(QLineEdit *field) { QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, field->height() / 2)); }
    // Leaves a field the way the operator does: a click into another one.
    void leave(QWidget *from, QLineEdit *to)
    {
        QVERIFY(from->hasFocus());
        clickInto(to);
        QTRY_VERIFY(to->hasFocus());
    }
    // A text with blanks or a tab in it reaches a field only from the clipboard: typed, the blank or Tab would
    // move the cursor on. It stands there as if copied in another program, and Ctrl+V pastes it over the field.
    void paste(QWidget *field, const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        QVERIFY(keys::retype(field, QString()));
        keys::ctrl(f, Qt::Key_V);
    }
    // A Ctrl command in the field that holds the cursor.
    void ctrl(QWidget *w, Qt::Key key)
    {
        QVERIFY(w->hasFocus());
        keys::ctrl(f, key);
    }

private slots:
    void cleanup()
    {
        windows.reset();
        st.reset();
        f = nullptr;
    }

    void callLookUpOnExit()
    {
        start(1);
        type(f->callEdit, "DL1AAA");
        leave(f->callEdit, f->sendEdit);
        QCOMPARE(f->panelText(StatusPanelId::Thesaurus), QString("DL1AAA - Anton - JO31AA"));
        QVERIFY(f->suggestionStrip->isVisible());
        QCOMPARE(stripCells(f->suggestionStrip), (QStringList{"JO31AA", "JO31AB", "JO32AA"}));
        QCOMPARE(f->suggestionStrip->width(), 168);
        QCOMPARE(f->suggestionStrip->columnWidth(0), 56);
        // A call the thesaurus does not know: panel empty, strip hidden.
        QVERIFY(keys::retype(f->callEdit, "DL9ZZZ"));
        leave(f->callEdit, f->sendEdit);
        QCOMPARE(f->panelText(StatusPanelId::Thesaurus), QString());
        QVERIFY(!f->suggestionStrip->isVisible());
    }

    void callLookUpWithoutStrip()
    {
        start(2);
        type(f->callEdit, "DL1AAA");
        leave(f->callEdit, f->sendEdit);
        QCOMPARE(f->panelText(StatusPanelId::Thesaurus), QString("DL1AAA - Anton - JO31AA"));
        QVERIFY(!f->suggestionStrip->isVisible());
    }

    void portableShorthand()
    {
        start(1);
        type(f->callEdit, "dl1#");
        QCOMPARE(f->callEdit->text(), QString("DL1#"));
        leave(f->callEdit, f->sendEdit);
        QCOMPARE(f->callEdit->text(), QString("DL1/P"));
        paste(f->callEdit, " DL1AAA\t");
        QCOMPARE(f->callEdit->text(), QString(" DL1AAA ")); // a pasted tab is a blank
        leave(f->callEdit, f->sendEdit);
        QCOMPARE(f->callEdit->text(), QString("DL1AAA"));
        QCOMPARE(f->panelText(StatusPanelId::Thesaurus), QString("DL1AAA - Anton - JO31AA"));
    }

    void keyUpScansTheLog()
    {
        start(1);
        type(f->callEdit, "DL");
        QCOMPARE(f->infoLabel->text(), QString());
        keys::click(f, Qt::Key_1);
        QCOMPARE(f->infoLabel->text(), QString("DL1AAA DL1AAA "));
        QCOMPARE(textColour(f->infoLabel), BLUE);
        QVERIFY(f->infoLabel->font().bold());
        keys::click(f, Qt::Key_Backspace);
        QCOMPARE(f->infoLabel->text(), QString());
        QVERIFY(!f->infoLabel->font().bold());
        QCOMPARE(textColour(f->infoLabel), QPalette().color(QPalette::WindowText));
    }

    void partialCheckFollowsTyping()
    {
        start(1);
        partialCheckWindow()->show();
        focus(f->callEdit);
        partialCheckWindow()->matchesMemo->setPlainText("old\nlist");
        type(f->callEdit, "DL");
        QCOMPARE(partialCheckWindow()->matchesMemo->toPlainText(), QString("old\nlist"));
        keys::click(f, Qt::Key_1);
        QCOMPARE(partialCheckWindow()->matchesMemo->toPlainText(), QString("DL1AAA DL1AAB "));
        for (int i = 0; i < 3; ++i)
            keys::click(f, Qt::Key_Backspace);
        QCOMPARE(partialCheckWindow()->matchesMemo->toPlainText(), QString("Partial Check"));
        // Hidden: the memo is left alone.
        partialCheckWindow()->hide();
        type(f->callEdit, "OE1");
        QCOMPARE(partialCheckWindow()->matchesMemo->toPlainText(), QString("Partial Check"));
    }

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
    void duplicates()
    {
        QFETCH(int, rule);
        QFETCH(QString, mhz);
        QFETCH(QString, mode);
        QFETCH(bool, dupe);
        start(1, {}, testData("entry/pkr.ths"), {QString("dupe=%1").arg(rule)});
        QVERIFY(keys::retype(f->frequencyBox, mhz));
        QVERIFY(keys::retype(f->modeBox, mode));
        type(f->callEdit, "DL1AAA");
        QVERIFY(f->infoLabel->font().bold()); // the key-up scan found it
        leave(f->callEdit, f->sendEdit);
        QTEST(f->infoLabel->text(), "label");
        QCOMPARE(f->callEdit->font().bold(), dupe);
        QCOMPARE(textColour(f->callEdit), dupe ? RED : QPalette().color(QPalette::Text));
        // The label keeps the key-up handler's font unless a duplicate turned it red.
        QCOMPARE(textColour(f->infoLabel), dupe ? RED : BLUE);
        QVERIFY(f->infoLabel->font().bold());
        // The next key-down in Call gives the field its normal font back.
        clickInto(f->callEdit);
        keys::click(f, Qt::Key_End);
        QVERIFY(!f->callEdit->font().bold());
        QCOMPARE(textColour(f->callEdit), QPalette().color(QPalette::Text));
    }

    void holzhammerNumbers()
    {
        start(5);
        type(f->callEdit, "DL2XYZ");
        QCOMPARE(f->serialEdit->text(), QString("42-HHC"));
        keys::click(f, Qt::Key_Backspace);
        QCOMPARE(f->serialEdit->text(), QString());
        keys::type(f, "Z/P");
        QCOMPARE(f->serialEdit->text(), QString("42-HHC"));
        // Leaving Call with a logged call: the log's last serial for it wins over the list.
        QVERIFY(keys::retype(f->callEdit, "DL1AAA"));
        leave(f->callEdit, f->serialEdit);
        QCOMPARE(f->serialEdit->text(), QString("0042-HHC"));
        // The Serial field as left.
        QVERIFY(keys::retype(f->serialEdit, "12A"));
        clickInto(f->remarksEdit);
        QCOMPARE(f->panelText(StatusPanelId::Message), QString("Error in Exchange"));
        QCOMPARE(background(f->serialEdit), entryErrorColour);
        QTRY_VERIFY(f->serialEdit->hasFocus());
        keys::click(f, Qt::Key_Backspace);
        QCOMPARE(background(f->serialEdit), QPalette().color(QPalette::Base));
        keys::type(f, "#");
        clickInto(f->remarksEdit);
        QTRY_COMPARE(f->serialEdit->text(), QString("12-HHC"));
    }

    void serialExitOnlyInHolzhammerStyles()
    {
        start(3);
        type(f->serialEdit, "12A");
        leave(f->serialEdit, f->remarksEdit);
        QCOMPARE(f->serialEdit->text(), QString("12A"));
        QVERIFY(f->panelText(StatusPanelId::Message) != "Error in Exchange");
    }

    void locatorField()
    {
        start(1);
        for (const char *part : {"J", "O", "6", "2", "Q"}) {
            type(f->locatorEdit, part);
            QCOMPARE(f->distanceLabel->text(), QString());
        }
        keys::click(f, Qt::Key_M);
        QCOMPARE(f->distanceLabel->text(), QString::fromUtf8("503km, 14°"));
        QCOMPARE(f->infoLabel->text(), QString("DL1AAA DL2BBB "));
        QCOMPARE(textColour(f->infoLabel), BLUE);
        QVERIFY(f->infoLabel->font().bold());
        QCOMPARE(background(f->locatorEdit), QPalette().color(QPalette::Base));
        // A seventh character: no text, error colour.
        keys::click(f, Qt::Key_A);
        QCOMPARE(f->distanceLabel->text(), QString());
        QCOMPARE(background(f->locatorEdit), entryErrorColour);
        QCOMPARE(f->infoLabel->text(), QString());
        keys::click(f, Qt::Key_Backspace);
        keys::click(f, Qt::Key_Backspace);
        keys::click(f, Qt::Key_1);
        QCOMPARE(f->distanceLabel->text(), QString("error in locator (char 6 out of bounds)"));
        QCOMPARE(background(f->locatorEdit), entryErrorColour);
        // Leaving with four characters marks the field; leaving it empty does not.
        QVERIFY(keys::retype(f->locatorEdit, "JO62"));
        leave(f->locatorEdit, f->remarksEdit);
        QCOMPARE(background(f->locatorEdit), entryErrorColour);
        clickInto(f->locatorEdit);
        keys::click(f, Qt::Key_End);
        QCOMPARE(background(f->locatorEdit), QPalette().color(QPalette::Base));
        QVERIFY(keys::retype(f->locatorEdit, QString()));
        leave(f->locatorEdit, f->remarksEdit);
        QCOMPARE(background(f->locatorEdit), QPalette().color(QPalette::Base));
    }

    void boxColoursResetOnChange()
    {
        start(1);
        for (QComboBox *box : {f->modeBox, f->frequencyBox}) {
            QPalette p = box->palette();
            p.setColor(QPalette::Base, entryErrorColour);
            box->setPalette(p);
            type(box, "1");
            QCOMPARE(background(box), QPalette().color(QPalette::Base));
        }
    }

    void ctrlWipe_data()
    {
        QTest::addColumn<QString>("field");
        for (const char *field :
             {"Edit1", "Edit2", "Edit3", "Edit12", "Edit4", "ComboBox2", "ComboBox1", "Edit7", "Edit8", "Button1"})
            QTest::newRow(field) << field;
    }
    void ctrlWipe()
    {
        QFETCH(QString, field);
        start(3);
        type(f->callEdit, "DL1AAA");
        leave(f->callEdit, f->locatorEdit);
        QVERIFY(f->suggestionStrip->isVisible());
        QVERIFY(keys::retype(f->locatorEdit, "JO62QM"));
        QVERIFY(keys::retype(f->remarksEdit, "nice"));
        QVERIFY(keys::retype(f->referenceEdit, "DA/BB-002"));
        QVERIFY(keys::retype(f->serialEdit, "12"));
        QVERIFY(keys::retype(f->sendEdit, "57"));
        QVERIFY(keys::retype(f->frequencyBox, "14.050"));
        QVERIFY(keys::retype(f->modeBox, "CW"));
        QVERIFY(f->suggestionStrip->isVisible());
        QWidget *w = f->findChild<QWidget *>(field);
        focus(w);
        ctrl(w, Qt::Key_W);
        QTRY_VERIFY(f->callEdit->hasFocus());
        for (QLineEdit *e : {f->callEdit, f->locatorEdit, f->remarksEdit, f->referenceEdit, f->serialEdit})
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        QCOMPARE(f->sendEdit->text(), QString("57"));
        QCOMPARE(f->rcvdEdit->text(), QString("59"));
        QCOMPARE(f->frequencyBox->currentText(), QString("14.050"));
        QCOMPARE(f->modeBox->currentText(), QString("CW"));
        QVERIFY(!f->suggestionStrip->isVisible());
        QCOMPARE(f->panelText(StatusPanelId::Thesaurus), QString());
    }

    void ctrlFlagIsTheKeyNotTheModifier()
    {
        start(1);
        QVERIFY(keys::retype(f->remarksEdit, "nice"));
        QVERIFY(keys::retype(f->callEdit, "DL1AAA"));
        // Ctrl pressed and released, then W: the wipe still happens.
        keys::press(f, Qt::Key_Control);
        keys::release(f, Qt::Key_Control);
        keys::click(f, Qt::Key_W);
        QVERIFY(f->remarksEdit->text().isEmpty());
        QVERIFY(!f->callEdit->text().contains("DL1AAA"));
        // Ctrl, then Shift, then W: a W is typed.
        QVERIFY(keys::retype(f->remarksEdit, "nice"));
        QVERIFY(keys::retype(f->callEdit, "DL"));
        keys::press(f, Qt::Key_Control);
        keys::press(f, Qt::Key_Shift, Qt::ControlModifier);
        keys::release(f, Qt::Key_Shift, Qt::ControlModifier);
        keys::release(f, Qt::Key_Control);
        keys::click(f, Qt::Key_W);
        QCOMPARE(f->callEdit->text(), QString("DLW"));
        QCOMPARE(f->remarksEdit->text(), QString("nice"));
        // In Remarks, Ctrl+C then "new" types the word.
        QVERIFY(keys::retype(f->remarksEdit, QString()));
        ctrl(f->remarksEdit, Qt::Key_C);
        keys::type(f, "new");
        QCOMPARE(f->remarksEdit->text(), QString("new"));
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
    void releasedCtrlCommandTypesNothing()
    {
        QFETCH(QString, field);
        QFETCH(int, key);
        QFETCH(QString, focus);
        start(1);
        type(f->callEdit, "DL1AAA");
        leave(f->callEdit, f->locatorEdit);
        QVERIFY(f->suggestionStrip->isVisible());
        QVERIFY(keys::retype(f->locatorEdit, "JO62QM"));
        const QString mode = f->modeBox->currentText();
        QWidget *w = f->findChild<QWidget *>(field);
        this->focus(w);
        keys::press(f, Qt::Key_Control);
        keys::release(f, Qt::Key_Control);
        keys::click(f, Qt::Key(key));
        QTRY_VERIFY2(f->findChild<QWidget *>(focus)->hasFocus(), qPrintable(QApplication::focusWidget()->objectName()));
        QTEST(f->callEdit->text(), "call");
        QTEST(f->locatorEdit->text(), "locator");
        QCOMPARE(f->remarksEdit->text(), QString());
        QCOMPARE(f->referenceEdit->text(), QString());
        QCOMPARE(f->modeBox->currentText(), mode);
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
        QVERIFY(keys::retype(f->frequencyBox, "14.050"));
        QVERIFY(keys::retype(f->modeBox, "CW"));
        QWidget *w = f->findChild<QWidget *>(from);
        if (to == "Edit1") clickInto(f->remarksEdit); // Home must move the cursor, not leave it
        focus(w);
        if (withCtrl)
            ctrl(w, Qt::Key(key));
        else
            keys::click(f, Qt::Key(key));
        QTRY_VERIFY2(f->findChild<QWidget *>(to)->hasFocus(), qPrintable(QApplication::focusWidget()->objectName()));
        // The key is not typed into the field it was pressed in.
        QCOMPARE(f->frequencyBox->currentText(), QString("14.050"));
        QCOMPARE(f->modeBox->currentText(), QString("CW"));
        for (QLineEdit *e : {f->callEdit, f->locatorEdit, f->remarksEdit, f->referenceEdit, f->serialEdit})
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
    void enterLogs()
    {
        QFETCH(QString, field);
        start(3);
        QVERIFY(keys::retype(f->frequencyBox, "14.050"));
        QVERIFY(keys::retype(f->modeBox, "SSB"));
        type(f->callEdit, "DL5ZZZ");
        QVERIFY(keys::retype(f->serialEdit, "5"));
        focus(f->findChild<QWidget *>(field));
        keys::click(f, Qt::Key_Return);
        QCOMPARE(f->logData.recordCount(), 5);
        const vj::LogRecord last = vj::recordAt(f->logData, 4);
        QCOMPARE(last[vj::F_CALL], QString("DL5ZZZ"));
        QCOMPARE(last[vj::F_SERIAL], QString("005"));
        QCOMPARE(last[vj::F_MHZ], QString("14.050"));
        QCOMPARE(last[vj::F_MODE], QString("SSB"));
        QVERIFY(f->callEdit->text().isEmpty());
        QTRY_VERIFY(f->callEdit->hasFocus());
    }

    // A refusal left on a field that a style switch hides neither blocks Log nor reaches the record.
    void hiddenFieldNeverBlocksLog()
    {
        start(3);
        QVERIFY(keys::retype(f->frequencyBox, "14.050"));
        QVERIFY(keys::retype(f->modeBox, "SSB"));
        type(f->callEdit, "DL5ZZZ");
        type(f->serialEdit, "Y");
        type(f->locatorEdit, "JO62QM");
        keys::click(f, Qt::Key_Return);
        QCOMPARE(f->panelText(StatusPanelId::Message), QString("Error in Serial Number"));
        QVERIFY(vj::hasFieldColour(f->serialEdit, entryErrorColour));
        f->noLocatorStyleAction->trigger(); // w/o Locator: neither Serial nor Locator is shown
        QVERIFY(!vj::hasFieldColour(f->serialEdit, entryErrorColour));
        focus(f->callEdit);
        keys::click(f, Qt::Key_Return);
        QCOMPARE(f->logData.recordCount(), 5);
        const vj::LogRecord last = vj::recordAt(f->logData, 4);
        QCOMPARE(last[vj::F_CALL], QString("DL5ZZZ"));
        QCOMPARE(last[vj::F_SERIAL], QString());
        QCOMPARE(last[vj::F_LOCATOR], QString());
        // Back in a style with Serial: the field starts clean.
        f->locatorSerialStyleAction->trigger();
        QCOMPARE(f->serialEdit->text(), QString());
        QCOMPARE(background(f->serialEdit), QPalette().color(QPalette::Base));
    }

    // Six characters that are no locator give no distance, also where one lies 360 deg east of the own locator.
    void noDistanceForANonLocator()
    {
        start(1);
        QVERIFY(keys::retype(f->modeBox, "SSB"));
        type(f->callEdit, "DL5ZZZ");
        type(f->locatorEdit, "\\N58TD");
        QCOMPARE(f->distanceLabel->text(), QString("error in locator (char 1 out of bounds)"));
        keys::click(f, Qt::Key_Return);
        QCOMPARE(f->logData.recordCount(), 5);
        QCOMPARE(f->distanceLabel->text(), QString());
        // A locator still gets its distance when logged.
        type(f->callEdit, "DL6ZZZ");
        QVERIFY(keys::retype(f->locatorEdit, "JO62QM"));
        keys::click(f, Qt::Key_Return);
        QCOMPARE(f->logData.recordCount(), 6);
        QCOMPARE(f->distanceLabel->text(), QString::fromUtf8("503km, 14°"));
    }

    // Tab out of Call shows the worked-before text; the key's release reaches the next field, not Call.
    void tabFromCallShowsWorkedBefore()
    {
        start(1);
        QVERIFY(keys::retype(f->frequencyBox, "14.050"));
        QVERIFY(keys::retype(f->modeBox, "CW"));
        type(f->callEdit, "DL1AAA");
        keys::click(f, Qt::Key_Tab);
        QTRY_VERIFY(f->sendEdit->hasFocus());
        QCOMPARE(f->infoLabel->text(), QString("wkd on  20m-cw, 20m-ssb"));
        QCOMPARE(f->panelText(StatusPanelId::Thesaurus), QString("DL1AAA - Anton - JO31AA"));
    }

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
    void spaceMoves()
    {
        QFETCH(int, style);
        QFETCH(QString, from);
        QFETCH(QString, to);
        start(style);
        QVERIFY(keys::retype(f->frequencyBox, "14.050"));
        QVERIFY(keys::retype(f->modeBox, "CW"));
        // Pasted last, so the blanks are still there when Space is pressed in Call.
        paste(f->callEdit, " DL1AAA ");
        QCOMPARE(f->callEdit->text(), QString(" DL1AAA "));
        QWidget *w = f->findChild<QWidget *>(from);
        if (w != f->callEdit) focus(w);
        QTRY_VERIFY(w->hasFocus());
        keys::click(f, Qt::Key_Space);
        QTRY_VERIFY2(f->findChild<QWidget *>(to)->hasFocus(), qPrintable(QApplication::focusWidget()->objectName()));
        if (from == "Edit1") QCOMPARE(f->callEdit->text(), QString("DL1AAA"));
        // The blank is never typed.
        QCOMPARE(f->frequencyBox->currentText(), QString("14.050"));
        QCOMPARE(f->modeBox->currentText(), QString("CW"));
    }

    void spaceTypesInRemarksAndReference()
    {
        start(1);
        for (QLineEdit *e : {f->remarksEdit, f->referenceEdit}) {
            type(e, "A B");
            QCOMPARE(e->text(), QString("A B"));
            QVERIFY(e->hasFocus());
        }
        // Leaving Remarks trims the fields.
        QVERIFY(keys::retype(f->remarksEdit, " a b "));
        leave(f->remarksEdit, f->referenceEdit);
        QCOMPARE(f->remarksEdit->text(), QString("a b"));
    }

    void stripTakenByCtrlL()
    {
        start(1);
        type(f->callEdit, "DL1AAA");
        leave(f->callEdit, f->sendEdit);
        for (const char *loc : {"JO31AA", "JO31AB", "JO32AA", "JO31AA"}) {
            ctrl(f->focusWidget(), Qt::Key_L);
            QCOMPARE(f->locatorEdit->text(), QString(loc));
            QTRY_VERIFY(f->locatorEdit->hasFocus());
            QVERIFY(f->suggestionStrip->isVisible());
        }
        // showDistance ran for the locator taken (own JN58TD).
        QVERIFY(f->distanceLabel->text().endsWith(QString::fromUtf8("°")));
        // Hidden strip (a call the thesaurus does not know left Call): Ctrl+L does nothing but pass the key on.
        QVERIFY(keys::retype(f->callEdit, "DL9ZZZ"));
        QVERIFY(keys::retype(f->locatorEdit, "JO31AB"));
        QVERIFY(!f->suggestionStrip->isVisible());
        ctrl(f->locatorEdit, Qt::Key_L);
        QCOMPARE(f->locatorEdit->text(), QString("JO31AB"));
    }

    void stripOfCallsFromCtrlS()
    {
        start(1);
        type(f->locatorEdit, "JO62QM");
        ctrl(f->locatorEdit, Qt::Key_S);
        QVERIFY(f->entryLine().stripHoldsCalls());
        QCOMPARE(f->panelText(StatusPanelId::Thesaurus), QString("DL2BBB - Berta - JO62QM"));
        QCOMPARE(stripCells(f->suggestionStrip), (QStringList{"DL2BBB", "DL3CCC"}));
        QVERIFY(f->suggestionStrip->isVisible());
        const QRect second = f->suggestionStrip->visualItemRect(f->suggestionStrip->item(0, 1));
        QTest::mouseClick(f->suggestionStrip->viewport(), Qt::LeftButton, {}, second.center());
        QTRY_VERIFY(f->locatorEdit->hasFocus()); // the strip takes no focus
        ctrl(f->locatorEdit, Qt::Key_L);
        QCOMPARE(f->callEdit->text(), QString("DL3CCC"));
        QTRY_VERIFY(f->callEdit->hasFocus());
        QVERIFY(!f->suggestionStrip->isVisible());
        QVERIFY(!f->entryLine().stripHoldsCalls());
    }

    void stripDoubleClick()
    {
        start(1);
        type(f->callEdit, "DL1AAA");
        leave(f->callEdit, f->sendEdit);
        const QRect cell = f->suggestionStrip->visualItemRect(f->suggestionStrip->item(0, 2));
        QTest::mouseClick(f->suggestionStrip->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(f->suggestionStrip->viewport(), Qt::LeftButton, {}, cell.center());
        QTRY_COMPARE(f->locatorEdit->text(), QString("JO32AA"));
        QTRY_VERIFY(f->locatorEdit->hasFocus());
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
        for (int i = 1; i <= 10000; ++i)
            log << logLine(i, QString("DL%1%2").arg(i % 10).arg(QString::number(i, 36).toUpper()), "14.050", "CW", "",
                           "JO62QM");
        start(1, log, big.filePath("pkr.ths"));
        QCOMPARE(f->thesaurus.recordCount(), 200000);
        QCOMPARE(f->logData.recordCount(), 10000);
        partialCheckWindow()->show();
        focus(f->callEdit);
        // A text found nowhere makes both scans run to the end of the thesaurus and of the log.
        keys::type(f, "/Z");
        for (int i = 0; i < 3; ++i) {
            keys::click(f, Qt::Key_Q);
            keys::click(f, Qt::Key_Backspace);
        }
        QCOMPARE(partialCheckWindow()->matchesMemo->toPlainText(), QString());
        keys::type(f, "Q");
        QVERIFY(f->infoLabel->text().isEmpty());
        QVERIFY(keys::retype(f->callEdit, "DL1"));
        keys::click(f, Qt::Key_A);
        QCOMPARE(partialCheckWindow()->matchesMemo->toPlainText().count('\n'), 4);
        QVERIFY(!f->infoLabel->text().isEmpty());
        for (int i = 0; i < 3; ++i) {
            QVERIFY(keys::retype(f->callEdit, "DL1" + QString::number(i)));
            leave(f->callEdit, f->sendEdit);
        }
    }
};

QTEST_MAIN(EntryWindowTest)
#include "tst_entry_window.moc"
