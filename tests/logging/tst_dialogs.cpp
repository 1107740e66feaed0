// The new-log dialog, the activation parameters dialog and the no-QSO error dialog, driven through their
// controls.
#include "activation_dialog.h"
#include "main_window.h"
#include "message_box.h"
#include "modal.h"
#include "new_log_dialog.h"
#include "no_qso_dialog.h"
#include "pkr_server.h"
#include "program_folder.h"
#include "service.h"
#include "test_station.h"
#include "ui_helpers.h"
#include "vj_windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <cstdio>

namespace {
const QByteArray SCHEMA_LINE = "QSO,Date,UTC,MyCall,MyReference,CrossRef1,CrossRef2,CrossRef3,CrossRef4,MyLocator,"
                               "Call,send,rcvd,serial,Locator,MHz,Mode,Remarks,Reference\r\n";
const QColor YELLOW(0xF2, 0xEC, 0x6F);

void clearModuleVariables()
{
    XFILENAME.clear();
}

// Types a name into the new-log dialog and presses Enter.
void typeName(NewLogDialog &d, const QString &name)
{
    QTest::mouseClick(d.fileNameEdit, Qt::LeftButton); // empties the field
    QTest::keyClicks(d.fileNameEdit, name);
    QTest::keyClick(d.fileNameEdit, Qt::Key_Return);
}
} // namespace

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        clearModuleVariables();
        vj::MessageBox::setTestMode(true);
        vj::MessageBox::clearShown();
    }

    // ---- new-log dialog ----

    void enterAtOnceMakesThePlaceholderLog()
    {
        TestStation st;
        NewLogDialog d;
        QString shown;
        const int result = runModal(&d, [&] {
            shown = d.fileNameEdit->text();
            QCOMPARE(d.fileNameEdit->selectedText(), d.fileNameEdit->text());
            QCOMPARE(d.windowTitle(), QString("Create Log"));
            QTest::keyClick(d.fileNameEdit, Qt::Key_Return);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(shown, QString("enter_log_name.csv"));
        QCOMPARE(d.fileName(), QString("enter_log_name.csv"));
        QCOMPARE(st.readBytes("log/enter_log_name.csv"), SCHEMA_LINE);
    }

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
        TestStation st;
        NewLogDialog d;
        QString field;
        runModal(&d, [&] {
            typeName(d, typed);
            field = d.fileNameEdit->text();
        });
        QCOMPARE(field, file);
        QCOMPARE(d.fileName(), file);
        QCOMPARE(st.readBytes("log/" + file), SCHEMA_LINE);
    }

    void refusedNamesKeepTheDialogOpen_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "you entered no file name ...";
        QTest::newRow("exists") << "old"
                                << "File exists!";
        QTest::newRow("parent folder") << "../x"
                                       << "a file name only, please: no \"..\", \"/\" or \"\\\"";
        QTest::newRow("slash") << "sub/x"
                               << "a file name only, please: no \"..\", \"/\" or \"\\\"";
        QTest::newRow("backslash") << "sub\\x"
                                   << "a file name only, please: no \"..\", \"/\" or \"\\\"";
        QTest::newRow("dots") << "a..b"
                              << "a file name only, please: no \"..\", \"/\" or \"\\\"";
    }
    void refusedNamesKeepTheDialogOpen()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TestStation st;
        st.writeLines("log/old.csv", {"keep me"});
        QDir(st.path("log")).mkdir("sub");
        NewLogDialog d;
        bool stillOpen = false;
        QString shown;
        runModal(&d, [&] {
            typeName(d, typed);
            stillOpen = d.isVisible();
            shown = d.messageLabel->text();
        });
        QVERIFY(stillOpen);
        QCOMPARE(shown, message);
        QCOMPARE(d.fileName(), QString());
        QCOMPARE(st.readBytes("log/old.csv"), QByteArray("keep me\r\n"));
        QCOMPARE(QDir(st.path("log")).entryList(QDir::Files), QStringList{"old.csv"});
        QCOMPARE(QDir(st.path("log/sub")).entryList(QDir::Files), QStringList());
        QVERIFY(!st.exists("x.csv"));
    }

    void closeAndFrameHandNothingBack()
    {
        TestStation st;
        NewLogDialog d;
        QCOMPARE(runModal(&d, [&] { QTest::mouseClick(d.closeButton, Qt::LeftButton); }), int(QDialog::Rejected));
        QCOMPARE(d.fileName(), QString());
        runModal(&d, [&] { QTest::keyClick(&d, Qt::Key_Escape); });
        QCOMPARE(d.fileName(), QString());
        QCOMPARE(QDir(st.path("log")).entryList(QDir::Files), QStringList());
    }

    void missingLogFolderReportsAndHandsTheNameBack()
    {
        TestStation st;
        QDir(st.path()).rmdir("log");
        NewLogDialog d;
        QString shown;
        runModal(&d, [&] {
            typeName(d, "act");
            shown = d.messageLabel->text();
        });
        QVERIFY2(shown.startsWith("File handling error occurred. Details: EInOutError\\"), qPrintable(shown));
        QCOMPARE(d.fileName(), QString("act.csv"));
        QVERIFY(!st.exists("log"));
    }

    // ---- activation parameters dialog ----

    void createModeRequiresCallAndReference()
    {
        ActivationDialog d;
        d.ini("http://x/", 0);
        QVERIFY(!d.startButton->isHidden());
        QVERIFY(!d.crossReferencesButton->isHidden());
        QVERIFY(d.updateButton->isHidden());
        QVERIFY(d.cancelButton->isHidden());
        QVERIFY(!d.crossReferencesButton->isEnabled());
        QCOMPARE(d.windowTitle(), QString("Enter Your Activation Parameters"));
        QCOMPARE(d.serviceUrl(), QString("http://x/"));
        bool stillOpen = false;
        runModal(&d, [&] {
            QTest::keyClicks(d.callEdit, "dl1abc");
            QTest::keyClick(d.callEdit, Qt::Key_Return);
            stillOpen = d.isVisible();
        });
        QVERIFY(stillOpen);
        QCOMPARE(d.promptLabel->text(), QString("Enter your Callsign and Reference"));
        QVERIFY(vj::hasFieldColour(d.callEdit, VJ_ERROR_COLOUR));
        QVERIFY(vj::hasFieldColour(d.referenceEdit, VJ_ERROR_COLOUR));
        QVERIFY(vj::hasFieldColour(d.locatorEdit, YELLOW));
        QCOMPARE(d.values().myCall, QString());

        // Typing a reference takes the colours of reference and locator away.
        const int result = runModal(&d, [&] {
            QTest::keyClicks(d.referenceEdit, " dlff-0001 ");
            QVERIFY(!vj::hasFieldColour(d.referenceEdit, VJ_ERROR_COLOUR));
            QVERIFY(!vj::hasFieldColour(d.locatorEdit, YELLOW));
            QTest::keyClicks(d.operatorEdit, "abcdefghijklmnopqrstuvwxyz");
            QTest::keyClicks(d.reference2Edit, "x1");
            QTest::keyClicks(d.reference5Edit, "x4 ");
            QTest::keyClicks(d.locatorEdit, "jo31abcd");
            QTest::mouseClick(d.startButton, Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(d.promptLabel->text(), QString());
        QVERIFY(!vj::hasFieldColour(d.callEdit, VJ_ERROR_COLOUR));
        QCOMPARE(d.values().myCall, QString("DL1ABC"));
        QCOMPARE(d.values().operatorCall, QString("ABCDEFGHIJKLMNOPQRST"));
        QCOMPARE(d.values().reference, QString("DLFF-0001"));
        QCOMPARE(d.values().reference2, QString("X1"));
        QCOMPARE(d.values().reference3, QString());
        QCOMPARE(d.values().reference5, QString("X4"));
        QCOMPARE(d.values().locator, QString("JO31AB"));
        QVERIFY(!d.updateConfirmed());
    }

    void holzhammerLayout()
    {
        ActivationDialog d;
        const int locatorX = d.locatorEdit->x();
        d.ini(QString(), 1);
        QVERIFY(d.crossReferencesLabel->isHidden());
        QVERIFY(d.reference2Edit->isHidden() && d.reference3Edit->isHidden() && d.reference4Edit->isHidden() &&
                d.reference5Edit->isHidden());
        QVERIFY(d.crossReferencesButton->isHidden());
        QCOMPARE(d.referenceLabel->text(), QString("Enter your Holzhammer Exchange"));
        QCOMPARE(d.locatorLabel->y(), d.crossReferencesLabel->y());
        QCOMPARE(d.locatorEdit->pos(), QPoint(locatorX, d.reference2Edit->y()));
        bool stillOpen = false;
        runModal(&d, [&] {
            QTest::mouseClick(d.startButton, Qt::LeftButton);
            stillOpen = d.isVisible();
        });
        QVERIFY(stillOpen);
        QCOMPARE(d.promptLabel->text(), QString("Enter your Callsign"));
        QVERIFY(vj::hasFieldColour(d.callEdit, VJ_ERROR_COLOUR));
        QVERIFY(vj::hasFieldColour(d.locatorEdit, YELLOW));
        // No reference is needed in the contest.
        QCOMPARE(runModal(&d,
                          [&] {
                              QTest::keyClicks(d.callEdit, "dl1abc");
                              QTest::mouseClick(d.startButton, Qt::LeftButton);
                          }),
                 int(QDialog::Accepted));
        QCOMPARE(d.values().myCall, QString("DL1ABC"));
    }

    void updateModeShowsValuesAndConfirms()
    {
        ActivationDialog d;
        ActivationValues given;
        given.myCall = "DL1ABC";
        given.operatorCall = "DL2OP";
        given.reference = "DLFF-0001";
        given.reference4 = "X3";
        given.locator = "JO31AB";
        d.update("http://x/", 0, given, "user1");
        QVERIFY(d.startButton->isHidden() && d.crossReferencesButton->isHidden());
        QVERIFY(!d.updateButton->isHidden() && !d.cancelButton->isHidden());
        QCOMPARE(d.updateButton->x(), 32);
        QCOMPARE(d.cancelButton->x(), 136);
        QCOMPARE(d.windowTitle(), QString("Update Your Activation Parameters"));
        QVERIFY(d.updateConfirmed());
        QCOMPARE(d.callEdit->text(), QString("DL1ABC"));
        QCOMPARE(d.userEdit->text(), QString("user1"));
        QVERIFY(!d.userEdit->isEnabled());
        QCOMPARE(d.reference4Edit->text(), QString("X3"));
        QCOMPARE(d.locatorEdit->text(), QString("JO31AB"));

        runModal(&d, [&] { QTest::mouseClick(d.cancelButton, Qt::LeftButton); });
        QVERIFY(!d.updateConfirmed());
        QCOMPARE(d.values().reference4, QString("X3"));

        d.update("http://x/", 0, d.values(), "user1");
        runModal(&d, [&] {
            d.reference4Edit->clear();
            QTest::keyClicks(d.reference4Edit, "new3");
            QTest::mouseClick(d.updateButton, Qt::LeftButton);
        });
        QVERIFY(d.updateConfirmed());
        QCOMPARE(d.values().reference4, QString("NEW3"));
        QCOMPARE(d.userEdit->text(), QString("user1"));
        // The caption stays for later create-mode uses.
        d.ini("http://x/", 0);
        QCOMPARE(d.windowTitle(), QString("Update Your Activation Parameters"));
    }

    void leavingFields()
    {
        ActivationDialog d;
        d.ini(QString(), 0);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.referenceEdit->setFocus();
        QTest::keyClicks(d.referenceEdit, "dlff-0001");
        d.locatorEdit->setFocus();
        QVERIFY(d.crossReferencesButton->isEnabled());
        d.referenceEdit->setFocus(); // leaving an empty locator marks it
        QVERIFY(vj::hasFieldColour(d.locatorEdit, VJ_ERROR_COLOUR));
        d.referenceEdit->clear();
        d.locatorEdit->setFocus();
        QVERIFY(!d.crossReferencesButton->isEnabled());
        QTest::keyClicks(d.locatorEdit, "jo31ab");
        d.callEdit->setFocus();
        QVERIFY(!vj::hasFieldColour(d.locatorEdit, VJ_ERROR_COLOUR));
        d.hide();
    }

    void getCrossReferences_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("five parts") << 200 << QByteArray(" A1, B2 ,C3,D4,E5\r\n") << "Crossreferences loaded"
                                    << QStringList{"A1", " B2 ", "C3", "D4"};
        QTest::newRow("two parts") << 200 << QByteArray("A1,B2") << "Crossreferences loaded"
                                   << QStringList{"A1", "B2", "", ""};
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
        vj::setServiceWebHost(server.webHost());
        ActivationDialog d;
        d.ini(server.baseUrl(), 0);
        QLineEdit *const edits[] = {d.reference2Edit, d.reference3Edit, d.reference4Edit, d.reference5Edit};
        for (int i = 0; i < 4; ++i)
            edits[i]->setText(QString("OLD%1").arg(i + 1));
        d.referenceEdit->setText(QString("DLFF-0001/") + QString(60, 'X'));
        d.loadCrossReferences();
        QVERIFY2(d.panelText().startsWith(panel), qPrintable(d.panelText()));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(edits[i]->text(), fields[i]);
        const auto requests = server.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].script(), QString("getcrossref.php"));
        QVERIFY(requests[0].query.startsWith("r=DLFF-0001%2FXXX"));
        QVERIFY(requests[0].query.size() <= 2 + 50);
        QVERIFY(vj::MessageBox::shownTexts().isEmpty());
    }

    void getCrossReferencesUnreachable()
    {
        PkrServer server;
        QVERIFY(server.start());
        vj::setServiceWebHost(QString("127.0.0.1:%1").arg(closedLoopbackPort()));
        ActivationDialog d;
        d.ini(server.baseUrl(), 0);
        d.referenceEdit->setText("DLFF-0001");
        d.loadCrossReferences();
        QCOMPARE(d.panelText(), QString("No Internet Connection to cqPKR"));
        QCOMPARE(vj::MessageBox::lastText(), QString("No Internet Connection to cqPKR"));
        QVERIFY(server.requests().isEmpty());
    }

    // ---- no-QSO error dialog ----

    void noQsoDialogText()
    {
        NoQsoDialog d;
        QCOMPARE(d.windowTitle(), QString("Error"));
        QCOMPARE(d.messageText->text(), QString("Error: no QSO found in that file. \n\nCreate a new logfile or open an "
                                                "other file. \n\nRestart now the program."));
        QCOMPARE(d.closeButton->text(), QString("Close"));
    }

    // "Close" ends the process at once with code 0: run in a child process of this test.
    void noQsoCloseEndsTheProcess()
    {
        TestStation st;
        st.writeLines("cfg/windows.ini", {"[Main]", "top=1"});
        QProcess p;
        p.setWorkingDirectory(st.path());
        p.start(QCoreApplication::applicationFilePath(), {"--close-no-qso-dialog", st.path()});
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(p.readAllStandardOutput().trimmed(), QByteArray("showing"));
        QCOMPARE(st.readBytes("cfg/windows.ini"), QByteArray("[Main]\r\ntop=1\r\n"));
    }
};

// The child side of noQsoCloseEndsTheProcess: every window as the program makes them, the error dialog shown
// modally and its "Close" clicked. Returning from here at all would be a failure.
static int closeNoQsoDialog(int argc, char **argv)
{
    QApplication app(argc, argv);
    vj::setProgramFolder(QString::fromLocal8Bit(argv[2]));
    QDir::setCurrent(QString::fromLocal8Bit(argv[2]));
    VjWindows windows;
    mainWindow->show();
    QTimer::singleShot(0, [] {
        std::printf("showing\n");
        QTest::mouseClick(noQsoDialog->closeButton, Qt::LeftButton);
    });
    noQsoDialog->exec();
    return 3;
}

int main(int argc, char **argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--close-no-qso-dialog") return closeNoQsoDialog(argc, argv);
    QApplication app(argc, argv);
    DialogsTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_dialogs.moc"
