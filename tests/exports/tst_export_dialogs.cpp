// The export dialogs opened from the export menu of the shown main window and answered by keys and clicks:
// QSL message, Holzhammer, WNA, REG1TEST. What counts is what they show and what lands in the files.
#include "clock.h"
#include "controls.h"
#include "golden.h"
#include "holzhammer_dialog.h"
#include "ini_file.h"
#include "main_window_user.h"
#include "open_windows.h"
#include "qsl_message_dialog.h"
#include "reg1test_dialog.h"
#include "wna_export_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Header lines written next to the fixture log, keys padded to six characters before "="; the
// tests below expect "DL/XX1ABC/P", "DL1OP", "DL/AM-001" and "JN58TD" from here to reappear in the
// dialogs, e.g. the QSL proposal "DL/AM-001 (JN58TD) tnx fr qso, 73 de ".
const QStringList HEADER{
    "mycall=DL/XX1ABC/P", "opcall=DL1OP", "ref1  =DL/AM-001", "ref2  =", "ref3  =DLFF-0123", "ref4  =", "ref5  =",
    "loca  =JN58TD",      "style =1"};

// A station that is not on its first run; the fixture log under the given name (with its header), opened from
// the menu of the shown main window.
struct Station : TestStation {
    // An empty header writes no .hdr file at all, which the Holzhammer and WNA tests use by
    // passing {}; withFolders goes straight to TestStation.
    explicit Station(const QString &fixture, const QString &name, const QStringList &header = HEADER,
                     bool withFolders = true)
        : TestStation(withFolders)
    {
        // "first=0" keeps the station off its first run, as the comment above requires.
        writeLines("cfg/global.cfg", {"first=0", "live=no"});
        // The fixture bytes are copied unchanged under the new name; a missing fixture only warns
        // in goldenBytes and leaves an empty log.
        writeBytes("log/" + name, goldenBytes(fixture));
        // The copy is needed because replace changes the string in place and name is a const
        // reference; "DL_AM-001.csv" gives "log/DL_AM-001.hdr".
        if (!header.isEmpty()) writeLines("log/" + QString(name).replace(".csv", ".hdr"), header);
    }
};

// Declared after the Station in each test, so it is destroyed first, while the station's files
// still exist.
struct Shown {
    // Constructed before the body runs, so the windows exist when showMain is called.
    VjWindows windows;
    explicit Shown(const TestStation &st, const QString &name)
    {
        // A constructor cannot use QVERIFY, so a main window that never becomes active ends the
        // whole run.
        if (!user::showMain()) qFatal("the main window does not become active");
        user::openLog(st.path("log/" + name));
    }
};

// Triggers the menu item and does `answer` inside the modal dialog it opens; a dialog left open is closed.
void triggerAnswering(QAction *item, QDialog *dialog, const std::function<void()> &answer)
{
    // Registered before the trigger because a modal dialog does not return control until it
    // closes; answer is captured by value so the callback does not hold a reference to the
    // caller's temporary function.
    user::whenShown(dialog, [dialog, answer] {
        answer();
        // Without this close a dialog that answer left open would keep the test waiting inside the
        // trigger.
        if (dialog->isVisible()) dialog->close();
    });
    // The tests read the values captured by answer right after this returns.
    item->trigger();
}

} // namespace

class TestExportDialogs : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function, so lastText and the shown list only hold boxes of the
    // current test.
    void init()
    {
        vj::MessageBox::setTestMode(true);
        vj::FileDialog::setTestMode(true);
        vj::MessageBox::clearShown();
    }
    // Undoes the fixed clock and the "." date separator that reg1testLoadsConfigAndExports sets,
    // so they do not leak into later tests.
    void cleanup()
    {
        vj::setFixedNow(QDateTime());
        vj::setDateSeparator(QString());
    }

    void qslProposalAndExport();
    void qslStoredMessageAndCancel();
    void qslWriteErrorIsShown();

    void holzhammerButtons_data();
    void holzhammerButtons();

    void wnaReadsAndSavesIni();
    void wnaCancelLeavesIni();

    void reg1testWithoutConfig();
    void reg1testLoadsConfigAndExports();
    void reg1testCancelAndWriteError();
};

