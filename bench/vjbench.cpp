// vjbench: generates a log of N contacts and a thesaurus of M entries in a temporary station, drives the real
// main window offscreen (Log press, opening a log, every export as its menu runs it, the thesaurus load) and
// prints each median time next to its floor, the raw cost of the same bytes measured in the same run:
//   thesaurus load, log open   read the file and scan every byte
//   Log press                  read the log, count its lines on the raw bytes, append the one line
//   exports                    scan the log's bytes, write the bytes of every file the export writes (the
//                              same safe write: temporary file, sync, rename)
//   pane bursts, Call key-up   nothing to compare with: the time alone
// With --rig MODEL (and --rig-port PORT) the main window polls that rig (1: hamlib's dummy in the process; 2 with
// 127.0.0.1:4532: a rigctld) throughout, and the CPU the program takes while idle is measured too; run once
// with and once without to compare.
// Usage: vjbench [--contacts 10000,100000] [--thesaurus 200000] [--runs 5] [--lines 100000] [--shown 0|1]
//                [--only operation]  (the operations whose names start with it, for a profiler)
//                [--rig MODEL] [--rig-port PORT]
#include "chat_window.h"
#include "cluster_window.h"
#include "controls.h"
#include "csv_dataset.h"
#include "holzhammer_dialog.h"
#include "main_window.h"
#include "message_box.h"
#include "program_folder.h"
#include "reg1test_dialog.h"
#include "telnet_client.h"
#include "text_file.h"
#include "vj_windows.h"
#include "wna_export_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

const char *const SCHEMA = "QSO,Date,UTC,MyCall,MyReference,CrossRef1,CrossRef2,CrossRef3,CrossRef4,MyLocator,Call,"
                           "send,rcvd,serial,Locator,MHz,Mode,Remarks,Reference";

struct Options {
    QList<int> contacts{10000, 100000};
    int thesaurus = 200000;
    int runs = 5;
    int lines = 100000;
    bool shown = false; // the two windows on screen during the pane bursts, so their panes lay out what they get
    QString only;       // run only the operations whose names start with this (for a profiler)
    // Set in the child that measures memory: the largest log only, no floors, no copies of the bench's own.
    bool memoryOnly = false;
    int rigModel = 0; // rig= of the bench's station; 0: no rig
    QString rigPort;
};

struct Row {
    QString operation;
    qint64 n;
    double median, floor; // milliseconds; floor < 0: none
};

