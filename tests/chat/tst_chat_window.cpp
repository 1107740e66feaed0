// The chat window offscreen against a loopback server that plays the chat service: login answers, panes and
// tabs, the user list, the command menus and keys, placement and monitor terms in windows.ini.
#include "chat_monitor_dialog.h"
#include "chat_window.h"
#include "controls.h"
#include "dialog_runs.h"
#include "ini_file.h"
#include "message_box.h"
#include "pane_picture.h"
#include "platform_keys.h"
#include "program_folder.h"
#include "rich_pane.h"
#include "telnet_client.h"
#include "telnet_server.h"
#include "test_station.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QtTest>

using namespace vj::chat;

namespace {

// The degree sign that follows each bearing in the user-list rows expected below.
const QString Deg = QString(QChar(0xB0));
const char *const Panes[] = {"RichMemo1", "RichMemo2", "RichMemo3", "MemoMoni1",
                             "MemoMoni2", "MemoMoni3", "MemoMoni4", "MemoMoni5"};

// Builds a user-list row as the server lays it out: the call left-justified to 15 columns, then
// the locator, a blank and the name. For example, "DL2XYZ" gets 9 blanks, so its locator starts in
// column 16. leftJustified does not truncate here, so a call longer than 15 characters stays whole
// and pushes the locator right.
QString userLine(const QString &call, const QString &loc, const QString &name)
{
    return call.leftJustified(15, ' ') + loc + " " + name;
}

// A station with the chat keys pointing at a loopback server, and the two windows as the programs make them.
struct Chat {
    // Members are built in declaration order. The station comes first, then the server whose port
    // goes into global.cfg. The monitor dialog is built before the window, which keeps a reference
    // to it and is destroyed before it.
    TestStation station;
    TelnetTestServer server;
    ChatMonitorDialog monitor{vj::programPath("cfg/windows.ini")};
    ChatWindow form{monitor, vj::programPath("cfg/windows.ini")};

    // The settings are written only after the window exists. The tests therefore rely on the
    // window reading global.cfg later, when it is shown or connects. An empty list writes no
    // global.cfg at all, which the "no global.cfg" row depends on. Any other list always gets the
    // loopback address and the server's port appended.
    explicit Chat(const QStringList &cfg = {"ntr_user=DL1ABC", "ntr_pswd=s3cret", "ntr_chat=2"})
    {
        if (!cfg.isEmpty())
            station.writeLines("cfg/global.cfg",
                               cfg + QStringList{"ntr_url=127.0.0.1", "ntr_port=" + QString::number(server.port())});
    }
    // Finds a control of the window by object name. qFatal aborts the whole run when the name is
    // missing, so a renamed control fails at once instead of through a null pointer later.
    template <typename T> T *get(const QString &name) const
    {
        T *w = form.findChild<T *>(name);
        if (!w) qFatal("no control %s", qPrintable(name));
        return w;
    }
    QTabWidget *tabs() const { return get<QTabWidget>("PageControl1"); }
    QLineEdit *edit() const { return get<QLineEdit>("Edit1"); }
    // Where the window's keys go: the command line, once the window is shown or the user has clicked into it.
    bool typingInto(const QWidget *field) const { return form.focusWidget() == field; }
    // The user clicks the tab; true when its page is shown then.
    bool clickTab(int tab) const
    {
        // A hidden tab has no usable rect. When its centre falls outside the bar this returns
        // false before any click, so a hidden or scrolled-away tab never counts as shown.
        QTabBar *bar = tabs()->tabBar();
        const QPoint at = bar->tabRect(tab).center();
        if (!bar->rect().contains(at)) return false;
        QTest::mouseClick(bar, Qt::LeftButton, {}, at);
        return tabs()->currentIndex() == tab;
    }
    QStringList lines(const QString &pane) const { return vj::RichPane::lines(get<QTextEdit>(pane)); }
    void trigger(const QString &action) const { get<QAction>(action)->trigger(); }
    bool waitLine(const QString &pane, const QString &line) const
    {
        // Polls the pane's plain lines for up to five seconds, letting the event loop run so
        // socket reads reach the window.
        return QTest::qWaitFor([&] { return lines(pane).contains(line); }, 5000);
    }
    bool open()
    {
        // Shows the window only when hidden, so a test that already placed or showed it keeps that
        // state. MenuItem4 starts the connection. Success needs both the server's accepted client
        // and the window's own "*** connected" line.
        if (!form.isVisible()) form.show();
        trigger("MenuItem4");
        return server.waitForClient() && waitLine("RichMemo1", "*** connected");
    }
    // The server sends a prompt and waits for the window's answer.
    bool answers(const QByteArray &prompt, const QByteArray &answer)
    {
        // Drops what was received before, so the wait sees only what the window sends in reply to
        // this prompt. The window ends each line with LF then CR, as the expected answers show.
        server.take();
        server.send(prompt);
        return server.waitForReceived(answer);
    }
    // What the window sent since the last take(), made certain by a line typed after it: the connection keeps
    // the order, so once that line has arrived nothing sent before it can still be on its way.
    QByteArray sentBeforeTypedLine()
    {
        // Failures come back as short texts in the byte array, so a QCOMPARE against the expected
        // bytes prints why it failed.
        if (!keys::retype(edit(), "marker")) return "no command line";
        keys::click(&form, Qt::Key_Return);
        if (!server.waitForReceived("marker\n\r")) return "no marker";
        const QByteArray all = server.take();
        // Cuts off the marker and everything after it; what stays is exactly what the window sent
        // between the last take() and the typed line.
        return all.left(all.lastIndexOf("marker\n\r"));
    }
    // Connects and has the server's text put a line with "DL2XYZ" into the pane, as it gets there: a chat message
    // to the own call (All, MyCall, the monitor of "dl2xyz" when windows.ini names it), or the user list asked for
    // by its menu item (User). That pane's tab is then shown.
    bool receiveDl2xyzIn(const QString &pane)
    {
        // Every route begins with a fresh connection. The user-list route needs the own locator
        // first, because each row is measured from it.
        if (!open()) return false;
        if (pane == "RichMemo3") {
            // The list measures from the own locator, here the one the server reports.
            server.send("Your QRA Locator is now: JO62QM\r\n");
            if (!waitLine("RichMemo1", "Your QRA Locator is now: JO62QM")) return false;
            trigger("MenuItem50"); // the user list, all distances
            // Waits for the request on the wire and for its line in the All pane before answering.
            // An answer sent earlier would arrive before the window expects a list.
            if (!server.waitForReceived("/show user\n\r") || !waitLine("RichMemo1", "/show user")) return false;
            server.send(("Users:\r\n" + userLine("DL2XYZ", "JO73AA", "Peter") + "\r\nDL1ABC chat> \r\n").toUtf8());
        } else {
            server.send("0815Z DL2XYZ DL1ABC hello\r\n");
        }
        // Waits on the plain text rather than whole lines, so a row that also carries distance and
        // bearing still counts. The tab click must land on the page that holds this pane.
        QTextEdit *p = get<QTextEdit>(pane);
        return QTest::qWaitFor([&] { return p->toPlainText().contains("DL2XYZ"); }, 5000) &&
               clickTab(tabs()->indexOf(p->parentWidget()));
    }
    // Collects every text a user could see: the caption, all eight panes, the tab captions, the
    // command line and every recorded message box. A test can then prove a string appears nowhere.
    QString everythingShown() const
    {
        QString all = form.windowTitle();
        for (const char *p : Panes)
            all += get<QTextEdit>(p)->toPlainText();
        for (int i = 0; i < tabs()->count(); ++i)
            all += tabs()->tabText(i);
        return all + edit()->text() + vj::MessageBox::shownTexts().join('\n');
    }
};

// Gives the format of the first fragment of a pane's line, that is, how the line begins. A line
// coloured differently part way along is judged by its start only.
QTextCharFormat formatOfLine(const QTextEdit *pane, int line)
{
    return pane->document()->findBlockByNumber(line).begin().fragment().charFormat();
}

} // namespace

