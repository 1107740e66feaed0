// The road of one contact through the real main window: creating a log, the Log button with its checks, the
// record in the file, the counter, the journal, the live upload, the activation parameters update, and a
// contact that cannot be stored.
#include "activation_dialog.h"
#include "clock.h"
#include "file_limit.h"
#include "log_record.h"
#include "main_window.h"
#include "message_box.h"
#include "modal.h"
#include "new_log_dialog.h"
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
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

namespace {
const QString SCHEMA = "QSO,Date,UTC,MyCall,MyReference,CrossRef1,CrossRef2,CrossRef3,CrossRef4,MyLocator,Call,send,"
                       "rcvd,serial,Locator,MHz,Mode,Remarks,Reference";
const QDateTime NOW(QDate(2024, 3, 5), QTime(15, 30, 9), Qt::UTC);
const QString STAMP = "05-Mar-2024 15:30:09";
const QString JOURNAL_HEADER = "Logging Time              Call           RST RST Serial    Loc     Mode      QRG   "
                               "wkd Ref   Remarks";

// A station with the modes, the journal on, and a log act.csv whose header names the activation.
struct Station : TestStation {
    explicit Station(const QStringList &extraConfig = {}, const QString &style = "1")
    {
        writeLines("cfg/global.cfg", QStringList{"log=y", "live=no", "pkruser=user1", "pkrpswd=secret",
                                                 QString("webhost=127.0.0.1:%1").arg(closedLoopbackPort())} +
                                         extraConfig);
        writeLines("cfg/modes.cfg", {"CW", "SSB", "FM", "FT8"});
        writeLines("log/act.csv", {SCHEMA});
        writeLines("log/act.hdr", {"mycall=DL0XYZ", "opcall=", "ref1  =DLFF-0001", "ref2  =DA/BW-001",
                                   "ref3  =", "ref4  =", "ref5  =", "loca  =JO31AB", "style =" + style});
    }
    QByteArray log() const { return readBytes("log/act.csv"); }
    QByteArray journal() const { return readBytes("log/act.log"); }
};

// Types a contact into the entry line; the mode is typed into the mode box.
void typeContact(const QString &call, const QString &send, const QString &rcvd, const QString &mode,
                 const QString &mhz = "7,155", const QString &locator = QString())
{
    mainWindow->callEdit->clear();
    QTest::keyClicks(mainWindow->callEdit, call);
    mainWindow->sendEdit->setText(send);
    mainWindow->rcvdEdit->setText(rcvd);
    mainWindow->locatorEdit->setText(locator);
    mainWindow->modeBox->setEditText(mode);
    mainWindow->frequencyBox->setEditText(mhz);
}

void pressEnter()
{
    QTest::keyClick(mainWindow->callEdit, Qt::Key_Return);
}

// File > Create a Log with a typed name; the activation dialog, which opens once the new-log dialog has
// closed, is answered by answerParameters.
void createLog(const QString &name, const std::function<void()> &answerParameters)
{
    QTimer::singleShot(0, newLogDialog, [name, answerParameters] {
        QTest::mouseClick(newLogDialog->fileNameEdit, Qt::LeftButton);
        QTest::keyClicks(newLogDialog->fileNameEdit, name);
        QTimer::singleShot(0, activationDialog, answerParameters);
        QTest::keyClick(newLogDialog->fileNameEdit, Qt::Key_Return);
    });
    mainWindow->createLogAction->trigger();
}

QByteArray line(const QString &text)
{
    return text.toUtf8() + "\r\n";
}
} // namespace

class LogButtonTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        XFILENAME.clear();
        XFILELOG.clear();
        vj::setFixedNow(NOW);
        QLocale::setDefault(QLocale::c());
        vj::MessageBox::setTestMode(true);
        vj::MessageBox::clearShown();
    }
    void cleanup() { vj::setFixedNow(QDateTime()); }

    void createLogThenLogTheFirstContact()
    {
        Station st;
        QFile::remove(st.path("log/act.csv"));
        QFile::remove(st.path("log/act.hdr"));
        VjWindows w;
        createLog("new", [] {
            QTest::keyClicks(activationDialog->callEdit, "dl0xyz");
            QTest::keyClicks(activationDialog->referenceEdit, "dlff-0001");
            QTest::keyClicks(activationDialog->reference2Edit, "da/bw-001 ");
            QTest::keyClicks(activationDialog->locatorEdit, "jo31ab");
            QTest::keyClick(activationDialog->callEdit, Qt::Key_Return);
        });
        QCOMPARE(st.readBytes("log/new.csv"), line(SCHEMA));
        QCOMPARE(XFILENAME, QString("new.csv"));
        QCOMPARE(XFILELOG, QString("new.log"));
        QCOMPARE(mainWindow->panelText(1), QString("Log File new.csv created and loaded"));
        QCOMPARE(mainWindow->windowTitle(), QString("VJ Marten Activator Log v1.0.1.0 [new.csv]"));
        QCOMPARE(mainWindow->counterLabel->text(), QString("QSO  001"));
        QCOMPARE(mainWindow->nextNumberLabel->text(), QString("001"));
        QCOMPARE(mainWindow->myCallLabel->text(), QString("DL0XYZ"));
        QCOMPARE(mainWindow->myReferenceLabel->text(), QString("DLFF-0001"));
        QCOMPARE(mainWindow->crossReferences12Label->text(), QString("DA/BW-001 "));
        QCOMPARE(mainWindow->myLocatorLabel->text(), QString("JO31AB"));
        QCOMPARE(mainWindow->activation.reference2, QString("DA/BW-001"));
        QVERIFY(mainWindow->logButton->isEnabled());
        QVERIFY(mainWindow->activationAction->isEnabled());
        QCOMPARE(mainWindow->recentLog1Action->text(), QString("new"));

        typeContact("dl1abc#", "9", "57", "SSB", "7,155", "JO32CD");
        mainWindow->remarksEdit->setText("a, \"b\"");
        mainWindow->referenceEdit->setText("DLFF-0002");
        pressEnter();
        QCOMPARE(st.readBytes("log/new.csv"),
                 line(SCHEMA) + line("1,20240305,1530,DL0XYZ,DLFF-0001,DA/BW-001,,,,JO31AB,DL1ABC/P,59,57,,JO32CD,"
                                     "7.155,SSB,\"a, \"\"b\"\"\",\"DLFF-0002\""));
        QCOMPARE(mainWindow->counterLabel->text(), QString("QSO 002"));
        QCOMPARE(mainWindow->nextNumberLabel->text(), QString("002"));
        QCOMPARE(mainWindow->qsoNumber, 1);
        for (QLineEdit *e : {mainWindow->callEdit, mainWindow->remarksEdit, mainWindow->referenceEdit,
                             mainWindow->serialEdit, mainWindow->locatorEdit})
            QCOMPARE(e->text(), QString());
        QCOMPARE(mainWindow->sendEdit->text(), QString("59"));
        QCOMPARE(mainWindow->rcvdEdit->text(), QString("57"));
        QCOMPARE(mainWindow->modeBox->currentText(), QString("SSB"));
        QCOMPARE(mainWindow->frequencyBox->currentText(), QString("7,155"));
        QVERIFY(!mainWindow->distanceLabel->text().isEmpty());
        QCOMPARE(mainWindow->logData.recordCount(), 1);
        QCOMPARE(mainWindow->logData.value(0, 10), QString("DL1ABC/P"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("send");
        QTest::addColumn<QString>("rcvd");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("mode not in the list") << "1"
                                              << "XYZ"
                                              << "59"
                                              << "59"
                                              << ""
                                              << "ComboBox1"
                                              << "";
        QTest::newRow("send empty") << "1"
                                    << "SSB"
                                    << ""
                                    << "59"
                                    << ""
                                    << "Edit2"
                                    << "Error in Exchange";
        QTest::newRow("rcvd letters") << "1"
                                      << "SSB"
                                      << "59"
                                      << "5x"
                                      << ""
                                      << "Edit3"
                                      << "Error in Exchange";
        QTest::newRow("CW 59") << "1"
                               << "CW"
                               << "59"
                               << "599"
                               << ""
                               << "Edit2"
                               << "";
        QTest::newRow("SSB 599 rcvd") << "1"
                                      << "SSB"
                                      << "59"
                                      << "599"
                                      << ""
                                      << "Edit3"
                                      << "";
        QTest::newRow("serial in style 3") << "3"
                                           << "SSB"
                                           << "59"
                                           << "59"
                                           << "1a"
                                           << "Edit12"
                                           << "Error in Serial Number";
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
        Station st({}, style);
        VjWindows w;
        mainWindow->OpenFile(st.path("log/act.csv"));
        mainWindow->show();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow));
        typeContact("DL1ABC", send, rcvd, mode);
        mainWindow->serialEdit->setText(serial);
        pressEnter();
        QCOMPARE(st.log(), line(SCHEMA));
        QCOMPARE(mainWindow->panelText(1), message);
        QWidget *refused = mainWindow->findChild<QWidget *>(field);
        QVERIFY(vj::hasFieldColour(refused, VJ_ERROR_COLOUR));
        QCOMPARE(QApplication::focusWidget() == refused || QApplication::focusWidget()->parentWidget() == refused,
                 true);
        QCOMPARE(mainWindow->callEdit->text(), QString("DL1ABC"));
        mainWindow->hide();
    }

    void emptyCallDoesNothing()
    {
        Station st;
        VjWindows w;
        mainWindow->OpenFile(st.path("log/act.csv"));
        mainWindow->setPanel(1, "before");
        typeContact("", "5x", "59", "SSB");
        mainWindow->logButton->click();
        QCOMPARE(mainWindow->panelText(1), QString());
        QVERIFY(!vj::hasFieldColour(mainWindow->sendEdit, VJ_ERROR_COLOUR));
        QCOMPARE(st.log(), line(SCHEMA));
    }

    void serialAndNumbering()
    {
        Station st({}, "3");
        st.writeLines("log/act.csv", {SCHEMA, "1,20240305,1500,DL0XYZ,DLFF-0001,,,,,JO31AB,OK1AA,59,59,001,,7,CW,"
                                              "\"\",\"\""});
        VjWindows w;
        mainWindow->OpenFile(st.path("log/act.csv"));
        QCOMPARE(mainWindow->entryStyle, vj::EntryStyle::LocatorSerial);
        typeContact("OK2BB", "9", "9", "CW", "144,300");
        mainWindow->serialEdit->setText("7");
        pressEnter();
        typeContact("OK3CC", "599", "579", "FT8");
        mainWindow->serialEdit->setText("1234");
        pressEnter();
        QCOMPARE(st.log(), line(SCHEMA) +
                               line("1,20240305,1500,DL0XYZ,DLFF-0001,,,,,JO31AB,OK1AA,59,59,001,,7,CW,\"\",\"\"") +
                               line("2,20240305,1530,DL0XYZ,DLFF-0001,,,,,JO31AB,OK2BB,599,599,007,,144.300,"
                                    "CW,\"\",\"\"") +
                               line("3,20240305,1530,DL0XYZ,DLFF-0001,,,,,JO31AB,OK3CC,599,579,1234,,7.155,"
                                    "FT8,\"\",\"\""));
        QCOMPARE(mainWindow->counterLabel->text(), QString("QSO 004"));
    }

    void journalOfOneContact()
    {
        Station st({"first=0"}); // the window runs its event loop: not a first run
        VjWindows w;
        mainWindow->OpenFile(st.path("log/act.csv"));
        mainWindow->show();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow));
        mainWindow->callEdit->setFocus();
        QVERIFY(!st.exists("log/act.log")); // nothing to note yet
        keys::type(mainWindow, "DL1ABC");
        mainWindow->sendEdit->setFocus();
        mainWindow->callEdit->setFocus(); // the same snapshot again: no second line
        mainWindow->sendEdit->setFocus();
        mainWindow->modeBox->setEditText("SSB");
        mainWindow->frequencyBox->setEditText("7");
        mainWindow->locatorEdit->setFocus();
        keys::type(mainWindow, "JO");
        mainWindow->logButton->setFocus();
        keys::click(mainWindow, Qt::Key_Return);
        const QString entered = "DL1ABC         59  59  " + QString(10 + 8 + 10 + 6 + 10, ' ');
        const QString withMode =
            "DL1ABC         59  59  " + QString(10, ' ') + "JO      SSB       7     " + QString(10, ' ');
        // Every change of the Locator text is noted: "J", then "JO"; the Log button's own focus repeats "JO".
        const QString withJ =
            "DL1ABC         59  59  " + QString(10, ' ') + "J       SSB       7     " + QString(10, ' ');
        QCOMPARE(st.journal(), line(JOURNAL_HEADER) + line(STAMP + " add: " + entered) +
                                   line(STAMP + " add: " + withJ) + line(STAMP + " add: " + withMode) +
                                   line(STAMP + " log: " + withMode) + line(""));
        // The next entry after a logged one is noted even when it repeats the snapshot.
        mainWindow->callEdit->setText("DL1ABC");
        mainWindow->locatorEdit->setText("JO");
        mainWindow->sendEdit->setFocus();
        QVERIFY(
            st.journal().endsWith(line(STAMP + " log: " + withMode) + line("") + line(STAMP + " add: " + withMode)));
        mainWindow->hide();
    }

    void journalFailureShowsOneBoxAndOffWritesNothing()
    {
        {
            Station st;
            VjWindows w;
            mainWindow->OpenFile(st.path("log/act.csv"));
            QVERIFY(QDir(st.path("log")).mkdir("act.log"));
            mainWindow->show();
            QVERIFY(QTest::qWaitForWindowActive(mainWindow));
            mainWindow->callEdit->setText("DL1ABC");
            mainWindow->sendEdit->setFocus();
            mainWindow->callEdit->setFocus();
            mainWindow->rcvdEdit->setFocus();
            QCOMPARE(vj::MessageBox::shownTexts().size(), 1);
            mainWindow->hide();
        }
        Station st({"log=n"});
        VjWindows w;
        mainWindow->OpenFile(st.path("log/act.csv"));
        typeContact("DL1ABC", "59", "59", "SSB");
        pressEnter();
        QVERIFY(st.log().endsWith(",DL1ABC,59,59,,,7.155,SSB,\"\",\"\"\r\n"));
        QVERIFY(!st.exists("log/act.log"));
    }

    // On a full disk nothing is stored, the entry stays, and the message names the file and the reason.
    void fullDisk_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("file");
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
        VjWindows w;
        mainWindow->OpenFile(st.path("log/act.csv"));
        const QByteArray before = st.log();
        typeContact("DL1ABC", "59", "59", "SSB", "7,155", QString(60, 'X'));
        const QByteArray journalBefore = st.exists("log/act.log") ? st.journal() : QByteArray();
        // Room for a few bytes more than the file that is written first.
        const qint64 limit = (file == "act.log" ? journalBefore.size() : before.size()) + 20;
        const auto seen = inChildWithFileLimit(limit, [&] {
            pressEnter();
            return (mainWindow->panelText(1) + '\n' + mainWindow->callEdit->text()).toUtf8();
        });
        QVERIFY(seen);
        const QStringList child = QString::fromUtf8(*seen).split('\n');
        QVERIFY2(child.at(0).startsWith("QSO NOT logged, the entry is kept. Details: "), seen->constData());
        QVERIFY2(child.at(0).contains(file) && child.at(0).contains("File too large"), seen->constData());
        QCOMPARE(child.at(1), QString("DL1ABC"));
        QCOMPARE(st.log(), before);
        // A journal write cut back leaves no half line; a new journal still starts with its header line.
        QCOMPARE(st.exists("log/act.log") ? st.journal() : QByteArray(), journalBefore);
        pressEnter();
        QVERIFY(st.log().endsWith(",DL1ABC,59,59,,XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX,7.155,"
                                  "SSB,\"\",\"\"\r\n"));
        if (config == "log=y") QVERIFY(st.journal().startsWith(line(JOURNAL_HEADER)));
    }

    // Without a log folder the new log cannot be made: the reason is shown and the open log stays current.
    void createWithoutLogFolder()
    {
        Station st;
        VjWindows w;
        mainWindow->OpenFile(st.path("log/act.csv"));
        const QString title = mainWindow->windowTitle();
        QVERIFY(QDir(st.path("log")).removeRecursively());
        bool askedParameters = false;
        createLog("new", [&] {
            askedParameters = activationDialog->isVisible();
            if (askedParameters) activationDialog->reject();
        });
        QCOMPARE(vj::MessageBox::shownTexts().size(), 1);
        const QString shown = vj::MessageBox::shownTexts().first();
        QVERIFY2(shown.startsWith("File handling error occurred. Details: EInOutError\\"), qPrintable(shown));
        QCOMPARE(mainWindow->panelText(1), shown);
        QVERIFY(!askedParameters);
        QCOMPARE(XFILENAME, QString("act.csv"));
        QCOMPARE(mainWindow->windowTitle(), title);
        QVERIFY(!st.exists("log"));
    }

    // Started from another working folder, the log is made where it is then opened and logged to.
    void createInTheWorkingFolder()
    {
        Station st;
        QTemporaryDir work;
        QVERIFY(QDir(work.path()).mkpath("log"));
        QDir::setCurrent(work.path());
        VjWindows w;
        createLog("new", [] {
            QTest::keyClicks(activationDialog->callEdit, "dl0xyz");
            QTest::keyClicks(activationDialog->referenceEdit, "dlff-0001");
            QTest::keyClick(activationDialog->callEdit, Qt::Key_Return);
        });
        QCOMPARE(mainWindow->panelText(1), QString("Log File new.csv created and loaded"));
        QVERIFY(!st.exists("log/new.csv"));
        typeContact("DL1ABC", "59", "59", "SSB");
        pressEnter();
        QFile f(work.path() + "/log/new.csv");
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().endsWith(",DL1ABC,59,59,,,7.155,SSB,\"\",\"\"\r\n"));
        QCOMPARE(mainWindow->openLogDir, QDir::toNativeSeparators(work.path() + "/log"));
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
        Station st({"log=n"}, "1");
        st.writeLines("log/act.csv",
                      {SCHEMA, "1,20240305,1500,DL0XYZ,DLFF-0001,,,,,JO31AB,OK1AA,599,599,,JO60AA,7.010,CW,,"});
        VjWindows w;
        mainWindow->OpenFile(st.path("log/act.csv"));
        QSignalSpy resets(mainWindow->logGridModel, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(mainWindow->logGridModel, &QAbstractItemModel::rowsInserted);
        const QStringList locators{"JN58TD", "JO62QM", "JO60AA", "IO91WM", "JO62QM"};
        for (int i = 0; i < locators.size(); ++i) {
            if (otherProgram && i == 2) {
                QFile f(st.path("log/act.csv"));
                QVERIFY(f.open(QIODevice::Append));
                f.write("4,20240305,1520,DL0XYZ,DLFF-0001,,,,,JO31AB,OE3XX,59,59,,KN08AA,7.020,SSB,,\r\n");
            }
            typeContact("DL" + QString::number(i) + "AA", "59", "59", "SSB", "7,155", locators.at(i));
            pressEnter();
        }
        const int records = 1 + int(locators.size()) + (otherProgram ? 1 : 0);
        QCOMPARE(mainWindow->logData.recordCount(), records);
        QCOMPARE(mainWindow->logGrid->model()->rowCount(), records);
        QCOMPARE(mainWindow->qsoNumber, records);
        QCOMPARE(mainWindow->counterLabel->text(), "QSO " + vj::nextNumberText(records + 1));
        QCOMPARE(mainWindow->logGrid->currentIndex().row(), records - 1);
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
            QCOMPARE(fresh.value(r, vj::F_QSO), QString::number(r + 1));
            for (int f = 0; f < vj::LOG_FIELD_COUNT; ++f)
                QCOMPARE(mainWindow->logData.value(r, f), fresh.value(r, f));
        }
        const vj::ScoreResult expected = vj::computeScore(vj::allRecords(fresh));
        QCOMPARE(mainWindow->scoreTotalLabel->text(), expected.totalText);
        QCOMPARE(mainWindow->scoreAverageLabel->text(), expected.averageText);
        QCOMPARE(mainWindow->scoreSquaresLabel->text(), expected.squareText);
        QCOMPARE(mainWindow->bestCall, expected.bestCall);
        QCOMPARE(mainWindow->squareCount, quint8(expected.squareCount));
        QCOMPARE(mainWindow->firstDate, expected.firstDate);
    }

    void gridEditPair()
    {
        Station st;
        st.writeLines("log/act.csv", {SCHEMA, "1,20240305,1500,DL0XYZ,DLFF-0001,,,,,JO31AB,OK1AA,59,59,,,7,CW,r,x"});
        VjWindows w;
        mainWindow->OpenFile(st.path("log/act.csv"));
        const QString entered = mainWindow->gridSnapshot(0);
        QCOMPARE(entered, "OK1AA          59  59  " + QString(10 + 8, ' ') + "CW        7     x         r");
        mainWindow->gridRowSnapshot = entered;
        mainWindow->logData.setValue(0, vj::F_CALL, "OK9ZZ");
        mainWindow->logGridEdit(0);
        mainWindow->logGridEdit(0); // the same row again: nothing new
        QCOMPARE(st.journal(), line(JOURNAL_HEADER) + line(STAMP + " b4 : " + entered) +
                                   line(STAMP + " edt: OK9ZZ" + entered.mid(5)) + line(""));
    }

    void liveUpload_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("deadPort");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<bool>("stillOn");
        QTest::newRow("stored") << 200 << QByteArray(" OK QSO stored \r\n") << false << "OK QSO stored" << true;
        QTest::newRow("refused") << 200 << QByteArray("ERROR 0001 unknown user") << false
                                 << "ERROR 0001 unknown user. [Auto Upload switched off, edit the config file]"
                                 << false;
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
        const QString base =
            deadPort ? QString("http://127.0.0.1:%1/pkr/").arg(closedLoopbackPort()) : server.baseUrl();
        Station st({"pkr=" + base});
        VjWindows w;
        mainWindow->OpenFile(st.path("log/act.csv"));
        mainWindow->liveUploadAction->setChecked(true);
        mainWindow->setPanel(0, "upload ok");
        typeContact("DL1ABC", "59", "59", "SSB");
        pressEnter();
        const QString record =
            "1,20240305,1530,DL0XYZ,DLFF-0001,DA/BW-001,,,,JO31AB,DL1ABC,59,59,,,7.155,SSB,\"\",\"\"";
        QCOMPARE(st.log(), line(SCHEMA) + line(record)); // stored in every case
        QVERIFY2(mainWindow->panelText(1).startsWith(panel), qPrintable(mainWindow->panelText(1)));
        QVERIFY(!mainWindow->panelText(1).contains("secret"));
        QCOMPARE(mainWindow->liveUploadAction->isChecked(), stillOn);
        QCOMPARE(mainWindow->panelText(0), QString(stillOn ? "upload ok" : "no upload"));
        if (!deadPort) {
            const auto requests = server.requests();
            QCOMPARE(requests.size(), 1);
            QCOMPARE(requests[0].script(), QString("rxvj.php"));
            QCOMPARE(requests[0].query, "csv=" + vj::percentEncode(record + ",user1,secret"));
        }
    }

    void liveToggleTestsTheHost()
    {
        PkrServer server;
        QVERIFY(server.start());
        Station st({"webhost=" + server.webHost()});
        VjWindows w;
        mainWindow->liveUploadAction->setChecked(false);
        mainWindow->liveUploadAction->trigger();
        QVERIFY(mainWindow->liveUploadAction->isChecked());
        QCOMPARE(mainWindow->panelText(0), QString("upload ok"));
        QCOMPARE(mainWindow->panelText(1), QString("Internet Connection to cqPKR available"));
        mainWindow->liveUploadAction->trigger();
        QVERIFY(!mainWindow->liveUploadAction->isChecked());
        QCOMPARE(mainWindow->panelText(0), QString("no upload"));
        server.stop();
        mainWindow->liveUploadAction->trigger();
        QVERIFY(!mainWindow->liveUploadAction->isChecked());
        QCOMPARE(mainWindow->panelText(0), QString("no upload"));
        QCOMPARE(mainWindow->panelText(1), QString("No Internet Connection to cqPKR"));
    }

    // The log cannot take the contact: the entry stays, panel 1 says so, and the next press works once the
    // cause is gone.
    void contactIsNeverLost_data()
    {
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
        VjWindows w;
        mainWindow->OpenFile(st.path("log/act.csv"));
        const QByteArray before = st.log();
        QDir log(st.path("log"));
        if (breakage == "log folder") {
            QVERIFY(log.remove("act.csv"));
            QVERIFY(log.mkdir("act.csv"));
        } else if (breakage == "log removed") {
            QVERIFY(log.remove("act.csv"));
        } else if (breakage == "folder file") {
            QVERIFY(QDir(st.path()).rename("log", "log.away"));
            st.writeBytes("log", "not a folder");
        } else {
            QVERIFY(log.mkdir("act.log"));
        }
        typeContact("DL1ABC", "59", "59", "SSB", "7", "JO32CD");
        mainWindow->remarksEdit->setText("keep");
        mainWindow->referenceEdit->setText("DLFF-0002");
        pressEnter();
        QVERIFY2(mainWindow->panelText(1).startsWith("QSO NOT logged, the entry is kept. Details: "),
                 qPrintable(mainWindow->panelText(1)));
        QCOMPARE(mainWindow->callEdit->text(), QString("DL1ABC"));
        QCOMPARE(mainWindow->locatorEdit->text(), QString("JO32CD"));
        QCOMPARE(mainWindow->remarksEdit->text(), QString("keep"));
        QCOMPARE(mainWindow->referenceEdit->text(), QString("DLFF-0002"));
        QCOMPARE(mainWindow->counterLabel->text(), QString("QSO: 001"));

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
        QCOMPARE(st.log(), before + line("1,20240305,1530,DL0XYZ,DLFF-0001,DA/BW-001,,,,JO31AB,DL1ABC,59,59,,JO32CD,"
                                         "7,SSB,\"keep\",\"DLFF-0002\""));
        QCOMPARE(mainWindow->callEdit->text(), QString());
        QCOMPARE(mainWindow->counterLabel->text(), QString("QSO 002"));
    }

    void updateActivationParameters()
    {
        Station st;
        st.writeLines("log/act.csv",
                      {SCHEMA, "1,20240305,1500,DL0XYZ,DLFF-0001,,,,,JO31AB,OK1AA,59,59,,,7,CW,\"a,b\",\"x\"",
                       "2,20240305,1501,DL0XYZ,DLFF-0001,,,,,JO31AB,OK2BB,59,59,,,7,CW,\"plain\",\"\""});
        VjWindows w;
        mainWindow->OpenFile(st.path("log/act.csv"));
        const QByteArray log = st.log();
        const QByteArray header = st.readBytes("log/act.hdr");

        runModal(
            activationDialog, [] { QTest::mouseClick(activationDialog->cancelButton, Qt::LeftButton); },
            [] { mainWindow->activationAction->trigger(); });
        QCOMPARE(st.log(), log);
        QCOMPARE(st.readBytes("log/act.hdr"), header);

        runModal(
            activationDialog,
            [] {
                QCOMPARE(activationDialog->callEdit->text(), QString("DL0XYZ"));
                activationDialog->reference4Edit->setText("new3");
                QTest::mouseClick(activationDialog->updateButton, Qt::LeftButton);
            },
            [] { mainWindow->activationAction->trigger(); });
        QCOMPARE(mainWindow->activation.reference4, QString("NEW3"));
        QCOMPARE(st.log(), line(SCHEMA) +
                               line("1,20240305,1500,DL0XYZ,DLFF-0001,,,NEW3,,JO31AB,OK1AA,59,59,,,7,CW,\"a,b\",x") +
                               line("2,20240305,1501,DL0XYZ,DLFF-0001,,,NEW3,,JO31AB,OK2BB,59,59,,,7,CW,plain,"));
        QVERIFY(st.readBytes("log/act.hdr").contains("ref4  =NEW3\r\n"));
    }
};

QTEST_MAIN(LogButtonTest)
#include "tst_log_button.moc"
