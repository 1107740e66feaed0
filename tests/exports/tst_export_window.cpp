// Every export through the shown main window offscreen: open a fixture log from the menu, trigger the export,
// answer the dialog by keys and clicks, compare the file with its golden bytes and read the status panel.
#include "clock.h"
#include "controls.h"
#include "golden.h"
#include "holzhammer_dialog.h"
#include "main_window_user.h"
#include "new_log_dialog.h"
#include "open_windows.h"
#include "qsl_message_dialog.h"
#include "reg1test_dialog.h"
#include "vj_windows.h"
#include "wna_export_dialog.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

// A station that is not on its first run, with the extra configuration lines.
void configure(TestStation &st, const QStringList &extra = {})
{
    // The extra lines follow the two fixed ones, so sota's MHz row, with an empty unit, writes the
    // line "freq=" and its kHz row writes "freq=khz".
    st.writeLines("cfg/global.cfg", QStringList{"first=0", "live=no"} + extra);
}

// Copies a fixture log into the station's log folder under the given name, shows the main window and opens the
// log from the menu.
void openFixture(TestStation &st, const QString &fixture, const QString &name, const QStringList &header = {})
{
    // The fixture's bytes are copied unchanged, so the log reader sees the golden file's line ends
    // and encoding.
    st.writeBytes("log/" + name, goldenBytes(fixture));
    // The header file goes beside the log with .csv replaced by .hdr, e.g. DL_AM-001.csv gives
    // DL_AM-001.hdr. The replace works on a copy, so `name` is unchanged for the path below.
    if (!header.isEmpty()) st.writeLines("log/" + QString(name).replace(".csv", ".hdr"), header);
    QVERIFY(user::showMain());
    // The log is opened by the full path the fixture was just written to inside the station
    // folder.
    user::openLog(st.path("log/" + name));
}

// Triggers the menu item and does `answer` inside the modal dialog it opens.
void triggerAnswering(QAction *item, const std::function<void()> &answer)
{
    // The dialog to wait for is found by comparing the item with the main window's actions.
    // MenuItem24 goes with the QSL message dialog. MenuItem19 and MenuItem50 both go with the
    // REG1TEST dialog. MenuItem39 goes with the Holzhammer dialog. Any other item, such as
    // MenuItem52 in wna, falls through to the WNA export dialog.
    QDialog *dialog =
        item == control<QAction>(mainWindow(), "MenuItem24") ? static_cast<QDialog *>(qslMessageDialog())
        : item == control<QAction>(mainWindow(), "MenuItem19") || item == control<QAction>(mainWindow(), "MenuItem50")
            ? static_cast<QDialog *>(reg1TestDialog())
        : item == control<QAction>(mainWindow(), "MenuItem39") ? static_cast<QDialog *>(holzhammerDialog())
                                                               : wnaExportDialog();
    // The answer is armed before the trigger, because trigger() does not return while the modal
    // dialog is open.
    user::whenShown(dialog, answer);
    item->trigger();
}

// These are the .hdr lines; only opcall varies. The values are the ones the tests compare against:
// DL/AM-001 and JN58TD appear in the QSL proposal, and DLFF-0123 in the WWFF file name.
QStringList header(const QString &opcall)
{
    return {"mycall=DL/XX1ABC/P",
            "opcall=" + opcall,
            "ref1  =DL/AM-001",
            "ref2  =",
            "ref3  =DLFF-0123",
            "ref4  =",
            "ref5  =",
            "loca  =JN58TD",
            "style =1"};
}

} // namespace

// QtTest runs these slots in declaration order, with init before and cleanup after each one.
class TestExportWindow : public QObject {
    Q_OBJECT
private slots:
    // init also runs before each data row, so both vj test modes are on for each row of sota.
    void init()
    {
        vj::MessageBox::setTestMode(true);
        vj::FileDialog::setTestMode(true);
    }
    // cleanup runs after every test function, so the fixed clock and the date separator that wna
    // sets do not reach later tests.
    void cleanup()
    {
        vj::setFixedNow(QDateTime());
        vj::setDateSeparator(QString());
    }

