// The cluster window driven offscreen through its menu and command line against a loopback telnet node.
#include "cluster_window.h"
#include "controls.h"
#include "ini_file.h"
#include "message_box.h"
#include "pane_picture.h"
#include "platform_keys.h"
#include "program_folder.h"
#include "rich_pane.h"
#include "telnet_client.h"
#include "telnet_server.h"
#include "test_station.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>
#include <memory>

namespace {
QTextEdit *pane(ClusterWindow &w)
{
    return w.findChild<QTextEdit *>("RichMemo1");
}
QAction *item(ClusterWindow &w, const char *name)
{
    return w.findChild<QAction *>(name);
}
QStringList paneLines(ClusterWindow &w)
{
    return vj::RichPane::lines(pane(w));
}
// Colour of the first character of the pane line that equals text (invalid: no such line).
QColor lineColor(ClusterWindow &w, const QString &text)
{
    for (QTextBlock b = pane(w)->document()->begin(); b.isValid(); b = b.next())
        if (b.text() == text) {
            QTextCursor c(b);
            c.movePosition(QTextCursor::NextCharacter);
            return c.charFormat().foreground().color();
        }
    return QColor();
}
// The user clicks into the command line, where the window's keys go from then on; null when it took no focus.
QLineEdit *clickIntoCommandLine(ClusterWindow &w)
{
    auto *edit = w.findChild<QLineEdit *>("Edit1");
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    return QTest::qWaitFor([&] { return w.focusWidget() == edit; }) ? edit : nullptr;
}
// The user opens the menu in the menu bar and clicks the item with the mouse; true once the menu has closed.
bool clickMenuItem(ClusterWindow &w, const char *menuName, const char *itemName)
{
    auto *menu = w.findChild<QMenu *>(menuName);
    QMenuBar *bar = w.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    if (!QTest::qWaitFor([&] { return menu->isVisible(); })) return false;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item(w, itemName)).center());
    return QTest::qWaitFor([&] { return !menu->isVisible(); });
}
bool waitForLine(ClusterWindow &w, const QString &text)
{
    return QTest::qWaitFor([&] { return paneLines(w).contains(text); }, 5000);
}
QString dxSpiderValue(const TestStation &st, const char *key)
{
    return vj::IniFile(st.path("cfg/windows.ini")).readString("DXSpider", key);
}
void writeAccount(const TestStation &st, const QString &port, bool withUser = true)
{
    QStringList lines{"pkr_ip=127.0.0.1", "pkr_port=" + port};
    if (withUser) lines << "pkr_user=DL1ABC";
    st.writeLines("cfg/global.cfg", lines);
}

// A station whose account points at a loopback node, with the window shown on it; switches go to windows.ini.
struct NodeSession {
    TestStation st;
    TelnetTestServer node;
    std::unique_ptr<ClusterWindow> window;
    enum Port { Listening, Closed };
    explicit NodeSession(const QStringList &switches = {}, Port port = Listening)
    {
        writeAccount(st, QString::number(port == Closed ? TelnetTestServer::closedPort() : node.port()));
        if (!switches.isEmpty()) st.writeLines("cfg/windows.ini", QStringList{"[DXSpider]"} + switches);
        window = std::make_unique<ClusterWindow>(vj::programPath("cfg/windows.ini"));
        window->show();
    }
    // Connects from the menu; true once the node has the client and the pane says so.
    bool connect()
    {
        item(*window, "MenuItem4")->trigger();
        return node.waitForClient() && waitForLine(*window, "*** connected");
    }
    // Connects from the menu to a closed port; true once the client has reported the refusal, which errors holds.
    bool connectRefused()
    {
        auto *telnet = window->findChild<vj::TelnetClient *>("LTelnetClientComponent1");
        errors = std::make_unique<QSignalSpy>(telnet, &vj::TelnetClient::error);
        item(*window, "MenuItem4")->trigger();
        return errors->wait();
    }
    std::unique_ptr<QSignalSpy> errors;
};
} // namespace

class ClusterWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        vj::MessageBox::setTestMode(true);
        vj::MessageBox::clearShown();
    }

    void showReadsAccountPlacementAndSwitches()
    {
        TestStation st;
        writeAccount(st, "7300");
        st.writeLines("cfg/windows.ini", {"[DXSpider]", "top=40", "left=30", "height=300", "width=620", "wwff=yes",
                                          "iota=Y", "wca=n", "sota="});
        ClusterWindow w(vj::programPath("cfg/windows.ini"));
        w.show();
        QCOMPARE(w.windowTitle(), QString("PKR DX Spider (DL1ABC)"));
        QCOMPARE(w.size(), QSize(620, 300));
        QVERIFY(!item(w, "MenuItem13")->isEnabled());
        const char *items[] = {"MenuItem6",  "MenuItem7",  "MenuItem8", "MenuItem9",
                               "MenuItem10", "MenuItem11", "MenuItem12"};
        QList<bool> marks;
        for (const char *n : items)
            marks << item(w, n)->isChecked();
        QCOMPARE(marks, QList<bool>({true, false, false, false, false, false, false}));

        // One switch changes, all seven are stored, in their order.
        item(w, "MenuItem8")->trigger();
        QVERIFY(item(w, "MenuItem8")->isChecked());
        QCOMPARE(vj::IniFile(st.path("cfg/windows.ini")).readSection("DXSpider"),
                 QStringList({"top", "left", "height", "width", "wwff", "iota", "wca", "sota", "pkr", "rda", "agcw"}));
        QStringList stored;
        for (const char *k : {"wwff", "iota", "wca", "sota", "pkr", "rda", "agcw"})
            stored << dxSpiderValue(st, k);
        QCOMPARE(stored, QStringList({"y", "n", "y", "n", "n", "n", "n"}));
    }

    void placementAndSwitchesKeptBetweenRuns()
    {
        TestStation st;
        writeAccount(st, "7300");
        {
            ClusterWindow w(vj::programPath("cfg/windows.ini")); // no section yet: the design size, every switch off
            w.show();
            QCOMPARE(w.size(), QSize(590, 293));
            QVERIFY(!item(w, "MenuItem6")->isChecked());
            item(w, "MenuItem6")->trigger();
            item(w, "MenuItem12")->trigger();
            w.resize(640, 320);
            w.move(25, 35);
            item(w, "MenuItem2")->trigger(); // File, Close
        }
        QCOMPARE(dxSpiderValue(st, "width"), QString("640"));
        QCOMPARE(dxSpiderValue(st, "height"), QString("320"));
        ClusterWindow again(vj::programPath("cfg/windows.ini"));
        again.show();
        QCOMPARE(again.size(), QSize(640, 320));
        QCOMPARE(again.pos(), QPoint(25, 35));
        QVERIFY(item(again, "MenuItem6")->isChecked());
        QVERIFY(item(again, "MenuItem12")->isChecked());
        QVERIFY(!item(again, "MenuItem7")->isChecked());
    }

    void connectLoginSpotsAndReconnect()
    {
        TestStation st;
        TelnetTestServer node;
        writeAccount(st, QString::number(node.port()));
        st.writeLines("cfg/windows.ini",
                      {"[DXSpider]", "wwff=y", "iota=y", "wca=n", "sota=y", "pkr=y", "rda=y", "agcw=y"});
        ClusterWindow w(vj::programPath("cfg/windows.ini"));
        w.show();
        item(w, "MenuItem4")->trigger();
        QCOMPARE(paneLines(w), QStringList{"connection started"});
        QCOMPARE(lineColor(w, "connection started"), QColor(0xFF, 0x00, 0x00));
        QVERIFY(node.waitForClient());
        QVERIFY(waitForLine(w, "*** connected"));
        QVERIFY(item(w, "MenuItem13")->isEnabled());

        node.send("Login: \r\n");
        QVERIFY(waitForLine(w, "Login: "));
        node.send("login: ");
        QVERIFY(node.waitForReceived("DL1ABC\n\r"));
        QCOMPARE(node.take(), QByteArray("DL1ABC\n\r"));
        node.send("\r\nHello DL1ABC\r\nno second login: here\r\n");
        QVERIFY(waitForLine(w, "no second login: here"));
        QTest::qWait(50);
        QCOMPARE(node.take(), QByteArray()); // answered once per connection
        // The prompt is a line of its own, and so is the answer's echo.
        QCOMPARE(paneLines(w).mid(2),
                 QStringList({"Login: ", "login: ", "DL1ABC", "", "Hello DL1ABC", "no second login: here"}));

        node.send("DX de DL2XYZ:  7032.0  DL3QQ  x01r DLFF-0001\r\nDX de DL2XYZ:  7033.0  DL4QQ  x06d W-123\r\n"
                  "\r\n\r\nTo ALL: lighthouse x03 x01\r\nDX de ON4AA:  14062.0  OE5ZZ  x05r\r\n");
        QVERIFY(waitForLine(w, "DX de ON4AA:  14062.0  OE5ZZ  PKR "));
        QCOMPARE(paneLines(w).mid(8),
                 QStringList({"DX de DL2XYZ:  7032.0  DL3QQ  WWFF DLFF-0001", "", "", "To ALL: lighthouse LH  x01",
                              "DX de ON4AA:  14062.0  OE5ZZ  PKR "}));
        QCOMPARE(lineColor(w, "DX de DL2XYZ:  7032.0  DL3QQ  WWFF DLFF-0001"), QColor(0x01, 0xA6, 0x4F));
        QCOMPARE(lineColor(w, "To ALL: lighthouse LH  x01"), QColor(0xFF, 0x99, 0x00));
        QCOMPARE(lineColor(w, "DX de ON4AA:  14062.0  OE5ZZ  PKR "), QColor(0x00, 0xAD, 0xF1));
        QCOMPARE(lineColor(w, "Hello DL1ABC"), QColor(0x00, 0x00, 0x00));

        // A switch changed in the menu applies to the next line.
        item(w, "MenuItem10")->trigger(); // PKR off
        node.send("DX de ON4AA:  14063.0  OE6ZZ  x05g\r\nDX de ON4AA:  14064.0  OE7ZZ  x08r\r\n");
        QVERIFY(waitForLine(w, "DX de ON4AA:  14064.0  OE7ZZ  AGCW"));
        QVERIFY(!paneLines(w).contains("DX de ON4AA:  14063.0  OE6ZZ  PKR "));

        item(w, "MenuItem13")->trigger(); // Disconnect
        QVERIFY(node.waitForReceived("bye\n\r"));
        QVERIFY(waitForLine(w, "bye"));
        node.take();
        node.closeClient();
        QVERIFY(waitForLine(w, "disconnected"));
        QCOMPARE(lineColor(w, "disconnected"), QColor(0xFF, 0x00, 0x00));
        QVERIFY(!item(w, "MenuItem13")->isEnabled());

        item(w, "MenuItem4")->trigger();
        QVERIFY(QTest::qWaitFor([&] { return node.connectionCount() == 2 && node.hasClient(); }));
        node.send("login: ");
        QVERIFY(node.waitForReceived("DL1ABC\n\r")); // logs in again
    }

    void commandLineSendsWithEnter()
    {
        NodeSession s;
        ClusterWindow &w = *s.window;
        TelnetTestServer &node = s.node;
        QVERIFY(s.connect());
        QLineEdit *edit = clickIntoCommandLine(w);
        QVERIFY(edit);
        keys::click(&w, Qt::Key_Return); // empty: nothing
        keys::type(&w, " sh/dx 5 ");
        keys::click(&w, Qt::Key_Return);
        QVERIFY(node.waitForReceived("\n\r"));
        QCOMPARE(node.take(), QByteArray(" sh/dx 5 \n\r"));
        QCOMPARE(edit->text(), QString());
        QVERIFY(waitForLine(w, " sh/dx 5 ")); // through the echo only
        QCOMPARE(w.focusWidget(), edit);
        keys::type(&w, "sh/wwv");
        QTest::mouseClick(w.findChild<QPushButton *>("Button3"), Qt::LeftButton);
        QVERIFY(node.waitForReceived("sh/wwv\n\r"));
        node.take();
        item(w, "MenuItem2")->trigger(); // closing says goodbye
        QVERIFY(node.waitForReceived("bye\n\r"));
        QVERIFY(!w.isVisible());
    }

    void withoutUserTheCallIsUnknown()
    {
        TestStation st;
        TelnetTestServer node;
        writeAccount(st, QString::number(node.port()), false);
        ClusterWindow w(vj::programPath("cfg/windows.ini"));
        w.show();
        QCOMPARE(w.windowTitle(), QString("PKR DX Spider (unknown)"));
        item(w, "MenuItem4")->trigger();
        QVERIFY(node.waitForClient());
        node.send("login: ");
        QVERIFY(node.waitForReceived("unknown\n\r"));
    }

    void badPortIsReported_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "pkr_port= in cfg/global.cfg: '' is not a valid whole number";
        QTest::newRow("letters") << "73x"
                                 << "pkr_port= in cfg/global.cfg: '73x' is not a valid whole number";
        QTest::newRow("beyond 65535") << "70000"
                                      << "pkr_port= in cfg/global.cfg: '70000' is not a port number (0 to 65535)";
    }
    void badPortIsReported()
    {
        QFETCH(QString, port);
        TestStation st;
        writeAccount(st, port);
        ClusterWindow w(vj::programPath("cfg/windows.ini"));
        w.show();
        item(w, "MenuItem4")->trigger();
        QTEST(vj::MessageBox::lastText(), "message");
        QCOMPARE(paneLines(w), QStringList{"connection started"});
        QVERIFY(!item(w, "MenuItem13")->isEnabled());
    }

    void errorsShownUnlessClosing()
    {
        NodeSession s({}, NodeSession::Closed);
        ClusterWindow &w = *s.window;
        QVERIFY(s.connectRefused());
        QSignalSpy &errors = *s.errors;
        const QString message = errors.first().first().toString();
        QCOMPARE(paneLines(w), QStringList({"connection started", message}));
        QCOMPARE(lineColor(w, message), QColor(0xFF, 0x00, 0x00));

        item(w, "MenuItem4")->trigger();
        w.hide();
        QVERIFY(errors.wait());
        QCOMPARE(paneLines(w), QStringList({"connection started", message, "connection started"}));

        w.show(); // shown again: errors count again
        item(w, "MenuItem4")->trigger();
        QVERIFY(errors.wait());
        QCOMPARE(paneLines(w), QStringList({"connection started", message}));
    }

    // A node's text cut anywhere: whole lines only, hidden spots stay hidden, "%" and a Latin-1 byte are text.
    void spotsSplitAtEveryByte()
    {
        NodeSession s({"wwff=y", "iota=y", "wca=y", "sota=y", "pkr=n", "rda=y", "agcw=y"});
        ClusterWindow &w = *s.window;
        TelnetTestServer &node = s.node;
        QVERIFY(s.connect());
        const QByteArray stream = "DX de ON4AA:  14062.0  OE5ZZ  x05r\r\nTo ALL: solar flux up 10%\r\n\n"
                                  "DX de DL2XYZ:  7032.0  DL3QQ  x01r gr\xe4\rDX de F5AA: 7001.0 x05g\r\n"
                                  "\x1b[1mDX de G4A: 3501.0  x04s\a\n\r";
        const QStringList once{"To ALL: solar flux up 10%", "",
                               "DX de DL2XYZ:  7032.0  DL3QQ  WWFF gr" + QString(QChar(0xFFFD)),
                               "DX de G4A: 3501.0  SOTA"};
        QStringList expected = paneLines(w);
        for (qsizetype at = 0; at <= stream.size(); ++at) {
            QVERIFY(node.sendPieces(TelnetTestServer::cut(stream, {at}), &w));
            expected += once;
            QVERIFY2(QTest::qWaitFor([&] { return paneLines(w).size() >= expected.size(); }),
                     qPrintable(QString::number(at)));
            QCOMPARE(paneLines(w), expected);
        }
        QCOMPARE(lineColor(w, "DX de G4A: 3501.0  SOTA"), QColor(0xFD, 0x01, 0x34));
    }

    // A spot behind the node's prompt is a line of its own, filtered, tagged and coloured as one, however the reads
    // cut the prompt and the spot; a ">" inside a spot never cuts it. Other text after the prompt stays on its line,
    // unless a read ended where the prompt stood.
    void textBehindTheNodePromptIsALineOfItsOwn()
    {
        NodeSession s({"wwff=n", "iota=y", "wca=y", "sota=y", "pkr=y", "rda=y", "agcw=y"});
        ClusterWindow &w = *s.window;
        QVERIFY(s.connect());
        const QByteArray prompt = "DL1ABC de DB0XX 16-Dec-2026 0347Z dxspider >";
        const QByteArray spots = prompt + "DX de DL2XYZ: 14062.0 DL3QQ x01r DLFF-0101\r\n" + prompt +
                                 " DX de DL4AB: 144300.0 W1AW FN85PR<ES>EM63 x05r\r\n";
        const QByteArray stream = spots + prompt + "To ALL de DL5CD: qrv\r\n";
        const QString spot = "DX de DL4AB: 144300.0 W1AW FN85PR<ES>EM63 PKR ";
        const QStringList twoSpots{prompt, prompt + " ", spot};
        QStringList expected = paneLines(w);
        for (qsizetype at = 0; at <= stream.size(); ++at) {
            QVERIFY(s.node.sendPieces(TelnetTestServer::cut(stream, {at}), &w));
            expected += twoSpots;
            if (at == spots.size() + prompt.size())
                expected += QStringList{prompt, "To ALL de DL5CD: qrv"};
            else
                expected += prompt + "To ALL de DL5CD: qrv";
            QVERIFY2(QTest::qWaitFor([&] { return paneLines(w).size() >= expected.size(); }),
                     qPrintable(QString::number(at)));
            QCOMPARE(paneLines(w), expected);
        }
        QCOMPARE(lineColor(w, spot), QColor(0x00, 0xAD, 0xF1));
        QCOMPARE(lineColor(w, prompt), QColor(0x00, 0x00, 0x00));
    }

    // Every form the node's prompt takes: with and without its date, calls with an SSID or a prefix, in either
    // case, followed by any blanks and tabs, with telnet commands inside. A spot behind it is the spot it is, shown
    // or hidden by its switch, however the reads cut the text; so is a spot after leading blanks.
    void everyPromptFormBeforeKeptAndHiddenSpots_data()
    {
        QTest::addColumn<QByteArray>("prompt"); // as the node sends it
        QTest::addColumn<QString>("shown");
        const auto row = [](const char *name, const QByteArray &prompt, const QString &shown) {
            QTest::newRow(name) << prompt << shown;
        };
        const QString date = "DL1ABC de DB0XX 16-Dec-2026 0347Z dxspider >";
        row("one blank", date.toLatin1() + " ", date + " ");
        row("no blank", date.toLatin1(), date);
        row("two blanks", date.toLatin1() + "  ", date + "  ");
        row("a tab", date.toLatin1() + "\t", date + "\t");
        row("blanks and tabs", date.toLatin1() + " \t \t", date + " \t \t");
        row("lower case, as the node echoes a call logged so", "dl1abc de DB0SUE-7 16-Dec-2026 1012Z dxspider >",
            "dl1abc de DB0SUE-7 16-Dec-2026 1012Z dxspider >");
        row("capitals throughout", "DL1ABC DE DB0SUE-7 16-DEC-2026 1012Z DXSPIDER >  ",
            "DL1ABC DE DB0SUE-7 16-DEC-2026 1012Z DXSPIDER >  ");
        row("without the date", "DL1ABC-2 de DB0SUE-7 1012Z dxspider > ", "DL1ABC-2 de DB0SUE-7 1012Z dxspider > ");
        row("a short year, a prefix and no words after the time", "OE/DL1ABC/P de DB0XX-1 6-Dec-26 0347Z >\t ",
            "OE/DL1ABC/P de DB0XX-1 6-Dec-26 0347Z >\t ");
        row("the program's name alone", "dxspider >  ", "dxspider >  ");
        // NOP inside, go-ahead and a refused option between the blanks after it.
        row("telnet commands inside", "DL1ABC de DB0XX\xff\xf1 16-Dec-2026 0347Z dxspider >\xff\xf9 \xff\xfb\x18 ",
            date + "  ");
    }
    void everyPromptFormBeforeKeptAndHiddenSpots()
    {
        QFETCH(QByteArray, prompt);
        QFETCH(QString, shown);
        NodeSession s({"wwff=n", "iota=y", "wca=y", "sota=y", "pkr=y", "rda=y", "agcw=y"});
        ClusterWindow &w = *s.window;
        QVERIFY(s.connect());
        const QByteArray stream = prompt + "DX de DL2XYZ: 14062.0 DL3QQ x01r DLFF-0101\r\n" + prompt +
                                  "DX de ON4AA: 14063.0 OE5ZZ x05r cq\r\n" + "  DX de F5AA: 7001.0 G4X x01d\r\n" +
                                  "\t DX de F5AB: 7002.0 G4Y x04s\r\n";
        const QString pkr = "DX de ON4AA: 14063.0 OE5ZZ PKR  cq";
        const QString sota = "\t DX de F5AB: 7002.0 G4Y SOTA";
        const QStringList once{shown, shown, pkr, sota};
        QStringList expected = paneLines(w);
        for (qsizetype at = 0; at <= stream.size(); ++at) {
            QVERIFY(s.node.sendPieces(TelnetTestServer::cut(stream, {at}), &w));
            expected += once;
            QVERIFY2(QTest::qWaitFor([&] { return paneLines(w).size() >= expected.size(); }),
                     qPrintable(QString::number(at)));
            QCOMPARE(paneLines(w), expected);
        }
        QCOMPARE(lineColor(w, pkr), QColor(0x00, 0xAD, 0xF1));
        QCOMPARE(lineColor(w, sota), QColor(0xFD, 0x01, 0x34));
        QCOMPARE(lineColor(w, shown), QColor(0x00, 0x00, 0x00));
    }

    // Each switch of the "receive" menu, switched off by the user, hides its own spot type and no other.
    void eachSwitchHidesItsTypeOnly()
    {
        NodeSession s({"wwff=y", "iota=y", "wca=y", "sota=y", "pkr=y", "rda=y", "agcw=y"});
        ClusterWindow &w = *s.window;
        QVERIFY(s.connect());
        struct Spot {
            const char *sent;
            const char *shown;
            QColor color;
            const char *hiddenBy; // the switch's menu item
        };
        const Spot spots[] = {
            {"DX de G4A: 3501.0 OE1A x08r", "DX de G4A: 3501.0 OE1A AGCW", QColor(0x00, 0x84, 0x00), "MenuItem12"},
            {"DX de G4A: 3502.0 OE1B x01r", "DX de G4A: 3502.0 OE1B WWFF", QColor(0x01, 0xA6, 0x4F), "MenuItem6"},
            {"DX de G4A: 3503.0 OE1C x04s", "DX de G4A: 3503.0 OE1C SOTA", QColor(0xFD, 0x01, 0x34), "MenuItem9"},
            {"DX de G4A: 3504.0 OE1D x05r", "DX de G4A: 3504.0 OE1D PKR ", QColor(0x00, 0xAD, 0xF1), "MenuItem10"},
            {"DX de G4A: 3505.0 OE1E x07d", "DX de G4A: 3505.0 OE1E RDA ", QColor(0x83, 0x00, 0xE1), "MenuItem11"},
            {"DX de G4A: 3506.0 OE1F x06d", "DX de G4A: 3506.0 OE1F WCA ", QColor(0x87, 0x51, 0x00), "MenuItem8"},
            {"DX de G4A: 3507.0 OE1G x02d", "DX de G4A: 3507.0 OE1G IOTA", QColor(0x3C, 0x56, 0xFF), "MenuItem7"},
            {"DX de G4A: 3508.0 OE1H x03d", "DX de G4A: 3508.0 OE1H LH  ", QColor(0xFF, 0x99, 0x00), "MenuItem7"},
            {"To ALL de G4A: lighthouse x03", "To ALL de G4A: lighthouse LH ", QColor(0xFF, 0x99, 0x00), "MenuItem7"},
            {"DX de G4A: 3509.0 OE1I cq", "DX de G4A: 3509.0 OE1I cq", QColor(0x00, 0x00, 0x00), ""},
        };
        QByteArray stream;
        for (const Spot &spot : spots)
            stream += QByteArray(spot.sent) + "\r\n";
        // None off first, then each in turn, switched on again after its round.
        const char *switches[] = {"",          "MenuItem6",  "MenuItem7",  "MenuItem8",
                                  "MenuItem9", "MenuItem10", "MenuItem11", "MenuItem12"};
        for (const char *off : switches) {
            const bool some = *off != 0;
            if (some) QVERIFY(clickMenuItem(w, "MenuItem5", off) && !item(w, off)->isChecked());
            const QStringList before = paneLines(w);
            const QString end = QString("all sent, %1 off").arg(off);
            s.node.send(stream + end.toLatin1() + "\r\n");
            QVERIFY(waitForLine(w, end));
            QStringList expected;
            for (const Spot &spot : spots)
                if (!some || qstrcmp(spot.hiddenBy, off) != 0) expected << spot.shown;
            QCOMPARE(paneLines(w).mid(before.size()), expected + QStringList{end});
            for (const Spot &spot : spots)
                if (expected.contains(spot.shown)) QCOMPARE(lineColor(w, spot.shown), spot.color);
            if (some) QVERIFY(clickMenuItem(w, "MenuItem5", off) && item(w, off)->isChecked());
        }
    }

    // A line sent while the node's prompt stands comes after the prompt, as its echo and the node's answer do.
    void sendingEndsTheStandingPrompt()
    {
        NodeSession s;
        ClusterWindow &w = *s.window;
        QVERIFY(s.connect());
        const QByteArray prompt = "DL1ABC de DB0XX 16-Dec-2026 0347Z dxspider > ";
        QVERIFY(s.node.sendPieces({prompt}, &w));
        QVERIFY(clickIntoCommandLine(w));
        keys::type(&w, "sh/dx 1");
        keys::click(&w, Qt::Key_Return);
        QVERIFY(s.node.waitForReceived("sh/dx 1\n\r"));
        s.node.send("DX de DL2XYZ: 14062.0 DL3QQ cq\r\n" + prompt);
        QVERIFY(waitForLine(w, "DX de DL2XYZ: 14062.0 DL3QQ cq"));
        QCOMPARE(paneLines(w).mid(2), QStringList({prompt, "sh/dx 1", "DX de DL2XYZ: 14062.0 DL3QQ cq"}));
    }

    // A line sent while a node line is still arriving comes before it; the node line stays whole and is filtered
    // and tagged as one once its end comes.
    void aLineInTransitSurvivesASend()
    {
        NodeSession s({"wwff=y", "iota=y", "wca=y", "sota=n", "pkr=y", "rda=y", "agcw=y"});
        ClusterWindow &w = *s.window;
        QVERIFY(s.connect());
        const QStringList before = paneLines(w);
        for (const QByteArray &spot : {QByteArray("DX de G4A: 3501.0 OE5ZZ x0"), QByteArray("DX de G4B: 3502.0 x0")}) {
            QVERIFY(s.node.sendPieces({spot}, &w));
            QVERIFY(clickIntoCommandLine(w));
            keys::type(&w, "sh/dx 1");
            keys::click(&w, Qt::Key_Return);
            QVERIFY(s.node.waitForReceived("sh/dx 1\n\r"));
            s.node.take();
            QVERIFY(QTest::qWaitFor([&] { return paneLines(w).count("sh/dx 1") == (spot.contains("G4A") ? 1 : 2); }));
            QVERIFY(s.node.sendPieces({spot.contains("G4A") ? "4s cq\r\n" : "5r cq\r\n"}, &w));
        }
        QVERIFY(waitForLine(w, "DX de G4B: 3502.0 PKR  cq"));
        QCOMPARE(paneLines(w).mid(before.size()), QStringList({"sh/dx 1", "sh/dx 1", "DX de G4B: 3502.0 PKR  cq"}));
        QCOMPARE(lineColor(w, "DX de G4B: 3502.0 PKR  cq"), QColor(0x00, 0xAD, 0xF1));
    }

    // Following new lines keeps the view at the left edge, where every line begins; a user's own sideways scroll
    // stands until new text arrives.
    void paneFollowsNewLinesAtTheLeftEdge()
    {
        NodeSession s;
        ClusterWindow &w = *s.window;
        QVERIFY(s.connect());
        QScrollBar *sideways = pane(w)->horizontalScrollBar();
        const QByteArray wide = "DX de PA3XYZ: 14062.0 DL3QQ " + QByteArray(300, 'w');
        s.node.send("Please enter your call\r\n" + wide + "\r\n");
        QVERIFY(waitForLine(w, QString::fromLatin1(wide)));
        QVERIFY(sideways->maximum() > 0);
        QCOMPARE(sideways->value(), sideways->minimum());
        // The user scrolls sideways on purpose: a click into the bar right of its handle.
        QTest::mouseClick(sideways, Qt::LeftButton, {}, QPoint(sideways->width() - sideways->height() - 4, 2));
        QVERIFY(sideways->value() > sideways->minimum());
        const int scrolled = sideways->value();
        QTest::qWait(150);
        QCOMPARE(sideways->value(), scrolled);
        s.node.send("started\r\n");
        QVERIFY(waitForLine(w, "started"));
        QCOMPARE(sideways->value(), sideways->minimum());
    }

    // Lines the window adds itself stand where they happened in the stream.
    void ownLinesStandWhereTheyHappened()
    {
        NodeSession s;
        ClusterWindow &w = *s.window;
        QVERIFY(s.connect());
        QVERIFY(s.node.sendPieces({"before\r\nhalf a li" + QByteArray("\xff\xfa\x18") + QByteArray(5000, 'x')}, &w));
        const QString error = "Telnet subnegotiation longer than 4096 bytes dropped";
        QVERIFY(waitForLine(w, error));
        s.node.send("\xff\xf0"
                    "after\r\n");
        QVERIFY(waitForLine(w, "half a liafter"));
        QCOMPARE(paneLines(w).mid(2), QStringList({"before", error, "half a liafter"}));
        QCOMPARE(lineColor(w, error), QColor(0xFF, 0x00, 0x00));
        s.node.send("73 de DB0XX");
        QTest::qWait(50);
        s.node.closeClient();
        QVERIFY(waitForLine(w, "disconnected"));
        QCOMPARE(paneLines(w).mid(5), QStringList({"73 de DB0XX", "disconnected"}));
    }

    // The line limit counts what is shown: a line of exactly the limit, or a multiple, gives no empty line, and
    // the cut never falls inside an escape sequence.
    void longLinesAtTheLimit_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QStringList>("shown");
        const int max = int(vj::LineAssembler::MaxLineLength);
        QTest::newRow("exactly the limit") << QByteArray(max, 'a') << QStringList{QString(max, 'a')};
        QTest::newRow("twice the limit") << QByteArray(2 * max, 'b')
                                         << QStringList{QString(max, 'b'), QString(max, 'b')};
        QTest::newRow("a colour sequence at the cut")
            << QByteArray(max - 2, 'c') + "\x1b[31mred\x1b[0m" << QStringList{QString(max - 2, 'c') + "re", "d"};
        QTest::newRow("colour sequences before the cut do not count")
            << QByteArray(100, '\a') + QByteArray(max - 8, 'd') + QByteArray("\x1b[1m\x1b[32m").repeated(40) + "e"
            << QStringList{QString(max - 8, 'd') + "e"};
    }
    void longLinesAtTheLimit()
    {
        QFETCH(QByteArray, line);
        QFETCH(QStringList, shown);
        NodeSession s;
        ClusterWindow &w = *s.window;
        QVERIFY(s.connect());
        s.node.send(line + "\r\nnext\r\n");
        QVERIFY(waitForLine(w, "next"));
        QCOMPARE(paneLines(w).mid(2), shown + QStringList{"next"});
    }

    void loginPromptCutAnywhereIsAnsweredOnce()
    {
        TestStation st;
        TelnetTestServer node;
        writeAccount(st, QString::number(node.port()));
        ClusterWindow w(vj::programPath("cfg/windows.ini"));
        w.show();
        const QByteArray stream = "Hello\r\nPlease enter your call\r\nlogin: ";
        for (qsizetype at = 1; at < stream.size(); ++at) {
            // Only the lines of this connection count: those the pane shows from here on.
            const qsizetype from = paneLines(w).size();
            const auto shownSince = [&] { return paneLines(w).mid(from).join('|'); };
            item(w, "MenuItem4")->trigger(); // a new connection each time, the old one said goodbye
            QVERIFY(QTest::qWaitFor([&] { return node.connectionCount() == at && node.hasClient(); }));
            QVERIFY(QTest::qWaitFor([&] { return shownSince().contains("*** connected"); }));
            QVERIFY(node.sendPieces(TelnetTestServer::cut(stream, {at}), &w));
            QVERIFY(QTest::qWaitFor([&] { return node.receivedOn(int(at)).contains("DL1ABC\n\r"); }));
            // The answer's echo joins the prompt's line.
            QVERIFY(QTest::qWaitFor([&] { return shownSince().contains("DL1ABC"); }));
            QCOMPARE(node.receivedOn(int(at)), QByteArray("DL1ABC\n\r"));
        }
        for (int n = 1; n < int(stream.size()) - 1; ++n)
            QTRY_COMPARE(node.receivedOn(n), QByteArray("DL1ABC\n\rbye\n\r"));
    }

    void goodbyeOnceOnCloseAndBeforeAReconnect()
    {
        NodeSession s;
        ClusterWindow &w = *s.window;
        TelnetTestServer &node = s.node;
        QVERIFY(s.connect());
        item(w, "MenuItem4")->trigger(); // reconnect while connected
        QVERIFY(QTest::qWaitFor([&] { return node.connectionCount() == 2 && node.hasClient(); }));
        QVERIFY(QTest::qWaitFor([&] { return node.receivedOn(1) == "bye\n\r"; }));
        QVERIFY(waitForLine(w, "disconnected"));
        QVERIFY(QTest::qWaitFor([&] { return item(w, "MenuItem13")->isEnabled(); }));
        w.close(); // close and hide: one goodbye
        QVERIFY(QTest::qWaitFor([&] { return node.receivedOn(2).contains("bye"); }));
        QTest::qWait(100);
        QCOMPARE(node.receivedOn(2), QByteArray("bye\n\r"));
        QCOMPARE(node.receivedOn(1), QByteArray("bye\n\r"));
    }

    // The window opens with the command line ready: typing goes there, never into the pane, which no key
    // changes even when a click gave it the focus.
    void typedTextGoesToTheCommandLine()
    {
        NodeSession s;
        ClusterWindow &w = *s.window;
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(s.connect());
        auto *edit = w.findChild<QLineEdit *>("Edit1");
        QCOMPARE(w.focusWidget(), edit);
        keys::type(&w, "sh/dx");
        QCOMPARE(edit->text(), QString("sh/dx"));
        const QString shown = pane(w)->toPlainText();
        QTest::mouseClick(pane(w)->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_COMPARE(w.focusWidget(), static_cast<QWidget *>(pane(w)));
        keys::type(&w, "typed");
        keys::click(&w, Qt::Key_Return);
        keys::click(&w, Qt::Key_Backspace);
        QCOMPARE(pane(w)->toPlainText(), shown);
        QCOMPARE(edit->text(), QString("sh/dx"));
        // The command sent now arrives after anything the pane's keys could have sent.
        QVERIFY(clickIntoCommandLine(w));
        keys::click(&w, Qt::Key_Return);
        QVERIFY(s.node.waitForReceived("sh/dx\n\r"));
        QVERIFY(!s.node.take().contains("typed"));
    }

    void notConnectedLinesAreNotSent()
    {
        NodeSession s({}, NodeSession::Closed);
        ClusterWindow &w = *s.window;
        QVERIFY(s.connectRefused());
        QVERIFY(!item(w, "MenuItem13")->isEnabled()); // the failed connection leaves nothing to disconnect
        QLineEdit *edit = clickIntoCommandLine(w);
        QVERIFY(edit);
        keys::type(&w, "sh/dx");
        keys::click(&w, Qt::Key_Return);
        QCOMPARE(paneLines(w).last(), QString("not connected"));
        QCOMPARE(lineColor(w, "not connected"), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(edit->text(), QString("sh/dx")); // kept for a send once connected
        w.close();                                // nothing to say goodbye to
        QVERIFY(!paneLines(w).contains("bye"));
    }

    void unwritableWindowsIniIsReported()
    {
        TestStation st;
        writeAccount(st, "7300");
        QVERIFY(QDir().mkpath(st.path("cfg/windows.ini"))); // a folder where the file should be
        ClusterWindow w(vj::programPath("cfg/windows.ini"));
        w.show();
        item(w, "MenuItem6")->trigger();
        QCOMPARE(vj::MessageBox::shownTexts().size(), 1);
        QVERIFY(vj::MessageBox::lastText().startsWith("File handling error occurred. Details: EInOutError\\"));
        vj::MessageBox::clearShown();
        w.close();
        QCOMPARE(vj::MessageBox::shownTexts().size(), 1); // once, though the close also hides the window
        QVERIFY(vj::MessageBox::lastText().startsWith("File handling error occurred. Details: "));
    }

    void paneKeepsTheLastLinesOfABurst()
    {
        NodeSession s;
        ClusterWindow &w = *s.window;
        TelnetTestServer &node = s.node;
        QVERIFY(s.connect());
        QByteArray burst;
        const int total = vj::RichPane::MaxLines + 500;
        for (int i = 0; i < total; ++i)
            burst += "DX de DL1ABC:  14062.0  DL2XYZ  cq spot " + QByteArray::number(i) + "\r\n";
        node.send(burst);
        const QString last = QString("DX de DL1ABC:  14062.0  DL2XYZ  cq spot %1").arg(total - 1);
        QVERIFY(QTest::qWaitFor([&] { return !paneLines(w).isEmpty() && paneLines(w).last() == last; }, 20000));
        const QStringList kept = paneLines(w);
        QVERIFY(kept.size() <= vj::RichPane::MaxLines);
        QVERIFY(kept.size() >= vj::RichPane::keptAfterCut(vj::RichPane::MaxLines));
        QCOMPARE(kept.first(), QString("DX de DL1ABC:  14062.0  DL2XYZ  cq spot %1").arg(total - kept.size()));
    }

    // A node's burst read in one pass of the event loop ends in the pane as the same reads went in one by one:
    // the same lines, cut at the same places, in the same colours.
    void aBurstInOnePassShowsAsReadByRead()
    {
        TestStation st;
        st.writeLines("cfg/windows.ini",
                      {"[DXSpider]", "wwff=y", "iota=y", "wca=n", "sota=y", "pkr=y", "rda=y", "agcw=y"});
        const char *kinds[] = {"DX de DL2XYZ:  7032.0  DL3QQ  x01r DLFF-%1\r\n",
                               "DX de DL2XYZ:  7033.0  DL4QQ  x06d W-%1\r\n", // switched off
                               "To ALL: lighthouse x03 %1\r\n",
                               "DX de ON4AA:  14062.0  OE5ZZ  x05r %1\r\n",
                               "\r\n",
                               "Hello DL1ABC %1\r\n"};
        QRandomGenerator rng(14);
        QString burst;
        for (int i = 0; i < vj::RichPane::MaxLines * 2 + 700; ++i)
            burst += QString(kinds[rng.bounded(6)]).replace("%1", QString::number(i));
        QList<QString> pieces;
        for (qsizetype at = 0; at < burst.size();) {
            const qsizetype n = 1 + rng.bounded(6000);
            pieces << burst.mid(at, n);
            at += n;
        }
        // Read by read, as the pane showed them when each read went in at once.
        QTextEdit byRead;
        vj::RichPane::limitLines(&byRead);
        vj::LineAssembler assembler(vj::NodePrompts);
        bool loginAnswered = false;
        vj::SpotSwitches on;
        on.set(vj::SpotType::Wca, false);
        for (const QString &piece : pieces) {
            QList<vj::RichPane::Line> read;
            for (const vj::SpotLine &l : vj::receiveText(assembler, loginAnswered, piece, on).shown)
                read.append({l.text, {l.color}});
            vj::RichPane::appendLines(&byRead, read);
        }
        ClusterWindow w(vj::programPath("cfg/windows.ini"));
        w.show();
        for (const QString &piece : pieces)
            control<vj::TelnetClient>(w, "LTelnetClientComponent1")->feedReceived(piece.toUtf8());
        QTRY_COMPARE(panePicture(pane(w)), panePicture(&byRead)); // once the event loop has run
        QVERIFY(paneLines(w).size() >= vj::RichPane::keptAfterCut(vj::RichPane::MaxLines));
    }

    void infoShowsTheProductLine()
    {
        TestStation st;
        ClusterWindow w(vj::programPath("cfg/windows.ini"));
        w.show();
        item(w, "InfoMenuItem")->trigger();
        QVERIFY(vj::MessageBox::lastText().contains("vjspdr"));
    }
};

QTEST_MAIN(ClusterWindowTest)
#include "tst_cluster_window.moc"
