// Editing logged contacts in the real main window's grid: read-only QSO and date, upper case, the journal pair,
// the re-upload of the corrected contact and the file rewritten only after an edit, when the grid is left.
#include "clock.h"
#include "controls.h"
#include "file_limit.h"
#include "journal.h"
#include "log_record.h"
#include "main_window.h"
#include "main_window_user.h"
#include "message_box.h"
#include "new_log_dialog.h"
#include "open_windows.h"
#include "pkr_server.h"
#include "process.h"
#include "program_folder.h"
#include "service.h"
#include "test_station.h"
#include "vj_windows.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString SCHEMA = vj::LOG_SCHEMA_LINE;
const QString LINE1 =
    "1,20240305,1500,DL0XYZ,DLFF-0001,,,,,JO31AB,OK1AA,59,59,,JO60AA,7.010,CW,\"nice, qso\",\"DLFF-0002\"";
const QString LINE2 = "2,20240305,1510,DL0XYZ,DLFF-0001,,,,,JO31AB,DL2BBB,57,55,,,14.200,SSB,\"\",\"\"";
const QDateTime NOW(QDate(2024, 3, 5), QTime(16, 0, 1), Qt::UTC);
const QString STAMP = "05-Mar-2024 16:00:01 ";
const QString HEADER = "Logging Time              Call           RST RST Serial    Loc     Mode      QRG   "
                       "wkd Ref   Remarks";
// Journal snapshots of the two rows as they stand in the log.
const QString ROW1 = "OK1AA          59  59            JO60AA  CW        7.010 DLFF-0002 nice, qso";
const QString ROW2 = "DL2BBB         57  55                    SSB       14.200          ";

QByteArray crlf(const QStringList &lines)
{
    QByteArray out;
    for (const QString &l : lines)
        out += l.toUtf8() + "\r\n";
    return out;
}

struct Station : TestStation {
    explicit Station(const QStringList &extra = {})
    {
        writeLines("cfg/global.cfg", QStringList{"first=0", "log=y", "pkruser=user1", "pkrpswd=se&cret",
                                                 QString("webhost=127.0.0.1:%1").arg(closedLoopbackPort())} +
                                         extra);
        writeLines("log/act.csv", {SCHEMA, LINE1, LINE2});
        writeLines("log/act.hdr", {"mycall=DL0XYZ", "opcall=", "ref1  =DLFF-0001",
                                   "ref2  =", "ref3  =", "ref4  =", "ref5  =", "loca  =JO31AB", "style =1"});
    }
    QByteArray log() const { return readBytes("log/act.csv"); }
    QByteArray journal() const { return exists("log/act.log") ? readBytes("log/act.log") : QByteArray(); }
};

QModelIndex cell(int row, int column)
{
    return control<QTableView>(mainWindow(), "DBGrid1")->model()->index(row, column);
}

// A click on a cell of the grid: the grid takes the cursor there.
void clickCell(int row, int column)
{
    QTableView *grid = control<QTableView>(mainWindow(), "DBGrid1");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell(row, column)).center());
}

void enterGrid(int row, int column)
{
    clickCell(row, column);
    QTRY_VERIFY(control<QTableView>(mainWindow(), "DBGrid1")->hasFocus());
    QCOMPARE(control<QTableView>(mainWindow(), "DBGrid1")->currentIndex(), cell(row, column));
}