    void adifPlainAndMissingFolder();
    void adifWithQslMessageThenWwff();
    void handEditedLogStaysWellFormed();
    // sota_data feeds sota one row per frequency unit.
    void sota_data();
    void sota();
    void reg1test();
    void reg1testManySquares();
    void holzhammer();
    void wna();
};

// The ADIF export reports to both the status message and Label16. The second run, made after the
// export folder is deleted, must report a file handling error instead.
void TestExportWindow::adifPlainAndMissingFolder()
{
    TestStation st;
    configure(st);
    VjWindows w;
    openFixture(st, "activation.csv", "DL_AM-001.csv");
    // No dialog opens here. MenuItem13 writes export/DL_AM-001.adi at once and keeps the log
    // name's upper case.
    control<QAction>(mainWindow(), "MenuItem13")->trigger();
    QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString("export/DL_AM-001.adi created."));
    QCOMPARE(control<QLabel>(mainWindow(), "Label16")->text(), QString("export/DL_AM-001.adi"));
    QVERIFY(sameAsGolden(st.readBytes("export/DL_AM-001.adi"), "activation.adi"));

    // Removing the whole export folder makes the next write fail.
    QDir(st.path("export")).removeRecursively();
    control<QAction>(mainWindow(), "MenuItem13")->trigger();
    // Only the error's prefix is compared; QVERIFY2 prints the full message when the check fails.
    QVERIFY2(mainWindow()
                 ->panelText(StatusPanelId::Message)
                 .startsWith("File handling error occurred. Details: EInOutError\\"),
             qPrintable(mainWindow()->panelText(StatusPanelId::Message)));
}

// A log edited by hand may hold a date or time of another length and a ";" in a value: every ADIF length is
// still its value's bytes, and every EDI record keeps its 15 fields.
void TestExportWindow::handEditedLogStaysWellFormed()
{
    TestStation st;
    // The data row has a 7-digit date and a 2-digit time, and semicolons in Call, send and serial.
    // The semicolon is also the EDI field separator.
    st.writeBytes("log/edited.csv", "QSO,Date,UTC,MyCall,MyReference,CrossRef1,CrossRef2,CrossRef3,CrossRef4,"
                                    "MyLocator,Call,send,rcvd,serial,Locator,MHz,Mode,Remarks,Reference\r\n"
                                    "1,2019092,93,DL/XX1ABC/P,DL/AM-001,,,,,JN58TD,HB9;ZZ,5;9,59,0;1,JO20AA,"
                                    "144.300,SSB,\"\",\"\"\r\n");
    configure(st);
    VjWindows w;
    QVERIFY(user::showMain());
    user::openLog(st.path("log/edited.csv"));
    control<QAction>(mainWindow(), "MenuItem13")->trigger();
    const QByteArray adif = st.readBytes("export/edited.adi");
    // ADIF lengths follow each value as written. 2019092 gives <QSO_DATE:7>, 93 gives <TIME_ON:2>,
    // and DL/XX1ABC/P gives 11.
    QVERIFY2(adif.contains("\r\n<QSO_DATE:7>2019092<TIME_ON:2>93<STATION_CALLSIGN:11>"), adif.constData());
    // Semicolons stay in the ADIF values: HB9;ZZ counts 6 bytes and 5;9 counts 3.
    QVERIFY(adif.contains("<CALL:6>HB9;ZZ<RST_SENT:3>5;9<"));

    // Closing the dialog by its close box still writes the EDI file, as reg1test also shows.
    triggerAnswering(control<QAction>(mainWindow(), "MenuItem19"), [&] { reg1TestDialog()->close(); });
    const QByteArray edi = st.readBytes("export/edited.edi");
    // In the EDI record the date loses its first two digits (2019092 becomes 19092), and the
    // semicolons are gone. HB9;ZZ becomes HB9ZZ, 5;9 becomes 59 and 0;1 becomes 001.
    QVERIFY2(edi.contains("[QSORecords;1]\r\n19092;93;HB9ZZ;1;59;001;59;001;;JO20AA;"), edi.constData());
    // The record runs from just after the 16-byte line "[QSORecords;1]\r\n" up to the next CR.
    const QByteArray record = edi.mid(edi.indexOf("[QSORecords;1]\r\n") + 16).split('\r').first();
    // 14 separators mean 15 fields, so no semicolon from the hand edits survived as an extra
    // separator.
    QCOMPARE(record.count(';'), 14);
}