// Each private slot is one Qt Test case, run in order with a fresh Chat. A _data slot feeds its
// rows to the slot of the same name without the suffix.
class ChatWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The message box's test mode keeps the texts of the boxes shown, which shownTexts and
    // lastText report.
    void initTestCase() { vj::MessageBox::setTestMode(true); }
    // Clears the recorded texts before every test function and every data row, so counts and
    // lastText see only that case's boxes.
    void init() { vj::MessageBox::clearShown(); }

    void captionFromSettings_data()
    {
        QTest::addColumn<QStringList>("cfg");
        QTest::addColumn<QString>("call");
        // Only the key is matched without regard to case; the value is kept as written, so the
        // caption shows "dl1Abc". A blank before "=" makes the key unreadable, and the call falls
        // back to "unknown", as with no file.
        QTest::newRow("key in capitals, call keeps its case") << QStringList{"NTR_USER=dl1Abc"} << "dl1Abc";
        QTest::newRow("blank before = is not read") << QStringList{"ntr_user =DL1ABC"} << "unknown";
        QTest::newRow("no global.cfg") << QStringList{} << "unknown";
    }
    void captionFromSettings()
    {
        QFETCH(QStringList, cfg);
        QFETCH(QString, call);
        Chat c(cfg);
        c.form.show();
        QCOMPARE(c.form.windowTitle(), "NATTER Chat (" + call + ")");
        QCOMPARE(c.tabs()->tabText(TabMyCall), "&" + call);
        QCOMPARE(c.form.state().settings.call, call);
        // MenuItem13 sends "/quit", so it is disabled while there is no connection.
        QVERIFY(!c.get<QAction>("MenuItem13")->isEnabled());
        QCOMPARE(c.tabs()->currentIndex(), int(TabAll));
    }

    void loginAnsweredOncePerConnection()
    {
        Chat c;
        QVERIFY(c.open());
        // Connecting enables the goodbye item at once, before any login prompt.
        QVERIFY(c.get<QAction>("MenuItem13")->isEnabled());
        // The three prompts must be answered in this order: call, password, then the configured
        // room "2".
        QVERIFY(c.answers("NATTER chat server\r\nLogin: ", "DL1ABC\n\r"));
        QVERIFY(c.answers("Password: ", "s3cret\n\r"));
        QVERIFY(c.answers("Choose a room\r\nYour choice: ", "2\n\r"));
        // The prompt, the violet answer and its echo, each a line of its own.
        QVERIFY(QTest::qWaitFor([&] {
            const QStringList all = c.lines("RichMemo1");
            // The last three lines are the room prompt, the window's own violet line and the
            // server's echo of it.
            return all.mid(all.size() - 3) == QStringList{"Your choice: ", "2", "2"};
        }));
        // The password goes to the server only: no pane, caption or message shows it, not even as an echo.
        QTest::qWait(100);
        QVERIFY(!c.everythingShown().contains("s3cret"));
        QVERIFY(c.lines("RichMemo1").contains("DL1ABC")); // the call's violet line and its echo

        c.server.take();
        c.server.send("Login: \r\n");
        QVERIFY(c.waitLine("RichMemo1", "Login: "));
        // A second "Login:" on the same connection gets no answer, so nothing is sent before the
        // marker line.
        QCOMPARE(c.sentBeforeTypedLine(), QByteArray());

        c.server.closeClient();
        // Every pane, monitor panes included, gets the disconnect line, not only the All pane.
        for (const char *p : Panes)
            QVERIFY2(c.waitLine(p, "***disconnected"), p);
        QVERIFY(!c.get<QAction>("MenuItem13")->isEnabled());
        // The user-list pane's last line, the disconnect line, is checked for bold weight.
        QVERIFY(formatOfLine(c.get<QTextEdit>("RichMemo3"), c.lines("RichMemo3").size() - 1).fontWeight() ==
                QFont::Bold);

        // A new connection logs in again.
        QVERIFY(c.open());
        // The second connection is answered afresh, so the login-sent state is reset for each
        // connection.
        QCOMPARE(c.server.connectionCount(), 2);
        QVERIFY(c.answers("Login: ", "DL1ABC\n\r"));
    }

    void welcomeAsksConfigAndComparesLocators()
    {
        Chat c;
        // The logger hands over its own locator, JO62QM. The server's config line below reports
        // JO31NF, and the mismatch of the two gives the warning.
        c.form.openFromLogger("JO62QM");
        QVERIFY(c.open());
        // The welcome line alone makes the window ask for its configuration.
        QVERIFY(c.answers("Welcome DL1ABC to the 144 MHz chat\r\n", "/show config\n\r"));
        QVERIFY(c.waitLine("RichMemo2", "Welcome DL1ABC to the 144 MHz chat"));
        QVERIFY(c.waitLine("RichMemo1", "/show config")); // the violet line, then the echo
        c.server.send("DL1ABC Hans JO31NF\r\n");
        // The caption then carries the call and the server's locator in lower case.
        QVERIFY(QTest::qWaitFor([&] { return c.form.windowTitle() == "NATTER Chat [dl1abc / jo31nf]"; }));
        QVERIFY(c.lines("RichMemo2").contains("QTH Locator do not match : JO62QM and JO31NF"));
        QCOMPARE(c.form.tabImage(TabMyCall), TabImage::Red);

        // The mismatch is bold 12 points in red; a plain line after it is not bold.
        const QTextEdit *mycall = c.get<QTextEdit>("RichMemo2");
        // The mismatch warning is the second line of the MyCall pane, after the welcome line.
        const QTextCharFormat warning = formatOfLine(mycall, 1);
        QCOMPARE(warning.fontWeight(), int(QFont::Bold));
        QCOMPARE(warning.fontPointSize(), 12.0);
        QCOMPARE(warning.foreground().color(), QColor(Qt::red));
        c.server.send("1234Z DL2XYZ DL1ABC qrv on 144.300?\r\n");
        QVERIFY(c.waitLine("RichMemo2", "1234Z DL2XYZ DL1ABC qrv on 144.300?"));
        QVERIFY(formatOfLine(mycall, 2).fontWeight() != QFont::Bold);

        QVERIFY(c.clickTab(TabMyCall));
        // Clicking the tab clears its red image.
        QCOMPARE(c.form.tabImage(TabMyCall), TabImage::None);
    }

    void userListWithDistanceAndBearing_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("listed");
        // Rows carry distance and bearing from JO62QM. The menu items then filter by distance: 930
        // km is under 1000 but not under 500, and 423 km is under 500 but not under 250. The
        // prompt line always ends the list.
        const QString near = "DL2XYZ         JO73AA    72 km,  39" + Deg + " Peter";
        const QString mid = "DK3AB          JO40HD   423 km, 233" + Deg + " Anna";
        const QString far = "G4ABC          IO91WM   930 km, 268" + Deg + " John";
        const QString prompt = "DL1ABC chat> ";
        QTest::newRow("All") << "MenuItem50" << QStringList{near, mid, far, prompt};
        QTest::newRow("< 1000km") << "MenuItem51" << QStringList{near, mid, far, prompt};
        QTest::newRow("< 500km") << "MenuItem52" << QStringList{near, mid, prompt};
        QTest::newRow("< 250km") << "MenuItem53" << QStringList{near, prompt};
    }
    void userListWithDistanceAndBearing()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, listed);
        Chat c;
        c.form.openFromLogger("JO62QM");
        QVERIFY(c.open());
        // A list shown before, the answer to an earlier request.
        c.trigger(item);
        QVERIFY(c.server.waitForReceived("/show user\n\r"));
        QVERIFY(c.waitLine("RichMemo1", "/show user"));
        c.server.send(("Users:\r\n" + userLine("OK1AA", "JO70AA", "Old") + "\r\nDL1ABC chat> \r\n").toUtf8());
        QVERIFY(QTest::qWaitFor([&] { return !c.lines("RichMemo3").isEmpty(); }));
        // Showing All first means the switch to the user tab below can only come from the second
        // request.
        QVERIFY(c.clickTab(TabAll)); // so the switch to the list below is this request's
        c.server.take();
        c.trigger(item);
        // Triggering the request empties the user pane at once, before any answer arrives.
        QVERIFY(c.lines("RichMemo3").isEmpty());
        QVERIFY(c.server.waitForReceived("/show user\n\r"));
        // The echo has armed the capture: the violet line and the echo of each request.
        QVERIFY(QTest::qWaitFor([&] { return c.lines("RichMemo1").count("/show user") == 4; }));
        // The "DL5NO" row has no locator, so it is not listed; the expected rows leave it out.
        c.server.send(("Users:\r\n" + userLine("DL2XYZ", "JO73AA", "Peter") + "\r\n" +
                       userLine("DK3AB", "JO40HD", "Anna") + "\r\n" + userLine("G4ABC", "IO91WM", "John") +
                       "\r\nDL5NO\r\nDL1ABC chat> \r\n")
                          .toUtf8());
        QVERIFY(QTest::qWaitFor([&] { return c.tabs()->currentIndex() == TabUser; }));
        QCOMPARE(c.lines("RichMemo3"), listed);
        // The first listed row, with distance and bearing, is also shown in the All pane.
        QVERIFY(c.lines("RichMemo1").contains(listed.first()));
    }

    // Another user's message is never a row of the list nor its end, however it is laid out; only the server's
    // own prompt ends the list. A message to me still reaches my tab.
    void messagesNeverWriteIntoTheUserList_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("toMe");
        // Each row puts a foreign line between the two real rows. Only the real rows and the
        // closing prompt may reach the list pane. toMe marks the messages that contain the own
        // call DL1ABC and so must also reach MyCall.
        QTest::newRow("the own call and the prompt's word") << "1201Z SP9XX to DL1ABC chat> cut short" << true;
        QTest::newRow("laid out in the list's columns") << "1200Z SP9XX    JO40HD fake user" << false;
        QTest::newRow("my own message in the list's columns, with the prompt")
            << "1200Z DL1ABC   JO40HD DL1ABC chat> " << true;
        QTest::newRow("the list request quoted") << "1202Z SP9XX    JO40HD /show user DL1ABC chat> " << true;
    }
    void messagesNeverWriteIntoTheUserList()
    {
        QFETCH(QString, message);
        QFETCH(bool, toMe);
        Chat c;
        QVERIFY(c.open());
        c.server.send("Your QRA Locator is now: JO62QM\r\n");
        QVERIFY(c.waitLine("RichMemo1", "Your QRA Locator is now: JO62QM"));
        c.trigger("MenuItem50");
        QVERIFY(c.server.waitForReceived("/show user\n\r"));
        // The violet line and its echo, two in all, show that the window has seen its own request
        // come back.
        QVERIFY(QTest::qWaitFor([&] { return c.lines("RichMemo1").count("/show user") == 2; }));
        c.server.send(("Users:\r\n" + userLine("DL2XYZ", "JO73AA", "Peter") + "\r\n" + message + "\r\n" +
                       userLine("DK3AB", "JO40HD", "Anna") + "\r\nDL1ABC chat> \r\n")
                          .toUtf8());
        QVERIFY(QTest::qWaitFor([&] { return c.tabs()->currentIndex() == TabUser; }));
        // Both real rows survive and the inserted message is neither a row nor the list's end,
        // whatever its layout.
        QCOMPARE(c.lines("RichMemo3"),
                 (QStringList{"DL2XYZ         JO73AA    72 km,  39" + Deg + " Peter",
                              "DK3AB          JO40HD   423 km, 233" + Deg + " Anna", "DL1ABC chat> "}));
        QVERIFY(c.lines("RichMemo1").contains(message));
        QCOMPARE(c.lines("RichMemo2").contains(message), toMe);
        // The list is over: a later row-like line of the server is not listed.
        c.server.send((userLine("G4ABC", "IO91WM", "John") + "\r\n").toUtf8());
        QVERIFY(c.waitLine("RichMemo1", userLine("G4ABC", "IO91WM", "John")));
        // Still the two rows and the prompt: the later row-like line reaches only the All pane.
        QCOMPARE(c.lines("RichMemo3").size(), 3);
    }

    // Prompts the server left standing end as lines of their own, however many stand before a message and
    // however the reads cut them, so the message reaches the own call's tab with its red dot.
    void standingPromptsEndAsLinesOfTheirOwn_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QStringList>("lines");
        // Each row's stream carries one or more prompts in front of the same message. The expected
        // lines show how each prompt keeps its own trailing blank, tab or none as a line of its
        // own.
        const QString message = "1204Z DL2XYZ hi DL1ABC";
        QTest::newRow("two prompts") << QByteArray("DL1ABC chat> DL1ABC chat> 1204Z DL2XYZ hi DL1ABC\r\n")
                                     << QStringList{"DL1ABC chat> ", "DL1ABC chat> ", message};
        QTest::newRow("three, with a room, blanks and a tab")
            << QByteArray("DL1ABC chat>  DL1ABC (144) chat>\tDL1ABC chat>1204Z DL2XYZ hi DL1ABC\r\n")
            << QStringList{"DL1ABC chat>  ", "DL1ABC (144) chat>\t", "DL1ABC chat>", message};
        QTest::newRow("a login prompt left over") << QByteArray("Your choice: DL1ABC chat> 1204Z DL2XYZ hi DL1ABC\r\n")
                                                  << QStringList{"Your choice: ", "DL1ABC chat> ", message};
    }
    void standingPromptsEndAsLinesOfTheirOwn()
    {
        QFETCH(QByteArray, stream);
        QFETCH(QStringList, lines);
        // Only the call is configured: with no password or room, the login answers cannot add to
        // the stream.
        Chat c({"ntr_user=DL1ABC"});
        QVERIFY(c.open());
        QStringList expected = c.lines("RichMemo1");
        // Cuts the stream at every position from 0 to its full length, both ends included, so one
        // piece may be empty. Each round sends the whole stream again on the same connection.
        for (qsizetype at = 0; at <= stream.size(); ++at) {
            // The red dot of the message before is gone once the user has looked.
            QVERIFY(c.clickTab(TabMyCall));
            QVERIFY(c.clickTab(TabAll));
            QCOMPARE(c.form.tabImage(TabMyCall), TabImage::None);
            QVERIFY(c.server.sendPieces(TelnetTestServer::cut(stream, {at}), &c.form));
            expected += lines;
            QVERIFY2(QTest::qWaitFor([&] { return c.lines("RichMemo1").size() >= expected.size(); }),
                     qPrintable(QString::number(at)));
            QCOMPARE(c.lines("RichMemo1"), expected);
            // MyCall gains exactly one line per round: the message, never a prompt. After round
            // "at" it holds at + 1 lines.
            QCOMPARE(c.lines("RichMemo2").size(), at + 1);
            QCOMPARE(c.lines("RichMemo2").last(), lines.last());
            QCOMPARE(c.form.tabImage(TabMyCall), TabImage::Red);
        }
    }

    // The line limit counts the line once the prompt is cut off: a message of the limit behind the prompt in
    // one read is one line, a longer one is cut at the limit.
    void messageBehindThePromptAtTheLimit_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QList<int>>("pieces");
        // The "1204Z DL2XYZ DL1ABC " head is 20 characters, so "length - 20" letters make the
        // message exactly "length" long. With the limit as length, one piece of the limit is
        // expected; with one more, a piece of the limit and a piece of 1.
        const int max = int(vj::LineAssembler::MaxLineLength);
        QTest::newRow("exactly the limit") << max << QList<int>{max};
        QTest::newRow("one more") << max + 1 << QList<int>{max, 1};
    }
    void messageBehindThePromptAtTheLimit()
    {
        QFETCH(int, length);
        QFETCH(QList<int>, pieces);
        Chat c({"ntr_user=DL1ABC"});
        QVERIFY(c.open());
        const QString message = "1204Z DL2XYZ DL1ABC " + QString(length - 20, 'm');
        c.server.send("DL1ABC chat> " + message.toUtf8() + "\r\nnext\r\n");
        QVERIFY(c.waitLine("RichMemo1", "next"));
        QStringList expected{"DL1ABC chat> "};
        // Builds the expected lines by slicing the message into the listed pieces in turn. The
        // C++20 range-for with an initializer keeps the running offset local to the loop.
        for (qsizetype at = 0; const int n : pieces) {
            expected << message.mid(at, n);
            at += n;
        }
        // The first two lines of the All pane are the ones the connection writes itself. The
        // prompt, the message pieces and "next" follow.
        QCOMPARE(c.lines("RichMemo1").mid(2), expected << "next");
        // Only the first piece, which holds the own call, goes to MyCall.
        QCOMPARE(c.lines("RichMemo2").first(), message.left(pieces.first()));
    }

    void menuItemsSendTheirLines_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("line");
        // Item names and the exact line each sends. Two items both send "/unset here"; the rows
        // are named by item, so they stay distinct.
        const QList<std::pair<const char *, const char *>> items = {
            {"MenuItem12", "/show user"},  {"MenuItem7", "/show config"}, {"MenuItem8", "/show dx"},
            {"MenuItem9", "/show msg 10"}, {"MenuItem10", "/show mycl"},  {"MenuItem28", "/set here"},
            {"MenuItem40", "/unset here"}, {"MenuItem25", "/set ann"},    {"MenuItem26", "/set dx"},
            {"MenuItem27", "/set dxclx"},  {"MenuItem33", "/set wwc"},    {"MenuItem37", "/unset here"},
            {"MenuItem35", "/unset ann"},  {"MenuItem36", "/unset dx"},   {"MenuItem38", "/unset qrg"},
            {"MenuItem39", "/unset wwc"},  {"MenuItem17", "/chat 50"},    {"MenuItem18", "/chat 144"},
            {"MenuItem19", "/chat ghz"},   {"MenuItem20", "/chat eme"},   {"MenuItem21", "/chat hf"},
            {"MenuItem22", "/chat khz"},   {"MenuItem23", "/chat warc"},  {"MenuItem5", "/help"},
            {"MenuItem13", "/quit"},
        };
        for (const auto &[item, line] : items)
            QTest::newRow(item) << item << line;
    }
    void menuItemsSendTheirLines()
    {
        QFETCH(QString, item);
        QFETCH(QString, line);
        Chat c;
        QVERIFY(c.open());
        c.server.take();
        c.trigger(item);
        QVERIFY(c.server.waitForReceived(line.toUtf8() + "\n\r"));
        // Exactly the line arrives, with nothing else sent around it.
        QCOMPARE(c.server.received(), line.toUtf8() + "\n\r");
        // Shown in violet as sent, then in black as the local echo comes back.
        QVERIFY(QTest::qWaitFor([&] { return c.lines("RichMemo1").count(line) == 2; }));
        const QTextEdit *all = c.get<QTextEdit>("RichMemo1");
        // indexOf finds the first of the two copies, the violet one, and the black echo follows it
        // directly.
        const int sent = int(c.lines("RichMemo1").indexOf(line));
        QCOMPARE(formatOfLine(all, sent).foreground().color(), QColor(130, 0, 195));
        QCOMPARE(formatOfLine(all, sent + 1).foreground().color(), QColor(Qt::black));
    }

    void menuItemsPrefillTheCommandLine_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::newRow("Talk") << "MenuItem49"
                              << "/cq ";
        QTest::newRow("Locator of call") << "MenuItem11"
                                         << "/show loc ";
        QTest::newRow("user call") << "MenuItem14"
                                   << "/show user ";
        QTest::newRow("my name") << "MenuItem30"
                                 << "/set name ";
        QTest::newRow("my locator") << "MenuItem31"
                                    << "/set qra ";
        QTest::newRow("myDXCluster") << "MenuItem29"
                                     << "/set myclx ";
        QTest::newRow("Filter DX Spots") << "MenuItem32"
                                         << "/set qrg ";
    }
    void menuItemsPrefillTheCommandLine()
    {
        QFETCH(QString, item);
        QFETCH(QString, text);
        Chat c;
        QVERIFY(c.open());
        // Text already typed is replaced by the prefill, not added to.
        QVERIFY(keys::retype(c.edit(), "something typed"));
        c.server.take();
        c.trigger(item);
        QCOMPARE(c.edit()->text(), text);
        // The cursor stands after the prefill, so typing goes on from there.
        QCOMPARE(c.edit()->cursorPosition(), int(text.size()));
        // The user completes the command; Enter sends it.
        QVERIFY(c.typingInto(c.edit()));
        keys::type(&c.form, "DL2XYZ");
        keys::click(&c.form, Qt::Key_Return);
        QVERIFY(c.server.waitForReceived((text + "DL2XYZ\n\r").toUtf8()));
        QVERIFY(c.edit()->text().isEmpty());
    }

    void commandLineKeys_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("ctrlHeld");
        QTest::addColumn<QString>("result");
        // Ctrl+Q and Ctrl+L both put "/sh loc " in place of any text, and Ctrl+W wipes the line.
        // The last row presses and releases Control alone before a plain T. The result "/cq t"
        // shows the prefill comes from a remembered Control press and the T is then typed as well.
        QTest::newRow("Ctrl+T") << "" << int(Qt::Key_T) << true << "/cq ";
        QTest::newRow("Ctrl+Q") << "abc" << int(Qt::Key_Q) << true << "/sh loc ";
        QTest::newRow("Ctrl+L") << "" << int(Qt::Key_L) << true << "/sh loc ";
        QTest::newRow("Ctrl+W") << "hello" << int(Qt::Key_W) << true << "";
        QTest::newRow("Ctrl released, T later: prefill, then the letter") << "" << int(Qt::Key_T) << false << "/cq t";
    }
    void commandLineKeys()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(bool, ctrlHeld);
        QFETCH(QString, result);
        Chat c;
        c.form.show();
        // The command line holds the focus as soon as the window is shown, with no click needed.
        QVERIFY(c.typingInto(c.edit())); // the window's own first focus
        keys::type(&c.form, typed);
        if (ctrlHeld) {
            keys::ctrl(&c.form, Qt::Key(key));
        } else {
            keys::click(&c.form, Qt::Key_Control);
            keys::click(&c.form, Qt::Key(key));
        }
        QCOMPARE(c.edit()->text(), result);
        // The remembered Control press is used up by the first key that follows it.
        QVERIFY(!c.form.state().controlPressed);
        // The flag was used up: the same key again does nothing more.
        keys::type(&c.form, "q");
        // A plain "q" afterwards is only typed; it does not prefill a second time.
        QCOMPARE(c.edit()->text(), result + "q");
    }

    void enterSendsOnlyText()
    {
        Chat c;
        QVERIFY(c.open());
        c.server.take();
        const QStringList before = c.lines("RichMemo1");
        QVERIFY(c.typingInto(c.edit()));
        // Enter on an empty command line neither sends nor shows anything.
        keys::click(&c.form, Qt::Key_Return);
        QCOMPARE(c.lines("RichMemo1"), before);
        // Blanks around the text are kept and sent as typed.
        keys::type(&c.form, " hello ");
        // Button3 sends the command line, just as Enter does.
        QTest::mouseClick(c.get<QPushButton>("Button3"), Qt::LeftButton);
        QVERIFY(c.server.waitForReceived(" hello \n\r"));
        QCOMPARE(c.server.take(), QByteArray(" hello \n\r")); // the empty Enter sent nothing before it
        QCOMPARE(c.lines("RichMemo1").last(), " hello ");
        QVERIFY(c.edit()->text().isEmpty());
    }

    void doubleClickPicksAWord_data()
    {
        QTest::addColumn<QString>("pane");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // A picked word is appended to whatever the command line holds. An empty line first gets
        // "/cq ". The result always ends in a blank with the cursor after it.
        QTest::newRow("All, empty command line") << "RichMemo1"
                                                 << ""
                                                 << "/cq DL2XYZ ";
        QTest::newRow("All, after Ctrl+Q") << "RichMemo1"
                                           << "/show loc "
                                           << "/show loc DL2XYZ ";
        QTest::newRow("MyCall") << "RichMemo2"
                                << ""
                                << "/cq DL2XYZ ";
        QTest::newRow("User") << "RichMemo3"
                              << ""
                              << "/cq DL2XYZ ";
    }
    void doubleClickPicksAWord()
    {
        QFETCH(QString, pane);
        QFETCH(QString, before);
        QFETCH(QString, after);
        Chat c;
        QTextEdit *p = c.get<QTextEdit>(pane);
        QVERIFY(c.receiveDl2xyzIn(pane));
        QVERIFY(keys::retype(c.edit(), before));
        QTextCursor at(p->document());
        // Aims two characters into "DL2XYZ", inside the word, so the double click selects the
        // whole call.
        at.setPosition(p->toPlainText().indexOf("DL2XYZ") + 2);
        QTest::mouseDClick(p->viewport(), Qt::LeftButton, {}, p->cursorRect(at).center());
        QCOMPARE(c.edit()->text(), after);
        QCOMPARE(c.edit()->cursorPosition(), int(after.size()));
    }

    // A key typed while a pane holds the focus leaves the pane's text alone; the pane still selects and copies.
    void typingIntoAPaneChangesNothing_data()
    {
        QTest::addColumn<QString>("pane");
        for (const char *p : {"RichMemo1", "RichMemo2", "RichMemo3", "MemoMoni1"})
            QTest::newRow(p) << p;
    }
    void typingIntoAPaneChangesNothing()
    {
        QFETCH(QString, pane);
        Chat c;
        // windows.ini is written before the connection, so the first monitor tab shows and catches
        // DL2XYZ.
        c.station.writeLines("cfg/windows.ini", {"[natter]", "moni1=dl2xyz"}); // the monitor tab shows
        QTextEdit *p = c.get<QTextEdit>(pane);
        QVERIFY(c.receiveDl2xyzIn(pane));
        const QString shown = p->toPlainText();
        // A click near the top-left corner gives the pane the focus without picking a word.
        QTest::mouseClick(p->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_COMPARE(c.form.focusWidget(), p);
        keys::type(&c.form, "typed");
        keys::click(&c.form, Qt::Key_Return);
        keys::click(&c.form, Qt::Key_Backspace);
        // Ctrl+A still selects all the text; the Delete after it must leave that text in place.
        keys::ctrl(&c.form, Qt::Key_A);
        keys::click(&c.form, Qt::Key_Delete);
        QCOMPARE(p->toPlainText(), shown);
        // selectedText separates blocks with the paragraph separator, which is replaced by a
        // newline to match toPlainText.
        QCOMPARE(p->textCursor().selectedText().replace(QChar::ParagraphSeparator, '\n'), shown);
    }

    void placementKeptInWindowsIni()
    {
        Chat c;
        c.station.writeLines("cfg/windows.ini",
                             {"[natter]", "top=120", "left=130", "height=300", "width=640", "active=y"});
        QVERIFY(c.open());
        // The stored position and size are applied when the window is shown.
        QCOMPARE(c.form.pos(), QPoint(130, 120));
        QCOMPARE(c.form.size(), QSize(640, 300));
        c.form.move(200, 210);
        c.form.resize(610, 280);
        c.server.take();
        // Hiding the window says goodbye on the wire and writes the placement back. The "/quit"
        // arriving shows the hide has been handled.
        c.form.hide();
        QVERIFY(c.server.waitForReceived("/quit\n\r"));
        const vj::IniFile ini(c.station.path("cfg/windows.ini"));
        QCOMPARE(ini.readString("natter", "top"), QString("210"));
        QCOMPARE(ini.readString("natter", "left"), QString("200"));
        QCOMPARE(ini.readString("natter", "height"), QString("280"));
        QCOMPARE(ini.readString("natter", "width"), QString("610"));
        // The "active" value read at start is written back unchanged.
        QCOMPARE(ini.readString("natter", "active"), QString("y"));
    }

    void placementMissingOrBadKeepsTheDesign()
    {
        Chat c;
        // An unreadable height, with no other placement keys, leaves the window at its designed
        // size of 590 by 293.
        c.station.writeLines("cfg/windows.ini", {"[natter]", "height=tall"});
        c.form.show();
        QCOMPARE(c.form.size(), QSize(590, 293));
    }

    void fileCloseSendsQuit()
    {
        Chat c;
        QVERIFY(c.open());
        // The login answer puts the window into the state that File, Close must reset.
        QVERIFY(c.answers("Login: ", "DL1ABC\n\r"));
        c.server.take();
        c.trigger("MenuItem2");
        QVERIFY(!c.form.isVisible());
        QVERIFY(c.server.waitForReceived("/quit\n\r"));
        // The login-sent flag is cleared, so a later connection logs in again.
        QVERIFY(!c.form.state().loginSent);
        // Closing writes windows.ini even when the test never created it.
        QVERIFY(c.station.exists("cfg/windows.ini"));
    }

    void monitorTabsFromWindowsIni()
    {
        Chat c;
        // Up to five terms: a call, a term of 25 characters, an empty one and a frequency. moni5
        // is absent.
        c.station.writeLines("cfg/windows.ini",
                             {"[natter]", "moni1=DL1ABC", "moni2=ABCDEFGHIJKLMNOPQRSTUVWXY", "moni3=", "moni4=432.2"});
        QVERIFY(c.open());
        QTabWidget *t = c.tabs();
        QCOMPARE(t->tabText(TabFirstMonitor), QString("dl1abc"));
        // Captions are lower case and cut to 20 characters, so the long term shows only its first
        // 20 letters.
        QCOMPARE(t->tabText(TabFirstMonitor + 1), QString("abcdefghijklmnopqrst"));
        QCOMPARE(t->tabText(TabFirstMonitor + 3), QString("432.2"));
        QVERIFY(t->isTabVisible(TabFirstMonitor) && t->isTabVisible(TabFirstMonitor + 1) &&
                t->isTabVisible(TabFirstMonitor + 3));
        // An empty or absent term hides its tab, here the third and the fifth.
        QVERIFY(!t->isTabVisible(TabFirstMonitor + 2) && !t->isTabVisible(TabFirstMonitor + 4));
        QCOMPARE(c.form.tabImage(TabFirstMonitor), TabImage::Green);

        // Only the first 20 characters of a term are matched; the user's call in lower case catches capitals.
        c.server.send("0900Z DL2XYZ calling DL1ABC\r\nabcdefghijklmnopqrstZZ\r\nabcdefghijklmnopqrsX\r\n");
        QVERIFY(c.waitLine("MemoMoni1", "0900Z DL2XYZ calling DL1ABC"));
        QVERIFY(c.waitLine("MemoMoni2", "abcdefghijklmnopqrstZZ"));
        QVERIFY(!c.lines("MemoMoni2").contains("abcdefghijklmnopqrsX"));
        QCOMPARE(c.form.tabImage(TabFirstMonitor), TabImage::Red);
        QCOMPARE(c.form.tabImage(TabFirstMonitor + 1), TabImage::Red);
        // The first line names the own call, so MyCall gets a red image as well.
        QCOMPARE(c.form.tabImage(TabMyCall), TabImage::Red);

        QVERIFY(c.clickTab(TabFirstMonitor));
        QCOMPARE(c.form.tabImage(TabFirstMonitor), TabImage::Green);
        c.server.send("0901Z DL2XYZ again DL1ABC\r\n");
        QVERIFY(c.waitLine("MemoMoni1", "0901Z DL2XYZ again DL1ABC"));
        // A match on the tab being shown gives no red image.
        QCOMPARE(c.form.tabImage(TabFirstMonitor), TabImage::Green); // a match on the open tab gives no red dot

        c.server.closeClient();
        // The disconnect line also reaches monitor panes whose tabs are hidden, here the fourth.
        QVERIFY(c.waitLine("MemoMoni4", "***disconnected"));
    }

    void monitorDialog_data()
    {
        QTest::addColumn<QStringList>("steps"); // buttons clicked, or "3=text" typed into a field
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("captions"); // empty: the tab is hidden
        // windows.ini starts with only the first term set. Button2 clears the fields, Button1
        // saves and Button3 cancels, as the rows' stored results show. Saved terms keep their
        // case; captions are lower case.
        const QStringList old{"DL1ABC", "", "", "", ""};
        QTest::newRow("Clear and Save") << QStringList{"Button2", "Button1"} << QStringList{"", "", "", "", ""}
                                        << QStringList{"", "", "", "", ""};
        QTest::newRow("Clear and Cancel")
            << QStringList{"Button2", "Button3"} << old << QStringList{"dl1abc", "", "", "", ""};
        QTest::newRow("a new term, trimmed")
            << QStringList{"3=  DK5XX/P  ", "Button1"} << QStringList{"DL1ABC", "", "DK5XX/P", "", ""}
            << QStringList{"dl1abc", "", "dk5xx/p", "", ""};
    }
    void monitorDialog()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, captions);
        Chat c;
        c.station.writeLines("cfg/windows.ini", {"[natter]", "moni1=DL1ABC"});
        c.form.show();
        QString shownFirst;
        QStringList notFocused;
        bool closedByTheClicks = false;
        // Runs while the dialog is shown. It records the first field's text on opening and replays
        // the steps. A step with "=" retypes the numbered field, and a failed retype is collected.
        const auto act = [&] {
            shownFirst = c.monitor.findChild<QLineEdit *>("Edit1")->text();
            for (const QString &step : steps) {
                if (step.contains('=')) {
                    auto *field = c.monitor.findChild<QLineEdit *>("Edit" + step.section('=', 0, 0));
                    if (!keys::retype(field, step.section('=', 1))) notFocused << step;
                } else {
                    QTest::mouseClick(c.monitor.findChild<QPushButton *>(step), Qt::LeftButton);
                }
            }
            // The dialog must have closed by the clicks alone, before any closing done for the
            // test.
            closedByTheClicks = !c.monitor.isVisible();
        };
        // A dialog the clicks left open is closed, so a failing step cannot hang the test.
        QVERIFY(whileShown(&c.monitor, act, [&] { c.trigger("MenuItem54"); }));
        QCOMPARE(shownFirst, QString("DL1ABC")); // as stored, capitals kept
        QCOMPARE(notFocused, QStringList());
        QVERIFY(closedByTheClicks);
        const vj::IniFile ini(c.station.path("cfg/windows.ini"));
        // For each of the five terms, the stored value must match the row, and the tab must be
        // shown only for a non-empty caption.
        for (int n = 1; n <= 5; ++n) {
            QCOMPARE(ini.readString("natter", QString("moni%1").arg(n)), stored[n - 1]);
            const int tab = TabFirstMonitor + n - 1;
            QCOMPARE(c.tabs()->isTabVisible(tab), !captions[n - 1].isEmpty());
            if (!captions[n - 1].isEmpty()) QCOMPARE(c.tabs()->tabText(tab), captions[n - 1]);
        }
    }

    void monitorDialogWriteFailureKeepsItOpen()
    {
        Chat c;
        // A folder at the file's path makes writing windows.ini fail.
        QVERIFY(QDir().mkpath(c.station.path("cfg/windows.ini"))); // a folder where the file should be
        c.form.show();
        bool typed = false, stayedOpen = false;
        const auto act = [&] {
            typed = keys::retype(c.monitor.findChild<QLineEdit *>("Edit1"), "DL2XYZ");
            QTest::mouseClick(c.monitor.findChild<QPushButton *>("Button1"), Qt::LeftButton);
            // A failed save keeps the dialog open; Cancel then closes it so the test can end.
            stayedOpen = c.monitor.isVisible();
            QTest::mouseClick(c.monitor.findChild<QPushButton *>("Button3"), Qt::LeftButton);
        };
        QVERIFY(whileShown(&c.monitor, act, [&] { c.trigger("MenuItem54"); }));
        QVERIFY(typed);
        QVERIFY(stayedOpen);
        QVERIFY(vj::MessageBox::lastText().startsWith("File handling error occurred. Details: "));
        // The unsaved term never made its tab visible.
        QVERIFY(!c.tabs()->isTabVisible(TabFirstMonitor));
    }

    void infoText_data()
    {
        QTest::addColumn<bool>("fromLogger");
        QTest::addColumn<int>("added");
        // The info text is five lines when opened from the logger and six otherwise. Either way it
        // ends in a rule of 76 dashes.
        QTest::newRow("in vj") << true << 5;
        QTest::newRow("in vjntr") << false << 6;
    }
    void infoText()
    {
        QFETCH(bool, fromLogger);
        QFETCH(int, added);
        Chat c;
        if (fromLogger) c.form.openFromLogger(QString());
        c.form.show();
        // Showing the User tab first proves the info text switches back to All.
        QVERIFY(c.clickTab(TabUser));
        c.trigger("MenuItem47");
        const QStringList all = c.lines("RichMemo1");
        QCOMPARE(all.size(), added);
        QCOMPARE(all.last(), QString(76, '-'));
        QVERIFY(all.contains("CTL-W = wipe text field"));
        QCOMPARE(formatOfLine(c.get<QTextEdit>("RichMemo1"), 0).foreground().color(), QColor(128, 0, 128));
        QCOMPARE(c.tabs()->currentIndex(), int(TabAll));
    }

    void badPortIsReported_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters") << "ntr_port=23x"
                                 << "ntr_port= in cfg/global.cfg: '23x' is not a valid whole number";
        QTest::newRow("empty") << "ntr_port="
                               << "ntr_port= in cfg/global.cfg: '' is not a valid whole number";
        QTest::newRow("no key") << ""
                                << "ntr_port= in cfg/global.cfg: '' is not a valid whole number";
    }
    void badPortIsReported()
    {
        QFETCH(QString, line);
        // Built by hand rather than through Chat, whose constructor would add a valid port of its
        // own.
        TestStation station;
        station.writeLines("cfg/global.cfg", {"ntr_user=DL1ABC", "ntr_url=127.0.0.1", line});
        ChatMonitorDialog monitor(vj::programPath("cfg/windows.ini"));
        ChatWindow form(monitor, vj::programPath("cfg/windows.ini"));
        form.show();
        form.findChild<QAction *>("MenuItem4")->trigger();
        QTEST(vj::MessageBox::lastText(), "message");
        // Only the start line is shown: no connection is tried and nothing is enabled.
        QCOMPARE(vj::RichPane::lines(form.findChild<QTextEdit *>("RichMemo1")), QStringList{"connection started"});
        QVERIFY(!form.findChild<QAction *>("MenuItem13")->isEnabled());
    }

    // What the server sends, cut anywhere into two reads, gives the same whole lines: characters split inside,
    // entities, "%", a Latin-1 byte, escape sequences and a compression start that was never agreed.
    void textSplitAtEveryByte()
    {
        Chat c;
        QVERIFY(c.open());
        // Each line carries one hazard: UTF-8 split over bytes, an entity and a percent sign, a
        // lone Latin-1 byte, colour escapes and a bell, and a byte sequence before the last line
        // that must show nothing.
        const QByteArray stream = "0815Z DL2XYZ Gr\xc3\xbc\xc3\x9f"
                                  "e aus M\xc3\xbcnchen\r\n"
                                  "0816Z DL3AA 100% &amp; gr\xe4\r\n\x1b[31m0817Z OE5ZZ red\x1b[0m\a\n\r"
                                  "\xff\xfa\x56\xff\xf0"
                                  "0818Z G4A after\r\n";
        // The entity is decoded, the Latin-1 byte becomes the replacement character, and the
        // escapes and bell are dropped.
        const QStringList once{"0815Z DL2XYZ Grüße aus München", "0816Z DL3AA 100% & gr" + QString(QChar(0xFFFD)),
                               "0817Z OE5ZZ red", "0818Z G4A after"};
        QStringList expected = c.lines("RichMemo1");
        // Every cut from 0 to the full length, both ends included. Each round adds the same four
        // lines whatever the cut.
        for (qsizetype at = 0; at <= stream.size(); ++at) {
            QVERIFY(c.server.sendPieces(TelnetTestServer::cut(stream, {at}), &c.form));
            expected += once;
            QVERIFY(QTest::qWaitFor([&] { return c.lines("RichMemo1").size() >= expected.size(); }));
            QCOMPARE(c.lines("RichMemo1"), expected);
        }
    }

    void lineStillArrivingGrowsInPlace()
    {
        Chat c;
        QVERIFY(c.open());
        const int before = int(c.lines("RichMemo1").size());
        QVERIFY(c.server.sendPieces({"0815Z DL2XYZ Gr"}, &c.form));
        // A line without its end is shown at once as the pane's last, open line.
        QCOMPARE(c.lines("RichMemo1").last(), QString("0815Z DL2XYZ Gr")); // shown at once
        // The pieces cut inside "ü" and stop at a bare CR. The open line grows in place and still
        // ends as one line.
        QVERIFY(c.server.sendPieces({"\xc3\xbc\xc3\x9f"
                                     "e aus",
                                     " M\xc3\xbcnchen\r"},
                                    &c.form));
        // The CR alone already closes the line; the LF that opens the next read adds no empty
        // line.
        QCOMPARE(c.lines("RichMemo1").mid(before), QStringList{"0815Z DL2XYZ Grüße aus München"});
        QVERIFY(c.server.sendPieces({"\n0816Z DL3AA x"}, &c.form));
        QVERIFY(c.typingInto(c.edit()));
        keys::type(&c.form, "/show dx");
        // The sent line and its echo go before the open line "0816Z DL3AA x", which stays last.
        keys::click(&c.form, Qt::Key_Return); // the line still arriving stays open, the last line
        // The echo comes from the event loop, which runs on with the key: the sent line, then the echo.
        QVERIFY(QTest::qWaitFor([&] { return c.lines("RichMemo1").count("/show dx") == 2; }));
        QCOMPARE(c.lines("RichMemo1").mid(before),
                 (QStringList{"0815Z DL2XYZ Grüße aus München", "/show dx", "/show dx", "0816Z DL3AA x"}));
        c.server.closeClient();
        QVERIFY(c.waitLine("RichMemo1", "***disconnected"));
        // The disconnect closes the open line as a line of its own before the disconnect line.
        QCOMPARE(c.lines("RichMemo1").mid(before), (QStringList{"0815Z DL2XYZ Grüße aus München", "/show dx",
                                                                "/show dx", "0816Z DL3AA x", "***disconnected"}));
        // The last text of a connection without a line end stays.
        QVERIFY(c.open());
        QVERIFY(c.server.sendPieces({"73 de NATTER"}, &c.form));
        c.server.closeClient();
        QVERIFY(QTest::qWaitFor([&] { return c.lines("RichMemo1").count("***disconnected") == 2; }));
        QCOMPARE(c.lines("RichMemo1").mid(c.lines("RichMemo1").size() - 2),
                 (QStringList{"73 de NATTER", "***disconnected"}));
        // No open line is left after the disconnect.
        QVERIFY(!vj::RichPane::hasTail(c.get<QTextEdit>("RichMemo1")));
    }

    // A message behind the chat prompt is a line of its own, routed and coloured as one, whether it comes in the
    // prompt's read or a later one. Other text after the prompt stays on its line, unless a read ended where the
    // prompt stood.
    void textBehindThePromptIsALineOfItsOwn_data()
    {
        // Cut positions in the stream below. Its first prompt "DL1ABC chat> " is 13 bytes and the
        // message after it 43, so the first line takes 58 bytes with CR LF. The second prompt runs
        // from 58 to 71. The cuts {71, 84} end one read exactly after the second prompt and the
        // next after "server going ", which splits the last line in two.
        QTest::addColumn<QList<qsizetype>>("cuts");
        QTest::addColumn<QStringList>("last"); // the lines of "DL1ABC chat> server going down"
        const QStringList whole{"DL1ABC chat> server going down"};
        QTest::newRow("one read") << QList<qsizetype>{} << whole;
        QTest::newRow("the prompt, then the rest") << QList<qsizetype>{13} << whole;
        QTest::newRow("cut inside the prompt and the message") << QList<qsizetype>{9, 12, 20} << whole;
        QTest::newRow("the second prompt alone")
            << QList<qsizetype>{71, 84} << QStringList{"DL1ABC chat> ", "server going down"};
    }
    void textBehindThePromptIsALineOfItsOwn()
    {
        QFETCH(QList<qsizetype>, cuts);
        QFETCH(QStringList, last);
        Chat c;
        // A monitor on dl2xyz shows where the message is routed.
        c.station.writeLines("cfg/windows.ini", {"[natter]", "moni1=dl2xyz"});
        QVERIFY(c.open());
        const QByteArray stream = "DL1ABC chat> 1200Z DL2XYZ DL1ABC are you qrv on 144.300?\r\n"
                                  "DL1ABC chat> server going down\r\n";
        const QString message = "1200Z DL2XYZ DL1ABC are you qrv on 144.300?";
        QVERIFY(c.server.sendPieces(TelnetTestServer::cut(stream, cuts), &c.form));
        QVERIFY(c.waitLine("RichMemo1", last.last()));
        // The first two lines are the connection's own. The first prompt always stands alone and
        // the message follows as its own line.
        QCOMPARE(c.lines("RichMemo1").mid(2), QStringList({"DL1ABC chat> ", message}) + last);
        QCOMPARE(c.lines("RichMemo2"), QStringList{message});
        QCOMPARE(c.form.tabImage(TabMyCall), TabImage::Red);
        QCOMPARE(c.lines("MemoMoni1"), QStringList{message});
        QCOMPARE(c.form.tabImage(TabFirstMonitor), TabImage::Red);
        const QTextEdit *all = c.get<QTextEdit>("RichMemo1");
        // In the All pane the message is red because it contains the own call.
        QCOMPARE(formatOfLine(all, 3).foreground().color(), QColor(Qt::red)); // it names me
        // The prompt's own line names me; the server's words alone do not.
        QCOMPARE(formatOfLine(all, 3 + int(last.size())).foreground().color(),
                 last.size() == 1 ? QColor(Qt::red) : QColor(Qt::black));
    }

    // A line sent while a prompt stands comes after the prompt: the prompt, the sent line, its echo and the
    // server's answer, each a line of its own.
    void sendingEndsTheStandingPrompt()
    {
        // No room is configured, so the window leaves the room prompt for the user to answer.
        Chat c({"ntr_user=DL1ABC", "ntr_pswd=s3cret"}); // no room configured: the user answers
        QVERIFY(c.open());
        c.server.send("Choose a room\r\nYour choice: ");
        QVERIFY(
            QTest::qWaitFor([&] { return vj::RichPane::tailText(c.get<QTextEdit>("RichMemo1")) == "Your choice: "; }));
        QVERIFY(c.typingInto(c.edit()));
        keys::type(&c.form, "23");
        keys::click(&c.form, Qt::Key_Return);
        QVERIFY(c.server.waitForReceived("23\n\r"));
        c.server.send("Room 23 does not exist\r\nYour choice: ");
        QVERIFY(c.waitLine("RichMemo1", "Room 23 does not exist"));
        const QStringList all = c.lines("RichMemo1");
        QCOMPARE(all.mid(all.indexOf("Choose a room")), (QStringList{"Choose a room", "Your choice: ", "23", "23",
                                                                     "Room 23 does not exist", "Your choice: "}));
        const QTextEdit *pane = c.get<QTextEdit>("RichMemo1");
        const int sent = int(all.indexOf("23"));
        QCOMPARE(formatOfLine(pane, sent).foreground().color(), QColor(130, 0, 195));
        QCOMPARE(formatOfLine(pane, sent + 1).foreground().color(), QColor(Qt::black));
    }

    // A line sent while a server line is still arriving stands before it; the server line stays whole and is
    // routed as one once its end comes: to MyCall, with its sender to the monitor pane, red in the All pane.
    void aLineInTransitSurvivesASend()
    {
        Chat c;
        c.station.writeLines("cfg/windows.ini", {"[natter]", "moni1=dl2xyz"});
        QVERIFY(c.open());
        const int before = int(c.lines("RichMemo1").size());
        // A server line in transit, cut inside the own call.
        QVERIFY(c.server.sendPieces({"1012Z DL2XYZ hello DL1"}, &c.form));
        QVERIFY(c.typingInto(c.edit()));
        keys::type(&c.form, "/cq DL2XYZ qrv");
        keys::click(&c.form, Qt::Key_Return);
        QVERIFY(c.server.waitForReceived("/cq DL2XYZ qrv\n\r"));
        // Two copies, violet and echo, stand before the line still arriving.
        QVERIFY(QTest::qWaitFor([&] { return c.lines("RichMemo1").count("/cq DL2XYZ qrv") == 2; }));
        QVERIFY(c.server.sendPieces({"ABC, sota at 1300?\r\n"}, &c.form));
        const QString message = "1012Z DL2XYZ hello DL1ABC, sota at 1300?";
        QVERIFY(c.waitLine("RichMemo1", message));
        // The finished server line is one line after the sent line and its echo, not split around
        // them.
        QCOMPARE(c.lines("RichMemo1").mid(before), (QStringList{"/cq DL2XYZ qrv", "/cq DL2XYZ qrv", message}));
        QCOMPARE(c.lines("RichMemo2"), QStringList{message});
        QCOMPARE(c.form.tabImage(TabMyCall), TabImage::Red);
        // The monitor pane gets one copy of the sent line, which names dl2xyz, and then the
        // message.
        QCOMPARE(c.lines("MemoMoni1"), (QStringList{"/cq DL2XYZ qrv", message}));
        QCOMPARE(formatOfLine(c.get<QTextEdit>("RichMemo1"), before + 2).foreground().color(), QColor(Qt::red));
    }

    // Lines the window adds itself stand where they happened in the stream: before a line still arriving.
    void ownLinesStandWhereTheyHappened()
    {
        Chat c;
        QVERIFY(c.open());
        QVERIFY(
            c.server.sendPieces({"before\r\nhalf a li" + QByteArray("\xff\xfa\x18") + QByteArray(5000, 'x')}, &c.form));
        const QString error = "Telnet subnegotiation longer than 4096 bytes dropped";
        // The window's error line goes before the open "half a li", which stays the last line.
        QVERIFY(c.waitLine("RichMemo1", error));
        c.server.send("\xff\xf0"
                      "after\r\n");
        // The dropped bytes leave no trace, so the half line joins directly onto "after".
        QVERIFY(c.waitLine("RichMemo1", "half a liafter"));
        QCOMPARE(c.lines("RichMemo1").mid(2), (QStringList{"before", error, "half a liafter"}));
    }

    // The panes wrap, so every line begins at the left edge of every pane, following or not.
    void panesShowWhereLinesBegin()
    {
        Chat c;
        c.station.writeLines("cfg/windows.ini", {"[natter]", "moni1=dl2xyz"});
        QVERIFY(c.open());
        // Each line is far wider than the pane. The second is sent without a line end and stays
        // open.
        const QByteArray wide = "1200Z DL2XYZ DL1ABC " + QByteArray(400, 'w');
        c.server.send(wide + "\r\n" + wide);
        // Two connection lines, the wide line and the open wide line make four in All. MemoMoni1
        // holds only the finished one.
        QVERIFY(QTest::qWaitFor([&] { return c.lines("MemoMoni1").size() == 1 && c.lines("RichMemo1").size() == 4; }));
        for (const char *p : {"RichMemo1", "RichMemo2", "RichMemo3", "MemoMoni1"}) {
            const QScrollBar *sideways = c.get<QTextEdit>(p)->horizontalScrollBar();
            // Every pane stays scrolled to its left edge.
            QCOMPARE(sideways->value(), sideways->minimum());
        }
    }

    void loginAnsweredWhereverThePromptIsCut()
    {
        Chat c;
        c.form.show();
        // The stream is 27 bytes, so cuts 1 to 26 make 26 connections, one per cut.
        const QByteArray stream = "NATTER chat server\r\nLogin: ";
        for (qsizetype at = 1; at < stream.size(); ++at) {
            c.trigger("MenuItem4"); // a new connection each time; the old one gets its goodbye
            // The connection count must reach this round's number before the stream is sent on the
            // newest client.
            QVERIFY(QTest::qWaitFor([&] { return c.server.connectionCount() == at && c.server.hasClient(); }));
            QVERIFY(QTest::qWaitFor(
                [&] { return control<vj::TelnetClient>(c.form, "LTelnetClientComponent1")->isConnected(); }));
            QVERIFY(c.server.sendPieces(TelnetTestServer::cut(stream, {at}), &c.form));
            QVERIFY(QTest::qWaitFor([&] { return c.server.receivedOn(int(at)).contains("DL1ABC\n\r"); }));
        }
        // Every connection but the last has got the login answer, then the goodbye sent when the
        // next connection began. The last is still open, so it is not checked.
        for (int n = 1; n < int(stream.size()) - 1; ++n)
            QTRY_COMPARE(c.server.receivedOn(n), QByteArray("DL1ABC\n\r/quit\n\r"));
    }

    void passwordNeverAnsweredToAChatLine()
    {
        Chat c;
        QVERIFY(c.open());
        // "Password:" inside a chat message is not a prompt; this line also marks that the chat
        // has begun.
        c.server.send("1234Z DL2XYZ what was the Password: for the club site?\r\n");
        QVERIFY(c.waitLine("RichMemo1", "1234Z DL2XYZ what was the Password: for the club site?"));
        c.server.send("Password: \r\n"); // the chat has begun: no more login answers
        QVERIFY(c.waitLine("RichMemo1", "Password: "));
        QVERIFY(!c.sentBeforeTypedLine().contains("s3cret"));
        // Nor a report of the own locator from another user.
        const QString caption = c.form.windowTitle();
        // Neither the quoted report nor the bare line after it changes the caption or the reported
        // locator.
        c.server.send("1235Z DL2XYZ Your QRA Locator is now: ator i\r\nYour QRA Locator is now: ator i\r\n");
        QVERIFY(c.waitLine("RichMemo1", "Your QRA Locator is now: ator i"));
        QCOMPARE(c.form.windowTitle(), caption);
        QVERIFY(c.form.state().reportedLocator.isEmpty());
    }

    void goodbyeOnceOnCloseAndBeforeAReconnect_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("window closed") << "close";
        QTest::newRow("File, Close") << "MenuItem2";
        QTest::newRow("hidden by the logger") << "hide";
    }
    void goodbyeOnceOnCloseAndBeforeAReconnect()
    {
        QFETCH(QString, how);
        Chat c;
        QVERIFY(c.open());
        // Reconnecting while connected first says goodbye on the first connection.
        c.trigger("MenuItem4"); // reconnect while connected
        QVERIFY(QTest::qWaitFor([&] { return c.server.connectionCount() == 2 && c.server.hasClient(); }));
        QVERIFY(QTest::qWaitFor([&] { return c.server.receivedOn(1) == "/quit\n\r"; }));
        // Waits for the second connection to be up before closing the window.
        QVERIFY(QTest::qWaitFor([&] { return c.get<QAction>("MenuItem13")->isEnabled(); }));
        if (how == "close")
            c.form.close();
        else if (how == "hide")
            c.form.hide();
        else
            c.trigger(how);
        QVERIFY(!c.form.isVisible());
        QVERIFY(QTest::qWaitFor([&] { return c.server.receivedOn(2).contains("/quit"); }));
        // The short wait lets a second goodbye arrive if one were sent; exactly one must be there.
        QTest::qWait(100);
        QCOMPARE(c.server.receivedOn(2), QByteArray("/quit\n\r"));
        // Two goodbyes shown in violet, one per connection, and the echo of the second.
        QCOMPARE(c.lines("RichMemo1").count("/quit"), 3);
    }

    void sendWhileNotConnectedSaysSo()
    {
        Chat c;
        c.form.show();
        QVERIFY(c.typingInto(c.edit()));
        keys::type(&c.form, "hello all");
        keys::click(&c.form, Qt::Key_Return);
        // Sending without a connection shows a red notice and sends nothing.
        QCOMPARE(c.lines("RichMemo1"), QStringList{"not connected"});
        QCOMPARE(formatOfLine(c.get<QTextEdit>("RichMemo1"), 0).foreground().color(), QColor(Qt::red));
        QCOMPARE(c.edit()->text(), QString("hello all")); // kept for a send once connected
        c.trigger("MenuItem8");
        // A menu command without a connection gives the same notice again.
        QCOMPARE(c.lines("RichMemo1"), (QStringList{"not connected", "not connected"}));
        // Closing without a connection adds no goodbye line.
        c.form.close(); // nothing to say goodbye to
        QCOMPARE(c.lines("RichMemo1").size(), 2);
    }

    void hostileServer()
    {
        Chat c;
        QVERIFY(c.open());
        // A subnegotiation that never ends: one short red line, none of it as text.
        c.server.send("before\r\n\xff\xfa\x18" + QByteArray(6000, 'x'));
        QVERIFY(QTest::qWaitFor([&] { return c.lines("RichMemo1").join('|').contains("subnegotiation"); }));
        const QStringList shown = c.lines("RichMemo1");
        QVERIFY(!shown.join('|').contains("xxx"));
        // Finds the error line by its text, since the number of lines before it is not fixed.
        const int error = int(
            std::find_if(shown.begin(), shown.end(), [](const QString &l) { return l.contains("subnegotiation"); }) -
            shown.begin());
        QVERIFY(shown.at(error).size() < 80);
        QCOMPARE(formatOfLine(c.get<QTextEdit>("RichMemo1"), error).foreground().color(), QColor(Qt::red));
        c.server.send("\xff\xf0"
                      "after\r\n");
        // The connection stays usable: once the subnegotiation ends, normal text shows again.
        QVERIFY(c.waitLine("RichMemo1", "after"));
    }

    void panesKeepTheLastLinesOfABurst()
    {
        Chat c;
        c.station.writeLines("cfg/windows.ini", {"[natter]", "moni1=dl2xyz"});
        QVERIFY(c.open());
        // The burst goes 500 lines past a pane's limit, so the trimming must happen at least once.
        const int total = vj::RichPane::MaxLines + 500;
        QByteArray burst;
        for (int i = 0; i < total; ++i)
            burst += "0900Z DL2XYZ line " + QByteArray::number(i) + "\r\n";
        c.server.send(burst);
        const QString last = QString("0900Z DL2XYZ line %1").arg(total - 1);
        // A burst this large gets 20 seconds instead of the usual five.
        QVERIFY(QTest::qWaitFor([&] { return c.lines("RichMemo1").last() == last; }, 20000));
        for (const char *pane : {"RichMemo1", "MemoMoni1"}) {
            const QStringList kept = c.lines(pane);
            // After a cut a pane keeps at least keptAfterCut lines and never more than MaxLines;
            // the newest line always stays.
            QVERIFY(kept.size() <= vj::RichPane::MaxLines);
            QVERIFY(kept.size() >= vj::RichPane::keptAfterCut(vj::RichPane::MaxLines));
            QCOMPARE(kept.last(), last);
        }
    }

    // A burst read in one pass of the event loop, lines cut anywhere, ends in every pane as the same reads one by
    // one, the line still arriving included; the end of the connection makes that line one of its own.
    void aBurstInOnePassShowsAsReadByRead()
    {
        TestStation station;
        station.writeLines("cfg/global.cfg", {"ntr_user=DL1ABC"});
        station.writeLines("cfg/windows.ini", {"[natter]", "moni1=dl2xyz"});
        // Five line kinds: plain, to the own call, with non-ASCII text, an empty line and
        // markup-like text. The fixed seed 14 makes the burst and its cut points the same on every
        // run.
        const char *kinds[] = {"0900Z DL2XYZ line %1\r\n", "0901Z DL3ABC DL1ABC hello %1\r\n", "DL4AAA: Grüße %1\r\n",
                               "\r\n", "0902Z DL5BBB <b>bold</b> %1\r\n"};
        QRandomGenerator rng(14);
        QString burst;
        // 3000 lines past the limit, so both windows trim their panes several times.
        for (int i = 0; i < vj::RichPane::MaxLines + 3000; ++i)
            burst += QString(kinds[rng.bounded(5)]).replace("%1", QString::number(i));
        // The burst ends in a line without its end, which both windows must keep open.
        burst += "0903Z DL2XYZ still arriv";
        QList<QString> pieces;
        // Pieces of 1 to 3000 characters. They are cut from the QString before UTF-8 encoding, so
        // no piece splits a character's bytes.
        for (qsizetype at = 0; at < burst.size();) {
            const qsizetype n = 1 + rng.bounded(3000);
            pieces << burst.mid(at, n);
            at += n;
        }
        ChatMonitorDialog monitor(vj::programPath("cfg/windows.ini"));
        // Two windows share one monitor dialog and are fed the same pieces: one read by read, one
        // all at once.
        ChatWindow byRead(monitor, vj::programPath("cfg/windows.ini")),
            inOnePass(monitor, vj::programPath("cfg/windows.ini"));
        byRead.show();
        inOnePass.show();
        const auto picture = [](const ChatWindow &form) {
            QStringList all;
            for (const char *p : Panes)
                all << p << panePicture(form.findChild<QTextEdit *>(p));
            return all;
        };
        for (const QString &piece : pieces) {
            control<vj::TelnetClient>(byRead, "LTelnetClientComponent1")->feedReceived(piece.toUtf8());
            // Reading every pane after each piece makes the first window bring its panes up to
            // date before the next read.
            picture(byRead); // every pane up to date before the next read
        }
        for (const QString &piece : pieces)
            control<vj::TelnetClient>(inOnePass, "LTelnetClientComponent1")->feedReceived(piece.toUtf8());
        QVERIFY(vj::RichPane::hasTail(control<QTextEdit>(inOnePass, "RichMemo1")));
        QCOMPARE(vj::RichPane::tailText(control<QTextEdit>(inOnePass, "RichMemo1")),
                 QString("0903Z DL2XYZ still arriv"));
        // QTRY_COMPARE lets the event loop run until the one-pass window has caught up with the
        // read-by-read one.
        QTRY_COMPARE(picture(inOnePass), picture(byRead));

        // The last piece finishes the open line without a line end. The disconnect, invoked by its
        // name, must then close it as a line of its own.
        control<vj::TelnetClient>(inOnePass, "LTelnetClientComponent1")->feedReceived("ing");
        QMetaObject::invokeMethod(control<vj::TelnetClient>(inOnePass, "LTelnetClientComponent1"), "disconnected");
        const QStringList all = vj::RichPane::lines(control<QTextEdit>(inOnePass, "RichMemo1"));
        QCOMPARE(all.mid(all.size() - 2), QStringList({"0903Z DL2XYZ still arriving", "***disconnected"}));
        QVERIFY(!vj::RichPane::hasTail(control<QTextEdit>(inOnePass, "RichMemo1")));
    }

    void unwritableWindowsIniReportedOnce()
    {
        Chat c;
        c.form.show();
        // The folder is made after showing, so the failure comes only when the close writes the
        // file.
        QVERIFY(QDir().mkpath(c.station.path("cfg/windows.ini")));
        c.form.close();
        // Closing also hides the window, yet the failure is reported in exactly one box.
        QCOMPARE(vj::MessageBox::shownTexts().size(), 1); // the close also hides the window
        QVERIFY(vj::MessageBox::lastText().startsWith("File handling error occurred. Details: EInOutError\\"));
    }

    void refusedConnectionShowsTheError()
    {
        TestStation station;
        // Listens on a free port and closes it, so nothing is listening and the connection is
        // refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        // No call is configured; only the address and the dead port are set.
        station.writeLines("cfg/global.cfg", {"ntr_url=127.0.0.1", "ntr_port=" + QString::number(port)});
        ChatMonitorDialog monitor(vj::programPath("cfg/windows.ini"));
        ChatWindow form(monitor, vj::programPath("cfg/windows.ini"));
        form.show();
        form.findChild<QAction *>("MenuItem4")->trigger();
        auto *all = form.findChild<QTextEdit *>("RichMemo1");
        QVERIFY(QTest::qWaitFor([&] { return vj::RichPane::lines(all).size() >= 2; }));
        // The second line of the All pane carries the refusal, after the start line.
        QVERIFY(vj::RichPane::lines(all).at(1).contains("refused", Qt::CaseInsensitive));
        QCOMPARE(formatOfLine(all, 1).foreground().color(), QColor(Qt::red));
        QVERIFY(!form.findChild<QAction *>("MenuItem13")->isEnabled()); // nothing to disconnect
    }
};

// QTEST_MAIN builds the application and runs every private slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ChatWindowTest)
#include "tst_chat_window.moc"
