// The chat logic on real chat lines: settings keys, cutting received text into lines, the parser's answers,
// user-list lines with distance and bearing, the command line keys.
#include "chat_parser.h"

#include <QtTest>

using namespace vj::chat;

namespace {

// Maps a tab number to its pane name. The table's order is taken as the tab numbering: 0 prints
// All, 2 prints User, 3 to 7 print Moni1 to Moni5. The caller must pass a tab from 0 to 7, since
// the index is not checked.
QString paneName(int tab)
{
    static const char *names[] = {"All", "MyCall", "User", "Moni1", "Moni2", "Moni3", "Moni4", "Moni5"};
    return names[tab];
}

// One action as a short text, so a table row can list what a received text must do.
QString describe(const ChatAction &a)
{
    // An AddLine row names its pane and, unless plain, its colour. A red line in the All pane
    // becomes "All red: text". A colour that is neither red nor black prints "?", so such a line
    // fails any row that expects red or black.
    switch (a.kind) {
    case ChatAction::AddLine:
        if (a.plain) return paneName(a.tab) + ": " + a.text;
        return paneName(a.tab) +
               (a.color == ColorRed     ? " red: "
                : a.color == ColorBlack ? " black: "
                                        : " ?: ") +
               a.text;
    case ChatAction::RedDot:
        return "dot " + paneName(a.tab);
    case ChatAction::SendCommand:
        return "send: " + a.text;
    case ChatAction::SendPassword:
        return "password: " + a.text;
    case ChatAction::Caption:
        return "caption: " + a.text;
    case ChatAction::ShowTab:
        return "show " + paneName(a.tab);
    case ChatAction::Tail:
        return "tail: " + a.text;
    }
    // Reached only for a kind value that no case above names; the empty text then fails the row
    // that holds it.
    return QString();
}

// Keeps the actions' order, so a table row checks both what a received text does and in which
// order.
QStringList describeAll(const QList<ChatAction> &actions)
{
    QStringList out;
    for (const ChatAction &a : actions)
        out << describe(a);
    return out;
}

// Just connected: the login exchange is open.
ChatState loggedIn()
{
    // The call, password and room set here are what the rows expect to see sent: "send: DL1ABC",
    // "password: s3cret" and "send: 2" at the room prompt. connectionStarted comes after the
    // settings so that the login exchange is open.
    ChatState s;
    s.settings.call = "DL1ABC";
    s.settings.password = "s3cret";
    s.settings.room = "2";
    connectionStarted(s);
    return s;
}

// The All pane's lines and everything sent, as a text fed in the given pieces produces them.
struct Outcome {
    // The All pane's texts in the order they were added; lines for other panes are not kept.
    QStringList all;
    // Each command or password that went out, in the describe form, so that a password is told
    // apart from a command.
    QStringList sent;
    // The Tail text that the last piece left open. An earlier piece's tail is dropped, because the
    // text it held arrives again later.
    QString tail;
    // Defaulted, so two whole feeds can be compared at once when the reads are cut in different
    // places.
    bool operator==(const Outcome &) const = default;
};
// The state is taken by value, so each call starts from the caller's state and leaves it as it
// was. The same start can therefore be fed many splittings of one text.
Outcome feed(ChatState s, const QStringList &pieces)
{
    Outcome o;
    // The tab is passed to parseReceived by reference and carried from piece to piece, because
    // parsing can change the active tab (a captured user list switches it to User).
    int tab = TabAll;
    for (const QString &piece : pieces) {
        // Cleared per piece, so after the loop o.tail holds only what the final read left
        // unfinished.
        o.tail.clear();
        for (const ChatAction &a : parseReceived(s, tab, piece)) {
            if (a.kind == ChatAction::AddLine && a.tab == TabAll) o.all << a.text;
            if (a.kind == ChatAction::SendCommand || a.kind == ChatAction::SendPassword) o.sent << describe(a);
            if (a.kind == ChatAction::Tail) o.tail = a.text;
        }
    }
    return o;
}

// A user-list line as the service lays it out: call in 15 columns, locator in 6, a blank, the name.
QString listLine(const QString &call, const QString &loc, const QString &name)
{
    // leftJustified pads to 15 columns but does not cut, so a call longer than 15 characters would
    // push the locator right. For example, "DL2XYZ" gets 9 blanks, then "JO73AA Peter". The
    // locator is not padded, so callers pass six characters.
    return call.leftJustified(15, ' ') + loc + " " + name;
}

// The degree sign that ends the bearing column in the expected user-list lines, as in "72 km,
// 39°".
const QString Deg = QString(QChar(0xB0));

using IntMap = QMap<int, int>;

} // namespace

// Each case feeds parser functions with chat text and compares the actions or state that result;
// the _data functions supply the rows for the case of the same name.
class ChatParserTest : public QObject {
    Q_OBJECT

private slots:
    // The five expected values follow the order that settingsKeys reads them back in: call,
    // password, room, port, host.
    void settingsKeys_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected"); // call, password, room, port, host