void TestExportWindow::adifWithQslMessageThenWwff()
{
    TestStation st;
    configure(st);
    VjWindows w;
    openFixture(st, "activation.csv", "DL_AM-001.csv", header("DL1ABC"));
    QString proposal;
    // The dialog proposes a message that ends in "73 de ". End moves the cursor after it, the call
    // is typed there, and Button1 accepts.
    triggerAnswering(control<QAction>(mainWindow(), "MenuItem24"), [&] {
        proposal = control<QLineEdit>(qslMessageDialog(), "Edit1qsl")->text();
        keys::click(qslMessageDialog(), Qt::Key_End);
        keys::type(qslMessageDialog(), "DL/XX1ABC/P");
        QTest::mouseClick(qslMessageDialog()->findChild<QPushButton *>("Button1"), Qt::LeftButton);
    });
    // The proposal is read before anything is typed, so it holds only the dialog's own text.
    QCOMPARE(proposal, QString("DL/AM-001 (JN58TD) tnx fr qso, 73 de "));
    // The accepted message is stored in the lowercase .qsl file with a CR LF, and the ADIF export
    // then runs with it.
    QCOMPARE(st.readBytes("export/dl_am-001.qsl"), QByteArray("DL/AM-001 (JN58TD) tnx fr qso, 73 de DL/XX1ABC/P\r\n"));
    // QSLMSG:48 counts the whole message: the 37-character proposal plus the 11 characters of
    // DL/XX1ABC/P.
    QVERIFY(st.readBytes("export/DL_AM-001.adi").contains("<QSLMSG:48>DL/AM-001 (JN58TD) tnx fr qso, 73 de "));
    QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString("export/DL_AM-001.adi created."));

    // The stored message goes into the WWFF variant too; the flag lasts for one export only.
    control<QAction>(mainWindow(), "MenuItem51")->trigger();
    // The name is built from the call lowercased with / turned into _, then @, then DLFF-0123 from
    // the header, then 20190921, the date of the log's first contact.
    const QString wwff = "export/dl_xx1abc_p@DLFF-0123_20190921.adi";
    QCOMPARE(control<QLabel>(mainWindow(), "Label16")->text(), wwff);
    QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), wwff + " created.");
    QVERIFY(sameAsGolden(st.readBytes(wwff), "activation_wwff.adi"));

    // Cancel: no export.
    QFile::remove(st.path("export/DL_AM-001.adi"));
    // Button2 cancels the dialog, and the .adi removed just above is not written again.
    triggerAnswering(control<QAction>(mainWindow(), "MenuItem24"),
                     [&] { QTest::mouseClick(control<QPushButton>(qslMessageDialog(), "Button2"), Qt::LeftButton); });
    QVERIFY(!st.exists("export/DL_AM-001.adi"));
}

// Each row names the log fixture, the unit written as "freq=<unit>" into global.cfg, and the
// golden file to compare with.
void TestExportWindow::sota_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("golden");
    QTest::newRow("MHz") << "activation.csv"
                         << ""
                         << "activation_sota.csv";
    QTest::newRow("kHz") << "activation_khz.csv"
                         << "khz"
                         << "activation_khz_sota.csv";
}

void TestExportWindow::sota()
{
    QFETCH(QString, fixture);
    QFETCH(QString, unit);
    QFETCH(QString, golden);
    TestStation st;
    configure(st, {"freq=" + unit});
    VjWindows w;
    openFixture(st, fixture, "DL_AM-001.csv");
    // MenuItem14 writes the lowercase dl_am-001.csv without a dialog in both rows.
    control<QAction>(mainWindow(), "MenuItem14")->trigger();
    QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString("export/dl_am-001.csv created."));
    QVERIFY(sameAsGolden(st.readBytes("export/dl_am-001.csv"), golden));
}

