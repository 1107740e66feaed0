// The service operations of the real main window against the loopback PKR server, driven as a user drives
// them: log upload, live info text, spot, version check and thesaurus download, each with success, refusal,
// error status, dead port and an unreachable host (a message box and nothing sent); no piece of the account in
// "pkr=" on screen or in a file; replies shown plain; and waiting: the program keeps running while a request
// waits, shows what it waits for and lets the user cancel it.
#include "activation_dialog.h"
#include "controls.h"
#include "dialog_runs.h"
#include "http_client.h"
#include "live_text_dialog.h"
#include "main_window.h"
#include "main_window_user.h"
#include "message_box.h"
#include "new_log_dialog.h"
#include "open_windows.h"
#include "pkr_server.h"
#include "platform_keys.h"
#include "program_folder.h"
#include "service.h"
#include "serviceops.h"
#include "spot_dialog.h"
#include "test_station.h"
#include "ui_helpers.h"
#include "upload_dialog.h"
#include "vhf_spots_window.h"
#include "vj_windows.h"
#include "wait_indicator.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {
const QString PASSWORD = "se&cret=1";
const QByteArray OLD_THS = "Call,Locator,Name,Date\r\nDL1OLD,JO00AA,Old,2019\r\n";

// Calls act once the wait indicator is up, from the event loop that keeps running during the wait.
class WhenWaiting {
public:
    explicit WhenWaiting(const std::function<void(WaitIndicator *)> &act)
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this, act] {
            WaitIndicator *w = waitIndicator();
            if (!w || !w->isVisible()) return;
            m_poll.stop();
            act(w);
        });
        m_poll.start();
    }

private:
    QTimer m_poll;
};

// Acts each time the wait indicator comes up, as it is shown (an event, not a poll of its state); also while
// the window set is being made, whose main window waits for a request already.
class OnEachWait : public QObject {
public:
    explicit OnEachWait(const std::function<void(WaitIndicator *)> &act) : m_act(act)
    {
        qApp->installEventFilter(this);
    }
    ~OnEachWait() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Show) {
            if (auto *w = qobject_cast<WaitIndicator *>(watched)) {
                ++shown;
                // After the show has been handled, from the event loop the wait keeps running.
                QTimer::singleShot(0, this, [this, w = QPointer<WaitIndicator>(w)] {
                    if (w) m_act(w);
                });
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void(WaitIndicator *)> m_act;
};

void click(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

// Typed as the window system sends keys: to the widget that holds the keyboard focus now.
void typeToFocus(const QString &text)
{
    keys::type(QApplication::focusWidget(), text);
}

// A contact typed into the entry line (the reports stay 59); then Log is clicked.
void logContact(const QString &call, const QString &mode = "FT8")
{
    keys::retype(control<QLineEdit>(mainWindow(), "Edit1"), call);
    keys::retype(control<QComboBox>(mainWindow(), "ComboBox2"), "7.032");
    keys::retype(control<QComboBox>(mainWindow(), "ComboBox1"), mode);
    click(control<QPushButton>(mainWindow(), "Button1"));
}

// Runs one service operation as the user starts it and returns what it shows: the upload's message box, the
// dialog's status panel, or status panel 1.
QString runOperation(const QString &which)
{
    QString shown = "(the dialog did not open)";
    if (which == "upload") {
        if (whileShown(
                uploadDialog(), [] { click(control<QPushButton>(uploadDialog(), "bUpload")); },
                [] { click(control<QPushButton>(mainWindow(), "BitBtn2")); }))
            shown = vj::MessageBox::lastText();
    } else if (which == "livetext") {
        whileShown(
            liveTextDialog(),
            [&] {
                click(control<QPushButton>(liveTextDialog(), "Button1"));
                shown = liveTextDialog()->panelText();
            },
            [] { control<QAction>(mainWindow(), "MenuItem27")->trigger(); });
    } else if (which == "spot") {
        whileShown(
            spotDialog(),
            [&] {
                click(control<QPushButton>(spotDialog(), "Button1"));
                shown = spotDialog()->panelText();
            },
            [] { click(control<QPushButton>(mainWindow(), "Button2")); });
    } else {
        (which == "version" ? control<QAction>(mainWindow(), "MenuItem54")
                            : control<QAction>(mainWindow(), "MenuItem22"))
            ->trigger();
        shown = mainWindow()->panelText(StatusPanelId::Message);
    }
    return shown;
}

// The tooltip on screen, if one is.
QLabel *shownToolTip()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) return qobject_cast<QLabel *>(w);
    return nullptr;
}

// The characters a label puts on screen: its markup rendered when it takes its text as rich text.
QString textAsShown(const QLabel *label)
{
    const QString text = label->text();
    const bool rich =
        label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (!rich) return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

QString closedBase()
{
    return QString("http://127.0.0.1:%1/pkr/").arg(closedLoopbackPort());
}

QString closedWebHost()
{
    return QString("127.0.0.1:%1").arg(closedLoopbackPort());
}

// Every text a user can see now: captions, labels, buttons, fields, panes, menu items, status bars.
QStringList visibleTexts()
{
    QStringList out;
    for (QWidget *w : QApplication::allWidgets()) {
        out << w->windowTitle() << w->toolTip();
        if (auto *l = qobject_cast<QLabel *>(w)) out << l->text();
        if (auto *b = qobject_cast<QAbstractButton *>(w)) out << b->text();
        if (auto *e = qobject_cast<QLineEdit *>(w)) out << e->text();
        if (auto *m = qobject_cast<QPlainTextEdit *>(w)) out << m->toPlainText();
        if (auto *m = qobject_cast<QTextEdit *>(w)) out << m->toPlainText();
        if (auto *b = qobject_cast<QStatusBar *>(w)) out << b->currentMessage();
        for (QAction *a : w->actions())
            out << a->text();
    }
    return out;
}

// The texts of every file below the folder.
QStringList fileTexts(const QString &folder)
{
    QStringList out;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly)) out << it.filePath() + ": " + QString::fromUtf8(f.readAll());
    }
    return out;
}

// Every piece of three characters of the text.
QStringList piecesOf(const QString &secret)
{
    QStringList out;
    for (qsizetype i = 0; i + 3 <= secret.size(); ++i)
        out << secret.mid(i, 3);
    return out;
}
} // namespace

class ServiceOpsWindow : public QObject {
    Q_OBJECT
    PkrServer m_server;

    // A station whose service and web host are given (by default the loopback server), with the log act.csv.
    struct Station : TestStation {
        Station(const QString &base, const QString &webHost, const QStringList &more = {"freq=mhz", "live=no"},
                const QString &password = PASSWORD)
        {
            writeLines("cfg/global.cfg", QStringList{"first=0", "pkr=" + base, "pkruser=user1", "pkrpswd=" + password,
                                                     "webhost=" + webHost} +
                                             more);
            writeLines("cfg/modes.cfg", {"CW", " ssb ", "FT8"});
            writeBytes("log/act.csv", readFixture("serviceops/act.csv"));
            writeLines("log/act.hdr", {"mycall=DL0XYZ", "opcall=", "ref1  =DLFF-0001", "ref2  =DA/BW-001",
                                       "ref3  =", "ref4  =", "ref5  =", "loca  =JO31AB", "style =1"});
            writeBytes("pkr.ths", OLD_THS);
        }
        explicit Station(const PkrServer &server, const QStringList &more = {"freq=mhz", "live=no"})
            : Station(server.baseUrl(), server.webHost(), more)
        {
        }
        static QByteArray readFixture(const QString &name)
        {
            QFile f(testData(name));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
    };

    // The program as it starts, its main window shown; a log opened from File > Open a Log.
    struct Program {
        VjWindows windows;
        explicit Program(const TestStation &st, const QString &log = "log/act.csv")
        {
            mainWindow()->show();
            if (!QTest::qWaitForWindowActive(mainWindow())) qWarning("the main window did not become active");
            if (log.isEmpty()) return;
            vj::FileDialog::setNextFileName(st.path(log));
            control<QAction>(mainWindow(), "MenuItem2")->trigger();
        }
    };