        QTest::newRow("all keys, trimmed") << QStringList{"  ntr_user=DL1ABC  ", "ntr_pswd= pw ", "ntr_chat=2",
                                                          "ntr_port=23000", "ntr_url=chat.example"}
                                           << QStringList{"DL1ABC", "pw", "2", "23000", "chat.example"};
        QTest::newRow("key in capitals, value keeps its case")
            << QStringList{"NTR_USER=dl1Abc"} << QStringList{"dl1Abc", "", "", "", ""};
        QTest::newRow("blank before = matches nothing")
            << QStringList{"ntr_user =DL1ABC", "ntr_url =host"} << QStringList{"", "", "", "", ""};
        // Values are cut to their field widths: the call to 30 characters, the room to 2 ("123"
        // gives "12") and the port to 5 ("230001" gives "23000").
        QTest::newRow("widths cut") << QStringList{"ntr_chat=123", "ntr_port=230001", "ntr_user=" + QString(35, 'A')}
                                    << QStringList{QString(30, 'A'), "", "12", "23000", ""};
        // Lines starting with "#" or ";" set nothing, and an empty line is passed over. When a key
        // appears twice, the later value is the one that stays.
        QTest::newRow("comments skipped, semicolon lines match no key, later line wins")
            << QStringList{"#ntr_user=X", ";ntr_user=Y", "ntr_user=FIRST", "", "ntr_user=SECOND"}
            << QStringList{"SECOND", "", "", "", ""};
        QTest::newRow("other keys ignored")
            << QStringList{"pkruser=ME", "ntr_userx=Z"} << QStringList{"", "", "", "", ""};
    }
    // A fresh state, so every key that no line sets reads back as empty.
    void settingsKeys()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        ChatState s;
        readChatSettings(s.settings, lines);
        QCOMPARE((QStringList{s.settings.call, s.settings.password, s.settings.room, s.settings.port, s.settings.host}),
                 expected);
    }

    // Reading settings overwrites only the keys its lines name; the call set before survives a
    // list that holds only ntr_url.
    void absentKeysKeepEarlierValues()
    {
        ChatState s;
        s.settings.call = "OLD";
        s.settings.host = "host";
        readChatSettings(s.settings, {"ntr_url=new"});
        QCOMPARE(s.settings.call, QString("OLD"));
        QCOMPARE(s.settings.host, QString("new"));
    }

    // Each row gives the reads as they arrive, the All pane's lines they must produce, and the
    // text the last read must leave open as the tail.
    void wholeLinesAcrossReads_data()
    {
        QTest::addColumn<QStringList>("chunks");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("tail");
        QTest::newRow("a line split across reads is one line") << QStringList{"0815Z DL2XYZ Gr", "üße aus München\r\n"}
                                                               << QStringList{"0815Z DL2XYZ Grüße aus München"} << "";
        QTest::newRow("the rest of a read joins the next")
            << QStringList{"abc\r\ndef", "ghi\r\n"} << QStringList{"abc", "defghi"} << "";
        QTest::newRow("lone CR and lone LF end lines, empty lines dropped")
            << QStringList{"abc\rdef\n\nghi\r\n"} << QStringList{"abc", "def", "ghi"} << "";
        // "\r" ending one read and "\n" starting the next make one line end and no extra line. A
        // final "\rthree" with nothing after it stays as the tail.
        QTest::newRow("a pair split between reads is one end")
            << QStringList{"one\r", "\ntwo\n", "\rthree"} << QStringList{"one", "two"} << "three";
        QTest::newRow("percent is text") << QStringList{"100%\r\n", "solar flux up 10%\r\n"}
                                         << QStringList{"100%", "solar flux up 10%"} << "";
        // Both named and numbered entities are decoded, even when a read ends inside one ("&am"
        // then "p;"). The two numbered ones become QChar 0x141 and 0x142.
        QTest::newRow("entities, also split") << QStringList{"A&am", "p;B &#321;&#322;\r\n"}
                                              << QStringList{QString("A&B ") + QChar(0x141) + QChar(0x142)} << "";
        QTest::newRow("chat prompt, then a message in the next read")
            << QStringList{"DL1ABC chat> ", "1200Z DL2XYZ hi\r\n"} << QStringList{"DL1ABC chat> ", "1200Z DL2XYZ hi"}
            << "";
        QTest::newRow("chat prompt with its room and no blank")
            << QStringList{"DL1ABC (144) chat>1200Z DL2XYZ hi\r\n"}
            << QStringList{"DL1ABC (144) chat>", "1200Z DL2XYZ hi"} << "";
        QTest::newRow("the chat prompt ended by its own line end is one line")
            << QStringList{"DL1ABC chat> ", "\r\n"} << QStringList{"DL1ABC chat> "} << "";
        QTest::newRow("login prompts: a line of their own where they stood at the end of a read")
            << QStringList{"Login: DL9ZZZ\r\nPassword:", "x\r\nYour choice (1-7): 2"}
            << QStringList{"Login: DL9ZZZ", "Password:", "x"} << "Your choice (1-7): 2";
        QTest::newRow("chat> and > inside a message cut nothing")
            << QStringList{"1200Z DL2XYZ my chat> prompt, 5 > 3 > 1200Z DL3AA\r\n/cq DL2 chat> x\r\n"}
            << QStringList{"1200Z DL2XYZ my chat> prompt, 5 > 3 > 1200Z DL3AA", "/cq DL2 chat> x"} << "";
        // Escape sequences and the bell are taken out of the text. The colour codes before the
        // closing chat prompt are dropped too, so the tail is the bare prompt.
        QTest::newRow("control characters kept out")
            << QStringList{"\x1b[1;32m0815Z DL2XYZ\x1b[0m hi\a\r\n\x1b[1mDL1ABC chat> "}
            << QStringList{"0815Z DL2XYZ hi"} << "DL1ABC chat> ";
    }
    // feed keeps only text, so these rows check how lines are cut, not their colour or pane.
    void wholeLinesAcrossReads()
    {
        QFETCH(QStringList, chunks);
        QFETCH(QStringList, lines);
        QFETCH(QString, tail);
        ChatState s;
        s.settings.call = "DL9ZZZ";
        const Outcome o = feed(s, chunks);
        QCOMPARE(o.all, lines);
        QCOMPARE(o.tail, tail);
    }

    // A server line stays as it came, whatever ">", "->", ">>", ":" or "<...>" it holds and wherever the reads cut
    // it. Only a whole chat or login prompt that stood at the end of a read ends there when more text follows
    // (standing: where a read ends -> where the line is cut then), and a chat message behind the chat prompt is a
    // line of its own however it comes.
    void serverLinesStayWhole_data()
    {
        // A standing map's key is where a read ends, and its value is where the line is then cut.
        // Positions not in the map must give the row's own lines.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<IntMap>("standing");
        // A row whose line must come out whole, as a single line, when it arrives in one read.
        const auto one = [](const char *row, const QString &line, IntMap standing = {}) {
            QTest::newRow(row) << line << QStringList{line} << standing;
        };
        one("banner", "*** NATTER -> the chat of VHF >> microwave: type /help ***");
        one("prompt of no known form before a message", "NATTER> 1200Z DL2XYZ DL9ZZZ hi");
        one("talk with arrows", "1200Z DL2XYZ -> DL3AA: see you >> later <grin>");
        one("conference line", "<DL2XYZ> [144] hello all > 73");
        one("join notice", "*** DL2XYZ has joined the chat -> room 2");
        one("user list", "Users in room 2: DL1ABC <JO62QM>, DL2XYZ <JO73AA>");
        one("help text", "Type /help for commands -> /show user, /cq <call>");
        // "Login:" is 6 characters. A read ending after the colon (6) or after its blank (7) cuts
        // the line at 7, giving "Login: " and "again".
        one("a login prompt that is a line of text", "Login: again", {{6, 7}, {7, 7}});
        // The chat prompt "DL1ABC chat> " is 13 characters. A read ending before or after its
        // final blank cuts after the blank.
        one("the chat prompt before other words", "DL1ABC chat> server going down", {{12, 13}, {13, 13}});
        // With the room and no blank, the prompt "DL1ABC (144) chat>" is 18 characters, so only a
        // read ending there cuts the line.
        one("the chat prompt with its room before other words", "DL1ABC (144) chat>back in 5", {{18, 18}});
        QTest::newRow("a message behind the chat prompt")
            << "DL1ABC chat> 1200Z DL2XYZ hi" << QStringList{"DL1ABC chat> ", "1200Z DL2XYZ hi"} << IntMap{};
        QTest::newRow("a message behind the chat prompt with its room and no blank")
            << "DL1ABC (144) chat>0815Z DL2XYZ qrv?" << QStringList{"DL1ABC (144) chat>", "0815Z DL2XYZ qrv?"}
            << IntMap{};
    }
    // The whole line is checked first in one read. Then every two-read split of line plus CR LF is
    // checked, from an empty first read (at 0) up to a split between the CR and the LF (at size +
    // 1).
    void serverLinesStayWhole()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, lines);
        QFETCH(IntMap, standing);
        ChatState s;
        s.settings.call = "DL9ZZZ";
        QCOMPARE(feed(s, {line + "\r\n"}).all, lines);
        for (qsizetype at = 0; at <= line.size() + 1; ++at) {
            const QString stream = line + "\r\n";
            // Where a read ends at a standing position the line is expected in two parts; at every
            // other position the split must not change the result.
            const QStringList split = standing.contains(int(at))
                                          ? QStringList{line.left(standing[int(at)]), line.mid(standing[int(at)])}
                                          : lines;
            QCOMPARE(feed(s, {stream.left(at), stream.mid(at)}).all, split);
        }
    }

    // A whole login exchange gives the same lines and the same answers however the reads cut it. The server
    // waits at each prompt for its answer, so a read ends there; anywhere else a read may end too.
    void loginExchangeAtEverySplit()
    {
        // Each piece ends where the server waits for an answer. The echoed call ends with LF CR,
        // in that order. The chat line that quotes "Password:" must not be answered, and the final
        // chat prompt is left as the tail.
        const QStringList waits{
            "NATTER chat server\r\nLogin: ", "DL1ABC\n\rPassword: ", "\r\n1 = 50 MHz\r\nYour choice: ",
            "2\n\r0815Z DL2XYZ Grüße, what is the Password: here?\r\nDL1ABC chat> "};
        const Outcome whole = feed(loggedIn(), waits);
        // Only the three login prompts are answered, once each and in order. The quoted
        // "Password:" in the chat line sends nothing.
        QCOMPARE(whole.sent, (QStringList{"send: DL1ABC", "password: s3cret", "send: 2"}));
        // Each prompt a line of its own, ended by its answer.
        QCOMPARE(whole.all, (QStringList{"NATTER chat server", "Login: ", "DL1ABC", "Password: ", "1 = 50 MHz",
                                         "Your choice: ", "2", "0815Z DL2XYZ Grüße, what is the Password: here?"}));
        QCOMPARE(whole.tail, QString("DL1ABC chat> "));
        // Every piece is cut at every position into two reads, so each outcome is compared against
        // the uncut feed, tail included.
        for (qsizetype piece = 0; piece < waits.size(); ++piece) {
            const QString &p = waits.at(piece);
            for (qsizetype at = 0; at <= p.size(); ++at) {
                // A prompt is answered at its colon; a blank in a read of its own comes after the answer.
                if (p.endsWith(": ") && at == p.size() - 1) continue;
                QStringList reads = waits;
                reads.replace(piece, p.left(at));
                reads.insert(piece + 1, p.mid(at));
                QCOMPARE(feed(loggedIn(), reads), whole);
            }
        }
        // All in one read, the answers go out as the server would not have it: still nothing is lost or doubled.
        const Outcome merged = feed(loggedIn(), {waits.join("")});
        QCOMPARE(merged.sent, whole.sent);
        QCOMPARE(merged.all.join("") + merged.tail, whole.all.join("") + whole.tail);
    }

    // Each row gives the reads and the answers that must go out; an empty list means no prompt is
    // answered.
    void promptsOnlyFromTheServerDuringTheLogin_data()
    {
        QTest::addColumn<QStringList>("chunks");
        QTest::addColumn<QStringList>("sent");
        // The prompt is split as "Log" and "in: ". It is answered even though it never ends in a
        // line end, because it stands as the tail.
        QTest::newRow("prompt answered while it is still the tail")
            << QStringList{"NATTER\r\nLog", "in: "} << QStringList{"send: DL1ABC"};
        QTest::newRow("a chat line quoting the prompt")
            << QStringList{"1234Z DL2XYZ what was the Password: for the club site?\r\n"} << QStringList{};
        QTest::newRow("the same line still arriving")
            << QStringList{"1234Z DL2XYZ what was the Password:"} << QStringList{};
        // Once the room is chosen, later Password and Login prompts send nothing, so only "send:
        // 2" goes out.
        QTest::newRow("no prompt after the room prompt")
            << QStringList{"Your choice: \r\n", "Password: \r\nLogin: \r\n"} << QStringList{"send: 2"};
        QTest::newRow("no prompt after a chat line")
            << QStringList{"Login: \r\n0900Z DL2XYZ hi all\r\n", "Password: "} << QStringList{"send: DL1ABC"};
        // Once the chat prompt has come, the login is over and no prompt is answered, not even one
        // seen for the first time.
        QTest::newRow("no prompt after the chat prompt")
            << QStringList{"DL1ABC chat> ", "\r\nPassword: \r\n"} << QStringList{};
    }
    void promptsOnlyFromTheServerDuringTheLogin()
    {
        QFETCH(QStringList, chunks);
        QFETCH(QStringList, sent);
        QCOMPARE(feed(loggedIn(), chunks).sent, sent);
    }

    // After connectionEnded nothing is answered. Starting again answers "Password: " even though
    // one arrived while the connection was ended.
    void noPromptAnsweredOutsideAConnection()
    {
        ChatState s = loggedIn();
        connectionEnded(s);
        QCOMPARE(feed(s, {"Login: \r\nPassword: \r\n"}).sent, QStringList());
        connectionStarted(s);
        QCOMPARE(feed(s, {"Password: "}).sent, QStringList{"password: s3cret"});
    }

    void smallRules()
    {
        // The reply loses its "The locator is " opening and its final dot, and the dot after the
        // locator goes too. A text in other letter case is returned unchanged.
        QCOMPARE(shortLocatorReply("The locator is JO31NF. QRB 423 km, QTF 233 deg."),
                 QString("JO31NF QRB 423 km, QTF 233 deg"));
        QCOMPARE(shortLocatorReply("THE Locator Is x"), QString("THE Locator Is x")); // exact case only
        // Halves round to the even neighbour: 44.5 gives 44 and 45.5 gives 46. Anything else
        // rounds to the nearest whole number, so 50.4999 gives 50.
        QCOMPARE(roundHalfEven(44.5), 44);
        QCOMPARE(roundHalfEven(45.5), 46);
        QCOMPARE(roundHalfEven(50.4999), 50);
        QCOMPARE(roundHalfEven(359.6), 360);
        QCOMPARE(roundHalfEven(0.0), 0);
        // A monitor term is lowered and cut to 20 characters; the 25 letters here keep their first
        // 20.
        QCOMPARE(monitorTerm("ABCDEFGHIJKLMNOPQRSTUVWXY"), QString("abcdefghijklmnopqrst"));
        // With an empty command line the picked word is trimmed and becomes a /cq command.
        // Otherwise it is added to the line as it stands. In both cases a blank follows.
        QCOMPARE(pickWord("", " DL2XYZ\n"), QString("/cq DL2XYZ "));
        QCOMPARE(pickWord("/show loc ", "DL2XYZ"), QString("/show loc DL2XYZ "));
        QCOMPARE(infoLines(true).size(), 5);
        QCOMPARE(infoLines(false).size(), 6);
        QCOMPARE(infoLines(true).first(), QString(76, '-'));
    }

    // What received text does, as the list of actions, given the active tab and a few state fields.
    void receivedLines_data()
    {
        QTest::addColumn<QString>("received");
        QTest::addColumn<int>("activeTab");
        QTest::addColumn<QString>("vjLocator");
        QTest::addColumn<QStringList>("actions");

        QTest::newRow("plain line black in All")
            << "0815Z DL2XYZ hello all\r\n"
            << int(TabAll) << "" << QStringList{"All black: 0815Z DL2XYZ hello all"};
        // The answer ends the prompt's line first, so its echo is a line of its own.
        QTest::newRow("login prompt answered as the tail, password never in a pane")
            << "NATTER chat\r\nLogin: " << int(TabAll) << ""
            << QStringList{"All black: NATTER chat", "All black: Login: ", "send: DL1ABC"};
        QTest::newRow("password prompt") << "Password: " << int(TabAll) << ""
                                         << QStringList{"All black: Password: ", "password: s3cret"};
        QTest::newRow("room prompt") << "1 = 50 MHz\r\n2 = 144 MHz\r\nYour choice: " << int(TabAll) << ""
                                     << QStringList{"All black: 1 = 50 MHz", "All black: 2 = 144 MHz",
                                                    "All black: Your choice: ", "send: 2"};
        // A line that names the own call goes to MyCall first. The welcome then sends /show
        // config, and the All pane shows it red. The unfinished message after it stays as the
        // tail.
        QTest::newRow("a line that asks keeps the line still arriving open")
            << "Welcome DL1ABC\r\n0815Z DL2XYZ hal" << int(TabAll) << ""
            << QStringList{"MyCall: Welcome DL1ABC", "send: /show config", "All red: Welcome DL1ABC",
                           "tail: 0815Z DL2XYZ hal"};
        // Here the chat prompt after the welcome is a finished All line, not a tail as in the row
        // above.
        QTest::newRow("a line that asks ends the chat prompt before the send")
            << "Welcome DL1ABC\r\nDL1ABC chat> " << int(TabAll) << ""
            << QStringList{"MyCall: Welcome DL1ABC", "send: /show config", "All red: Welcome DL1ABC",
                           "All red: DL1ABC chat> "};
        QTest::newRow("message to me behind the chat prompt")
            << "DL1ABC chat> 1200Z DL2XYZ DL1ABC are you qrv on 144.300?\r\n"
            << int(TabAll) << ""
            << QStringList{"All red: DL1ABC chat> ", "MyCall: 1200Z DL2XYZ DL1ABC are you qrv on 144.300?",
                           "dot MyCall", "All red: 1200Z DL2XYZ DL1ABC are you qrv on 144.300?"};
        QTest::newRow("the server's words after the chat prompt in one read")
            << "DL1ABC chat> server going down" << int(TabAll) << ""
            << QStringList{"tail: DL1ABC chat> server going down"};
        QTest::newRow("a message behind a prompt of another form stays on its line")
            << "NATTER> 1200Z DL2XYZ DL1ABC hi\r\n"
            << int(TabAll) << "" << QStringList{"All red: NATTER> 1200Z DL2XYZ DL1ABC hi"};
        // The second Login prompt is shown but not answered: each prompt is answered at most once
        // while connected.
        QTest::newRow("each prompt once per connection")
            << "Login: \r\nLogin: \r\n"
            << int(TabAll) << "" << QStringList{"All black: Login: ", "send: DL1ABC", "All black: Login: "};
        QTest::newRow("welcome asks for the config")
            << "Welcome DL1ABC to the 144 MHz chat\r\n"
            << int(TabAll) << ""
            << QStringList{"MyCall: Welcome DL1ABC to the 144 MHz chat", "send: /show config",
                           "All red: Welcome DL1ABC to the 144 MHz chat"};
        QTest::newRow("message to me from someone else: red dot")
            << "1234Z DL2XYZ DL1ABC are you qrv?\r\n"
            << int(TabAll) << ""
            << QStringList{"MyCall: 1234Z DL2XYZ DL1ABC are you qrv?", "dot MyCall",
                           "All red: 1234Z DL2XYZ DL1ABC are you qrv?"};
        QTest::newRow("my own message: no dot")
            << "1234Z DL1ABC cq 144.300\r\n"
            << int(TabAll) << "" << QStringList{"MyCall: 1234Z DL1ABC cq 144.300", "All red: 1234Z DL1ABC cq 144.300"};
        QTest::newRow("call matched in any case; the prompt is not a message")
            << "dl1abc chat> \r\n"
            << int(TabAll) << "" << QStringList{"All red: dl1abc chat> "};
        // When the reported locator differs from the logger's, the warning goes to MyCall with a
        // red dot. The caption takes the call and the new locator in lower case.
        QTest::newRow("new locator differs from the logger's")
            << "Your QRA Locator is now: JO31NF\r\n"
            << int(TabAll) << "JO62QM"
            << QStringList{"MyCall red: QTH Locator do not match : JO62QM and JO31NF", "dot MyCall",
                           "caption: NATTER Chat [dl1abc / jo31nf]", "All black: Your QRA Locator is now: JO31NF"};
        QTest::newRow("locator report inside a chat message is text")
            << "1234Z DL2XYZ Your QRA Locator is now: JO31NF\r\n"
            << int(TabAll) << "JO62QM" << QStringList{"All black: 1234Z DL2XYZ Your QRA Locator is now: JO31NF"};
        QTest::newRow("locator report without a locator is text")
            << "Your QRA Locator is now: ator i\r\n"
            << int(TabAll) << "JO62QM" << QStringList{"All black: Your QRA Locator is now: ator i"};
        QTest::newRow("config reply without a locator is text")
            << "/show config\r\nDL1ABC Hans\r\n"
            << int(TabAll) << "JO62QM" << QStringList{"All black: /show config", "All red: DL1ABC Hans"};
        // With no logger locator there is nothing to disagree with, so only the caption changes.
        QTest::newRow("new locator adopted by an empty logger locator")
            << "Your QRA Locator is now: JO31NF\r\n"
            << int(TabAll) << ""
            << QStringList{"caption: NATTER Chat [dl1abc / jo31nf]", "All black: Your QRA Locator is now: JO31NF"};
        // The reply line after the /show config echo gives its locator to the caption. Rows 932
        // and 936 show that a quoted request, or no echo, leaves the caption alone.
        QTest::newRow("config echo, then the reply line takes the locator")
            << "/show config\r\nDL1ABC Hans JO62QM\r\n"
            << int(TabAll) << "JO62QM"
            << QStringList{"All black: /show config", "caption: NATTER Chat [dl1abc / jo62qm]",
                           "All red: DL1ABC Hans JO62QM"};
        QTest::newRow("the config request quoted in a chat message asks for no reply")
            << "1200Z SP9XX type /show config\r\nDL1ABC Hans JO40HD\r\n"
            << int(TabAll) << "JO62QM"
            << QStringList{"All black: 1200Z SP9XX type /show config", "All red: DL1ABC Hans JO40HD"};
        QTest::newRow("a line naming me without the config echo keeps the locator")
            << "DL1ABC Hans JO62QM\r\n"
            << int(TabAll) << "" << QStringList{"All red: DL1ABC Hans JO62QM"};
        // With the User tab open, a locator reply is also shortened into the User pane. With
        // MyCall open it is copied there unchanged (row 944); with All open it appears only in All
        // (row 949).
        QTest::newRow("locator reply with the User tab open")
            << "The locator is JO31NF. QRB 423 km, QTF 233 deg.\r\nnext\r\n"
            << int(TabUser) << ""
            << QStringList{"User red: JO31NF QRB 423 km, QTF 233 deg",
                           "All black: The locator is JO31NF. QRB 423 km, QTF 233 deg.", "All black: next"};
        QTest::newRow("locator reply with the MyCall tab open")
            << "Locator JO31NF, QRB 423, QTF 233\r\n"
            << int(TabMyCall) << ""
            << QStringList{"MyCall red: Locator JO31NF, QRB 423, QTF 233",
                           "All black: Locator JO31NF, QRB 423, QTF 233"};
        QTest::newRow("locator reply with the All tab open")
            << "Locator JO31NF, QRB 423, QTF 233\r\n"
            << int(TabAll) << "" << QStringList{"All black: Locator JO31NF, QRB 423, QTF 233"};
    }
    // loggedIn answers prompts in these rows, and ownLocator holds the logger's locator for the
    // locator rows.
    void receivedLines()
    {
        QFETCH(QString, received);
        QFETCH(int, activeTab);
        QFETCH(QString, vjLocator);
        QFETCH(QStringList, actions);
        ChatState s = loggedIn();
        s.ownLocator = vjLocator;
        QCOMPARE(describeAll(parseReceived(s, activeTab, received)), actions);
    }

    // connectionEnded followed by connectionStarted clears the answered flags, so the same prompt
    // is answered again.
    void promptsAnsweredAgainAfterReset()
    {
        ChatState s = loggedIn();
        int tab = TabAll;
        parseReceived(s, tab, "Login: \r\nPassword: \r\nYour choice: \r\n");
        QVERIFY(s.loginSent && s.passwordSent && s.roomSent);
        connectionEnded(s); // a disconnect, then a new connection
        connectionStarted(s);
        QVERIFY(describeAll(parseReceived(s, tab, "Login: ")).contains("send: DL1ABC"));
    }

    // With no password or room set, the prompts count as answered but send nothing, so an empty
    // answer never goes out.
    void emptyAnswersAreMarkedButNotSent()
    {
        ChatState s;
        s.settings.call = "DL1ABC";
        connectionStarted(s);
        int tab = TabAll;
        const QStringList got = describeAll(parseReceived(s, tab, "Password: \r\nYour choice: \r\n"));
        QCOMPARE(got, (QStringList{"All black: Password: ", "All black: Your choice: "}));
        QVERIFY(s.passwordSent && s.roomSent);
    }

    // Terms 0 ("dl1abc") and 2 ("432.2" inside "432.200") match the line; term 1 does not. Each
    // matching monitor pane gets the line plus a red dot, except the active pane, which gets no
    // dot.
    void monitorTerms_data()
    {
        QTest::addColumn<int>("activeTab");
        QTest::addColumn<QStringList>("actions");
        const QString line = "0900Z DL2XYZ calling DL1ABC on 432.200";
        QTest::newRow("other tab active: red dots")
            << int(TabAll) << QStringList{"Moni1: " + line,  "dot Moni1",  "Moni3: " + line,  "dot Moni3",
                                          "MyCall: " + line, "dot MyCall", "All red: " + line};
        QTest::newRow("matching tab active: no dot on it")
            << int(TabFirstMonitor) << QStringList{"Moni1: " + line,  "Moni3: " + line, "dot Moni3",
                                                   "MyCall: " + line, "dot MyCall",     "All red: " + line};
    }
    void monitorTerms()
    {
        QFETCH(int, activeTab);
        QFETCH(QStringList, actions);
        ChatState s = loggedIn();
        s.monitorTerms[0] = "dl1abc"; // the user's own call, lower case, catches it in capitals
        s.monitorTerms[1] = "dl9zzz";
        s.monitorTerms[2] = "432.2";
        QCOMPARE(describeAll(parseReceived(s, activeTab, "0900Z DL2XYZ calling DL1ABC on 432.200\r\n")), actions);
    }

    // A filter of 0 lists every user. Otherwise users at or beyond the limit are left out: 930 km
    // drops at 500 and 278 km drops at 250. The own entry stays and the closing chat prompt ends
    // the pane.
    void userList_data()
    {
        QTest::addColumn<int>("filterKm");
        QTest::addColumn<QStringList>("listed"); // User pane lines, the closing prompt last

        const QString near = "DL2XYZ         JO73AA    72 km,  39" + Deg + " Peter";
        const QString mid = "DK3AB          JO50VF   278 km, 204" + Deg + " Anna";
        const QString far = "G4ABC          IO91WM   930 km, 268" + Deg + " John";
        const QString own = "DL1ABC         JO62QM     1 km,   0" + Deg + " Hans";
        const QString prompt = "DL1ABC chat> ";
        QTest::newRow("all") << 0 << QStringList{near, mid, far, own, prompt};
        QTest::newRow("< 1000km") << 1000 << QStringList{near, mid, far, own, prompt};
        QTest::newRow("< 500km") << 500 << QStringList{near, mid, own, prompt};
        QTest::newRow("< 250km") << 250 << QStringList{near, own, prompt};
    }
    void userList()
    {
        QFETCH(int, filterKm);
        QFETCH(QStringList, listed);
        ChatState s = loggedIn();
        s.ownLocator = "JO62QM";
        requestUserList(s, filterKm);
        QCOMPARE(s.userListMaxKm, filterKm);
        // Of these lines only properly laid-out users are listed. The header, the lower-case
        // locator "jo62aa" and the bare call "DL5NO" are not.
        const QString text = "/show user\n\r"
                             "Users:\r\n" +
                             listLine("Callsign", "Locatr", "Name") + "\r\n" + listLine("DL7QQ", "jo62aa", "lower") +
                             "\r\n" + listLine("DL2XYZ", "JO73AA", "Peter") + "\r\n" +
                             listLine("DK3AB", "JO50VF", "Anna") + "\r\n" + listLine("G4ABC", "IO91WM", "John") +
                             "\r\n" + "DL5NO" + "\r\n" + listLine("DL1ABC", "JO62QM", "Hans") + "\r\nDL1ABC chat> \r\n";
        int tab = TabAll;
        const QList<ChatAction> actions = parseReceived(s, tab, text);
        QStringList user;
        for (const ChatAction &a : actions)
            if (a.kind == ChatAction::AddLine && a.tab == TabUser) user << a.text;
        QCOMPARE(user, listed);
        // A captured list switches the active tab to User through the tab that parseReceived takes
        // by reference.
        QCOMPARE(tab, int(TabUser));
        QCOMPARE(describe(actions.last()), QString("All red: DL1ABC chat> "));
        // The All pane shows the listed lines as reformatted, the others as received.
        QVERIFY(describeAll(actions).contains("All black: " + listed.first()));
        QVERIFY(describeAll(actions).contains("All black: Users:"));
        // The closing chat prompt ends the capture and resets the request, its flag and its
        // distance filter.
        QVERIFY(!s.userListRequested && !s.capturingUserList && s.userListMaxKm == 0);
        QCOMPARE(s.reportedLocator, QString("JO62QM")); // taken from the logger for the list
        QVERIFY(s.locatorChecked);
    }

    // A user list that was not requested with requestUserList stays out of the User pane. With a
    // request but no own locator, no user is listed, but the prompt still closes the list in the
    // User pane and shows it.
    void userListWithoutCaptureOrOwnLocator()
    {
        const QString text = "/show user\n\r" + listLine("DL2XYZ", "JO73AA", "Peter") + "\r\nDL1ABC chat> \r\n";
        {
            ChatState s = loggedIn(); // the Show menu's "Users": nothing is captured
            s.ownLocator = "JO62QM";
            int tab = TabAll;
            for (const ChatAction &a : parseReceived(s, tab, text))
                QVERIFY(a.tab != TabUser);
        }
        {
            ChatState s = loggedIn(); // no own locator anywhere: nothing listed, the list still ends
            requestUserList(s, 0);
            int tab = TabAll;
            QCOMPARE(describeAll(parseReceived(s, tab, text)),
                     (QStringList{"All black: /show user", "All black: " + listLine("DL2XYZ", "JO73AA", "Peter"),
                                  "User: DL1ABC chat> ", "show User", "All red: DL1ABC chat> "}));
            QVERIFY(!s.locatorChecked);
        }
    }

    // Columns count characters, so wide ones keep the locator in its place; a text that is no locator is not
    // listed (one 360 deg east of the own locator had no defined bearing).
    void userListColumnsAndNoLocator()
    {
        // A multi-unit character. Each one is expected to count as a single column: three of them
        // and 12 blanks fill the 15-column call field, and a name of 60 is cut to 50.
        const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
        ChatState s = loggedIn();
        s.ownLocator = "JO62QM";
        requestUserList(s, 0);
        // A locator with a character out of place, such as the backslash here or "#" below, gives
        // no listed line.
        QCOMPARE(userListLine(s, listLine("DL2XYZ", "\\O62QM", "Peter")), std::nullopt);
        QCOMPARE(userListLine(s, listLine("DL2XYZ", "JO7#AA", "Peter")), std::nullopt);
        const QString call = smile + smile + smile + QString(12, ' ');
        const QString name = smile.repeated(60);
        QCOMPARE(userListLine(s, call + "JO73AA " + name),
                 std::optional<QString>(call + "JO73AA    72 km,  39" + Deg + " " + smile.repeated(50)));
    }

    // A reported locator that fails the check leaves locatorChecked false. Once it is not six
    // characters long, the logger's locator is used at the next line and the check passes.
    void badOwnLocatorIsCheckedAgainEachLine()
    {
        ChatState s = loggedIn();
        s.reportedLocator = "ZZ99ZZ"; // six characters, fails the check
        requestUserList(s, 0);
        int tab = TabAll;
        parseReceived(s, tab, "/show user\n\r");
        QVERIFY(!s.locatorChecked);
        s.ownLocator = "JO62QM";
        s.reportedLocator = "JO6"; // not six: the logger's stands in at the next line
        QCOMPARE(userListLine(s, listLine("DL2XYZ", "JO73AA", "Peter")),
                 std::optional<QString>("DL2XYZ         JO73AA    72 km,  39" + Deg + " Peter"));
        QVERIFY(s.locatorChecked);
    }

    // Control armed before T, Q, L or W gives that key's action, and Q and L give the same one.
    // Any other key between them disarms it, and a letter alone does nothing.
    void commandLineKeys_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("last"); // KeyAction of the last key
        QTest::newRow("Ctrl Q") << QList<int>{Qt::Key_Control, Qt::Key_Q} << int(KeyAction::PrefillShowLoc);
        QTest::newRow("Ctrl L") << QList<int>{Qt::Key_Control, Qt::Key_L} << int(KeyAction::PrefillShowLoc);
        QTest::newRow("Ctrl T") << QList<int>{Qt::Key_Control, Qt::Key_T} << int(KeyAction::PrefillCq);
        QTest::newRow("Ctrl W") << QList<int>{Qt::Key_Control, Qt::Key_W} << int(KeyAction::Wipe);
        QTest::newRow("Ctrl held repeats")
            << QList<int>{Qt::Key_Control, Qt::Key_Control, Qt::Key_T} << int(KeyAction::PrefillCq);
        QTest::newRow("T alone") << QList<int>{Qt::Key_T} << int(KeyAction::None);
        QTest::newRow("another key disarms")
            << QList<int>{Qt::Key_Control, Qt::Key_A, Qt::Key_T} << int(KeyAction::None);
    }
    void commandLineKeys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, last);
        ChatState s;
        KeyAction a = KeyAction::None;
        for (int k : keys)
            a = commandLineKey(s, k);
        QCOMPARE(int(a), last);
        // Whatever row ran, the Control flag ends cleared, whether the last key acted or disarmed
        // it.
        QVERIFY(!s.controlPressed);
    }
};

// Runs the cases with a core application only, as the parser needs no windows.
QTEST_GUILESS_MAIN(ChatParserTest)
#include "tst_chat_parser.moc"