// F2 on the current cell, its text selected and typed over; the cell editor when one opened.
QLineEdit *startCellEdit(const QString &text)
{
    keys::click(mainWindow(), Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(mainWindow()->focusWidget());
    if (!editor || !control<QTableView>(mainWindow(), "DBGrid1")->isAncestorOf(editor)) return nullptr;
    keys::ctrl(mainWindow(), Qt::Key_A);
    keys::type(mainWindow(), text);
    return editor;
}

// Types over the current cell's text in its editor and presses Enter; false when no editor opened.
bool typeIntoCurrentCell(const QString &text)
{
    QPointer<QLineEdit> editor = startCellEdit(text);
    if (!editor) return false;
    // The view commits an Enter later, as a queued call.
    keys::click(mainWindow(), Qt::Key_Return);
    return QTest::qWaitFor([&] { return editor.isNull(); });
}

// A click into Call leaves the grid.
void leaveGrid()
{
    QTest::mouseClick(control<QLineEdit>(mainWindow(), "Edit1"), Qt::LeftButton);
    QTRY_VERIFY(control<QLineEdit>(mainWindow(), "Edit1")->hasFocus());
}
// File > Create a Log, left by the new-log dialog's Close: no new log.
void createLogAndClose()
{
    bool closed = false;
    user::whenShown(newLogDialog(), [&closed] {
        closed = true;
        QTest::mouseClick(control<QPushButton>(newLogDialog(), "Button1"), Qt::LeftButton);
    });
    control<QAction>(mainWindow(), "MenuItem1")->trigger();
    QVERIFY(closed);
}

// Config > restart VJ run in the application's event loop, as the program runs its handlers: the loop's code,
// 0 when the restart ended it, 9 when nothing ended it within 5 s. (Ended outside that loop, the program's
// loop would leave every later modal dialog at once.)
// The window's close button, as the window system reports it.
void closeByFrame()
{
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QCoreApplication::sendEvent(mainWindow()->windowHandle(), &close);
}

// Which write made the file as it is: a rewrite through a temporary file gives it another inode, one in place
// another modification time. "-" when it is not there.
QString writeStamp(const QString &path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0) return "-";
    return QString("%1 %2.%3").arg(info.st_ino).arg(info.st_mtim.tv_sec).arg(info.st_mtim.tv_nsec);
}

// Milliseconds of the system's monotonic clock, the same in every process.
long long monotonicMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

int restartInEventLoop()
{
    QTimer::singleShot(0, qApp, [] { control<QAction>(mainWindow(), "B_ReRun")->trigger(); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(9); });
    guard.start(5000);
    return QCoreApplication::exec();
}
} // namespace

class GridEditTest : public QObject {
    Q_OBJECT

    void open(Station &st)
    {
        QVERIFY(user::showAndOpenLog(st.path("log/act.csv")));
        QCOMPARE(mainWindow()->currentLog().fileName(), QString("act.csv"));
    }

private slots:
    void init()
    {
        vj::setFixedNow(NOW);
        QLocale::setDefault(QLocale::c());
        vj::MessageBox::setTestMode(true);
        vj::MessageBox::clearShown();
        vj::FileDialog::setTestMode(true);
        bypassProxies();
    }

