// The export dialogs driven through their controls offscreen: QSL message, WNA, REG1TEST, Holzhammer.
#include "clock.h"
#include "golden.h"
#include "holzhammer_dialog.h"
#include "ini_file.h"
#include "message_box.h"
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

// Runs the dialog modally and does `answer` inside its event loop.
int runModal(QDialog &dialog, const std::function<void()> &answer)
{
    QTimer::singleShot(0, &dialog, answer);
    return dialog.exec();
}

} // namespace

class TestExportDialogs : public QObject {
    Q_OBJECT
private slots:
    void init() { vj::MessageBox::setTestMode(true); }
    void cleanup() { vj::setDateSeparator(QString()); }

    void qslProposalAndExport();
    void qslStoredMessageAndCancel();
    void qslWriteErrorKeepsTheDialog();

    void holzhammerButtons_data();
    void holzhammerButtons();

    void wnaReadsAndSavesIni();
    void wnaCancelLeavesIni();

    void reg1testWithoutConfig();
    void reg1testLoadsConfigAndExports();
    void reg1testCancelAndWriteError();
};

void TestExportDialogs::qslProposalAndExport()
{
    TestStation station;
    QslMessageDialog dialog;
    QCOMPARE(dialog.windowTitle(), QString("Enter a QSL-Message for ADIF"));
    dialog.loadMessage("export/dl_am-001.qsl", "DL/XX1ABC/P", "DL/AM-001", "JN58TD");
    QCOMPARE(dialog.messageEdit->text(), QString("DL/AM-001 (JN58TD) tnx fr qso, 73 de "));
    QCOMPARE(dialog.panelText(), QString("export/dl_am-001.qsl"));
    dialog.loadMessage("export/dl_am-001.qsl", "DL/XX1ABC/P", "DL/AM-001", "");
    QCOMPARE(dialog.messageEdit->text(), QString("DL/AM-001 tnx fr qso, 73 de "));

    runModal(dialog, [&] {
        QTest::keyClicks(dialog.findChild<QLineEdit *>("Edit1qsl"), "DL/XX1ABC/P ");
        QTest::mouseClick(dialog.findChild<QPushButton *>("Button1"), Qt::LeftButton);
    });
    QVERIFY(dialog.exportConfirmed());
    // Written as typed, the trailing blank too.
    QCOMPARE(station.readBytes("export/dl_am-001.qsl"), QByteArray("DL/AM-001 tnx fr qso, 73 de DL/XX1ABC/P \r\n"));
}

void TestExportDialogs::qslStoredMessageAndCancel()
{
    TestStation station;
    station.writeBytes("export/a.qsl", "  Grüße vom Gipfel \t\r\nsecond line\r\n");
    QslMessageDialog dialog;
    dialog.loadMessage("export/a.qsl", "DL1ABC", "DL/AM-001", "JN58TD");
    QCOMPARE(dialog.messageEdit->text(), QString("Grüße vom Gipfel"));
    QCOMPARE(dialog.panelText(), QString("File Found: export/a.qsl"));

    runModal(dialog, [&] {
        dialog.messageEdit->setText("changed");
        QTest::mouseClick(dialog.findChild<QPushButton *>("Button2"), Qt::LeftButton);
    });
    QVERIFY(!dialog.exportConfirmed());
    QCOMPARE(station.readBytes("export/a.qsl"), QByteArray("  Grüße vom Gipfel \t\r\nsecond line\r\n"));

    // The close box counts as Cancel.
    runModal(dialog, [&] { dialog.close(); });
    QVERIFY(!dialog.exportConfirmed());
}

// A message that cannot be saved keeps the dialog open with the error; cancelled then, nothing is exported.
void TestExportDialogs::qslWriteErrorKeepsTheDialog()
{
    TestStation station(false);
    QslMessageDialog dialog;
    dialog.loadMessage("export/a.qsl", "DL1ABC", "DL/AM-001", "JN58TD");
    bool openAfterExport = false;
    runModal(dialog, [&] {
        QTest::mouseClick(dialog.exportButton, Qt::LeftButton);
        openAfterExport = dialog.isVisible();
        QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
    });
    QVERIFY(openAfterExport);
    QVERIFY(!dialog.exportConfirmed());
    QVERIFY(dialog.panelText().startsWith("File handling error occurred. Details: EInOutError\\"));
    QVERIFY(!station.exists("export/a.qsl"));
}