void TestExportWindow::reg1test()
{
    TestStation st;
    configure(st);
    // The configuration fixture is copied in so that its bytes can be compared after the close-box
    // export.
    st.writeBytes("cfg/reg1test.cfg", goldenBytes("reg1test_in.cfg"));
    VjWindows w;
    openFixture(st, "activation.csv", "DL_AM-001.csv", header(""));
    // The status message from before the dialog is kept to show that Button2 leaves it as it was.
    const QString before = mainWindow()->panelText(StatusPanelId::Message);

    QString title;
    QString qsos;
    triggerAnswering(control<QAction>(mainWindow(), "MenuItem50"), [&] {
        title = reg1TestDialog()->windowTitle();
        qsos = control<QLabel>(reg1TestDialog(), "Label27")->text();
        QTest::mouseClick(reg1TestDialog()->findChild<QPushButton *>("Button2"), Qt::LeftButton);
    });
    // MenuItem50 opens the dialog with the NAC EDI title; MenuItem19 below opens the same dialog.
    QCOMPARE(title, QString("REG1TEST Export [NAC EDI]"));
    QCOMPARE(qsos, QString("3")); // two contacts have no valid locator
    QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), before);
    QVERIFY(!st.exists("export/dl_am-001.edi"));

    // The close box writes the EDI file with the header the configuration file already holds.
    triggerAnswering(control<QAction>(mainWindow(), "MenuItem19"), [&] { reg1TestDialog()->close(); });
    QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString("export/dl_am-001.edi exported."));
    QVERIFY(sameAsGolden(st.readBytes("export/dl_am-001.edi"), "activation.edi"));
    QCOMPARE(st.readBytes("cfg/reg1test.cfg"), goldenBytes("reg1test_in.cfg"));

    // "Export" rewrites the configuration first, and the EDI file copies it.
    triggerAnswering(control<QAction>(mainWindow(), "MenuItem19"),
                     [&] { QTest::mouseClick(control<QPushButton>(reg1TestDialog(), "Button1"), Qt::LeftButton); });
    const QByteArray cfg = st.readBytes("cfg/reg1test.cfg");
    // Button1 rewrites the configuration with CR LF lines, and the three summary lines must appear
    // together in this order.
    QVERIFY(cfg.contains("\r\nPBand=145 MHz\r\n"));
    QVERIFY(cfg.contains("\r\nCQSOs=3;1\r\nCQSOP=1096\r\nCWWLs=3;0;0\r\n"));
    QVERIFY(cfg.contains("\r\nREMRK=first remark\r\nREMRK=second\r\n\r\n"));
    const QByteArray edi = st.readBytes("export/dl_am-001.edi");
    // The EDI file starts with a version line and copies the remarks. [QSORecords;5] lists all
    // five contacts, while CQSOs counts 3.
    QVERIFY(edi.startsWith("[VJ Marten (Win) Version v1.0.1.0]\r\n"));
    QVERIFY(edi.contains("\r\n[Remarks]\r\nfirst remark\r\nsecond\r\n\r\n[QSORecords;5]\r\n"));
}