// OK on the QSL dialog saves the message to the .qsl file and makes the ADIF export that carries
// it.
void TestExportDialogs::qslProposalAndExport()
{
    Station st("activation.csv", "DL_AM-001.csv");
    Shown w(st, "DL_AM-001.csv");
    QString title, proposal, panel;
    triggerAnswering(control<QAction>(mainWindow(), "MenuItem24"), qslMessageDialog(), [&] {
        title = qslMessageDialog()->windowTitle();
        proposal = control<QLineEdit>(qslMessageDialog(), "Edit1qsl")->text();
        panel = qslMessageDialog()->panelText();
        // End puts the cursor after the proposal, so the typed call is appended: "...73 de " plus
        // "DL/XX1ABC/P " is the line saved below.
        keys::click(qslMessageDialog(), Qt::Key_End);
        keys::type(qslMessageDialog(), "DL/XX1ABC/P ");
        QTest::mouseClick(control<QPushButton>(qslMessageDialog(), "Button1"), Qt::LeftButton);
    });
    QCOMPARE(title, QString("Enter a QSL-Message for ADIF"));
    QCOMPARE(proposal, QString("DL/AM-001 (JN58TD) tnx fr qso, 73 de "));
    QCOMPARE(panel, QString("export/dl_am-001.qsl"));
    // Written as typed, the trailing blank too.
    QCOMPARE(st.readBytes("export/dl_am-001.qsl"), QByteArray("DL/AM-001 (JN58TD) tnx fr qso, 73 de DL/XX1ABC/P \r\n"));
    // Only contains is checked here, without the trailing blank, so this holds whether or not the
    // ADIF keeps it.
    QVERIFY(st.readBytes("export/DL_AM-001.adi").contains("DL/AM-001 (JN58TD) tnx fr qso, 73 de DL/XX1ABC/P"));
}

void TestExportDialogs::qslStoredMessageAndCancel()
{
    Station st("activation.csv", "DL_AM-001.csv");
    // A stored message with leading blanks, a trailing blank and tab, and a second line; the
    // dialog is expected to show only the first line, trimmed.
    st.writeBytes("export/dl_am-001.qsl", "  Grüße vom Gipfel \t\r\nsecond line\r\n");
    Shown w(st, "DL_AM-001.csv");
    QString shown, panel;
    triggerAnswering(control<QAction>(mainWindow(), "MenuItem24"), qslMessageDialog(), [&] {
        shown = control<QLineEdit>(qslMessageDialog(), "Edit1qsl")->text();
        panel = qslMessageDialog()->panelText();
        // Ctrl+A selects everything so the typing replaces it; Cancel must then leave the stored
        // bytes untouched and make no export.
        keys::ctrl(qslMessageDialog(), Qt::Key_A);
        keys::type(qslMessageDialog(), "changed");
        QTest::mouseClick(control<QPushButton>(qslMessageDialog(), "Button2"), Qt::LeftButton);
    });
    QCOMPARE(shown, QString("Grüße vom Gipfel"));
    QCOMPARE(panel, QString("File Found: export/dl_am-001.qsl"));
    QCOMPARE(st.readBytes("export/dl_am-001.qsl"), QByteArray("  Grüße vom Gipfel \t\r\nsecond line\r\n"));
    QVERIFY(!st.exists("export/DL_AM-001.adi"));

    // The close box counts as Cancel.
    triggerAnswering(control<QAction>(mainWindow(), "MenuItem24"), qslMessageDialog(),
                     [] { qslMessageDialog()->close(); });
    QVERIFY(!st.exists("export/DL_AM-001.adi"));
}

void TestExportDialogs::qslWriteErrorIsShown()
{
    Station st("activation.csv", "DL_AM-001.csv");
    // A directory with the message file's name makes the write fail.
    QVERIFY(QDir(st.path("export")).mkdir("dl_am-001.qsl"));
    Shown w(st, "DL_AM-001.csv");
    bool stillOpen = false;
    triggerAnswering(control<QAction>(mainWindow(), "MenuItem24"), qslMessageDialog(), [&] {
        QTest::mouseClick(control<QPushButton>(qslMessageDialog(), "Button1"), Qt::LeftButton);
        stillOpen = qslMessageDialog()->isVisible();
    });
    // Read after triggerAnswering has closed the dialog; the panel keeps the error text.
    QVERIFY2(qslMessageDialog()->panelText().startsWith("File handling error occurred. Details: EInOutError\\"),
             qPrintable(qslMessageDialog()->panelText()));
    // The dialog stays with its error, and no export is made with a message the user did not see saved.
    QVERIFY(stillOpen);
    QVERIFY(!QFile::exists(st.path("export/DL_AM-001.adi")));
    // No "created." report may reach the main window's status panel after the failed save.
    QVERIFY(!mainWindow()->panelText(StatusPanelId::Message).contains("created."));
}