    // The body of a multipart upload as the file's bytes, checked against the head and tail the client sends.
    static QByteArray uploadedFile(const ReceivedRequest &r, const QString &fileName)
    {
        const QString type = r.headers.value("content-type");
        const QString boundary = type.section("boundary=", 1);
        const QByteArray head = vj::HttpClient::multipartHead(boundary, "upl", fileName);
        const QByteArray tail = vj::HttpClient::multipartTail(boundary);
        if (!type.startsWith("multipart/form-data; boundary=") || !r.body.startsWith(head) || !r.body.endsWith(tail))
            return "not a multipart body";
        return r.body.mid(head.size(), r.body.size() - head.size() - tail.size());
    }

private slots:
    void initTestCase()
    {
        bypassProxies();
        QVERIFY(m_server.start());
        vj::MessageBox::setTestMode(true);
        vj::FileDialog::setTestMode(true);
        QLocale::setDefault(QLocale::c());
    }
    void init()
    {
        m_server.reset();
        vj::MessageBox::clearShown();
    }

    // ---- log upload ----

    void upload_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("accepted") << QByteArray("marten upload ok.\r\n") << 200
                                  << "Successfully uploaded!\r\n upload ok";
        QTest::newRow("refused") << QByteArray("wrong password\r\n") << 200
                                 << "Cannot upload file: \r\nwrong password\r\n";
        QTest::newRow("status 500 is judged as a reply")
            << QByteArray("Internal error") << 500 << "Cannot upload file: \r\nInternal error";
        QTest::newRow("accepted with status 404") << QByteArray("marten!") << 404 << "Successfully uploaded!\r\n";
        QTest::newRow("empty reply") << QByteArray() << 200 << "Cannot upload file: \r\n";
        QTest::newRow("reply shown plain, its lines kept")
            << QByteArray("\x1b[31mwrong\x1b[0m password\r\n\ttry again\x07\r\n") << 200
            << "Cannot upload file: \r\nwrong password\r\n\ttry again\r\n";
    }
    // The upload file holds the account and every record; it is posted as it is and deleted afterwards.
    void upload()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(QString, message);
        Station st(m_server);
        Program program(st);
        m_server.reply("rxvjup.php", reply, status);