double medianOf(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double timeMs(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

// The high-water mark of this program's own memory. getrusage's ru_maxrss would carry the parent's across the
// fork and exec of the memory run.
// CPU time this process has used, user and system, in milliseconds.
double cpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

long maxRssKb()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Touches every byte as a reader must: counts line ends and separators.
qint64 scanBytes(const QByteArray &bytes)
{
    qint64 count = 0;
    for (const char c : bytes)
        count += (c == '\n') + (c == ',');
    return count;
}

QString locator(QRandomGenerator &rng)
{
    const auto pick = [&](char from, int n) { return QChar(from + int(rng.bounded(n))); };
    return QString() + pick('A', 18) + pick('A', 18) + pick('0', 10) + pick('0', 10) + pick('A', 24) + pick('A', 24);
}

QString callOf(int i)
{
    static const char *const prefixes[] = {"DL", "DO", "DK", "DM", "ON", "PA", "OE", "HB9", "F", "G", "SP", "OK"};
    QString suffix;
    for (int k = 0, v = i / 120; k < 3; ++k, v /= 26)
        suffix += QChar('A' + v % 26);
    return prefixes[i % 12] + QString::number(i / 12 % 10) + suffix;
}

// Writes a generated file in pieces, so that making it leaves no file-sized buffer behind in the process whose
// memory is measured.
class PieceWriter {
public:
    explicit PieceWriter(const QString &path) : m_file(path)
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write %s", qPrintable(path));
    }
    ~PieceWriter() { flush(); }
    PieceWriter &operator<<(const QByteArray &bytes)
    {
        m_piece += bytes;
        if (m_piece.size() >= 65536) flush();
        return *this;
    }
    qint64 size() const { return m_written + m_piece.size(); }

private:
    void flush()
    {
        if (m_file.write(m_piece) != m_piece.size()) qFatal("cannot write %s", qPrintable(m_file.fileName()));
        m_written += m_piece.size();
        m_piece.clear();
    }
    QFile m_file;
    QByteArray m_piece;
    qint64 m_written = 0;
};

qint64 writeThesaurus(const QString &path, int entries)
{
    QRandomGenerator rng(7);
    PieceWriter out(path);
    out << "Call,Locator,Name,Date\r\n";
    for (int i = 0; i < entries; ++i)
        out << (callOf(i) + ',' + locator(rng) + ",Name " + QString::number(i % 997) + ",2019-09-21\r\n").toUtf8();
    return out.size();
}

qint64 writeLog(const QString &path, int contacts, int thesaurus)
{
    QRandomGenerator rng(11);
    static const char *const mhz[] = {"144.300", "432.200", "3.650", "14.285", "7.032", "1296.200"};
    static const char *const modes[] = {"SSB", "CW", "FM"};
    static const char *const remarks[] = {"", "N05", "Z14", "tnx qso", "WN", "", "N12"};
    static const char *const refs[] = {"", "", "ONFF-0001", "DL/AM-002"};
    QStringList locators; // worked stations repeat their squares
    for (int i = 0; i < 3000; ++i)
        locators << locator(rng);
    PieceWriter out(path);
    out << QByteArray(SCHEMA) + "\r\n";
    for (int i = 1; i <= contacts; ++i) {
        const int minute = i / 4;
        const QString date = QString("2019%1%2")
                                 .arg(9 + minute / 1440 % 3, 2, 10, QChar('0'))
                                 .arg(1 + minute / 1440 % 28, 2, 10, QChar('0'));
        const QString utc =
            QString("%1%2").arg(minute / 60 % 24, 2, 10, QChar('0')).arg(minute % 60, 2, 10, QChar('0'));
        const QString call = callOf(int(rng.bounded(thesaurus))) + (rng.bounded(5) == 0 ? "/P" : "");
        const QStringList v = {QString::number(i),
                               date,
                               utc,
                               "DL/XX1ABC/P",
                               "DL/AM-001",
                               "DLFF-0123",
                               "",
                               "",
                               "",
                               "JN58TD",
                               call,
                               "59",
                               "57",
                               rng.bounded(8) == 0 ? "HHC" : QString::number(rng.bounded(1000)),
                               locators[int(rng.bounded(int(locators.size())))],
                               mhz[rng.bounded(6)],
                               modes[rng.bounded(3)],
                               remarks[rng.bounded(7)],
                               refs[rng.bounded(4)]};
        out << v.join(',').toUtf8() + "\r\n";
    }
    return out.size();
}

class Bench {
public:
    Bench(const Options &o) : m_o(o) {}
    int run();

private:
    QString path(const QString &relative) const { return m_dir.path() + '/' + relative; }
    // One pass of each operation when only the memory is measured.
    int runs() const { return m_o.memoryOnly ? 1 : m_o.runs; }
    bool wants(const QString &op) const { return m_o.only.isEmpty() || op.startsWith(m_o.only, Qt::CaseInsensitive); }
    void add(const QString &op, qint64 n, const QList<double> &times, const QList<double> &floors)
    {
        m_rows.append({op, n, medianOf(times), floors.isEmpty() ? -1.0 : medianOf(floors)});
    }
    void thesaurus();
    void contacts(int n);
    void openLog(int n, const QString &log);
    void logPress(int n, const QString &log);
    // The key-up of the last letter of a call typed into the Call field: the thesaurus and log scan it runs.
    void callKeyUp(int n);
    // The share of one core the program takes over a few seconds with nothing to do (the rig poll, the clock).
    void idleCpu();
    // Runs the export (the trigger with its dialog answered), then times its floor on the files it wrote.
    void exportRow(const QString &op, int n, const QString &log, const std::function<void()> &trigger,
                   const QStringList &files);
    void paneBursts();
    // The peak memory of the program itself: a child run of this bench on the largest log, without the floors
    // and the copies they read, so none of the bench's own buffers count.
    void measureMemory();
    void print() const;

    Options m_o;
    QTemporaryDir m_dir;
    VjWindows *m_windows = nullptr; // while run() holds them
    QList<Row> m_rows;
    long m_bareKb = 0, m_peakKb = 0, m_panesPeakKb = 0;
    double m_idleCpuPercent = -1;
    qint64 m_fileBytes = 0, m_thesaurusBytes = 0;
};

void Bench::thesaurus()
{
    m_thesaurusBytes = writeThesaurus(path("pkr.ths"), m_o.thesaurus);
    QList<double> times, floors;
    for (int r = 0; r < runs(); ++r) {
        // The class and fields the window opens, each run on an instance that holds nothing yet.
        vj::Thesaurus timed(vj::thesaurusFields());
        timed.setFileName(path("pkr.ths"));
        times << timeMs([&] { timed.open(); });
        if (!m_o.memoryOnly) floors << timeMs([&] { scanBytes(readFile(path("pkr.ths"))); });
    }
    // The window's own copy serves the calls typed later.
    m_windows->mainWindow()->openThesaurus(path("pkr.ths"));
    if (m_windows->mainWindow()->loadedThesaurus().recordCount() != m_o.thesaurus) qWarning("thesaurus not loaded");
    add("thesaurus load", m_o.thesaurus, times, floors);
}

void Bench::openLog(int n, const QString &log)
{
    QList<double> times, floors;
    for (int r = 0; r < (wants("open log") ? runs() : 1); ++r) {
        vj::FileDialog::setNextFileName(log);
        times << timeMs([this] { control<QAction>(m_windows->mainWindow(), "MenuItem2")->trigger(); });
        if (!m_o.memoryOnly) floors << timeMs([&] { scanBytes(readFile(log)); });
    }
    if (m_windows->mainWindow()->currentLog().dataset().recordCount() != n)
        qWarning("log not opened: %d records", m_windows->mainWindow()->currentLog().dataset().recordCount());
    if (wants("open log")) add("open log", n, times, floors);
}

void Bench::logPress(int n, const QString &log)
{
    QList<double> times, floors;
    const QString scratch = path("tmp/floor.csv");
    for (int r = 0; r < runs(); ++r) {
        control<QLineEdit>(m_windows->mainWindow(), "Edit1")->setText("DL9ZZZ");
        control<QLineEdit>(m_windows->mainWindow(), "Edit2")->setText("59");
        control<QLineEdit>(m_windows->mainWindow(), "Edit3")->setText("57");
        control<QLineEdit>(m_windows->mainWindow(), "Edit4")->setText("JO31AB");
        control<QComboBox>(m_windows->mainWindow(), "ComboBox1")->setEditText("SSB");
        control<QComboBox>(m_windows->mainWindow(), "ComboBox2")->setEditText("144.300");
        const qint64 before = QFileInfo(log).size();
        control<QLineEdit>(m_windows->mainWindow(), "Edit1")->setFocus();
        times << timeMs(
            [this] { QTest::keyClick(control<QLineEdit>(m_windows->mainWindow(), "Edit1"), Qt::Key_Return); });
        const qint64 after = QFileInfo(log).size();
        if (after <= before)
            qWarning("Log press stored nothing: %s",
                     qPrintable(m_windows->mainWindow()->panelText(StatusPanelId::Message)));
        if (m_o.memoryOnly) continue;
        const QByteArray line = readFile(log).mid(before);
        QFile::remove(scratch);
        QFile::copy(log, scratch);
        floors << timeMs([&] {
            const QByteArray bytes = readFile(scratch);
            volatile qsizetype lines = bytes.count('\n');
            (void)lines;
            QFile f(scratch);
            if (f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) f.write(line);
        });
    }
    add("Log press", n, times, floors);
}

void Bench::callKeyUp(int n)
{
    QList<double> times;
    auto *call = control<QLineEdit>(m_windows->mainWindow(), "Edit1");
    call->setFocus();
    for (int r = 0; r < runs(); ++r) {
        call->setText("DL9ZZ");
        QTest::keyPress(call, Qt::Key_Z);
        times << timeMs([call] { QTest::keyRelease(call, Qt::Key_Z); });
        QCoreApplication::processEvents(); // the rig's values arrive between keys, as they do while typing
    }
    call->clear();
    add("Call key-up", n, times, {});
}

void Bench::idleCpu()
{
    const double cpu = cpuMs();
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(5000);
    m_idleCpuPercent = 100.0 * (cpuMs() - cpu) / double(wall.elapsed());
}

void Bench::exportRow(const QString &op, int n, const QString &log, const std::function<void()> &trigger,
                      const QStringList &files)
{
    if (!wants(op)) return;
    QList<double> times, floors;
    const QByteArray logBytes = m_o.memoryOnly ? QByteArray() : readFile(log);
    for (int r = 0; r < runs(); ++r) {
        for (const QString &f : files)
            QFile::remove(path(f));
        times << timeMs(trigger);
        if (m_o.memoryOnly) continue;
        QList<QByteArray> written;
        for (const QString &f : files) {
            written << readFile(path(f));
            if (written.last().isEmpty())
                qWarning("%s wrote no %s: %s", qPrintable(op), qPrintable(f),
                         qPrintable(m_windows->mainWindow()->panelText(StatusPanelId::Message)));
        }
        floors << timeMs([&] {
            scanBytes(logBytes);
            for (const QByteArray &bytes : written)
                vj::writeWholeFile(path("tmp/floor.out"), bytes);
        });
    }
    add(op, n, times, floors);
}

void Bench::contacts(int n)
{
    const QString name = QString("bench%1.csv").arg(n);
    const QString log = path("log/" + name);
    const qint64 bytes = writeLog(log, n, m_o.thesaurus);
    writeFile(path("log/" + QString(name).replace(".csv", ".hdr")),
              "mycall=DL/XX1ABC/P\r\nopcall=\r\nref1  =DL/AM-001\r\nref2  =\r\nref3  =DLFF-0123\r\nref4  =\r\n"
              "ref5  =\r\nloca  =JN58TD\r\nstyle =1\r\n");
    m_fileBytes = qMax<qint64>(m_fileBytes, bytes + m_thesaurusBytes);
    openLog(n, log); // also what the rest works on
    if (wants("Call key-up")) callKeyUp(n);
    if (wants("Log press")) logPress(n, log);
    const int total = m_windows->mainWindow()->currentLog().dataset().recordCount();
    const QString base = QString("export/bench%1").arg(n);
    exportRow("ADIF plain", total, log, [this] { control<QAction>(m_windows->mainWindow(), "MenuItem13")->trigger(); },
              {base + ".adi"});
    exportRow("ADIF WWFF", total, log, [this] { control<QAction>(m_windows->mainWindow(), "MenuItem51")->trigger(); },
              {"export/dl_xx1abc_p@DLFF-0123_20190901.adi"});
    exportRow("SOTA CSV", total, log, [this] { control<QAction>(m_windows->mainWindow(), "MenuItem14")->trigger(); },
              {base + ".csv"});
    exportRow("EDI (REG1TEST)", total, log,
              [this] {
                  QTimer::singleShot(0, m_windows->reg1TestDialog(), [this] {
                      QTest::mouseClick(control<QPushButton>(m_windows->reg1TestDialog(), "Button1"), Qt::LeftButton);
                  });
                  control<QAction>(m_windows->mainWindow(), "MenuItem19")->trigger();
              },
              {base + ".edi", "cfg/reg1test.cfg"});
    exportRow("WNA", total, log,
              [this] {
                  QTimer::singleShot(0, m_windows->wnaExportDialog(), [this] {
                      QTest::mouseClick(control<QPushButton>(m_windows->wnaExportDialog(), "Button1"), Qt::LeftButton);
                  });
                  control<QAction>(m_windows->mainWindow(), "MenuItem52")->trigger();
              },
              {base + ".stf", "cfg/wna.ini"});
    exportRow("Holzhammer", total, log,
              [this] {
                  QTimer::singleShot(0, m_windows->holzhammerDialog(), [this] {
                      QTest::mouseClick(control<QPushButton>(m_windows->holzhammerDialog(), "Button1"), Qt::LeftButton);
                  });
                  control<QAction>(m_windows->mainWindow(), "MenuItem39")->trigger();
              },
              {base + "_80m.txt", base + "_2m.txt", base + "_70cm.txt"});
}

// Lines as a busy node and a busy chat room send them, handed to each window's receive path in socket-sized
// pieces.
// Hands the lines to receive in socket-sized pieces (4 KB, cut anywhere), made as they go so that no
// burst-sized buffer stays in memory.
void feedPieces(int lines, const std::function<QByteArray(int)> &line,
                const std::function<void(const QString &)> &receive)
{
    QByteArray piece;
    for (int i = 0; i < lines; ++i) {
        piece += line(i);
        while (piece.size() >= 4096) {
            receive(QString::fromUtf8(piece.first(4096)));
            piece.remove(0, 4096);
        }
    }
    if (!piece.isEmpty()) receive(QString::fromUtf8(piece));
}

// Lines as a busy node and a busy chat room send them, handed to each window's receive path.
void Bench::paneBursts()
{
    const auto spot = [](int i) {
        return QString("DX de DL1ABC-#:  144300.0  %1       JN58TD<>JO31AB tropo          %2Z\r\n")
            .arg(callOf(i), -10)
            .arg(i % 2400, 4, 10, QChar('0'))
            .toUtf8();
    };
    const auto chat = [](int i) { return QString("DL1ABC: line %1 of the chat\r\n").arg(i).toUtf8(); };
    QList<double> times;
    if (m_o.shown) {
        m_windows->clusterWindow()->show();
        m_windows->chatWindow()->show();
        QCoreApplication::processEvents();
    }
    for (int r = 0; r < qMin(runs(), 3); ++r) {
        control<QTextEdit>(m_windows->clusterWindow(), "RichMemo1")->clear();
        times << timeMs([&] {
            feedPieces(m_o.lines, spot, [this](const QString &t) {
                control<vj::TelnetClient>(m_windows->clusterWindow(), "LTelnetClientComponent1")
                    ->feedReceived(t.toUtf8());
            });
            vj::RichPane::lines(control<QTextEdit>(m_windows->clusterWindow(),
                                                   "RichMemo1")); // the pane as it is read, whenever its queue runs
            QCoreApplication::processEvents();
        });
    }
    add("cluster pane burst (lines)", m_o.lines, times, {});
    if (!m_o.memoryOnly)
        std::fprintf(stderr, "cluster pane holds %d blocks\n",
                     control<QTextEdit>(m_windows->clusterWindow(), "RichMemo1")->document()->blockCount());
    times.clear();
    for (int r = 0; r < qMin(runs(), 3); ++r) {
        control<QTextEdit>(m_windows->chatWindow(), "RichMemo1")->clear();
        times << timeMs([&] {
            feedPieces(m_o.lines, chat, [this](const QString &t) {
                control<vj::TelnetClient>(m_windows->chatWindow(), "LTelnetClientComponent1")->feedReceived(t.toUtf8());
            });
            vj::RichPane::lines(control<QTextEdit>(m_windows->chatWindow(), "RichMemo1"));
            QCoreApplication::processEvents();
        });
    }
    add("chat pane burst (lines)", m_o.lines, times, {});
    if (!m_o.memoryOnly)
        std::fprintf(stderr, "chat pane holds %d blocks\n",
                     control<QTextEdit>(m_windows->chatWindow(), "RichMemo1")->document()->blockCount());
}

void Bench::print() const
{
    if (m_o.rigModel > 0)
        std::printf("rig %d %s polled every %d ms throughout\n", m_o.rigModel, qPrintable(m_o.rigPort),
                    vj::RigLink::pollMs);
    else
        std::printf("no rig\n");
    std::printf("%-28s %9s %12s %12s %7s\n", "operation", "N", "median ms", "floor ms", "ratio");
    for (const Row &r : m_rows) {
        if (r.floor < 0)
            std::printf("%-28s %9lld %12.2f %12s %7s\n", qPrintable(r.operation), r.n, r.median, "-", "-");
        else
            std::printf("%-28s %9lld %12.2f %12.2f %7.1f\n", qPrintable(r.operation), r.n, r.median, r.floor,
                        r.floor > 0 ? r.median / r.floor : 0.0);
    }
    std::printf("peak memory (max RSS, the program alone): %.1f MB after the logs, %.1f MB after the pane bursts; "
                "bare program %.1f MB; largest log + thesaurus %.1f MB; 3x the files + bare program %.1f MB\n",
                m_peakKb / 1024.0, m_panesPeakKb / 1024.0, m_bareKb / 1024.0, m_fileBytes / 1048576.0,
                (3.0 * m_fileBytes / 1024 + m_bareKb) / 1024.0);
    if (m_idleCpuPercent >= 0) std::printf("idle CPU over 5 s: %.2f %% of one core\n", m_idleCpuPercent);
}

void Bench::measureMemory()
{
    QStringList contacts;
    for (const int n : m_o.contacts)
        contacts << QString::number(n);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {"--contacts", contacts.join(','), "--thesaurus", QString::number(m_o.thesaurus), "--lines",
                 QString::number(m_o.lines), "--shown", m_o.shown ? "1" : "0", "--memory-only", "1"});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) qFatal("the memory run failed");
    const QList<QByteArray> words = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
    if (words.size() != 5 || words[0] != "memory") qFatal("the memory run printed no figures");
    m_bareKb = words[1].toLong();
    m_peakKb = words[2].toLong();
    m_panesPeakKb = words[3].toLong();
    m_fileBytes = words[4].toLongLong();
}