// More than 255 distinct squares: the EDI summary counts each of them, and the score takes each at its 500 points.
void TestExportWindow::reg1testManySquares()
{
    TestStation st;
    configure(st);
    // The schema line is the first line of the activation fixture, with its line end trimmed.
    QStringList lines{QString::fromUtf8(goldenBytes("activation.csv")).section("\n", 0, 0).trimmed()};
    // The square for row i is J, then the letter 'O' minus i/100, then i%100 as two digits, then
    // MM. So i=0 gives JO00MM, i=150 gives JN50MM and i=299 gives JM99MM, and all 300 differ. %1
    // fills both the QSO number and the call DL<n>X.
    for (int i = 0; i < 300; ++i)
        lines << QString("%1,20190921,0932,DL/XX1ABC/P,DL/AM-001,,,,,JN58TD,DL%1X,59,59,,J%2%3MM,144.300,SSB,\"\",\"\"")
                     .arg(i + 1)
                     .arg(QChar('O' - i / 100))
                     .arg(i % 100, 2, 10, QChar('0'));
    st.writeLines("log/SQ.csv", lines);
    VjWindows w;
    QVERIFY(user::showMain());
    user::openLog(st.path("log/SQ.csv"));
    QString squares;
    triggerAnswering(control<QAction>(mainWindow(), "MenuItem19"), [&] {
        // Label34 shows the count of distinct squares.
        squares = control<QLabel>(reg1TestDialog(), "Label34")->text();
        QTest::mouseClick(reg1TestDialog()->findChild<QPushButton *>("Button2"), Qt::LeftButton);
    });
    QCOMPARE(squares, QString("300"));

    triggerAnswering(control<QAction>(mainWindow(), "MenuItem19"),
                     [&] { QTest::mouseClick(control<QPushButton>(reg1TestDialog(), "Button1"), Qt::LeftButton); });
    QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString("export/sq.edi exported."));
    // Each line is split at its first '=' and the value is trimmed of its CR. Lines with no '=',
    // or with '=' first, are skipped, and for a repeated key the last value stays.
    QHash<QByteArray, QByteArray> edi;
    for (const QByteArray &line : st.readBytes("export/sq.edi").split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0) edi.insert(line.left(eq), line.mid(eq + 1).trimmed());
    }
    QCOMPARE(edi.value("CQSOs"), QByteArray("300;1"));
    const QList<QByteArray> wwls = edi.value("CWWLs").split(';');
    QCOMPARE(wwls.first(), QByteArray("300"));
    bool ok = false;
    const int points = edi.value("CQSOP").toInt(&ok);
    QVERIFY(ok && points > 0);
    // The second CWWLs field decides the check. With 500 points a square, the bonus 300 × 500 =
    // 150000 is added to the contact points in CToSc; otherwise CToSc is the contact points alone.
    if (wwls.value(1) == "500") {
        QCOMPARE(edi.value("CWWLB"), QByteArray("150000"));
        QCOMPARE(edi.value("CToSc"), QByteArray::number(300 * 500 + points));
    } else {
        QCOMPARE(edi.value("CToSc"), QByteArray::number(points));
    }
}

void TestExportWindow::holzhammer()
{
    TestStation st;
    configure(st);
    VjWindows w;
    openFixture(st, "holzhammer.csv", "HH.csv");
    // Button2 cancels, so no band file appears.
    triggerAnswering(control<QAction>(mainWindow(), "MenuItem39"),
                     [&] { QTest::mouseClick(control<QPushButton>(holzhammerDialog(), "Button2"), Qt::LeftButton); });
    QVERIFY(!st.exists("export/hh_80m.txt"));

    QString title;
    triggerAnswering(control<QAction>(mainWindow(), "MenuItem39"), [&] {
        title = control<QLabel>(holzhammerDialog(), "Label1")->text();
        // The five fields are filled in tab order from Edit1, and Return accepts the dialog.
        user::clickInto(control<QLineEdit>(holzhammerDialog(), "Edit1"));
        keys::type(holzhammerDialog(), "Max Müller");
        user::tabAndType(holzhammerDialog(), "Hauptstraße 1");
        user::tabAndType(holzhammerDialog(), "12345 Musterstadt");
        user::tabAndType(holzhammerDialog(), "dl1abc");
        user::tabAndType(holzhammerDialog(), "a01");
        keys::click(holzhammerDialog(), Qt::Key_Return);
    });
    QCOMPARE(title, QString("Holzhammer-Contest 2019"));
    // All three band files are written, and the status ends on the 70 cm one.
    QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString("export/hh_70cm.txt created."));
    QVERIFY(sameAsGolden(st.readBytes("export/hh_80m.txt"), "holzhammer_80m.txt"));
    QVERIFY(sameAsGolden(st.readBytes("export/hh_2m.txt"), "holzhammer_2m.txt"));
    QVERIFY(sameAsGolden(st.readBytes("export/hh_70cm.txt"), "holzhammer_70cm.txt"));

    // A band file that cannot be written leaves the other two whole; the last report is the 70 cm file's.
    const auto exportAgain = [&] {
        triggerAnswering(control<QAction>(mainWindow(), "MenuItem39"), [&] {
            QTest::mouseClick(control<QPushButton>(holzhammerDialog(), "Button1"), Qt::LeftButton);
        });
    };
    QVERIFY(QFile::remove(st.path("export/hh_2m.txt")) && QFile::remove(st.path("export/hh_80m.txt")));
    // A folder named hh_2m.txt stands where the 2 m file goes, so that write fails while the 80 m
    // and 70 cm files are written again.
    QVERIFY(QDir(st.path("export")).mkdir("hh_2m.txt"));
    exportAgain();
    QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString("export/hh_70cm.txt created."));
    QVERIFY(sameAsGolden(st.readBytes("export/hh_80m.txt"), "holzhammer_80m.txt"));
    // The blocking folder is left as it was.
    QVERIFY(QFileInfo(st.path("export/hh_2m.txt")).isDir());
    QVERIFY(QDir(st.path("export")).rmdir("hh_2m.txt") && QFile::remove(st.path("export/hh_70cm.txt")));
    // Now the 70 cm file is blocked and the 2 m file can be written, so the status ends on the 70
    // cm error.
    QVERIFY(QDir(st.path("export")).mkdir("hh_70cm.txt"));
    exportAgain();
    QVERIFY2(mainWindow()
                 ->panelText(StatusPanelId::Message)
                 .startsWith("File handling error occurred. Details: EInOutError\\export/hh_70cm.txt"),
             qPrintable(mainWindow()->panelText(StatusPanelId::Message)));
    QVERIFY(sameAsGolden(st.readBytes("export/hh_2m.txt"), "holzhammer_2m.txt"));
}