void TestExportDialogs::holzhammerButtons_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("writeLog");
    QTest::newRow("OK") << "OK" << true;
    QTest::newRow("Enter") << "Enter" << true;
    QTest::newRow("Cancel") << "Cancel" << false;
    QTest::newRow("close box") << "close" << false;
}

void TestExportDialogs::holzhammerButtons()
{
    QFETCH(QString, how);
    QFETCH(bool, writeLog);
    HolzhammerDialog dialog;
    QCOMPARE(dialog.windowTitle(), QString("Holzhammer-Contest Log Export"));
    dialog.setYear("2019");
    QString shownYear;
    runModal(dialog, [&] {
        shownYear = dialog.titleLabel->text();
        QTest::keyClicks(dialog.findChild<QLineEdit *>("Edit4"), "dl1abc");
        if (how == "OK")
            QTest::mouseClick(dialog.findChild<QPushButton *>("Button1"), Qt::LeftButton);
        else if (how == "Enter")
            QTest::keyClick(dialog.findChild<QLineEdit *>("Edit4"), Qt::Key_Return);
        else if (how == "Cancel")
            QTest::mouseClick(dialog.findChild<QPushButton *>("Button2"), Qt::LeftButton);
        else
            dialog.close();
    });
    QCOMPARE(shownYear, QString("Holzhammer-Contest 2019"));
    QCOMPARE(dialog.writeLog(), writeLog);
    QCOMPARE(dialog.callEdit->text(), QString("DL1ABC"));
}

void TestExportDialogs::wnaReadsAndSavesIni()
{
    TestStation station;
    station.writeLines("cfg/wna.ini", {"; kept", "[wna]", "dok=Z14", "Name=Max", "E-MAIL=a@example.org"});
    WnaExportDialog dialog;
    QCOMPARE(dialog.dokEdit->text(), QString("Z14"));
    QCOMPARE(dialog.nameEdit->text(), QString("Max"));
    QCOMPARE(dialog.address1Edit->text(), QString());
    QCOMPARE(dialog.mailEdit->text(), QString("a@example.org"));
    QCOMPARE(dialog.fromUtcEdit->text(), QString("1700"));
    QCOMPARE(dialog.toUtcEdit->text(), QString("1900"));

    runModal(dialog, [&] {
        dialog.findChild<QLineEdit *>("Edit5")->insert("Hauptstraße 1");
        QTest::keyClicks(dialog.findChild<QLineEdit *>("Edit9"), "x"); // digits only
        QTest::mouseClick(dialog.findChild<QPushButton *>("Button1"), Qt::LeftButton);
    });
    QVERIFY(!dialog.cancelled());
    const vj::WnaEntry e = dialog.entry();
    QCOMPARE(e.fromUtc, QString("1700"));
    QCOMPARE(e.address[1], QString("Hauptstraße 1"));
    const vj::IniFile ini(station.path("cfg/wna.ini"));
    QCOMPARE(ini.readString("WNA", "MAILADDRESS2"), QString("Hauptstraße 1"));
    QCOMPARE(ini.readString("WNA", "DOK"), QString("Z14"));
    QCOMPARE(ini.readString("WNA", "MAILADDRESS4", "none"), QString(""));
    QVERIFY(station.readBytes("cfg/wna.ini").startsWith("; kept\r\n"));
}

void TestExportDialogs::wnaCancelLeavesIni()
{
    TestStation station;
    WnaExportDialog dialog;
    runModal(dialog, [&] {
        QTest::keyClicks(dialog.dokEdit, "n05");
        QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
    });
    QVERIFY(dialog.cancelled());
    QVERIFY(!station.exists("cfg/wna.ini"));
    // Shown again, the flag is cleared; the typed DOK stays for the run.
    runModal(dialog, [&] { dialog.close(); });
    QVERIFY(!dialog.cancelled());
    QCOMPARE(dialog.entry().dok, QString("N05"));
}