// OK and Enter must write the export file; Cancel and the close box must not.
void TestExportDialogs::holzhammerButtons_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("written");
    QTest::newRow("OK") << "OK" << true;
    QTest::newRow("Enter") << "Enter" << true;
    QTest::newRow("Cancel") << "Cancel" << false;
    QTest::newRow("close box") << "close" << false;
}

void TestExportDialogs::holzhammerButtons()
{
    QFETCH(QString, how);
    QFETCH(bool, written);
    // Empty header, so no .hdr file exists for this log.
    Station st("holzhammer.csv", "HH.csv", {});
    Shown w(st, "HH.csv");
    QString title, year, call;
    triggerAnswering(control<QAction>(mainWindow(), "MenuItem39"), holzhammerDialog(), [&] {
        title = holzhammerDialog()->windowTitle();
        year = control<QLabel>(holzhammerDialog(), "Label1")->text();
        user::clickInto(control<QLineEdit>(holzhammerDialog(), "Edit4"));
        // Typed in lower case; the field is expected to hold "DL1ABC".
        keys::type(holzhammerDialog(), "dl1abc");
        call = control<QLineEdit>(holzhammerDialog(), "Edit4")->text();
        if (how == "OK")
            QTest::mouseClick(control<QPushButton>(holzhammerDialog(), "Button1"), Qt::LeftButton);
        else if (how == "Enter")
            keys::click(holzhammerDialog(), Qt::Key_Return);
        else if (how == "Cancel")
            QTest::mouseClick(control<QPushButton>(holzhammerDialog(), "Button2"), Qt::LeftButton);
        else
            holzhammerDialog()->close();
    });
    QCOMPARE(title, QString("Holzhammer-Contest Log Export"));
    QCOMPARE(year, QString("Holzhammer-Contest 2019"));
    QCOMPARE(call, QString("DL1ABC"));
    QCOMPARE(st.exists("export/hh_70cm.txt"), written);
    // Only for the writing rows, the typed call must reach the export in upper case.
    if (written) QVERIFY(st.readBytes("export/hh_70cm.txt").contains("DL1ABC"));
}

void TestExportDialogs::wnaReadsAndSavesIni()
{
    Station st("wna.csv", "WNA.csv", {});
    // Section and keys are in other cases than the "WNA" and "DOK" read back later; the test
    // expects the dialog to find them anyway and the comment line to survive the save.
    st.writeLines("cfg/wna.ini", {"; kept", "[wna]", "dok=Z14", "Name=Max", "E-MAIL=a@example.org"});
    Shown w(st, "WNA.csv");
    QStringList shown;
    QString from;
    triggerAnswering(control<QAction>(mainWindow(), "MenuItem52"), wnaExportDialog(), [&] {
        for (QLineEdit *e :
             {control<QLineEdit>(wnaExportDialog(), "Edit2"), control<QLineEdit>(wnaExportDialog(), "Edit3"),
              control<QLineEdit>(wnaExportDialog(), "Edit4"), control<QLineEdit>(wnaExportDialog(), "Edit8"),
              control<QLineEdit>(wnaExportDialog(), "Edit9"), control<QLineEdit>(wnaExportDialog(), "Edit10")})
            shown << e->text();
        user::clickInto(control<QLineEdit>(wnaExportDialog(), "Edit5"));
        keys::type(wnaExportDialog(), "Hauptstraße 1");
        // A mouse click places the cursor in the field; the typed "x" must be refused so the text
        // stays "1700".
        QTest::mouseClick(control<QLineEdit>(wnaExportDialog(), "Edit9"), Qt::LeftButton);
        keys::type(wnaExportDialog(), "x"); // digits only
        from = control<QLineEdit>(wnaExportDialog(), "Edit9")->text();
        QTest::mouseClick(control<QPushButton>(wnaExportDialog(), "Button1"), Qt::LeftButton);
    });
    QCOMPARE(shown, (QStringList{"Z14", "Max", "", "a@example.org", "1700", "1900"}));
    QCOMPARE(from, QString("1700"));
    QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString("export/wna.stf exported."));
    const vj::IniFile ini(st.path("cfg/wna.ini"));
    QCOMPARE(ini.readString("WNA", "MAILADDRESS2"), QString("Hauptstraße 1"));
    QCOMPARE(ini.readString("WNA", "DOK"), QString("Z14"));
    // The default "none" is not returned, so the key must be written with an empty value rather
    // than left out.
    QCOMPARE(ini.readString("WNA", "MAILADDRESS4", "none"), QString(""));
    QVERIFY(st.readBytes("cfg/wna.ini").startsWith("; kept\r\n"));
    QVERIFY(st.readBytes("export/wna.stf").contains("Hauptstraße 1"));
}