        QByteArray written;
        QString caption, panel;
        QFile::Permissions mode;
        const bool shown = whileShown(
            uploadDialog(),
            [&] {
                written = st.readBytes("tmp/act.upl");
                mode = QFileInfo(st.path("tmp/act.upl")).permissions();
                caption = uploadDialog()->windowTitle();
                panel = mainWindow()->panelText(StatusPanelId::Message);
                QCOMPARE(control<QProgressBar>(uploadDialog(), "pb")->value(), 0);
                click(control<QPushButton>(uploadDialog(), "bUpload"));
            },
            [] { click(control<QPushButton>(mainWindow(), "BitBtn2")); });
        QVERIFY(shown);
        const QByteArray expected = Station::readFixture("serviceops/act.upl");
        QCOMPARE(written, expected);
        // It holds the password: readable by its owner only.
        QCOMPARE(mode & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(caption, "Upload to PKR [" + QDir::toNativeSeparators("tmp/") + "act.upl to user1]");
        QCOMPARE(panel, QString("Uploadfile tmp/act.upl created."));
        QCOMPARE(vj::MessageBox::shownTexts(), QStringList{message});
        QVERIFY(!uploadDialog()->isVisible());
        QVERIFY(!st.exists("tmp/act.upl"));

        const QList<ReceivedRequest> got = m_server.requests();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].method, QString("POST"));
        QCOMPARE(got[0].path, QString("/pkr/rxvjup.php"));
        QCOMPARE(uploadedFile(got[0], "act.upl"), expected);
        // The whole file was read: the bar ends full.
        QCOMPARE(control<QProgressBar>(uploadDialog(), "pb")->value(), 100);
        QCOMPARE(control<QProgressBar>(uploadDialog(), "pb")->maximum(), 100);
        const QString size = vj::formatSize(expected.size());
        QCOMPARE(control<QLabel>(uploadDialog(), "lbProgress")->text(), size + "/" + size);
    }

    // Cancel in the dialog sends nothing and still cleans up.
    void uploadDialogCancelled()
    {
        Station st(m_server);
        Program program(st);
        QVERIFY(whileShown(
            uploadDialog(), [] { click(control<QPushButton>(uploadDialog(), "Button1")); },
            [] { click(control<QPushButton>(mainWindow(), "BitBtn2")); }));
        QVERIFY(vj::MessageBox::shownTexts().isEmpty());
        QVERIFY(m_server.requests().isEmpty());
        QVERIFY(!st.exists("tmp/act.upl"));
    }

    // No tmp folder: the message in panel 1, the dialog all the same, and the upload cannot send a file.
    void uploadWithoutTmpFolder()
    {
        Station st(m_server);
        QVERIFY(QDir(st.path("tmp")).removeRecursively());
        Program program(st);
        QString panel;
        QVERIFY(whileShown(
            uploadDialog(),
            [&] {
                panel = mainWindow()->panelText(StatusPanelId::Message);
                click(control<QPushButton>(uploadDialog(), "bUpload"));
            },
            [] { click(control<QPushButton>(mainWindow(), "BitBtn2")); }));
        QVERIFY2(panel.startsWith("File handling error occurred. Details: EInOutError\\"), qPrintable(panel));
        QVERIFY(vj::MessageBox::lastText().startsWith("Cannot upload file: \r\n"));
        QVERIFY(m_server.requests().isEmpty());
        QVERIFY(!st.exists("tmp"));
    }

    // A log without records posts the two account lines.
    void uploadEmptyLog()
    {
        Station st(m_server);
        st.writeLines("log/empty.csv", {QString::fromLatin1(vj::LOG_SCHEMA_LINE)});
        st.writeLines("log/empty.hdr", {"mycall=DL0XYZ"});
        Program program(st, "log/empty.csv");
        QVERIFY(whileShown(
            uploadDialog(), [] { click(control<QPushButton>(uploadDialog(), "bUpload")); },
            [] { click(control<QPushButton>(mainWindow(), "BitBtn2")); }));
        const QList<ReceivedRequest> got = m_server.requests();
        QCOMPARE(got.size(), 1);
        QCOMPARE(uploadedFile(got[0], "empty.upl"), "user1\r\n" + PASSWORD.toUtf8() + "\r\n");
    }

    // ---- replies too long to be shown, or to be read ----

    void uploadLongReplies_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message"); // ORIGIN stands for the server
        const QString cut = QString(2000, 'd') + QChar(0x2026);
        QTest::newRow("endless reply") << "endless" << QByteArray()
                                       << "Cannot upload file: \r\nReply larger than 1048576 bytes, not read further "
                                          "(ORIGIN/pkr/rxvjup.php)";
        QTest::newRow("long detail") << "normal"
                                     << "marten" + QByteArray(600000, 'd') + "."
                                     << "Successfully uploaded!\r\n" + cut;
        QTest::newRow("long refusal") << "normal" << QByteArray(900000, 'd') << "Cannot upload file: \r\n" + cut;
    }
    // A reply of any length ends in a message box of a few lines, at once.
    void uploadLongReplies()
    {
        QFETCH(QString, mode);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        Station st(m_server);
        Program program(st);
        if (mode == "endless")
            m_server.setMode("rxvjup.php", mode);
        else
            m_server.reply("rxvjup.php", reply);
        QVERIFY(whileShown(
            uploadDialog(), [] { click(control<QPushButton>(uploadDialog(), "bUpload")); },
            [] { click(control<QPushButton>(mainWindow(), "BitBtn2")); }));
        QCOMPARE(vj::MessageBox::shownTexts(), QStringList{QString(message).replace("ORIGIN", m_server.origin())});
        QVERIFY(!st.exists("tmp/act.upl"));
    }

    void longRepliesInPanels_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("panel");
        const QString cut = QString(2000, 'y') + QChar(0x2026);
        const QString tooLarge = vj::CONNECTION_PREFIX + "Reply larger than 1048576 bytes, not read further (ORIGIN";
        QTest::newRow("live text, long") << "livetext"
                                         << "long" << cut;
        QTest::newRow("live text, endless") << "livetext"
                                            << "endless" << tooLarge + "/pkr/rxlivetxt.php)";
        QTest::newRow("spot, long") << "spot"
                                    << "long" << cut;
        QTest::newRow("spot, endless") << "spot"
                                       << "endless" << tooLarge + "/pkr/rxvjspot.php)";
        QTest::newRow("version, long line") << "version"
                                            << "long"
                                            << "*** NEW VERSION " + cut + " available, download: ORIGIN/pkr/download/";
        QTest::newRow("version, endless") << "version"
                                          << "endless" << tooLarge + "/pkr//download/win_version.txt)";
    }
    // Only the first 2,000 characters of a reply are shown; a reply beyond 1 MiB is not read on.
    void longRepliesInPanels()
    {
        QFETCH(QString, which);
        QFETCH(QString, mode);
        QFETCH(QString, panel);
        Station st(m_server);
        Program program(st);
        m_server.reset();
        const QString script = which == "livetext" ? "rxlivetxt.php"
                               : which == "spot"   ? "rxvjspot.php"
                                                   : "win_version.txt";
        if (mode == "endless")
            m_server.setMode(script, mode);
        else
            m_server.reply(script, "\r\n" + QByteArray(700000, 'y') + "\r\nsecond line\r\n");
        // The version file's first line is the long one.
        if (which == "version" && mode != "endless")
            m_server.reply(script, QByteArray(700000, 'y') + "\r\n1.0.1.0\r\n");
        QCOMPARE(runOperation(which), QString(panel).replace("ORIGIN", m_server.origin()));
        QVERIFY(!st.exists("tmp/win_version.txt"));
    }

    // ---- secrets ----

    // An upload that never finished left the account in tmp: the next start removes it.
    void staleUploadFileRemovedAtStart()
    {
        Station st(m_server);
        st.writeLines("tmp/act.upl", {"user1", PASSWORD});
        st.writeLines("tmp/upl", {"user1", PASSWORD});
        st.writeLines("tmp/notes.txt", {"kept"});
        VjWindows w;
        QVERIFY(!st.exists("tmp/act.upl"));
        QVERIFY(!st.exists("tmp/upl"));
        QVERIFY(st.exists("tmp/notes.txt"));
    }

    // Whatever the account in "pkr=" holds, it goes into the requests only: no piece of three characters of its
    // user name or password is on screen, in a message box or in a file after every service operation has run,
    // whether the address could be used or not.
    void noPieceOfTheAccountIsShown_data()
    {
        QTest::addColumn<QString>("base"); // HOST stands for the server's address
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("/ % # and @ in the password") << "http://Kq9vZ:P@ss:w/rd%#1@HOST/pkr/"
                                                     << "Kq9vZ"
                                                     << "P@ss:w/rd%#1";
        QTest::newRow("? in the password") << "http://Kq9vZ:Wx?9j/Yh@HOST/pkr/"
                                           << "Kq9vZ"
                                           << "Wx?9j/Yh";
        QTest::newRow("blanks in the password") << "http://Kq9vZ:Jq Wz Tb@HOST/pkr/"
                                                << "Kq9vZ"
                                                << "Jq Wz Tb";
        QTest::newRow("% that is no escape") << "http://Kq9vZ:%41%zz@HOST/pkr/"
                                             << "Kq9vZ"
                                             << "%41%zz";
        QTest::newRow("@@ in the password") << "http://Kq9vZ:Ra@@Vy@HOST/pkr/"
                                            << "Kq9vZ"
                                            << "Ra@@Vy";
        QTest::newRow("/ in the user name") << "http://Kq/9vZ:Hd3Nw@HOST/pkr/"
                                            << "Kq/9vZ"
                                            << "Hd3Nw";
        QTest::newRow("a usable account") << "http://Kq9vZ:Gt5Lp@HOST/pkr/"
                                          << "Kq9vZ"
                                          << "Gt5Lp";
        QTest::newRow("no scheme") << "Kq9vZ:Fm#2@Xc@HOST/pkr/"
                                   << "Kq9vZ"
                                   << "Fm#2@Xc";
        // Long enough that a cut anywhere below 200 drops the "@" and leaves user and password as the host.
        const QString frame = "http://Kq9vZ:@" + m_server.webHost() + "/pkr/";
        // Letters only: a piece of digits could turn up in a logged time or a port of the test servers.
        QString longPassword;
        for (quint32 x = 7; frame.size() + longPassword.size() < 200; x = x * 1103515245u + 12345u)
            longPassword += QString("qZxJjKvVwR").at((x >> 16) % 10);
        QTest::newRow("an address of 200 characters") << "http://Kq9vZ:" + longPassword + "@HOST/pkr/"
                                                      << "Kq9vZ" << longPassword;
    }
    void noPieceOfTheAccountIsShown()
    {
        QFETCH(QString, base);
        QFETCH(QString, user);
        QFETCH(QString, password);
        base.replace("HOST", m_server.webHost());
        Station st(base, m_server.webHost(), {"freq=mhz"});
        QStringList seen;
        {
            Program program(st);
            const auto look = [&] { seen << visibleTexts() << vj::MessageBox::shownTexts(); };
            logContact("DL1ABC");
            look();
            QVERIFY(whileShown(
                uploadDialog(),
                [&] {
                    look();
                    click(control<QPushButton>(uploadDialog(), "bUpload"));
                },
                [] { click(control<QPushButton>(mainWindow(), "BitBtn2")); }));
            look();
            QVERIFY(whileShown(
                liveTextDialog(),
                [&] {
                    click(control<QPushButton>(liveTextDialog(), "Button1"));
                    look();
                },
                [] { control<QAction>(mainWindow(), "MenuItem27")->trigger(); }));
            QVERIFY(whileShown(
                spotDialog(),
                [&] {
                    click(control<QPushButton>(spotDialog(), "Button1"));
                    look();
                },
                [] { click(control<QPushButton>(mainWindow(), "Button2")); }));
            look();
            control<QAction>(mainWindow(), "MenuItem54")->trigger();
            look();
            control<QAction>(mainWindow(), "MenuItem22")->trigger();
            look();
            // Something was said after each operation.
            QVERIFY(!mainWindow()->panelText(StatusPanelId::Message).isEmpty());
            control<QAction>(mainWindow(), "MenuItem47")->trigger();
            QTRY_VERIFY(vhfSpotsWindow()->isVisible());
            look();
            QString crossReferencesPanel;
            user::whenShown(newLogDialog(), [&] {
                user::whenShown(activationDialog(), [&] {
                    keys::click(activationDialog(), Qt::Key_Tab);
                    user::tabAndType(activationDialog(), "dlff-0001");
                    keys::click(activationDialog(), Qt::Key_Tab);
                    click(control<QPushButton>(activationDialog(), "BitBtn1"));
                    crossReferencesPanel = activationDialog()->panelText();
                    look();
                    keys::click(activationDialog(), Qt::Key_Escape);
                });
                keys::click(newLogDialog(), Qt::Key_Return);
            });
            control<QAction>(mainWindow(), "MenuItem1")->trigger();
            QVERIFY(!crossReferencesPanel.isEmpty());
        }
        seen << fileTexts(st.path("tmp")) << fileTexts(st.path("log")) << fileTexts(st.path("cfg/windows.ini"));
        for (const QString &piece : piecesOf(user) + piecesOf(password))
            for (const QString &text : seen)
                QVERIFY2(!text.contains(piece), qPrintable("\"" + piece + "\" in: " + text.left(300)));
    }

    // ---- spot: frequency and address ----

    void spotFrequency_data()
    {
        QTest::addColumn<QString>("unit"); // the "freq=" line
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QString>("box"); // typed into the frequency box
        QTest::addColumn<QString>("khz");
        QTest::addColumn<QString>("actualKhz");
        QTest::newRow("one decimal") << "freq=mhz"
                                     << "14.2"
                                     << "7,1"
                                     << "14200"
                                     << "7100";
        QTest::newRow("vhf") << "freq=mhz"
                             << "144.3"
                             << "432.2"
                             << "144300"
                             << "432200";
        QTest::newRow("microwave") << "freq=mhz"
                                   << "1296.25"
                                   << "10368.1"
                                   << "1296250"
                                   << "10368100";
        QTest::newRow("no unit means MHz") << "editor=x"
                                           << "7.032"
                                           << "3.5"
                                           << "7032"
                                           << "3500";
        QTest::newRow("kHz") << "freq=khz"
                             << "14285"
                             << "7032.5"
                             << "14285"
                             << "7033";
    }
    // The spot proposes the logged frequency in whole kHz (and the frequency box's for a self-spot) and sends it.
    void spotFrequency()
    {
        QFETCH(QString, unit);
        QFETCH(QString, logged);
        QFETCH(QString, box);
        QFETCH(QString, khz);
        QFETCH(QString, actualKhz);
        Station st(m_server.baseUrl(), m_server.webHost(), {unit, "live=no"});
        QByteArray log = Station::readFixture("serviceops/act.csv");
        log.replace(",14.062,", "," + logged.toUtf8() + ",");
        st.writeBytes("log/act.csv", log);
        Program program(st);
        m_server.reset();
        keys::retype(control<QComboBox>(mainWindow(), "ComboBox2"), box);
        QString proposed, self;
        QVERIFY(whileShown(
            spotDialog(),
            [&] {
                proposed = control<QLineEdit>(spotDialog(), "Edit2")->text();
                click(control<QPushButton>(spotDialog(), "Button1"));
                click(control<QPushButton>(spotDialog(), "Button6"));
                self = control<QLineEdit>(spotDialog(), "Edit2")->text();
            },
            [] { click(control<QPushButton>(mainWindow(), "Button2")); }));
        QCOMPARE(proposed, khz);
        QCOMPARE(self, actualKhz);
        QCOMPARE(m_server.requests().size(), 1);
        QCOMPARE(m_server.requests()[0].query,
                 "s=" + vj::percentEncode("1,DL0XYZ,F5XYZ,," + khz + ",CW,\"[mrt] JN18\",user1," + PASSWORD));
    }

    // A frequency that is no number is refused with a message; nothing is sent until it is corrected.
    void spotRefusesNoNumber()
    {
        Station st(m_server);
        QByteArray log = Station::readFixture("serviceops/act.csv");
        log.replace(",14.062,", ",14.o62,");
        st.writeBytes("log/act.csv", log);
        Program program(st);
        m_server.reset();
        QStringList panels;
        QVERIFY(whileShown(
            spotDialog(),
            [&] {
                QCOMPARE(control<QLineEdit>(spotDialog(), "Edit2")->text(), QString("14.o62"));
                click(control<QPushButton>(spotDialog(), "Button3"));
                panels << spotDialog()->panelText();
                QVERIFY(control<QPushButton>(spotDialog(), "Button3")->isEnabled());
                QCOMPARE(control<QPushButton>(spotDialog(), "Button5")->text(), QString("C&ancel"));
                QCOMPARE(spotDialog()->focusWidget(), control<QLineEdit>(spotDialog(), "Edit2"));
                keys::ctrl(spotDialog(), Qt::Key_A);
                keys::click(spotDialog(), Qt::Key_Delete);
                click(control<QPushButton>(spotDialog(), "Button1"));
                panels << spotDialog()->panelText();
                QVERIFY(m_server.requests().isEmpty());
                QCOMPARE(spotDialog()->focusWidget(), control<QLineEdit>(spotDialog(), "Edit2"));
                keys::type(spotDialog(), "14062");
                click(control<QPushButton>(spotDialog(), "Button3"));
                panels << spotDialog()->panelText();
            },
            [] { click(control<QPushButton>(mainWindow(), "Button2")); }));
        QCOMPARE(panels, (QStringList{"The frequency \"14.o62\" is no number of kHz", "Enter the frequency in kHz",
                                      "Spot stored"}));
        QCOMPARE(m_server.requests().size(), 1);
        QVERIFY(m_server.requests()[0].query.contains(vj::percentEncode(",14062,CW,")));
    }

    // The spot goes to the whole base URL with the whole password, as every other request does.
    void spotUsesWholeBaseAndPassword()
    {
        const QString base = m_server.origin() + "/a-folder-name-that-makes-the-base-long/pkr/";
        const QString password = QString(60, 'p') + "&end";
        QVERIFY(base.size() > 55);
        Station st(base, m_server.webHost(), {"freq=mhz", "live=no"}, password);
        Program program(st);
        m_server.reset();
        QString panel;
        QVERIFY(whileShown(
            spotDialog(),
            [&] {
                click(control<QPushButton>(spotDialog(), "Button1"));
                panel = spotDialog()->panelText();
            },
            [] { click(control<QPushButton>(mainWindow(), "Button2")); }));
        QCOMPARE(panel, QString("Spot stored"));
        QCOMPARE(control<QLabel>(mainWindow(), "Label16")->text(), base);
        const QList<ReceivedRequest> got = m_server.requests();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].path, QString("/a-folder-name-that-makes-the-base-long/pkr/rxvjspot.php"));
        QCOMPARE(got[0].query, "s=" + vj::percentEncode("1,DL0XYZ,F5XYZ,,14062,CW,\"[mrt] JN18\",user1," + password));
    }

    // ---- live upload ----

    // With "pkr=" empty nothing is asked of anyone: the contact is logged, live upload goes off as after a
    // failure, and panel 1 says what it needs; switched on again, the next contact fares the same.
    void liveUploadWithoutService()
    {
        Station st("", m_server.webHost(), {"freq=mhz"});
        Program program(st);
        QVERIFY(control<QAction>(mainWindow(), "MenuItem28")->isChecked());
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Upload), QString("upload ok"));
        m_server.reset();
        logContact("DL1ABC");
        QVERIFY(st.readBytes("log/act.csv").contains(",DL1ABC,59,59,,,7.032,FT8,"));
        const QString expected =
            "No connection to PKR Server possible. Auto Upload switched off. Details: " + vj::noLiveServiceText;
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), expected);
        QVERIFY(!control<QAction>(mainWindow(), "MenuItem28")->isChecked());
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Upload), QString("no upload"));

        control<QAction>(mainWindow(), "MenuItem28")->trigger(); // the host is there: on again
        QVERIFY(control<QAction>(mainWindow(), "MenuItem28")->isChecked());
        logContact("DL2XYZ");
        QVERIFY(st.readBytes("log/act.csv").contains(",DL2XYZ,59,59,,,7.032,FT8,"));
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), expected);
        QVERIFY(!control<QAction>(mainWindow(), "MenuItem28")->isChecked());
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Upload), QString("no upload"));
        QVERIFY(m_server.requests().isEmpty());
    }

    // The service's reply in panel 1 is plain text.
    void liveUploadReplyShownPlain()
    {
        Station st(m_server, {"freq=mhz"});
        Program program(st);
        m_server.reply("rxvj.php", "\x1b[1mOK\x1b[0m QSO\x07 stored\r\nsecond line\r\n");
        logContact("DL1ABC");
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString("OK QSO storedsecond line"));
        QVERIFY(control<QAction>(mainWindow(), "MenuItem28")->isChecked());
    }

    // A reply that looks like markup and is cut off in panel 1: the panel's tooltip, shown as the pointer rests
    // on the panel, reads the reply's characters as they came, the tags included.
    void cutReplyTooltipShownPlain()
    {
        Station st(m_server, {"freq=mhz"});
        Program program(st);
        const QString reply = "<b>QSO stored</b> &amp; <i>thank you</i> for the contact with DL1ABC, see "
                              "<a href=\"x\">your page</a> for the map of all contacts of this activation";
        m_server.reply("rxvj.php", reply.toUtf8());
        logContact("DL1ABC");
        auto *panel = control<vj::StatusPanel>(mainWindow(), "StatusBar1Panel1");
        QCOMPARE(panel->text(), reply);
        QVERIFY2(panel->shownText() != reply, qPrintable(panel->shownText())); // cut off
        QTest::mouseMove(panel, panel->rect().center());
        QLabel *tip = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((tip = shownToolTip()) != nullptr, 10000);
        QCOMPARE(textAsShown(tip), reply);
        QToolTip::hideText();
    }

    // A service that accepts the contact and never answers: the program keeps running, shows what it waits for,
    // drops clicks meanwhile, and Cancel ends the wait as a failed upload; the contact stays logged.
    void liveUploadWaitCancelled()
    {
        Station st(m_server, {"freq=mhz"});
        Program program(st);
        m_server.setMode("rxvj.php", "silent");
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(20);
        QString waitText;
        int ticksWhenShown = -1;
        const QByteArray logBefore = st.readBytes("log/act.csv");
        QByteArray logWhileWaiting;
        WhenWaiting waiting([&](WaitIndicator *w) {
            waitText = control<QLabel>(w, "WaitText")->text();
            ticksWhenShown = ticks;
            logWhileWaiting = st.readBytes("log/act.csv");
            // A second contact cannot be started meanwhile: the click on Log is dropped.
            click(control<QPushButton>(mainWindow(), "Button1"));
            QTimer::singleShot(300, w, [w] { click(control<QPushButton>(w, "WaitCancel")); });
        });
        logContact("DL1ABC");
        QVERIFY(ticksWhenShown > 0); // the program ran on before the box came up, and while it was up
        QVERIFY(ticks > ticksWhenShown);
        QCOMPARE(waitText, QString("Uploading the QSO to the PKR service ..."));
        QVERIFY(!waitIndicator()->isVisible());
        // Stored before the upload began, and only once.
        QVERIFY(logWhileWaiting.contains(",DL1ABC,59,59,,,7.032,FT8,"));
        QCOMPARE(st.readBytes("log/act.csv"), logWhileWaiting);
        QVERIFY(logWhileWaiting.size() > logBefore.size());
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message),
                 "No connection to PKR Server possible. Auto Upload switched off. Details: " + vj::cancelledText +
                     " (" + m_server.baseUrl() + "rxvj.php)");
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Upload), QString("no upload"));
        QVERIFY(!control<QAction>(mainWindow(), "MenuItem28")->isChecked());
        QVERIFY(control<QLineEdit>(mainWindow(), "Edit1")->text().isEmpty());
        const QList<ReceivedRequest> got = m_server.requests();
        QCOMPARE(got.size(), 1);
        const QString line = QString::fromUtf8(logWhileWaiting.mid(logBefore.size())).trimmed();
        QCOMPARE(got[0].query, "csv=" + vj::percentEncode(line + ",user1," + PASSWORD));
    }

    // A reply cut off by the server is a failed upload, even when what arrived begins like the success text.
    void uploadReplyCutOff()
    {
        Station st(m_server);
        Program program(st);
        m_server.setMode("rxvjup.php", "cut",
                         {{"body_b64", QString::fromLatin1(QByteArray("marten upload ok.").toBase64())}});
        QVERIFY(whileShown(
            uploadDialog(), [] { click(control<QPushButton>(uploadDialog(), "bUpload")); },
            [] { click(control<QPushButton>(mainWindow(), "BitBtn2")); }));
        const QStringList shown = vj::MessageBox::shownTexts();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith("Cannot upload file: \r\n"), qPrintable(shown[0]));
        QVERIFY2(shown[0].contains(m_server.baseUrl() + "rxvjup.php"), qPrintable(shown[0]));
        QVERIFY(!st.exists("tmp/act.upl"));
    }

    // The log upload to a service that never answers can be cancelled too: a failed upload, the file gone.
    void uploadWaitCancelled()
    {
        Station st(m_server);
        Program program(st);
        m_server.setMode("rxvjup.php", "silent");
        QString waitText;
        WhenWaiting waiting([&](WaitIndicator *w) {
            waitText = control<QLabel>(w, "WaitText")->text();
            click(control<QPushButton>(w, "WaitCancel"));
        });
        QVERIFY(whileShown(
            uploadDialog(), [] { click(control<QPushButton>(uploadDialog(), "bUpload")); },
            [] { click(control<QPushButton>(mainWindow(), "BitBtn2")); }));
        QCOMPARE(waitText, QString("Uploading the log to the PKR service ..."));
        QCOMPARE(vj::MessageBox::shownTexts(), QStringList{"Cannot upload file: \r\n" + vj::cancelledText + " (" +
                                                           m_server.baseUrl() + "rxvjup.php)"});
        QVERIFY(!st.exists("tmp/act.upl"));
    }

    // A web host that never answers: the reachability test (and the spots fetch from that host) is shown and
    // can be cancelled, at start-up as from the Help menu; a cancelled test counts as unreachable.
    void reachabilityWaitCancelled()
    {
        UnansweredPort host;
        QVERIFY(host.port() != 0);
        Station st(m_server.baseUrl(), host.webHost(), {"freq=mhz", "live=no"});
        QStringList waitTexts;
        auto cancelEach = std::make_unique<OnEachWait>([&](WaitIndicator *w) {
            waitTexts << control<QLabel>(w, "WaitText")->text();
            click(control<QPushButton>(w, "WaitCancel"));
        });
        VjWindows windows;
        QCOMPARE(control<QLabel>(mainWindow(), "Label16")->text(), vj::unreachableText);
        mainWindow()->show();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
        control<QAction>(mainWindow(), "MenuItem53")->trigger();
        cancelEach.reset();
        QCOMPARE(vj::MessageBox::shownTexts(), QStringList{vj::unreachableText});
        // The test at start-up, the spots window's first fetch from the same host, the test from the menu.
        QCOMPARE(waitTexts, (QStringList{"Testing the connection to the PKR service host 127.0.0.1 ...",
                                         "Reading the VHF/UHF/microwave spots ...",
                                         "Testing the connection to the PKR service host 127.0.0.1 ..."}));
    }

    // Keys typed while a request waits, before its box shows and while the box holds the keyboard, reach the
    // entry line in order once the wait is over; a click elsewhere meanwhile is dropped.
    void keysTypedDuringAWaitArrive()
    {
        Station st(m_server, {"freq=mhz"});
        Program program(st);
        m_server.setMode("rxvj.php", "silent");
        QString focusWhileShown;
        QTimer beforeBox;
        connect(&beforeBox, &QTimer::timeout, [&] {
            if (!vj::requestWaiting()) return;
            beforeBox.stop();
            typeToFocus("DL2BBBJJJ");
        });
        beforeBox.start(5);
        OnEachWait waiting([&](WaitIndicator *w) {
            QVERIFY(QTest::qWaitForWindowActive(w));
            focusWhileShown = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "";
            typeToFocus("KKKQQQWWW");
            click(control<QPushButton>(mainWindow(), "Button1"));
            typeToFocus("EEERRRTTTYYY");
            click(control<QPushButton>(w, "WaitCancel"));
        });
        logContact("DL1ABC");
        QCOMPARE(waiting.shown, 1);
        QCOMPARE(focusWhileShown, QString("WaitCancel"));
        QTRY_COMPARE(control<QLineEdit>(mainWindow(), "Edit1")->text(), QString("DL2BBBJJJKKKQQQWWWEEERRRTTTYYY"));
        QCOMPARE(m_server.requests().size(), 1);
        QVERIFY(!st.readBytes("log/act.csv").contains("DL2BBB"));
        // The keys went to the entry line as typed: Enter now logs the call they made.
        keys::click(mainWindow(), Qt::Key_Return);
        QTRY_VERIFY(st.readBytes("log/act.csv").contains(",DL2BBBJJJKKKQQQWWWEEERRRTTTYYY,59,59,"));
    }

    // A request started by a timer (the VHF spots tick) runs in the background: no box, nothing held, another
    // request does not wait for it nor it for another; its page is shown when it arrives.
    void spotsFetchRunsInTheBackground()
    {
        TestCertificates certs;
        QVERIFY(certs.make());
        PkrServer https;
        QVERIFY(https.start(certs.serverCert(), certs.serverKey()));
        vj::HttpClient::setExtraCaFile(certs.caFile());
        https.reply("vjvhfspots.php", "144.300\tDL1ABC \x1b[33mJO62\x1b[0m\r\n432.200\tOE3XYZ\r\n");
        Station st(m_server.baseUrl(), https.webHost(), {"freq=mhz", "live=no"});
        Program program(st, QString());
        QCOMPARE(https.requests().size(), 1);
        QCOMPARE(control<QPlainTextEdit>(vhfSpotsWindow(), "Memo1")->toPlainText(),
                 QString("144.300\tDL1ABC JO62\n432.200\tOE3XYZ\n"));
        auto boxes =
            std::make_unique<OnEachWait>([](WaitIndicator *w) { click(control<QPushButton>(w, "WaitCancel")); });

        // A slow page: the operator types on meanwhile and every key lands at once.
        https.setMode("vjvhfspots.php", "slow", {{"delay", 1.5}, {"body_b64", "c2xvdyBwYWdlDQo="}});
        control<QTimer>(vhfSpotsWindow(), "Timer1")->setInterval(50);
        QTRY_COMPARE(https.requests().size(), 2);
        QTest::mouseClick(control<QLineEdit>(mainWindow(), "Edit1"), Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), control<QLineEdit>(mainWindow(), "Edit1"));
        typeToFocus("DL2BBBJJJKKK");
        QCOMPARE(control<QLineEdit>(mainWindow(), "Edit1")->text(), QString("DL2BBBJJJKKK"));
        // One fetch at a time: the ticks meanwhile start none while the slow page has not been shown (no event
        // is taken between the two looks, so no fetch can end and another begin).
        if (control<QPlainTextEdit>(vhfSpotsWindow(), "Memo1")->toPlainText() != "slow page\n")
            QCOMPARE(https.requests().size(), 2);
        QTRY_COMPARE(control<QPlainTextEdit>(vhfSpotsWindow(), "Memo1")->toPlainText(), QString("slow page\n"));
        QCOMPARE(boxes->shown, 0);
        boxes.reset();

        // A tick while the user's own request waits goes at once, and its page is shown meanwhile.
        https.reply("vjvhfspots.php", "during\r\n");
        m_server.setMode("pkrths.csv", "silent");
        QString pageWhileWaiting;
        bool cancelled = false;
        OnEachWait waiting([&](WaitIndicator *w) {
            if (std::exchange(cancelled, true)) return;
            auto *poll = new QTimer(w);
            connect(poll, &QTimer::timeout, w, [&, w, poll] {
                if (control<QPlainTextEdit>(vhfSpotsWindow(), "Memo1")->toPlainText() != "during\n") return;
                poll->deleteLater();
                pageWhileWaiting = control<QPlainTextEdit>(vhfSpotsWindow(), "Memo1")->toPlainText();
                click(control<QPushButton>(w, "WaitCancel"));
            });
            poll->start(10);
        });
        control<QAction>(mainWindow(), "MenuItem22")->trigger();
        QCOMPARE(pageWhileWaiting, QString("during\n"));
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message),
                 vj::FAILURE_PREFIX + vj::cancelledText + " (" + m_server.baseUrl() + "pkrths.csv)");
        QCOMPARE(st.readBytes("pkr.ths"), OLD_THS);
        QVERIFY(control<QTimer>(vhfSpotsWindow(), "Timer1")->isActive());
        control<QTimer>(vhfSpotsWindow(), "Timer1")->stop();
        vj::HttpClient::setExtraCaFile(QString());
    }

    // The program ends at once when told to end while a request waits (a session end, the window's close
    // button): the transfer is cancelled, the closing steps run once, the contact is in the log. Run in a
    // child process, which is timed from the moment it is told.
    void endDuringWait_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("script");
        QTest::newRow("exit, live upload") << "exit"
                                           << "rxvj.php";
        QTest::newRow("quit, live upload") << "quit"
                                           << "rxvj.php";
        QTest::newRow("close button, live upload") << "close"
                                                   << "rxvj.php";
        QTest::newRow("exit, log upload") << "exit"
                                          << "rxvjup.php";
    }
    void endDuringWait()
    {
        QFETCH(QString, how);
        QFETCH(QString, script);
        Station st(m_server, {"freq=mhz"});
        m_server.setMode(script, "silent");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VJ_CHILD_STATION", st.path());
        env.insert("VJ_CHILD_HOW", how);
        env.insert("VJ_CHILD_SCRIPT", script);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"endDuringWaitChild"});
        QVERIFY(child.waitForStarted(10000));
        // Bounded well below the transfer's own limits (20 s for a contact, a 30 s stall for the log).
        if (!child.waitForFinished(15000)) {
            child.kill();
            child.waitForFinished(5000);
            QFAIL(qPrintable("the child did not end: " + child.readAllStandardOutput() + child.readAllStandardError()));
        }
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, qPrintable(out + child.readAllStandardError()));
        const QRegularExpressionMatch m = QRegularExpression("ended after (\\d+) ms, (\\d+) ms CPU").match(out);
        QVERIFY2(m.hasMatch(), qPrintable(out));
        QVERIFY2(m.captured(1).toInt() < 2000, qPrintable(m.captured(0)));
        QVERIFY2(m.captured(2).toInt() < 1000, qPrintable(m.captured(0)));
        if (script == "rxvj.php") QVERIFY(st.readBytes("log/act.csv").contains(",DL1ABC,59,59,,,7.032,FT8,"));
        QVERIFY(st.readBytes("cfg/windows.ini").contains("[Main]"));
        QVERIFY(!st.exists("tmp/act.upl"));
    }
    void endDuringWaitChild()
    {
        const QString station = qEnvironmentVariable("VJ_CHILD_STATION");
        if (station.isEmpty()) QSKIP("run by endDuringWait in a process of its own");
        const QString how = qEnvironmentVariable("VJ_CHILD_HOW");
        QDir::setCurrent(station);
        vj::setProgramFolder(station);
        VjWindows windows;
        mainWindow()->show();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
        vj::FileDialog::setNextFileName(station + "/log/act.csv");
        control<QAction>(mainWindow(), "MenuItem2")->trigger();
        QElapsedTimer sinceTold;
        std::clock_t cpuWhenTold = 0;
        OnEachWait waiting([&](WaitIndicator *) {
            if (sinceTold.isValid()) return;
            sinceTold.start();
            cpuWhenTold = std::clock();
            if (how == "exit") {
                QCoreApplication::exit(0);
            } else if (how == "quit") {
                QCoreApplication::quit();
            } else {
                QCloseEvent close;
                QSpontaneKeyEvent::setSpontaneous(&close);
                QCoreApplication::sendEvent(mainWindow()->windowHandle(), &close);
            }
        });
        QTimer::singleShot(0, [] {
            if (qEnvironmentVariable("VJ_CHILD_SCRIPT") == "rxvj.php")
                logContact("DL1ABC");
            else
                whileShown(
                    uploadDialog(), [] { click(control<QPushButton>(uploadDialog(), "bUpload")); },
                    [] { click(control<QPushButton>(mainWindow(), "BitBtn2")); });
        });
        QCoreApplication::exec();
        std::printf("ended after %lld ms, %lld ms CPU\n", sinceTold.isValid() ? sinceTold.elapsed() : 99999LL,
                    (long long)((std::clock() - cpuWhenTold) * 1000 / CLOCKS_PER_SEC));
        std::fflush(stdout);
    }

    // ---- unreachable host or dead port ----

    void unreachable_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("upload") << "upload";
        QTest::newRow("live text") << "livetext";
        QTest::newRow("spot") << "spot";
        QTest::newRow("version") << "version";
        QTest::newRow("thesaurus") << "thesaurus";
    }
    // An unreachable host: every operation shows the box and sends nothing.
    void unreachable()
    {
        QFETCH(QString, which);
        Station st(m_server.baseUrl(), closedWebHost());
        Program program(st);
        m_server.reset();
        vj::MessageBox::clearShown();
        bool shown = false;
        if (which == "upload")
            shown = whileShown(
                uploadDialog(), [] {}, [] { click(control<QPushButton>(mainWindow(), "BitBtn2")); });
        else if (which == "livetext")
            shown = whileShown(
                liveTextDialog(), [] {}, [] { control<QAction>(mainWindow(), "MenuItem27")->trigger(); });
        else if (which == "spot")
            shown = whileShown(
                spotDialog(), [] {}, [] { click(control<QPushButton>(mainWindow(), "Button2")); });
        else if (which == "version")
            control<QAction>(mainWindow(), "MenuItem54")->trigger();
        else
            control<QAction>(mainWindow(), "MenuItem22")->trigger();
        QVERIFY(!shown);
        QCOMPARE(vj::MessageBox::shownTexts(), QStringList{vj::unreachableText});
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), vj::unreachableText);
        QVERIFY(m_server.requests().isEmpty());
        QCOMPARE(QDir(st.path("tmp")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        QCOMPARE(st.readBytes("pkr.ths"), OLD_THS);
    }

    // A dead port behind "pkr=": each operation names the failure and the address, never the password.
    void deadPort_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("upload") << "upload"
                                << "Cannot upload file: \r\n";
        QTest::newRow("live text") << "livetext" << vj::CONNECTION_PREFIX;
        QTest::newRow("spot") << "spot" << vj::CONNECTION_PREFIX;
        QTest::newRow("version") << "version" << vj::FAILURE_PREFIX;
        QTest::newRow("thesaurus") << "thesaurus" << vj::FAILURE_PREFIX;
    }
    void deadPort()
    {
        QFETCH(QString, which);
        QFETCH(QString, prefix);
        Station st(closedBase(), m_server.webHost());
        Program program(st);
        const QString shown = runOperation(which);
        QVERIFY(!st.exists("tmp/act.upl"));
        QVERIFY(!st.exists("tmp/win_version.txt"));
        QCOMPARE(st.readBytes("pkr.ths"), OLD_THS);
        QVERIFY2(shown.startsWith(prefix) && shown.contains("127.0.0.1"), qPrintable(shown));
        QVERIFY(!shown.contains("cret") && !shown.contains("user1"));
    }

    // ---- live info text ----

    void liveText()
    {
        Station st(m_server);
        Program program(st);
        QString panel, closeCaption;
        bool uploadEnabled = true;
        QVERIFY(whileShown(
            liveTextDialog(),
            [&] {
                QCOMPARE(control<QPlainTextEdit>(liveTextDialog(), "Memo1")->toPlainText(), QString());
                QCOMPARE(control<QPushButton>(liveTextDialog(), "Button2")->text(), QString("&Cancel"));
                keys::retype(control<QPlainTextEdit>(liveTextDialog(), "Memo1"), "QRV now");
                keys::click(liveTextDialog(), Qt::Key_Return);
                keys::type(liveTextDialog(), "until 14z");
                click(control<QPushButton>(liveTextDialog(), "Button1"));
                panel = liveTextDialog()->panelText();
                uploadEnabled = control<QPushButton>(liveTextDialog(), "Button1")->isEnabled();
                closeCaption = control<QPushButton>(liveTextDialog(), "Button2")->text();
                click(control<QPushButton>(liveTextDialog(), "Button2"));
            },
            [] { control<QAction>(mainWindow(), "MenuItem27")->trigger(); }));
        QCOMPARE(panel, QString("Live text stored"));
        QVERIFY(!uploadEnabled);
        QCOMPARE(closeCaption, QString("&Close"));
        QList<ReceivedRequest> got = m_server.requests();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].path, QString("/pkr/rxlivetxt.php"));
        QCOMPARE(got[0].query, "t=QRV%20now%20until%2014z&u=user1&p=" + vj::percentEncode(PASSWORD));

        // Shown again: reset, and an empty memo sends an empty text; an error status goes to the panel.
        m_server.reset();
        m_server.reply("rxlivetxt.php", "nope", 404);
        QVERIFY(whileShown(
            liveTextDialog(),
            [&] {
                QVERIFY(control<QPushButton>(liveTextDialog(), "Button1")->isEnabled());
                QCOMPARE(control<QPushButton>(liveTextDialog(), "Button2")->text(), QString("&Cancel"));
                QCOMPARE(liveTextDialog()->panelText(), QString());
                click(control<QPushButton>(liveTextDialog(), "Button1"));
                panel = liveTextDialog()->panelText();
                uploadEnabled = control<QPushButton>(liveTextDialog(), "Button1")->isEnabled();
            },
            [] { control<QAction>(mainWindow(), "MenuItem27")->trigger(); }));
        QVERIFY2(panel.startsWith(vj::CONNECTION_PREFIX) && panel.contains("404"), qPrintable(panel));
        QVERIFY(!panel.contains("cret"));
        QVERIFY(!uploadEnabled);
        got = m_server.requests();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].query, "t=&u=user1&p=" + vj::percentEncode(PASSWORD));
    }

    // ---- spot ----

    void spotButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("target");
        QTest::newRow("PKR") << "Button1"
                             << "1";
        QTest::newRow("PKR, SOTA") << "Button2"
                                   << "2";
        QTest::newRow("PKR, SOTA, DXC") << "Button3"
                                        << "3";
        QTest::newRow("DXC") << "Button4"
                             << "4";
    }
    // The proposal from the last contact, each target code, the reply in the panel, then only Close.
    void spotButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, target);
        Station st(m_server);
        Program program(st);
        m_server.reset();
        m_server.reply("rxvjspot.php", "\x1b[32mSpot\x1b[0m stored\r\n");
        keys::retype(control<QComboBox>(mainWindow(), "ComboBox2"), "7.155");
        keys::retype(control<QComboBox>(mainWindow(), "ComboBox1"), "SSB");
        QString after;
        QStringList fields;
        QVERIFY(whileShown(
            spotDialog(),
            [&] {
                fields = QStringList{control<QLineEdit>(spotDialog(), "Edit1")->text(),
                                     control<QLineEdit>(spotDialog(), "Edit2")->text(),
                                     control<QLineEdit>(spotDialog(), "Edit3")->text(),
                                     control<QLineEdit>(spotDialog(), "Edit4")->text(),
                                     control<QComboBox>(spotDialog(), "ComboBox1")->currentText(),
                                     spotDialog()->windowTitle()};
                click(spotDialog()->findChild<QPushButton *>(button));
                after = spotDialog()->panelText();
                for (auto *s :
                     {control<QPushButton>(spotDialog(), "Button1"), control<QPushButton>(spotDialog(), "Button2"),
                      control<QPushButton>(spotDialog(), "Button3"), control<QPushButton>(spotDialog(), "Button4")})
                    QVERIFY(!s->isEnabled());
                QCOMPARE(control<QPushButton>(spotDialog(), "Button5")->text(), QString("&Close"));
            },
            [] { click(control<QPushButton>(mainWindow(), "Button2")); }));
        QCOMPARE(fields, (QStringList{"F5XYZ", "14062", "JN18", "", "CW", "Send Spot as DL0XYZ"}));
        QCOMPARE(after, QString("Spot stored"));
        QCOMPARE(control<QLabel>(mainWindow(), "Label16")->text(), m_server.baseUrl());
        const QList<ReceivedRequest> got = m_server.requests();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].path, QString("/pkr/rxvjspot.php"));
        const QString line = target + ",DL0XYZ,F5XYZ,,14062,CW,\"[mrt] JN18\",user1," + PASSWORD;
        QCOMPARE(got[0].query, "s=" + vj::percentEncode(line));
    }

    // Self-spot values, the mode list of cfg/modes.cfg, an error status, and a second showing re-enabling.
    void selfSpot()
    {
        Station st(m_server);
        Program program(st);
        m_server.reset();
        m_server.reply("rxvjspot.php", "busy", 500);
        keys::retype(control<QComboBox>(mainWindow(), "ComboBox2"), "7.155");
        keys::retype(control<QComboBox>(mainWindow(), "ComboBox1"), "ssb");
        QStringList items, fields;
        QString panel;
        QVERIFY(whileShown(
            spotDialog(),
            [&] {
                for (int i = 0; i < control<QComboBox>(spotDialog(), "ComboBox1")->count(); ++i)
                    items << control<QComboBox>(spotDialog(), "ComboBox1")->itemText(i);
                click(control<QPushButton>(spotDialog(), "Button6"));
                fields = QStringList{control<QLineEdit>(spotDialog(), "Edit1")->text(),
                                     control<QLineEdit>(spotDialog(), "Edit2")->text(),
                                     control<QLineEdit>(spotDialog(), "Edit3")->text(),
                                     control<QLineEdit>(spotDialog(), "Edit4")->text(),
                                     control<QComboBox>(spotDialog(), "ComboBox1")->currentText()};
                click(control<QPushButton>(spotDialog(), "Button1"));
                panel = spotDialog()->panelText();
            },
            [] { click(control<QPushButton>(mainWindow(), "Button2")); }));
        QCOMPARE(items, (QStringList{"CW", "ssb", "FT8"}));
        // Cross-references "DA/BW-001 " and " ", the locator after them: the one pass leaves two blanks.
        QCOMPARE(fields, (QStringList{"DL0XYZ", "7155", "DA/BW-001  JO31AB", "DLFF-0001", "SSB"}));
        QVERIFY2(panel.startsWith(vj::CONNECTION_PREFIX) && panel.contains("500"), qPrintable(panel));
        QVERIFY(!panel.contains("cret"));
        QCOMPARE(m_server.requests().size(), 1);
        QCOMPARE(m_server.requests()[0].query,
                 "s=" + vj::percentEncode("1,DL0XYZ,DL0XYZ,DLFF-0001,7155,SSB,\"[mrt] DA/BW-001  JO31AB\",user1," +
                                          PASSWORD));

        // Shown again: the send buttons are back, the panel keeps the last text; a key on Cancel closes.
        m_server.reply("rxvjspot.php", "Spot stored");
        QVERIFY(whileShown(
            spotDialog(),
            [&] {
                QVERIFY(control<QPushButton>(spotDialog(), "Button1")->isEnabled() &&
                        control<QPushButton>(spotDialog(), "Button4")->isEnabled());
                QCOMPARE(control<QPushButton>(spotDialog(), "Button5")->text(), QString("C&ancel"));
                QCOMPARE(spotDialog()->panelText(), panel);
                click(control<QPushButton>(spotDialog(), "Button4"));
                QCOMPARE(spotDialog()->panelText(), QString("Spot stored"));
                QVERIFY(!control<QPushButton>(spotDialog(), "Button4")->isEnabled());
                for (int i = 0; i < 20 && spotDialog()->focusWidget() != control<QPushButton>(spotDialog(), "Button5");
                     ++i)
                    keys::click(spotDialog(), Qt::Key_Tab);
                QCOMPARE(spotDialog()->focusWidget(), control<QPushButton>(spotDialog(), "Button5"));
                keys::click(spotDialog(), Qt::Key_X);
                QVERIFY(!spotDialog()->isVisible());
            },
            [] { click(control<QPushButton>(mainWindow(), "Button2")); }));
    }

    // The log file gone: the proposal is empty, the self-spot values stay.
    void spotWithoutLogFile()
    {
        Station st(m_server);
        Program program(st);
        QVERIFY(QFile::remove(st.path("log/act.csv")));
        QStringList fields;
        QVERIFY(whileShown(
            spotDialog(),
            [&] {
                fields = QStringList{control<QLineEdit>(spotDialog(), "Edit1")->text(),
                                     control<QLineEdit>(spotDialog(), "Edit2")->text(),
                                     control<QLineEdit>(spotDialog(), "Edit3")->text(),
                                     control<QLineEdit>(spotDialog(), "Edit4")->text()};
                click(control<QPushButton>(spotDialog(), "Button6"));
                fields << control<QLineEdit>(spotDialog(), "Edit1")->text()
                       << control<QLineEdit>(spotDialog(), "Edit4")->text();
            },
            [] { click(control<QPushButton>(mainWindow(), "Button2")); }));
        QCOMPARE(fields, (QStringList{"", "", "", "", "DL0XYZ", "DLFF-0001"}));
        QVERIFY(m_server.requests().isEmpty());
    }

    // ---- version check ----

    void version_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("panel"); // the text, or its beginning when it ends in "..."
        const QString page = "/pkr/download/";
        QTest::newRow("up to date") << "normal" << QByteArray("1.0.1.0\r\n2.0\r\n") << 200 << "*** you are up to date";
        QTest::newRow("LF only") << "normal" << QByteArray("1.0.1.0\n") << 200 << "*** you are up to date";
        QTest::newRow("trailing blank") << "normal" << QByteArray("1.0.1.0 \r\n") << 200
                                        << "*** NEW VERSION 1.0.1.0  available, download: http://" + page;
        QTest::newRow("older") << "normal" << QByteArray("1.0.0.9") << 200
                               << "*** NEW VERSION 1.0.0.9 available, download: http://" + page;
        QTest::newRow("shown plain") << "normal" << QByteArray("\x1b[5m2.0.0.0\x1b[0m\r\n") << 200
                                     << "*** NEW VERSION 2.0.0.0 available, download: http://" + page;
        QTest::newRow("empty") << "normal" << QByteArray() << 200
                               << "*** NEW VERSION  available, download: http://" + page;
        QTest::newRow("missing file") << "normal" << QByteArray("Not Found") << 404 << vj::CONNECTION_PREFIX + "...";
        QTest::newRow("not HTTP") << "garbage" << QByteArray() << 200 << vj::CONNECTION_PREFIX + "...";
        QTest::newRow("dropped") << "drop" << QByteArray() << 200 << "ERROR: ...";
    }
    void version()
    {
        QFETCH(QString, mode);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, panel);
        Station st(m_server);
        Program program(st, QString());
        m_server.reply("win_version.txt", body, status);
        if (mode != "normal") m_server.setMode("win_version.txt", mode);
        control<QAction>(mainWindow(), "MenuItem54")->trigger();
        const QString shown = mainWindow()->panelText(StatusPanelId::Message);
        if (panel.endsWith("..."))
            QVERIFY2(shown.startsWith(panel.chopped(3)), qPrintable(shown));
        else
            QCOMPARE(shown, QString(panel).replace("http://", m_server.origin()));
        QVERIFY(!st.exists("tmp/win_version.txt"));
        QCOMPARE(m_server.requests().size(), 1);
        QCOMPARE(m_server.requests()[0].path, QString("/pkr//download/win_version.txt"));
        QVERIFY(vj::MessageBox::shownTexts().isEmpty());
    }

    // No tmp folder: the local file cannot be made, nothing is asked.
    void versionWithoutTmpFolder()
    {
        Station st(m_server);
        QVERIFY(QDir(st.path("tmp")).removeRecursively());
        Program program(st, QString());
        control<QAction>(mainWindow(), "MenuItem54")->trigger();
        QVERIFY2(mainWindow()->panelText(StatusPanelId::Message).startsWith("ERROR: Cannot create tmp/win_version.txt"),
                 qPrintable(mainWindow()->panelText(StatusPanelId::Message)));
        QVERIFY(m_server.requests().isEmpty());
        QVERIFY(!st.exists("tmp"));
    }

    // ---- thesaurus download ----

    void thesaurus()
    {
        Station st(m_server);
        Program program(st, QString());
        QCOMPARE(mainWindow()->loadedThesaurus().recordCount(), 1);
        const QByteArray fresh = "Call,Locator,Name,Date\r\nDL1ABC,JO62QM,Hans,2024\r\nDL2XYZ,JN58TD,Eva,2023\r\n";
        m_server.reply("pkrths.csv", fresh);
        control<QAction>(mainWindow(), "MenuItem22")->trigger();
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString("*** Ready"));
        QCOMPARE(st.readBytes("pkr.ths"), fresh);
        QCOMPARE(m_server.requests().size(), 1);
        QCOMPARE(m_server.requests()[0].path, QString("/pkr/pkrths.csv"));
        // The new calls are there at once.
        QVERIFY(mainWindow()->loadedThesaurus().isActive());
        QCOMPARE(mainWindow()->loadedThesaurus().recordCount(), 2);
        QCOMPARE(mainWindow()->loadedThesaurus().value(1, 0), QString("DL2XYZ"));
    }

    void thesaurusFailures_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("missing file") << "404" << vj::THESAURUS_PREFIX;
        QTest::newRow("not a thesaurus") << "html"
                                         << "ERROR: Field not found: Call";
        QTest::newRow("cut off") << "drop"
                                 << "ERROR: ";
    }
    // A failed download keeps the old file and the thesaurus usable.
    void thesaurusFailures()
    {
        QFETCH(QString, mode);
        QFETCH(QString, prefix);
        Station st(m_server);
        Program program(st, QString());
        if (mode == "404")
            m_server.reply("pkrths.csv", "Not Found", 404);
        else if (mode == "html")
            m_server.reply("pkrths.csv", "<html>maintenance</html>");
        else
            m_server.setMode("pkrths.csv", "drop");
        control<QAction>(mainWindow(), "MenuItem22")->trigger();
        QVERIFY2(mainWindow()->panelText(StatusPanelId::Message).startsWith(prefix),
                 qPrintable(mainWindow()->panelText(StatusPanelId::Message)));
        QCOMPARE(st.readBytes("pkr.ths"), OLD_THS);
        QVERIFY(mainWindow()->loadedThesaurus().isActive());
        QCOMPARE(mainWindow()->loadedThesaurus().value(0, 0), QString("DL1OLD"));
    }

    // No pkr.ths at start: a failed download leaves none, a good one creates it.
    void thesaurusCreated()
    {
        Station st(m_server);
        QVERIFY(QFile::remove(st.path("pkr.ths")));
        Program program(st, QString());
        m_server.reply("pkrths.csv", "Not Found", 404);
        control<QAction>(mainWindow(), "MenuItem22")->trigger();
        QVERIFY(!st.exists("pkr.ths"));
        QVERIFY(mainWindow()->panelText(StatusPanelId::Message).startsWith(vj::THESAURUS_PREFIX));
        const QByteArray fresh = "Call,Locator,Name,Date\nDL1ABC,JO62QM,,\n";
        m_server.reply("pkrths.csv", fresh);
        control<QAction>(mainWindow(), "MenuItem22")->trigger();
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString("*** Ready"));
        QCOMPARE(st.readBytes("pkr.ths"), fresh);
        QCOMPARE(mainWindow()->loadedThesaurus().recordCount(), 1);
    }
};

QTEST_MAIN(ServiceOpsWindow)
#include "tst_serviceops_window.moc"