void TestExportDialogs::reg1testWithoutConfig()
{
    TestStation station;
    Reg1TestDialog dialog;
    dialog.exchangeEdit->setText("kept");
    dialog.prepare("DL/XX1ABC/P", "DL1OP", "JN58TD", "591", "ON4XYZ", "JO20AA", "3", "20190921", "20190922", "1096",
                   "cfg/", "144.300", "mhz", "2", 1);
    QCOMPARE(dialog.panelText(), QString("reg1test.cfg not found"));
    QCOMPARE(dialog.windowTitle(), QString("REG1TEST Export [IARU Region 1 EDI]"));
    QVERIFY(dialog.nacCaption->isHidden());
    QCOMPARE(dialog.callEdit->text(), QString("DL/XX1ABC/P"));
    QCOMPARE(dialog.operatorCallEdit->text(), QString("DL1OP"));
    QCOMPARE(dialog.dateFromEdit->text(), QString("20190921"));
    QCOMPARE(dialog.exchangeEdit->text(), QString("kept"));
    QCOMPARE(dialog.odxLabel->text(), QString("591"));
    QCOMPARE(dialog.squaresLabel->text(), QString("2"));

    dialog.prepare("DL/XX1ABC/P", "", "JN58TD", "591", "ON4XYZ", "JO20AA", "3", "20190921", "20190922", "1234", "cfg/",
                   "144.300", "mhz", "3", 2);
    QCOMPARE(dialog.windowTitle(), QString("REG1TEST Export [NAC EDI]"));
    QVERIFY(!dialog.nacScoreLabel->isHidden());
    QCOMPARE(dialog.nacScoreLabel->text(), QString("2734"));
}

void TestExportDialogs::reg1testLoadsConfigAndExports()
{
    TestStation station;
    station.writeBytes("cfg/reg1test.cfg", goldenBytes("reg1test_in.cfg"));
    Reg1TestDialog dialog;
    dialog.remarksMemo->setPlainText("replaced");
    dialog.prepare("DL/XX1ABC/P", "DL1OP", "JN58TD", "700", "ON4XYZ", "JO20AA", "3", "20190921", "20190922", "1234",
                   "cfg/", "144300", "khz", "3", 2);
    QCOMPARE(dialog.panelText(), QString("reg1test.cfg loaded"));
    QCOMPARE(dialog.contestNameEdit->text(), QString("Test Contest"));
    QCOMPARE(dialog.exchangeEdit->text(), QString("JN58TD"));
    QCOMPARE(dialog.aboveGroundEdit->text(), QString("12"));
    QCOMPARE(dialog.aboveSeaEdit->text(), QString("450"));
    QCOMPARE(dialog.remarksMemo->toPlainText(), QString("first remark\nsecond"));

    vj::setFixedNow(QDateTime(QDate(2019, 9, 22), QTime(8, 7), Qt::UTC));
    vj::setDateSeparator(".");
    dialog.setProgramVersion("v1.0.1.0");
    const int result = runModal(dialog, [&] {
        dialog.contestNameEdit->selectAll();
        QTest::keyClicks(dialog.contestNameEdit, "Test Contest");
        dialog.operatorCallEdit->clear();
        QTest::keyClicks(dialog.operatorCallEdit, "dl1abc");
        dialog.operatorNameEdit->insert("Max Müller"); // keyClicks knows ASCII keys only
        QTest::keyClicks(dialog.txPowerEdit, "5W");    // digits only
        dialog.exchangeEdit->clear();
        QTest::keyClicks(dialog.exchangeEdit, "JN58TD");
        QTest::mouseClick(dialog.findChild<QPushButton *>("Button1"), Qt::LeftButton);
    });
    vj::setFixedNow(QDateTime());
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(dialog.cancelled(), false);
    QVERIFY(sameAsGolden(station.readBytes("cfg/reg1test.cfg"), "reg1test_nac.cfg"));
}

void TestExportDialogs::reg1testCancelAndWriteError()
{
    TestStation station(false);
    Reg1TestDialog dialog;
    dialog.prepare("DL1ABC", "", "JN58TD", "0", "", "", "0", "", "", "0", "cfg/", "000", "mhz", "0", 1);
    bool stillOpen = false;
    runModal(dialog, [&] {
        QTest::mouseClick(dialog.exportButton, Qt::LeftButton);
        stillOpen = dialog.isVisible();
        QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
    });
    QVERIFY(stillOpen);
    QVERIFY(!vj::MessageBox::lastText().isEmpty());
    QVERIFY(dialog.cancelled());
    QVERIFY(!station.exists("cfg/reg1test.cfg"));
}

QTEST_MAIN(TestExportDialogs)
#include "tst_export_dialogs.moc"