int Bench::run()
{
    if (!m_dir.isValid()) qFatal("no temporary folder");
    for (const char *sub : {"cfg", "log", "export", "tmp", "misc"})
        QDir(m_dir.path()).mkpath(sub);
    // Loopback port 1 is closed: the reachability test fails at once and nothing leaves the machine.
    QByteArray global = "first=0\r\nlive=no\r\nlog=n\r\nwebhost=127.0.0.1:1\r\n";
    if (m_o.rigModel > 0)
        global += "rig=" + QByteArray::number(m_o.rigModel) + "\r\nrig_port=" + m_o.rigPort.toUtf8() + "\r\n";
    writeFile(path("cfg/global.cfg"), global);
    writeFile(path("cfg/modes.cfg"), "CW\r\nSSB\r\nFM\r\n");
    vj::setProgramFolder(m_dir.path());
    QDir::setCurrent(m_dir.path());
    vj::MessageBox::setTestMode(true);
    vj::FileDialog::setTestMode(true);

    VjWindows windows;
    m_windows = &windows;
    m_windows->mainWindow()->show();
    QCoreApplication::processEvents();
    m_bareKb = maxRssKb();
    if (!m_o.memoryOnly && wants("idle")) idleCpu();
    thesaurus();
    if (m_o.memoryOnly) {
        if (!m_o.contacts.isEmpty()) contacts(*std::max_element(m_o.contacts.begin(), m_o.contacts.end()));
        m_peakKb = maxRssKb();
        if (m_o.lines > 0) paneBursts();
        std::printf("memory %ld %ld %ld %lld\n", m_bareKb, m_peakKb, maxRssKb(), m_fileBytes);
        return 0;
    }
    for (const int n : m_o.contacts) {
        contacts(n);
        std::fprintf(stderr, "%d contacts done\n", n);
    }
    if (m_o.lines > 0 && (wants("cluster") || wants("chat"))) paneBursts();
    measureMemory();
    print();
    return 0;
}