void TestExportDialogs::wnaCancelLeavesIni()
{
    Station st("wna.csv", "WNA.csv", {});
    Shown w(st, "WNA.csv");
    triggerAnswering(control<QAction>(mainWindow(), "MenuItem52"), wnaExportDialog(), [] {
        user::clickInto(control<QLineEdit>(wnaExportDialog(), "Edit2"));
        // Typed in lower case; reopening the dialog shows "N05", kept in memory though Cancel
        // wrote neither file.
        keys::type(wnaExportDialog(), "n05");
        QTest::mouseClick(control<QPushButton>(wnaExportDialog(), "Button2"), Qt::LeftButton);
    });
    QVERIFY(!st.exists("cfg/wna.ini"));
    QVERIFY(!st.exists("export/wna.stf"));
    // Shown again, the typed DOK stays for the run; the close box exports.
    QString dok;
    triggerAnswering(control<QAction>(mainWindow(), "MenuItem52"), wnaExportDialog(), [&] {
        dok = control<QLineEdit>(wnaExportDialog(), "Edit2")->text();
        wnaExportDialog()->close();
    });
    QCOMPARE(dok, QString("N05"));
    // Even after the second showing, the run has created no wna.ini.
    QVERIFY(!st.exists("cfg/wna.ini"));
}

void TestExportDialogs::reg1testWithoutConfig()
{
    // Without cfg/reg1test.cfg the dialog reports it and fills call, operator and start date from
    // the open log and its header.
    Station st("activation.csv", "DL_AM-001.csv");
    Shown w(st, "DL_AM-001.csv");
    QString panel, title, call, opcall, from;
    bool qsoPointsHidden = false;
    triggerAnswering(control<QAction>(mainWindow(), "MenuItem19"), reg1TestDialog(), [&] {
        panel = reg1TestDialog()->panelText();
        title = reg1TestDialog()->windowTitle();
        // Label35 is hidden in the Region 1 variant; the NAC variant opened by MenuItem50 shows
        // Label36 instead.
        qsoPointsHidden = !control<QLabel>(reg1TestDialog(), "Label35")->isVisible();
        call = control<QLineEdit>(reg1TestDialog(), "Edit4")->text();
        opcall = control<QLineEdit>(reg1TestDialog(), "Edit9")->text();
        from = control<QLineEdit>(reg1TestDialog(), "Edit2")->text();
        QTest::mouseClick(control<QPushButton>(reg1TestDialog(), "Button2"), Qt::LeftButton);
    });
    QCOMPARE(panel, QString("reg1test.cfg not found"));
    QCOMPARE(title, QString("REG1TEST Export [IARU Region 1 EDI]"));
    QVERIFY(qsoPointsHidden);
    QCOMPARE(call, QString("DL/XX1ABC/P"));
    QCOMPARE(opcall, QString("DL1OP"));
    QCOMPARE(from, QString("20190921"));
    // Button2 closes without writing an .edi file.
    QVERIFY(!st.exists("export/dl_am-001.edi"));

    bool bonusShown = false;
    triggerAnswering(control<QAction>(mainWindow(), "MenuItem50"), reg1TestDialog(), [&] {
        title = reg1TestDialog()->windowTitle();
        bonusShown = control<QLabel>(reg1TestDialog(), "Label36")->isVisible();
        QTest::mouseClick(control<QPushButton>(reg1TestDialog(), "Button2"), Qt::LeftButton);
    });
    QCOMPARE(title, QString("REG1TEST Export [NAC EDI]"));
    QVERIFY(bonusShown);
}