    // Call, locator, reference and mode go into upper case; the other fields keep what was typed.
    void upperCase_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Call") << int(vj::F_CALL) << "dl2bbb/p"
                              << "DL2BBB/P";
        QTest::newRow("Locator") << int(vj::F_LOCATOR) << "jo62qm"
                                 << "JO62QM";
        QTest::newRow("Mode") << int(vj::F_MODE) << "ft8"
                              << "FT8";
        QTest::newRow("Reference") << int(vj::F_REFERENCE) << "dlff-0003"
                                   << "DLFF-0003";
        QTest::newRow("Remarks") << int(vj::F_REMARKS) << "hello Ann"
                                 << "hello Ann";
        QTest::newRow("send") << int(vj::F_SEND) << "5nn"
                              << "5nn";
    }
    void upperCase()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Station st;
        VjWindows w;
        open(st);
        const QByteArray before = st.log();
        enterGrid(1, column);
        QVERIFY(typeIntoCurrentCell(typed));
        QCOMPARE(mainWindow()->currentLog().dataset().value(1, column), stored);
        QCOMPARE(control<QTableView>(mainWindow(), "DBGrid1")->model()->data(cell(1, column)).toString(), stored);
        QCOMPARE(st.log(), before); // the file waits until the grid is left

        QStringList line2 = vj::CsvDataset::splitLine(LINE2);
        line2[column] = stored;
        vj::LogRecord edited;
        for (int i = 0; i < vj::LOG_FIELD_COUNT; ++i)
            edited[i] = line2[i];
        const QString snapshot = vj::journalSnapshot(vj::journalFields(edited));
        QVERIFY(snapshot != ROW2);
        QCOMPARE(st.journal(), crlf({HEADER, STAMP + "b4 : " + ROW2, STAMP + "edt: " + snapshot, ""}));

        leaveGrid();
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString("The Log is updated ... "));
        // Only the edited line is rebuilt: its empty quoted values lose their quotes.
        QCOMPARE(st.log(), crlf({SCHEMA, LINE1, vj::CsvDataset::buildLine(line2)}));
        QVERIFY(mainWindow()->currentLog().dataset().isActive());
        QCOMPARE(mainWindow()->currentLog().dataset().value(1, column), stored);
    }

    void qsoAndDateCannotBeEdited_data()
    {
        QTest::addColumn<int>("column");
        QTest::newRow("QSO") << int(vj::F_QSO);
        QTest::newRow("Date") << int(vj::F_DATE);
    }
    void qsoAndDateCannotBeEdited()
    {
        QFETCH(int, column);
        Station st;
        VjWindows w;
        open(st);
        const QByteArray before = st.log();
        enterGrid(0, vj::F_CALL);
        enterGrid(0, column);
        QVERIFY(!typeIntoCurrentCell("9"));
        keys::type(mainWindow(), "9");
        QCOMPARE(mainWindow()->currentLog().dataset().value(0, column), vj::CsvDataset::splitLine(LINE1)[column]);
        QVERIFY(!(control<QTableView>(mainWindow(), "DBGrid1")->model()->flags(cell(1, column)) & Qt::ItemIsEditable));
        QVERIFY(!mainWindow()->gridEdited());
        leaveGrid();
        QCOMPARE(st.log(), before);
        QCOMPARE(st.journal(), QByteArray());
    }

    // Leaving the grid without an edit reopens the log but leaves the file as it was.
    void leavingWithoutAnEdit()
    {
        Station st;
        VjWindows w;
        open(st);
        const QByteArray before = st.log();
        enterGrid(0, vj::F_REMARKS);
        leaveGrid();
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString("The Log is updated ... "));
        QCOMPARE(st.log(), before);
        QCOMPARE(mainWindow()->currentLog().dataset().recordCount(), 2);
        for (int c = 0; c < vj::LOG_FIELD_COUNT; ++c)
            QCOMPARE(control<QTableView>(mainWindow(), "DBGrid1")->isColumnHidden(c),
                     (c >= vj::F_MYCALL && c <= vj::F_MYLOCATOR) || c == vj::F_SERIAL);
    }

    // The value a cell had when it was entered, typed again, writes nothing; the "b4 : " line shows the row on
    // which the column was entered.
    void journalFollowsTheEnteredRow()
    {
        Station st;
        VjWindows w;
        open(st);
        enterGrid(1, vj::F_CALL);
        QVERIFY(typeIntoCurrentCell("DL2BBB"));
        QCOMPARE(st.journal(), QByteArray());
        leaveGrid();

        enterGrid(0, vj::F_CALL);
        keys::click(mainWindow(), Qt::Key_Down); // same column: no new snapshot
        QCOMPARE(control<QTableView>(mainWindow(), "DBGrid1")->currentIndex().row(), 1);
        QVERIFY(typeIntoCurrentCell("DL9ZZZ"));
        QCOMPARE(st.journal(), crlf({HEADER, STAMP + "b4 : " + ROW1, STAMP + "edt: DL9ZZZ" + ROW2.mid(6), ""}));
    }

    void reupload_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("deadPort");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<bool>("stillOn");
        QTest::newRow("stored") << 200 << QByteArray(" QSO updated \r\n") << false << "QSO updated" << true;
        QTest::newRow("refused") << 200 << QByteArray("ERROR 0001 unknown user") << false
                                 << "ERROR 0001 unknown user. [Auto Upload switched off, edit the config file]"
                                 << false;
        QTest::newRow("dead port") << 200 << QByteArray() << true
                                   << "No connection to PKR Server possible. Auto Upload switched off. Details: "
                                   << false;
    }
    void reupload()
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
        open(st);
        QVERIFY(control<QAction>(mainWindow(), "MenuItem28")->isChecked());
        enterGrid(0, vj::F_REMARKS);
        QVERIFY(typeIntoCurrentCell("5 & 9 # \"ok\""));
        QVERIFY2(mainWindow()->panelText(StatusPanelId::Message).startsWith(panel),
                 qPrintable(mainWindow()->panelText(StatusPanelId::Message)));
        QVERIFY(!mainWindow()->panelText(StatusPanelId::Message).contains("se&cret"));
        QCOMPARE(control<QAction>(mainWindow(), "MenuItem28")->isChecked(), stillOn);
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Upload), QString(stillOn ? "upload ok" : "no upload"));
        if (deadPort) return;
        const QString record = "1,20240305,1500,DL0XYZ,DLFF-0001,,,,,JO31AB,OK1AA,59,59,,JO60AA,7.010,CW,"
                               "\"5 & 9 # \"\"ok\"\"\",\"DLFF-0002\"";
        const auto requests = server.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].script(), QString("rxvj.php"));
        QCOMPARE(requests[0].query, "csv=" + vj::percentEncode(record + ",user1,se&cret") + "&e=1");
    }

    void noUploadWhenLiveIsOff()
    {
        PkrServer server;
        QVERIFY(server.start());
        Station st({"pkr=" + server.baseUrl(), "live=no"});
        VjWindows w;
        open(st);
        enterGrid(0, vj::F_CALL);
        QVERIFY(typeIntoCurrentCell("ok2bb"));
        leaveGrid();
        QVERIFY(server.requests().isEmpty());
        QVERIFY(st.journal().contains("edt: OK2BB "));
        QVERIFY(st.log().contains(",OK2BB,"));
    }

    // A journal that cannot be written stops the completion: one box, nothing sent, the edit itself stays.
    // Every way out of the log writes a finished grid edit and the header, as File > Close does.
    void waysOutKeepTheEdit_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("editorOpen");
        for (const char *way : {"frame", "File > Close", "restart", "another log", "create a log"}) {
            QTest::newRow(way) << QString(way) << false;
            QTest::newRow(qPrintable(QString(way) + ", editor still open")) << QString(way) << true;
        }
    }
    void waysOutKeepTheEdit()
    {
        QFETCH(QString, way);
        QFETCH(bool, editorOpen);
        Station st;
        QFile::remove(st.path("log/act.hdr"));
        st.writeLines("log/other.csv", {SCHEMA, LINE2});
        VjWindows w;
        open(st);
        enterGrid(1, vj::F_REMARKS);
        if (editorOpen) {
            QVERIFY(startCellEdit("late"));
        } else {
            QVERIFY(typeIntoCurrentCell("late"));
        }
        QVector<vj::ProcessCall> started;
        vj::setProcessHook([&](const vj::ProcessCall &c) -> std::optional<QString> {
            started << c;
            return std::nullopt;
        });
        if (way == "frame")
            QVERIFY(mainWindow()->close());
        else if (way == "File > Close")
            control<QAction>(mainWindow(), "MenuItem3")->trigger();
        else if (way == "restart")
            QCOMPARE(restartInEventLoop(), 0);
        else if (way == "another log")
            user::openLog(st.path("log/other.csv"));
        else
            createLogAndClose();
        vj::setProcessHook({});
        QStringList line2 = vj::CsvDataset::splitLine(LINE2);
        line2[vj::F_REMARKS] = "late";
        QCOMPARE(st.log(), crlf({SCHEMA, LINE1, vj::CsvDataset::buildLine(line2)}));
        QVERIFY(st.journal().contains("edt: "));
        QCOMPARE(st.readBytes("log/act.hdr"), crlf({"mycall=DL0XYZ", "opcall=", "ref1  =DLFF-0001", "ref2  =",
                                                    "ref3  =", "ref4  =", "ref5  =", "loca  =JO31AB", "style =1"}));
        QCOMPARE(started.size(), way == "restart" ? 1 : 0);
        QCOMPARE(vj::MessageBox::shownTexts(), QStringList());
    }

    // Closing the main window runs the closing steps; the program's quit that follows writes nothing again.
    void closingStepsRunOnce_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("frame") << "frame";
        QTest::newRow("File > Close") << "File > Close";
    }
    void closingStepsRunOnce()
    {
        QFETCH(QString, way);
        Station st;
        VjWindows w;
        open(st);
        enterGrid(1, vj::F_REMARKS);
        QVERIFY(startCellEdit("late"));
        const QStringList files{"cfg/windows.ini", "log/act.hdr", "log/act.csv"};
        QStringList afterClose;
        bool closed = false;
        QTimer::singleShot(0, qApp, [&] {
            if (way == "frame") {
                closeByFrame();
            } else {
                control<QAction>(mainWindow(), "MenuItem3")->trigger();
            }
            closed = !mainWindow()->isVisible();
            for (const QString &f : files)
                afterClose << writeStamp(st.path(f));
        });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(9); });
        guard.start(10000);
        QCOMPARE(QCoreApplication::exec(), 0); // the last window closed ends the loop
        QVERIFY(closed);
        QStringList afterQuit;
        for (const QString &f : files)
            afterQuit << writeStamp(st.path(f));
        QCOMPARE(afterQuit, afterClose);
        QVERIFY(afterClose.at(0) != writeStamp(QString())); // written by the close
        QVERIFY(st.log().contains(",late,"));
    }

    // Ended by a signal (logout, shutdown, Ctrl+C) right after a grid edit was confirmed with Return, still in
    // the grid: the program writes the edit as on any way out and ends normally. Run in a child process.
    void signalKeepsTheEdit_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void signalKeepsTheEdit()
    {
        QFETCH(int, signal);
        Station st;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VJ_CHILD_STATION", st.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"signalChild"});
        QVERIFY(child.waitForStarted(10000));
        QByteArray out;
        while (!out.contains("edit confirmed\n") && child.state() == QProcess::Running)
            if (child.waitForReadyRead(15000)) out += child.readAllStandardOutput();
        QVERIFY2(out.contains("edit confirmed\n"), out.constData());
        QCOMPARE(st.log(), crlf({SCHEMA, LINE1, LINE2})); // not written yet
        ::kill(pid_t(child.processId()), signal);
        QVERIFY(child.waitForFinished(15000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, (out + child.readAll()).constData());
        QStringList line2 = vj::CsvDataset::splitLine(LINE2);
        line2[vj::F_REMARKS] = "late";
        QCOMPARE(st.log(), crlf({SCHEMA, LINE1, vj::CsvDataset::buildLine(line2)}));
    }
    void signalChild()
    {
        const QString station = qEnvironmentVariable("VJ_CHILD_STATION");
        if (station.isEmpty()) QSKIP("run by signalKeepsTheEdit in a process of its own");
        QDir::setCurrent(station);
        vj::setProgramFolder(station);
        VjWindows w;
        VjWindows::endOnSignals();
        QVERIFY(user::showAndOpenLog(station + "/log/act.csv"));
        enterGrid(1, vj::F_REMARKS);
        QVERIFY(typeIntoCurrentCell("late"));
        std::printf("edit confirmed\n");
        std::fflush(stdout);
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(9); });
        guard.start(20000);
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    // Every way of ending with live upload on, a cell overtyped and not yet confirmed and a service that takes the
    // request and never answers: the program ends at once, the edit, the header and windows.ini written, and
    // nothing sent (a later log upload takes the edit). "restart VJ" ends the program by replacing it: the same
    // process runs anew. Run in a child process; the times are of the one clock both processes read.
    void endingWaitsForNoService_data()
    {
        QTest::addColumn<QString>("way");
        for (const char *way : {"SIGTERM", "SIGINT", "SIGHUP", "frame", "File > Close", "restart VJ"})
            QTest::newRow(way) << QString(way);
    }
    void endingWaitsForNoService()
    {
        QFETCH(QString, way);
        PkrServer server;
        QVERIFY(server.start());
        server.setMode("rxvj.php", "silent");
        Station st({"pkr=" + server.baseUrl()});
        QFile::remove(st.path("log/act.hdr"));
        st.writeLines("log/act.hdr", {"mycall=DL0XYZ", "loca  =JO31AB"});
        const int signal = way == "SIGTERM" ? SIGTERM : way == "SIGINT" ? SIGINT : way == "SIGHUP" ? SIGHUP : 0;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VJ_CHILD_STATION", st.path());
        env.insert("VJ_CHILD_WAY", signal ? QString() : way);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"endingChild"});
        QVERIFY(child.waitForStarted(10000));
        const qint64 pid = child.processId();
        QByteArray out;
        const auto readUntil = [&](const QByteArray &mark) {
            while (!out.contains(mark) && child.state() == QProcess::Running)
                if (child.waitForReadyRead(30000)) out += child.readAllStandardOutput();
            out += child.readAllStandardOutput();
            return out.contains(mark);
        };
        QVERIFY2(readUntil("editing in "), out.constData());
        QCOMPARE(st.log(), crlf({SCHEMA, LINE1, LINE2})); // not written yet
        // Only now may the child end by the way it was given, so the check above never races its write.
        st.writeBytes("go", QByteArray());
        qint64 told = 0;
        if (signal) {
            told = monotonicMs();
            ::kill(pid_t(pid), signal);
        }
        const bool ended = readUntil("ended at ");
        if (!child.waitForFinished(30000)) {
            child.kill();
            child.waitForFinished(5000);
        }
        out += child.readAllStandardOutput();
        QVERIFY2(ended, (out + child.readAllStandardError()).constData());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, (out + child.readAllStandardError()).constData());
        const QRegularExpressionMatch toldInChild = QRegularExpression("told at (\\d+)").match(QString::fromUtf8(out));
        if (toldInChild.hasMatch()) told = toldInChild.captured(1).toLongLong();
        const QRegularExpressionMatch end = QRegularExpression("ended at (\\d+)").match(QString::fromUtf8(out));
        QVERIFY2(told > 0 && end.hasMatch(), out.constData());
        QVERIFY2(end.captured(1).toLongLong() - told < 2000, out.constData());
        QStringList line2 = vj::CsvDataset::splitLine(LINE2);
        line2[vj::F_REMARKS] = "late";
        QCOMPARE(st.log(), crlf({SCHEMA, LINE1, vj::CsvDataset::buildLine(line2)}));
        QCOMPARE(st.readBytes("log/act.hdr"), crlf({"mycall=DL0XYZ", "opcall=", "ref1  =DLFF-0001", "ref2  =",
                                                    "ref3  =", "ref4  =", "ref5  =", "loca  =JO31AB", "style =1"}));
        QVERIFY(st.readBytes("cfg/windows.ini").contains("[Main]"));
        QVERIFY(st.journal().contains("edt: "));
        QCOMPARE(server.requests().size(), 0);
        if (way == "restart VJ") {
            const QRegularExpressionMatch pids = QRegularExpression("editing in (\\d+)\n.*ended at \\d+ in (\\d+)\n",
                                                                    QRegularExpression::DotMatchesEverythingOption)
                                                     .match(QString::fromUtf8(out));
            QVERIFY2(pids.hasMatch(), out.constData());
            QCOMPARE(pids.captured(2), pids.captured(1));
            QCOMPARE(pids.captured(1).toLongLong(), pid);
        }
    }
    void endingChild()
    {
        const QString station = qEnvironmentVariable("VJ_CHILD_STATION");
        if (station.isEmpty()) QSKIP("run by endingWaitsForNoService in a process of its own");
        // The same program again after "restart VJ": it says when it began, and ends.
        QFile again(station + "/restarted");
        if (again.exists()) {
            std::printf("ended at %lld in %lld\n", monotonicMs(), (long long)::getpid());
            std::fflush(stdout);
            return;
        }
        const QString way = qEnvironmentVariable("VJ_CHILD_WAY");
        QDir::setCurrent(station);
        vj::setProgramFolder(station);
        VjWindows w;
        VjWindows::endOnSignals();
        QVERIFY(user::showAndOpenLog(station + "/log/act.csv"));
        QVERIFY(control<QAction>(mainWindow(), "MenuItem28")->isChecked());
        enterGrid(1, vj::F_REMARKS);
        QVERIFY(startCellEdit("late"));
        std::printf("editing in %lld\n", (long long)::getpid());
        std::fflush(stdout);
        QTimer go;
        if (!way.isEmpty()) {
            // The parent says when it has read the log as it stands before the end.
            QObject::connect(&go, &QTimer::timeout, [&go, way, station] {
                if (!QFile::exists(station + "/go")) return;
                go.stop();
                if (way == "restart VJ") QVERIFY(QFile(station + "/restarted").open(QIODevice::WriteOnly));
                std::printf("told at %lld\n", monotonicMs());
                std::fflush(stdout);
                if (way == "frame") {
                    closeByFrame();
                } else if (way == "File > Close") {
                    control<QAction>(mainWindow(), "MenuItem3")->trigger();
                } else {
                    control<QAction>(mainWindow(), "B_ReRun")->trigger();
                }
            });
            go.start(10);
        }
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(9); });
        guard.start(60000);
        QCOMPARE(QCoreApplication::exec(), 0);
        std::printf("ended at %lld\n", monotonicMs());
        std::fflush(stdout);
    }

    // A write-back that fails on a full disk keeps the file, the window, the log and the edit, and says why.
    void fullDiskKeepsTheOldLog_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("leaving the grid") << "grid";
        QTest::newRow("frame") << "frame";
        QTest::newRow("restart") << "restart";
        QTest::newRow("another log") << "another log";
    }
    void fullDiskKeepsTheOldLog()
    {
        QFETCH(QString, way);
        Station st;
        st.writeLines("log/other.csv", {SCHEMA, LINE2});
        VjWindows w;
        open(st);
        const QByteArray before = st.log();
        const QByteArray header = st.readBytes("log/act.hdr");
        enterGrid(1, vj::F_REMARKS);
        QVERIFY(typeIntoCurrentCell("a longer remark than before"));
        QVector<vj::ProcessCall> started;
        vj::setProcessHook([&](const vj::ProcessCall &c) -> std::optional<QString> {
            started << c;
            return std::nullopt;
        });
        const auto seen = inChildWithFileLimit(before.size() - 10, [&] {
            if (way == "grid")
                QTest::mouseClick(control<QLineEdit>(mainWindow(), "Edit1"), Qt::LeftButton);
            else if (way == "frame")
                mainWindow()->close();
            else if (way == "restart")
                control<QAction>(mainWindow(), "B_ReRun")->trigger();
            else
                user::openLog(st.path("log/other.csv"));
            QStringList out{mainWindow()->panelText(StatusPanelId::Message),
                            mainWindow()->isVisible() ? "visible" : "gone",
                            mainWindow()->currentLog().dataset().value(1, vj::F_REMARKS),
                            QString::number(started.size()), mainWindow()->currentLog().fileName()};
            out += vj::MessageBox::shownTexts();
            return out.join('\n').toUtf8();
        });
        vj::setProcessHook({});
        QVERIFY(seen);
        const QStringList child = QString::fromUtf8(*seen).split('\n');
        QVERIFY2(child.at(0).startsWith("File handling error occurred. Details: EInOutError\\"), seen->constData());
        QVERIFY2(child.at(0).contains("act.csv") && child.at(0).contains("File too large"), seen->constData());
        QCOMPARE(child.at(1), QString("visible"));
        QCOMPARE(child.at(2), QString("a longer remark than before"));
        QCOMPARE(child.at(3), QString("0"));       // no restart
        QCOMPARE(child.at(4), QString("act.csv")); // still the open log
        if (way != "grid") QCOMPARE(child.mid(5), QStringList{child.at(0)});
        QCOMPARE(st.log(), before);
        QCOMPARE(st.readBytes("log/act.hdr"), header);
        QCOMPARE(QDir(st.path("log")).entryList({"act.csv*"}, QDir::Files), QStringList{"act.csv"});
    }

    // Another program writes the log while it is open: its lines stay; an edit of a line it changed is dropped.
    void logChangedOnDisk_data()
    {
        QTest::addColumn<QStringList>("meanwhile");
        QTest::addColumn<bool>("written");
        const QString line3 = "3,20240305,1520,DL0XYZ,DLFF-0001,,,,,JO31AB,OE3XX,59,59,,,7.020,CW,\"\",\"\"";
        QTest::newRow("a contact added") << QStringList{SCHEMA, LINE1, LINE2, line3} << true;
        QTest::newRow("another contact changed")
            << QStringList{SCHEMA, QString(LINE1).replace("OK1AA", "OK1AB"), LINE2} << true;
        QTest::newRow("the edited contact changed")
            << QStringList{SCHEMA, LINE1, QString(LINE2).replace("DL2BBB", "DL2BBC"), line3} << false;
    }
    void logChangedOnDisk()
    {
        QFETCH(QStringList, meanwhile);
        QFETCH(bool, written);
        Station st;
        VjWindows w;
        open(st);
        enterGrid(1, vj::F_REMARKS);
        QVERIFY(typeIntoCurrentCell("late"));
        st.writeLines("log/act.csv", meanwhile);
        leaveGrid();
        QStringList expected = meanwhile;
        if (written) {
            QStringList line2 = vj::CsvDataset::splitLine(LINE2);
            line2[vj::F_REMARKS] = "late";
            expected[2] = vj::CsvDataset::buildLine(line2);
            QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString("The Log is updated ... "));
        } else {
            QVERIFY2(mainWindow()->panelText(StatusPanelId::Message).contains("changed by another program"),
                     qPrintable(mainWindow()->panelText(StatusPanelId::Message)));
        }
        QCOMPARE(st.log(), crlf(expected));
        // The grid shows the file as it is now.
        QCOMPARE(mainWindow()->currentLog().dataset().recordCount(), meanwhile.size() - 1);
        QCOMPARE(mainWindow()->currentLog().dataset().value(1, vj::F_REMARKS), written ? QString("late") : QString());
    }

    void journalFailureSendsNothing()
    {
        PkrServer server;
        QVERIFY(server.start());
        Station st({"pkr=" + server.baseUrl()});
        QVERIFY(QDir(st.path("log")).mkdir("act.log"));
        VjWindows w;
        open(st);
        enterGrid(0, vj::F_CALL);
        QVERIFY(typeIntoCurrentCell("ok3cc"));
        QCOMPARE(vj::MessageBox::shownTexts().size(), 1);
        QVERIFY(server.requests().isEmpty());
        QCOMPARE(mainWindow()->currentLog().dataset().value(0, vj::F_CALL), QString("OK3CC"));
        leaveGrid();
        QVERIFY(st.log().contains(",OK3CC,"));
    }
};

QTEST_MAIN(GridEditTest)
#include "tst_grid_edit.moc"