QList<int> numbers(const QString &text)
{
    QList<int> out;
    for (const QString &part : text.split(',', Qt::SkipEmptyParts))
        out << part.toInt();
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Options o;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--contacts")
            o.contacts = numbers(args[i + 1]);
        else if (args[i] == "--thesaurus")
            o.thesaurus = args[i + 1].toInt();
        else if (args[i] == "--runs")
            o.runs = qMax(1, args[i + 1].toInt());
        else if (args[i] == "--lines")
            o.lines = args[i + 1].toInt();
        else if (args[i] == "--shown")
            o.shown = args[i + 1] == "1";
        else if (args[i] == "--only")
            o.only = args[i + 1];
        else if (args[i] == "--rig")
            o.rigModel = args[i + 1].toInt();
        else if (args[i] == "--rig-port")
            o.rigPort = args[i + 1];
        else if (args[i] == "--memory-only")
            o.memoryOnly = args[i + 1] == "1";
        else {
            std::fprintf(stderr, "usage: vjbench [--contacts 10000,100000] [--thesaurus 200000] [--runs 5] "
                                 "[--lines 100000] [--shown 0|1] [--only operation] [--rig MODEL] "
                                 "[--rig-port PORT]\n");
            return 2;
        }
    }
    if ((args.size() - 1) % 2) {
        std::fprintf(stderr, "usage: vjbench [--contacts 10000,100000] [--thesaurus 200000] [--runs 5]\n");
        return 2;
    }
    return Bench(o).run();
}