void TestExportDialogs::reg1testLoadsConfigAndExports()
{
    Station st("activation.csv", "DL_AM-001.csv");
    st.writeBytes("cfg/reg1test.cfg", goldenBytes("reg1test_in.cfg"));
    Shown w(st, "DL_AM-001.csv");
    // Fixed clock and separator make the cfg header line exactly "Log generated on
    // 22.09.2019,0807z".
    vj::setFixedNow(QDateTime(QDate(2019, 9, 22), QTime(8, 7), Qt::UTC));
    vj::setDateSeparator(".");
    QString panel, name, exchange, remarks, focused, bonus;
    triggerAnswering(control<QAction>(mainWindow(), "MenuItem50"), reg1TestDialog(), [&] {
        panel = reg1TestDialog()->panelText();
        name = control<QLineEdit>(reg1TestDialog(), "Edit1")->text();
        exchange = control<QLineEdit>(reg1TestDialog(), "Edit6")->text();
        remarks = control<QPlainTextEdit>(reg1TestDialog(), "Memo1")->toPlainText();
        // Taken before any click, so it is the focus the dialog sets on opening, expected on
        // Edit1.
        focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        user::clickInto(control<QLineEdit>(reg1TestDialog(), "Edit9"));
        keys::type(reg1TestDialog(), "dl1abc");
        user::clickInto(control<QLineEdit>(reg1TestDialog(), "Edit10"));
        keys::type(reg1TestDialog(), "Max Müller");
        QTest::mouseClick(control<QLineEdit>(reg1TestDialog(), "Edit17"), Qt::LeftButton);
        // In the digits-only field the "W" must be dropped while the "5" is kept after whatever
        // the field already held.
        keys::type(reg1TestDialog(), "5W"); // digits only
        bonus = control<QLineEdit>(reg1TestDialog(), "Edit17")->text();
        QTest::mouseClick(control<QPushButton>(reg1TestDialog(), "Button1"), Qt::LeftButton);
    });
    QCOMPARE(panel, QString("reg1test.cfg loaded"));
    QCOMPARE(name, QString("Test Contest"));
    QCOMPARE(exchange, QString("JN58TD"));
    QCOMPARE(remarks, QString("first remark\nsecond"));
    QCOMPARE(focused, QString("Edit1"));
    QVERIFY2(bonus.endsWith("5") && !bonus.contains("W"), qPrintable(bonus));
    // OK rewrites the configuration with the loaded contest name and the typed values, the call
    // upper-cased.
    const QByteArray cfg = st.readBytes("cfg/reg1test.cfg");
    QVERIFY2(cfg.contains("\r\nTName=Test Contest\r\n"), cfg.constData());
    QVERIFY(cfg.contains("\r\nRCall=DL1ABC\r\nRName=Max Müller\r\n"));
    QVERIFY(cfg.startsWith("[VJ Marten (Win) Version v1.0.1.0]\r\nLog generated on 22.09.2019,0807z\r\n"));
    QVERIFY(st.readBytes("export/dl_am-001.edi").contains("\r\nRCall=DL1ABC\r\n"));
}

void TestExportDialogs::reg1testCancelAndWriteError()
{
    Station st("activation.csv", "DL_AM-001.csv");
    // OK must fail to save, keep the dialog open and show a message box; Cancel then closes it.
    QVERIFY(QDir(st.path("cfg")).mkdir("reg1test.cfg")); // the configuration cannot be written
    Shown w(st, "DL_AM-001.csv");
    bool stillOpen = false;
    triggerAnswering(control<QAction>(mainWindow(), "MenuItem19"), reg1TestDialog(), [&] {
        QTest::mouseClick(control<QPushButton>(reg1TestDialog(), "Button1"), Qt::LeftButton);
        stillOpen = reg1TestDialog()->isVisible();
        QTest::mouseClick(control<QPushButton>(reg1TestDialog(), "Button2"), Qt::LeftButton);
    });
    QVERIFY(stillOpen);
    // Test mode records the box text instead of blocking, and init cleared any earlier one.
    QVERIFY(!vj::MessageBox::lastText().isEmpty());
    QVERIFY(!st.exists("export/dl_am-001.edi"));
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestExportDialogs)
#include "tst_export_dialogs.moc"