void TestExportWindow::wna()
{
    TestStation st;
    configure(st);
    VjWindows w;
    openFixture(st, "wna.csv", "WNA.csv");
    // The clock is fixed at 21 Sept 2019 19:05 UTC, and dates use dots, so the .stf file can match
    // its golden bytes; cleanup resets both.
    vj::setFixedNow(QDateTime(QDate(2019, 9, 21), QTime(19, 5), Qt::UTC));
    vj::setDateSeparator(".");
    QString title, operators;
    triggerAnswering(control<QAction>(mainWindow(), "MenuItem52"), [&] {
        title = wnaExportDialog()->windowTitle();
        // The dialog has already filled Edit1 with the station call.
        operators = control<QLineEdit>(wnaExportDialog(), "Edit1")->text();
        user::clickInto(control<QLineEdit>(wnaExportDialog(), "Edit4"));
        keys::type(wnaExportDialog(), "Hauptstraße 1");
        user::clickInto(control<QLineEdit>(wnaExportDialog(), "Edit6"));
        keys::type(wnaExportDialog(), "12345 Musterstadt");
        user::clickInto(control<QLineEdit>(wnaExportDialog(), "Edit7"));
        keys::type(wnaExportDialog(), "Germany");
        user::clickInto(control<QLineEdit>(wnaExportDialog(), "Edit8"));
        keys::type(wnaExportDialog(), "dl1abc@example.org");
        QTest::mouseClick(wnaExportDialog()->findChild<QPushButton *>("Button1"), Qt::LeftButton);
    });
    QCOMPARE(title, QString("WNA Export [DL/XX1ABC/P]"));
    QCOMPARE(operators, QString("DL/XX1ABC/P"));
    QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString("export/wna.stf exported."));
    QVERIFY(sameAsGolden(st.readBytes("export/wna.stf"), "wna.stf"));
    // The typed address, ß included, is kept in cfg/wna.ini under MAILADDRESS1.
    QVERIFY(st.readBytes("cfg/wna.ini").contains("MAILADDRESS1=Hauptstraße 1"));

    // Cancel writes nothing.
    QFile::remove(st.path("export/wna.stf"));
    triggerAnswering(control<QAction>(mainWindow(), "MenuItem52"),
                     [&] { QTest::mouseClick(control<QPushButton>(wnaExportDialog(), "Button2"), Qt::LeftButton); });
    QVERIFY(!st.exists("export/wna.stf"));
}

// QTEST_MAIN creates the application object the windows and dialogs need.
QTEST_MAIN(TestExportWindow)
#include "tst_export_window.moc"
