// Opening, refreshing and closing a log through the main window: the header file, the counter, the style,
// the recent logs.
#include "controls.h"
#include "ini_file.h"
#include "main_window.h"
#include "main_window_user.h"
#include "message_box.h"
#include "new_log_dialog.h"
#include "no_qso_dialog.h"
#include "open_windows.h"
#include "test_station.h"
#include "vj_windows.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

namespace {
// The column names every test log here starts with. Each record below fills these nineteen fields
// in this order.
const QString SCHEMA = "QSO,Date,UTC,MyCall,MyReference,CrossRef1,CrossRef2,CrossRef3,CrossRef4,MyLocator,Call,send,"
                       "rcvd,serial,Locator,MHz,Mode,Remarks,Reference";

// Builds one log line from the number, own call, contacted call and mode; all other fields are
// fixed. For example, record(12, "DL1ABC/P", "OK2BB", "CW") gives
// "12,20261215,1200,DL1ABC/P,DLFF-0001,,,,,JO62QM,OK2BB,59,59,,JO31AA,144.300,CW,\"\",\"\"", with
// an empty serial and two empty quoted fields at the end.
QString record(int qso, const QString &mycall, const QString &call, const QString &mode = "SSB")
{
    // arg(qso) fills only %1, which is the lowest placeholder. The three-string arg then fills %2
    // to %4 in a single pass, so text inside a call is never substituted again.
    return QString("%1,20261215,1200,%2,DLFF-0001,,,,,JO62QM,%3,59,59,,JO31AA,144.300,%4,\"\",\"\"")
        .arg(qso)
        .arg(mycall, call, mode);
}

// Header lines use the padded key layout that closeWritesHeader shows the program writing. The
// reference DLFF-9999 and locator JO31AA differ from the records' DLFF-0001 and JO62QM, so a
// comparison shows whether a value came from the header or from a record.
QStringList headerFile(const QString &mycall, const QString &style, const QString &opcall = "OP1CALL")
{
    return {"mycall=" + mycall, "opcall=" + opcall, "ref1  =DLFF-9999", "ref2  =",        "ref3  =",
            "ref4  =",          "ref5  =",          "loca  =JO31AA",    "style =" + style};
}
} // namespace

class OpenLogTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Every test relies on these test modes. openThroughFileDialog supplies the dialog's
        // answer through setNextFileName.
        vj::MessageBox::setTestMode(true);
        vj::FileDialog::setTestMode(true);
    }

    // The log holds only the schema line, so call, locator, operator and style all come from the
    // header. Header style 3 gives LocatorSerial and checks MenuItem10, and with no record the
    // counter shows 001.
    void headerGivesCallAndStyle()
    {
        user::Station st;
        st.writeLines("log/act.csv", {SCHEMA});
        st.writeLines("log/act.hdr", headerFile("DL1ABC/P", "3"));
        VjWindows w;
        QVERIFY(user::showMain());
        user::openLog(st.path("log/act.csv"));
        QCOMPARE(mainWindow()->logActivation().myCall, QString("DL1ABC/P"));
        QCOMPARE(mainWindow()->logActivation().locator, QString("JO31AA"));
        QCOMPARE(mainWindow()->currentStyle(), vj::EntryStyle::LocatorSerial);
        QVERIFY(control<QAction>(mainWindow(), "MenuItem10")->isChecked());
        QVERIFY(!control<QLabel>(mainWindow(), "Label18")->isHidden());
        QCOMPARE(control<QLabel>(mainWindow(), "Label17")->text(), QString("QSO: 001"));
        QCOMPARE(control<QLabel>(mainWindow(), "Label10")->text(), QString("DL1ABC/P"));
        QCOMPARE(control<QLabel>(mainWindow(), "Label26")->text(), QString("OP1CALL"));
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString("Log File act.csv loaded"));
        QCOMPARE(mainWindow()->currentLog().fileName(), QString("act.csv"));
        QCOMPARE(mainWindow()->currentLog().journalFileName(), QString("act.log"));
        QCOMPARE(mainWindow()->windowTitle(), QString("VJ Marten Activator Log v1.0.1.0 [act.csv]"));
        QVERIFY(control<QPushButton>(mainWindow(), "Button1")->isEnabled());
        QVERIFY(control<QMenu>(mainWindow(), "MenuItem11")->isEnabled());
        QVERIFY(control<QAction>(mainWindow(), "MenuItem61")->isEnabled());
    }

    // With records present, the last record's call, reference and locator override the header. The
    // operator call still comes from the header, because the schema has no operator field. Header
    // style 2 gives WithoutLocator, and the last number 12 makes the display 013.
    void lastRecordWinsOverHeader()
    {
        user::Station st;
        st.writeLines("log/act.csv", {SCHEMA, record(11, "DL1ABC", "OK1AA"), record(12, "DL1ABC/P", "OK2BB", "CW")});
        st.writeLines("log/act.hdr", headerFile("XX9XX", "2", "ME"));
        VjWindows w;
        QVERIFY(user::showMain());
        user::openLog(st.path("log/act.csv"));
        QCOMPARE(mainWindow()->logActivation().myCall, QString("DL1ABC/P"));
        QCOMPARE(mainWindow()->logActivation().reference, QString("DLFF-0001"));
        QCOMPARE(mainWindow()->logActivation().locator, QString("JO62QM"));
        QCOMPARE(mainWindow()->logActivation().operatorCall, QString("ME"));
        QCOMPARE(mainWindow()->currentStyle(), vj::EntryStyle::WithoutLocator);
        QCOMPARE(control<QLabel>(mainWindow(), "Label17")->text(), QString("QSO: 013"));
        // The mode box takes CW from the last record, not from the first.
        QCOMPARE(control<QComboBox>(mainWindow(), "ComboBox1")->currentText(), QString("CW"));
        QCOMPARE(control<QTableView>(mainWindow(), "DBGrid1")->model()->rowCount(), 2);
        // After BitBtn1 the label drops its colon but still reads 013, while the stored counter
        // stays at 12.
        QTest::mouseClick(control<QPushButton>(mainWindow(), "BitBtn1"), Qt::LeftButton);
        QCOMPARE(control<QLabel>(mainWindow(), "Label17")->text(), QString("QSO 013"));
        QCOMPARE(mainWindow()->currentLog().qsoNumber(), 12);
    }

    // Four header style values, either out of range or not a digit, that all must end in the same
    // checked menu item after opening.
    void styleLineOutOfRange_data()
    {
        QTest::addColumn<QString>("style");
        QTest::newRow("0") << "0";
        QTest::newRow("7") << "7";
        QTest::newRow("9") << "9";
        QTest::newRow("no digit") << "x";
    }
    void styleLineOutOfRange()
    {
        QFETCH(QString, style);
        // The ini sets style=2, which the program shows as LocatorSerial before any log is open.
        user::Station st({"style=2"});
        st.writeLines("log/act.csv", {SCHEMA, record(1, "DL1ABC", "OK1AA")});
        st.writeLines("log/act.hdr", headerFile("DL1ABC", style));
        VjWindows w;
        QVERIFY(user::showMain());
        QCOMPARE(mainWindow()->currentStyle(), vj::EntryStyle::LocatorSerial);
        user::openLog(st.path("log/act.csv"));
        QVERIFY(control<QAction>(mainWindow(), "MenuItem8")->isChecked());
    }

    // Without a header file, the ini style is kept: style=3 in the ini gives Serial. The counter
    // still follows the last record: 999 + 1 is shown as "QSO: 1000", growing past three digits.
    void missingHeaderKeepsStyle()
    {
        user::Station st({"style=3"});
        st.writeLines("log/act.csv", {SCHEMA, record(999, "DL1ABC", "OK1AA")});
        VjWindows w;
        QVERIFY(user::showMain());
        user::openLog(st.path("log/act.csv"));
        QCOMPARE(mainWindow()->currentStyle(), vj::EntryStyle::Serial);
        QCOMPARE(control<QLabel>(mainWindow(), "Label17")->text(), QString("QSO: 1000"));
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString("Log File act.csv loaded"));
    }

    // The file went away between the choice in the dialog and the open.
    void missingFileChangesNothing()
    {
        user::Station st;
        VjWindows w;
        QVERIFY(user::showMain());
        // Opening a name that does not exist leaves no current log, and Button1 stays disabled.
        user::openLog(st.path("log/none.csv"));
        QVERIFY(mainWindow()->currentLog().fileName().isEmpty());
        QVERIFY(!control<QPushButton>(mainWindow(), "Button1")->isEnabled());
    }

    void missingSchemaFieldIsRefused()
    {
        user::Station st;
        // This file has only three of the schema columns. The error text is asserted to name
        // MyCall, the first column after UTC that the file lacks.
        st.writeLines("log/bad.csv", {"QSO,Date,UTC", "1,20261215,1200"});
        VjWindows w;
        QVERIFY(user::showMain());
        user::openLog(st.path("log/bad.csv"));
        QVERIFY(mainWindow()->panelText(StatusPanelId::Message).startsWith("File handling error occurred. Details: "));
        QVERIFY(mainWindow()->panelText(StatusPanelId::Message).contains("MyCall"));
        QVERIFY(!control<QPushButton>(mainWindow(), "Button1")->isEnabled());
    }

    // An empty log with no header gives no call from either source. The no-QSO dialog appears, and
    // the log is not opened.
    void noCallAnywhereShowsErrorDialog()
    {
        user::Station st;
        st.writeLines("log/act.csv", {SCHEMA});
        VjWindows w;
        QVERIFY(user::showMain());
        bool shown = false;
        // Escape leaves it as the window frame does; its Close would end the program.
        user::whenShown(noQsoDialog(), [&] {
            shown = true;
            keys::click(noQsoDialog(), Qt::Key_Escape);
        });
        user::openLog(st.path("log/act.csv"));
        QVERIFY(shown);
        QVERIFY(mainWindow()->currentLog().fileName().isEmpty());
        QVERIFY(!control<QPushButton>(mainWindow(), "Button1")->isEnabled());
    }

    void openThroughFileDialog()
    {
        user::Station st;
        st.writeLines("log/act.csv", {SCHEMA, record(1, "DL1ABC", "OK1AA")});
        VjWindows w;
        QVERIFY(user::showMain());
        // In test mode the file dialog returns this name when MenuItem2 asks for a file.
        // Afterwards the dialog's remembered directory ends in the log folder.
        vj::FileDialog::setNextFileName(st.path("log/act.csv"));
        control<QAction>(mainWindow(), "MenuItem2")->trigger();
        QCOMPARE(mainWindow()->currentLog().fileName(), QString("act.csv"));
        QVERIFY(vj::FileDialog::lastDirectory().endsWith("log"));
    }

    // Closing through MenuItem3 writes act.hdr from the open log. Call, reference and locator come
    // from the record, and opcall is empty since neither source had one. The file holds style 4
    // once MenuItem35 has been triggered.
    void closeWritesHeader()
    {
        user::Station st;
        st.writeLines("log/act.csv", {SCHEMA, record(1, "DL1ABC", "OK1AA")});
        VjWindows w;
        QVERIFY(user::showMain());
        user::openLog(st.path("log/act.csv"));
        control<QAction>(mainWindow(), "MenuItem35")->trigger();
        control<QAction>(mainWindow(), "MenuItem3")->trigger();
        QCOMPARE(st.readBytes("log/act.hdr"),
                 QByteArray("mycall=DL1ABC\r\nopcall=\r\nref1  =DLFF-0001\r\nref2  =\r\nref3  =\r\nref4  =\r\n"
                            "ref5  =\r\nloca  =JO62QM\r\nstyle =4\r\n"));
    }

    void recentLogs()
    {
        user::Station st;
        for (const char *n : {"a.csv", "b.csv", "c.csv"})
            st.writeLines(QString("log/") + n, {SCHEMA, record(1, "DL1ABC", "OK1AA")});
        VjWindows w;
        QVERIFY(user::showMain());
        // Each open puts its file at position 1 of the lastlog section. After a, b and c are
        // opened the order is c, b, a.
        for (const char *n : {"a.csv", "b.csv", "c.csv"})
            user::openLog(st.path(QString("log/") + n));
        vj::IniFile ini(st.path("cfg/windows.ini"));
        QCOMPARE(ini.readString("lastlog", "1"), QString("c.csv"));
        QCOMPARE(ini.readString("lastlog", "3"), QString("a.csv"));
        // MenuItem60 holds the third entry, and its text is the file name without ".csv".
        QCOMPARE(control<QAction>(mainWindow(), "MenuItem60")->text(), QString("a"));
        control<QAction>(mainWindow(), "MenuItem60")->trigger(); // recent log 3 moves to the front
        // Moving a to the front pushes the others down by one, giving a, c, b.
        QCOMPARE(ini.readString("lastlog", "1"), QString("a.csv"));
        QCOMPARE(ini.readString("lastlog", "2"), QString("c.csv"));
        QCOMPARE(ini.readString("lastlog", "3"), QString("b.csv"));
        control<QAction>(mainWindow(), "MenuItem58")->trigger(); // already first: unchanged
        QCOMPARE(ini.readString("lastlog", "2"), QString("c.csv"));
        QVERIFY(control<QMenu>(mainWindow(), "MenuItem57")->menuAction()->isVisible());
    }

    // Header style 5 hides columns 3 to 9 and column 14, and shows column 13 titled "HH No.". The
    // ini's freq=khz titles column 15 "kHz".
    void gridColumnsFollowStyle()
    {
        user::Station st({"freq=khz"});
        st.writeLines("log/act.csv", {SCHEMA, record(1, "DL1ABC", "OK1AA")});
        st.writeLines("log/act.hdr", headerFile("DL1ABC", "5"));
        VjWindows w;
        QVERIFY(user::showMain());
        user::openLog(st.path("log/act.csv"));
        QTableView *g = control<QTableView>(mainWindow(), "DBGrid1");
        for (int c = 3; c <= 9; ++c)
            QVERIFY(g->isColumnHidden(c));
        QVERIFY(!g->isColumnHidden(13));
        QVERIFY(g->isColumnHidden(14));
        QCOMPARE(g->model()->headerData(13, Qt::Horizontal, Qt::DisplayRole).toString(), QString("HH No."));
        QCOMPARE(g->model()->headerData(15, Qt::Horizontal, Qt::DisplayRole).toString(), QString("kHz"));
        control<QAction>(mainWindow(), "MenuItem10")->trigger(); // titles are only ever set
        QCOMPARE(g->model()->headerData(13, Qt::Horizontal, Qt::DisplayRole).toString(), QString("HH No."));
        // Switching to the MenuItem10 style shows column 14 again, while column 13 keeps its
        // title.
        QVERIFY(!g->isColumnHidden(14));
    }

    // Two contacts with different partner locators (JO31AA and JO32AA) are scored as soon as the
    // log opens. The first date and first frequency come from record 1.
    void scoresShownWhenOpened()
    {
        user::Station st;
        QString second = record(2, "DL1ABC", "OK2BB");
        second.replace("JO31AA", "JO32AA");
        st.writeLines("log/act.csv", {SCHEMA, record(1, "DL1ABC", "OK1AA"), second});
        st.writeLines("log/act.hdr", headerFile("DL1ABC", "1"));
        VjWindows w;
        QVERIFY(user::showMain());
        user::openLog(st.path("log/act.csv"));
        QCOMPARE(mainWindow()->score().contactCount, 2);
        // The text is compared exactly, while the two distance labels are checked only for their
        // units.
        QCOMPARE(control<QLabel>(mainWindow(), "Label20")->text(), QString("1000 PKRC"));
        QVERIFY(control<QLabel>(mainWindow(), "Label19")->text().endsWith(" km"));
        QVERIFY(control<QLabel>(mainWindow(), "Label15")->text().endsWith(" km/qso"));
        QCOMPARE(mainWindow()->score().firstDate, QString("20261215"));
        QCOMPARE(mainWindow()->score().firstFrequency, QString("144.300"));
    }

    void holzhammerScoreShownWhenOpened()
    {
        user::Station st;
        QString a = record(1, "DL1ABC", "DL1HH");
        // ",59,59,," occurs once in each record, so the replacement writes into the empty serial
        // field right after the two reports. Record 1 gets 1950 and record 2 gets 12-HHC.
        a.replace(",59,59,,", ",59,59,1950,");
        QString b = record(2, "DL1ABC", "DL2HH");
        b.replace(",59,59,,", ",59,59,12-HHC,");
        st.writeLines("log/act.csv", {SCHEMA, a, b});
        st.writeLines("log/act.hdr", headerFile("DL1ABC", "6"));
        VjWindows w;
        QVERIFY(user::showMain());
        user::openLog(st.path("log/act.csv"));
        // With header style 6, row 2 of StringGrid2 holds 2, 5 and 10, and row 1 is absent or
        // empty.
        QCOMPARE(control<QTableWidget>(mainWindow(), "StringGrid2")->item(2, 1)->text(), QString("2"));
        QCOMPARE(control<QTableWidget>(mainWindow(), "StringGrid2")->item(2, 2)->text(), QString("5"));
        QCOMPARE(control<QTableWidget>(mainWindow(), "StringGrid2")->item(2, 3)->text(), QString("10"));
        QVERIFY(!control<QTableWidget>(mainWindow(), "StringGrid2")->item(1, 1) ||
                control<QTableWidget>(mainWindow(), "StringGrid2")->item(1, 1)->text().isEmpty());
    }

    // A large log and thesaurus open whole; the time is printed, not asserted.
    void largeLogAndThesaurus()
    {
        user::Station st;
        // The log is built as raw bytes with CRLF line ends and written in one piece. Its 50000
        // records are numbered 1 to 50000, so the counter must show the five-digit 50001.
        QByteArray log = SCHEMA.toUtf8() + "\r\n";
        for (int i = 1; i <= 50000; ++i)
            log += record(i, "DL1ABC", QString("OK%1AA").arg(i)).toUtf8() + "\r\n";
        st.writeBytes("log/big.csv", log);
        // The thesaurus header line is not an entry, so the 200000 data lines are the expected
        // recordCount.
        QByteArray ths = "Call,Locator,Name,Date\r\n";
        for (int i = 0; i < 200000; ++i)
            ths += QString("DL%1X,JO62QM,Name %1,20260101\r\n").arg(i).toUtf8();
        st.writeBytes("pkr.ths", ths);
        QElapsedTimer t;
        // The timer starts before VjWindows is built, so the start-up time includes reading
        // pkr.ths. restart returns that span and starts timing the open.
        t.start();
        VjWindows w;
        const qint64 startup = t.restart();
        QVERIFY(user::showMain());
        user::openLog(st.path("log/big.csv"));
        const qint64 open = t.elapsed();
        // Both times are only printed, so a slow machine does not fail the test.
        qInfo("start-up with a 200000-entry thesaurus: %lld ms, opening a 50000-record log: %lld ms", startup, open);
        QCOMPARE(mainWindow()->loadedThesaurus().recordCount(), 200000);
        QCOMPARE(control<QTableView>(mainWindow(), "DBGrid1")->model()->rowCount(), 50000);
        QCOMPARE(control<QLabel>(mainWindow(), "Label17")->text(), QString("QSO: 50001"));
    }
};

// QTEST_MAIN is used here rather than the GUI-less variant because the tests create and click
// widgets.
QTEST_MAIN(OpenLogTest)
#include "tst_openlog.moc"
