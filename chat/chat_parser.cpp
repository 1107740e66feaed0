/*
 * Turns the chat service's text into ChatAction values that the window carries out, keeping all
 * protocol state in a ChatState the caller owns and passes in. parseReceived splits received text
 * into whole lines through the state's incoming buffer and runs parseLine on each. It then either
 * answers an unfinished prompt, ends it, or hands the tail out as a Tail action. Echoes of the
 * user's own sends go through a separate buffer in parseEcho. connectionStarted has to run at the
 * start of each connection so the login prompts are answered once. activeTab is read and updated
 * as lines switch the shown tab.
 */
#include "chat_parser.h"

#include "text.h"
#include "vjqrb.h"

#include <QRegularExpression>
#include <Qt>
#include <cmath>

namespace vj::chat {

// The key prefix is matched case-insensitively, and the value after it is trimmed and cut with
// cutChars to the field's width (30 for most, 5 for the port, 2 for the room). A later line with
// the same key overwrites an earlier one; blank lines, lines starting with # and unknown keys are
// skipped.
void readChatSettings(ChatSettings &settings, const QStringList &lines)
{
    struct Key {
        const char *prefix;
        // The ChatSettings member to fill, so one loop serves all five keys.
        QString ChatSettings::*field;
        int width;
    };
    static const Key keys[] = {
        {"ntr_user=", &ChatSettings::call, 30}, {"ntr_pswd=", &ChatSettings::password, 30},
        {"ntr_chat=", &ChatSettings::room, 2},  {"ntr_port=", &ChatSettings::port, 5},
        {"ntr_url=", &ChatSettings::host, 30},
    };
    for (const QString &raw : lines) {
        const QString line = trimCtl(raw);
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QString lower = asciiLower(line);
        for (const Key &k : keys) {
            const QLatin1StringView prefix(k.prefix);
            if (!lower.startsWith(prefix)) continue;
            settings.*k.field = cutChars(trimCtl(line.mid(prefix.size())), k.width);
            break;
        }
    }
}

// Rearms the login exchange and resets both line buffers, so a half line from an earlier
// connection cannot be joined to the new one.
void connectionStarted(ChatState &s)
{
    s.loginSent = s.passwordSent = s.roomSent = false;
    s.loggingIn = true;
    s.incoming.reset();
    s.echoes.reset();
}

// Like connectionStarted but with loggingIn off, so no prompt that still arrives gets an answer.
void connectionEnded(ChatState &s)
{
    s.loginSent = s.passwordSent = s.roomSent = false;
    s.loggingIn = false;
    s.incoming.reset();
    s.echoes.reset();
}

// Only &amp; and the two L-stroke letters (U+0141, U+0142) are decoded; text without an ampersand
// comes back unchanged.
QString replaceEntities(QString text)
{
    if (!text.contains(u'&')) return text;
    text.replace("&amp;", "&");
    text.replace("&#321;", QString(QChar(0x141)));
    text.replace("&#322;", QString(QChar(0x142)));
    return text;
}

// True for lines like "1234Z ...": four digits, then Z; anything shorter than five characters is
// not a chat line.
bool isChatLine(const QString &line)
{
    if (line.size() < 5 || line.at(4) != u'Z') return false;
    for (int i = 0; i < 4; ++i)
        if (!line.at(i).isDigit()) return false;
    return true;
}

// Returns how many leading characters form a prompt, or 0. Example: "DL1ABC (room) chat> hi" gives
// 6 + 7 + 6 + 1 = 20. The anchor option keeps the match at offset 0.
qsizetype chatPromptLength(QStringView text)
{
    static const QRegularExpression form(
        QStringLiteral(R"((?:[A-Za-z0-9/-]+(?: \([^()]*\))? chat>[ \t]*|(?:Login:|Password:|Your choice[^:]*:) ?))"));
    const QRegularExpressionMatch m =
        form.match(text, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    return m.hasMatch() ? m.capturedLength() : 0;
}

// Four-digit UTC time, "Z", a blank, then the sender's call.
bool chatMessageStarts(QStringView text)
{
    // Stricter than isChatLine: "1234Z DL1" starts a message, while "1234Z  x" does not, because
    // the seventh character is a blank.
    if (text.size() < 7 || text.at(4) != u'Z' || text.at(5) != u' ' || text.at(6) == u' ') return false;
    return std::all_of(text.begin(), text.begin() + 4, [](QChar c) { return c.isDigit(); });
}

QString shortLocatorReply(QString text)
{
    // Removes every "The ", every "locator is " and every full stop, wherever they occur in the
    // text.
    return text.remove("The ").remove("locator is ").remove('.');
}

// Exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For -0.5 the floor is -1,
// which is odd, so the result is 0.
int roundHalfEven(double x)
{
    const double down = std::floor(x);
    const double rest = x - down;
    if (rest > 0.5) return int(down) + 1;
    if (rest < 0.5) return int(down);
    return std::fmod(down, 2.0) == 0 ? int(down) : int(down) + 1;
}

// Lowered because parseLine searches for terms in the lowered line.
QString monitorTerm(const QString &stored)
{
    return cutChars(asciiLower(stored), 20);
}

namespace {

ChatAction addLine(int tab, const QString &text, bool plain = true, const QColor &color = ColorBlack)
{
    return {ChatAction::AddLine, tab, plain, color, text};
}

ChatAction withText(ChatAction::Kind kind, const QString &text)
{
    return {kind, TabAll, true, ColorBlack, text};
}

ChatAction onTab(ChatAction::Kind kind, int tab)
{
    return {kind, tab, true, ColorBlack, QString()};
}

// The service has reported the own locator: adopt it as the logger's when that has none, warn
// about a mismatch and show both in the caption.
void takeReportedLocator(ChatState &s, QList<ChatAction> &out)
{
    if (s.ownLocator.isEmpty()) s.ownLocator = s.reportedLocator;
    // Adopting first makes an empty own locator equal to the reported one, so no mismatch is
    // reported.
    if (s.reportedLocator != s.ownLocator) {
        out << addLine(TabMyCall, "QTH Locator do not match : " + s.ownLocator + " and " + s.reportedLocator, false,
                       ColorRed)
            << onTab(ChatAction::RedDot, TabMyCall);
    }
    out << withText(ChatAction::Caption,
                    "NATTER Chat [" + asciiLower(s.settings.call) + " / " + asciiLower(s.reportedLocator) + "]");
}

// The login prompts, each answered once per connection, and only while the login exchange goes on and the
// line is the server's own: a chat message that quotes a prompt never gets the password.
void answerLogin(ChatState &s, const QString &line, QList<ChatAction> &out)
{
    if (!s.loggingIn) return;
    // The first chat message or chat prompt shows the exchange is over; no prompt is answered
    // again until connectionStarted rearms it.
    if (isChatLine(line) || line.contains(" chat>")) {
        s.loggingIn = false;
        return;
    }
    if (!s.loginSent && line.contains("Login:")) {
        s.loginSent = true;
        // An empty setting still marks the prompt answered, so it is never answered later.
        if (!s.settings.call.isEmpty()) out << withText(ChatAction::SendCommand, s.settings.call);
    }
    if (!s.passwordSent && line.contains("Password:")) {
        s.passwordSent = true;
        if (!s.settings.password.isEmpty()) out << withText(ChatAction::SendPassword, s.settings.password);
    }
    // Choosing the room is the last step, so it also ends the exchange.
    if (!s.roomSent && line.contains("Your choice")) {
        s.roomSent = true;
        s.loggingIn = false;
        if (!s.settings.room.isEmpty()) out << withText(ChatAction::SendCommand, s.settings.room);
    }
}

// checkLocator reports a valid locator as "!".
bool validLocator(const QString &locator)
{
    return locator.size() == 6 && qrb::checkLocator(locator) == "!";
}

} // namespace

// The all-tab AddLine always comes last among the display actions, and the login answers follow
// it; the window applies actions in this order.
void parseLine(ChatState &s, int &activeTab, const QString &line, QList<ChatAction> &out)
{
    QColor color = ColorBlack;
    QString shown = line;
    const QString lower = asciiLower(line);

    // A line matching several terms goes to each of their tabs; a red dot marks only a tab not
    // currently shown.
    for (int n = 1; n <= MonitorCount; ++n) {
        const QString &term = s.monitorTerms[n - 1];
        if (term.isEmpty() || !lower.contains(term)) continue;
        const int tab = TabFirstMonitor + n - 1;
        out << addLine(tab, line);
        if (activeTab != tab) out << onTab(ChatAction::RedDot, tab);
    }

    // A QRB/QTF reply is copied only to the tab on show: shortened on the user tab, whole on the
    // my-call tab.
    if (lower.contains("locator") && lower.contains("qrb") && lower.contains("qtf")) {
        if (activeTab == TabUser) out << addLine(TabUser, shortLocatorReply(line), false, ColorRed);
        if (activeTab == TabMyCall) out << addLine(TabMyCall, line, false, ColorRed);
    }

    // Only the service's own reply, which starts the line, and only with a real locator.
    if (line.startsWith("Your QRA Locator is now") && validLocator(line.mid(25, 6))) {
        s.reportedLocator = line.mid(25, 6);
        takeReportedLocator(s, out);
    }

    // Another user writes what he likes: a chat message is never one of the server's own lines below.
    const bool message = isChatLine(line);
    const QString myCall = asciiLower(s.settings.call);
    if (lower.contains(myCall)) {
        // Only a server line can be a prompt; a message quoting " chat>" is not one.
        const bool prompt = !message && lower.contains(" chat>");
        // After "/show config" was seen, the first non-prompt line starting with the own call is
        // taken as its reply; the flag clears even when its last six characters are no valid
        // locator.
        if (!prompt && s.awaitingConfig && lower.startsWith(myCall)) {
            s.awaitingConfig = false;
            if (validLocator(line.right(6))) {
                s.reportedLocator = line.right(6);
                takeReportedLocator(s, out);
            }
        }
        // The prompt after a requested list closes it: capture and filter reset, and the user tab
        // is shown and made active.
        if (s.capturingUserList && prompt) {
            out << addLine(TabUser, line);
            s.capturingUserList = s.userListRequested = s.awaitingConfig = false;
            s.userListMaxKm = 0;
            out << onTab(ChatAction::ShowTab, TabUser);
            activeTab = TabUser;
        }
        if (!prompt) {
            if (lower.contains("welcome")) {
                out << addLine(TabMyCall, line) << withText(ChatAction::SendCommand, "/show config");
            }
            // A chat message: four-digit UTC time, "Z", a blank, then the sender's call.
            if (line.size() >= 5 && line.at(4) == 'Z') {
                out << addLine(TabMyCall, line);
                // The own call right after the time and blank marks the sender as oneself, which
                // sets no red dot; this comparison is case-sensitive.
                if (!line.mid(6).startsWith(s.settings.call)) out << onTab(ChatAction::RedDot, TabMyCall);
            }
        }
        color = ColorRed;
    }

    // These flags are set after the checks above, so the line carrying the command is not taken as
    // its own reply.
    if (!message && lower.contains("/show config")) s.awaitingConfig = true;
    if (s.userListRequested && !message && lower.contains("/show user")) s.capturingUserList = true;

    // A captured line with a usable distance is shown reformatted on the user tab and on the all
    // tab; any other line reaches the all tab unchanged.
    if (s.capturingUserList && !message) {
        if (const auto listed = userListLine(s, line)) {
            shown = *listed;
            out << addLine(TabUser, shown);
        }
    }

    out << addLine(TabAll, shown, false, color);

    answerLogin(s, line, out);
}

// Reads fixed columns: the call from the first 15 characters, the locator from the next 6, and the
// name from the 23rd character on, up to 50. If distanceBearing gives 512 km and 317.5 degrees,
// the result is the call, "JO31AB", "  512 km, 318", a degree sign and the name.
std::optional<QString> userListLine(ChatState &s, const QString &line)
{
    const QString call = cutChars(line, 15);
    const QString locator = midChars(line, 15, 6);
    const QString name = midChars(line, 22, 50);

    // Falls back to the logger's own locator when none of six characters was reported. Once
    // checkLocator accepts one, this check is skipped.
    if (!s.locatorChecked) {
        if (s.reportedLocator.size() != 6) s.reportedLocator = s.ownLocator;
        if (qrb::checkLocator(s.reportedLocator) == "!") s.locatorChecked = true;
    }
    // Without a valid own locator there is nothing to measure from, and a column that holds no locator (a
    // header, a call without one) has no distance: the line is not listed.
    if (!validLocator(s.reportedLocator) || !validLocator(locator)) return std::nullopt;

    const qrb::DistanceBearing measured = qrb::distanceBearing(s.reportedLocator, locator);
    int distance = measured.km;
    const int bearing = roundHalfEven(measured.bearing);
    const QString distanceText = QString::number(distance).rightJustified(5, ' ');
    // Example: a bearing of 5 becomes "  5".
    const QString bearingText = QString::number(bearing).left(3).rightJustified(3, ' ');

    // With a filter of 300 km, a station at 512 km becomes 0 and is dropped, just as a station 0
    // km away.
    if (s.userListMaxKm > 0 && distance >= s.userListMaxKm) distance = 0;
    if (distance <= 0) return std::nullopt;
    return call + locator + " " + distanceText + " km, " + bearingText + QChar(0xB0) + " " + name;
}

namespace {
bool isSend(const ChatAction &a)
{
    return a.kind == ChatAction::SendCommand || a.kind == ChatAction::SendPassword;
}

// Entities are decoded before parsing, and empty lines are skipped.
void parseLines(ChatState &s, int &activeTab, const QStringList &lines, QList<ChatAction> &out)
{
    for (const QString &line : lines)
        if (!line.isEmpty()) parseLine(s, activeTab, replaceEntities(line), out);
}
} // namespace

QList<ChatAction> parseReceived(ChatState &s, int &activeTab, const QString &received)
{
    QList<ChatAction> out;
    parseLines(s, activeTab, s.incoming.feed(received), out);
    if (!s.incoming.hasTail()) return out;
    QList<ChatAction> answers;
    // A tail that ends like a prompt is answered now, so a prompt that never gets a line end is
    // still answered.
    if (endsLikePrompt(s.incoming.tail())) answerLogin(s, replaceEntities(s.incoming.tail()), answers);
    // An answered prompt is a line before its answer. (Its line does not answer it again: answerLogin has marked
    // it answered.) A prompt before a send ends too; any other tail waits for the rest of its line.
    if (!answers.isEmpty()) return out << endTail(s, activeTab) << answers;
    if (std::any_of(out.begin(), out.end(), isSend) && s.incoming.tailIsPrompt()) return out << endTail(s, activeTab);
    // Any other tail is handed out, decoded, as a Tail action.
    return out << withText(ChatAction::Tail, replaceEntities(s.incoming.tail()));
}

// A separate buffer, so the user's own lines never join a half-received server line.
QList<ChatAction> parseEcho(ChatState &s, int &activeTab, const QString &echo)
{
    QList<ChatAction> out;
    parseLines(s, activeTab, s.echoes.feed(echo), out);
    return out;
}

QList<ChatAction> endTail(ChatState &s, int &activeTab)
{
    QList<ChatAction> out;
    parseLines(s, activeTab, s.incoming.endTail(), out);
    return out;
}

// Only a tail that is a prompt is ended; otherwise there are no actions.
QList<ChatAction> endPrompt(ChatState &s, int &activeTab)
{
    return s.incoming.tailIsPrompt() ? endTail(s, activeTab) : QList<ChatAction>();
}

// A filter of 0 means no distance limit, since the filter applies only when userListMaxKm is above
// 0.
void requestUserList(ChatState &s, int filterKm)
{
    s.userListRequested = true;
    s.userListMaxKm = filterKm;
}

// Ctrl arms a single shortcut, and the next key disarms it whatever it is. Ctrl then Q or L
// prefills show-loc, T prefills a CQ and W wipes; Ctrl then X gives None, and Ctrl has to be
// pressed again.
KeyAction commandLineKey(ChatState &s, int key)
{
    if (key == Qt::Key_Control) {
        s.controlPressed = true;
        return KeyAction::None;
    }
    const bool armed = std::exchange(s.controlPressed, false);
    if (!armed) return KeyAction::None;
    switch (key) {
    case Qt::Key_Q:
    case Qt::Key_L:
        return KeyAction::PrefillShowLoc;
    case Qt::Key_T:
        return KeyAction::PrefillCq;
    case Qt::Key_W:
        return KeyAction::Wipe;
    default:
        return KeyAction::None;
    }
}

// An empty command line starts with "/cq ", so an empty line and "DL1ABC" give "/cq DL1ABC ".
QString pickWord(const QString &commandLine, const QString &selected)
{
    const QString start = commandLine.isEmpty() ? QStringLiteral("/cq ") : commandLine;
    return start + trimCtl(selected) + " ";
}

QStringList infoLines(bool fromLogger)
{
    const QString rule(76, '-');
    QStringList out;
    // The program's title line appears only when the chat runs on its own, not inside the logger.
    if (!fromLogger) out << "vjntr - the NATTER chat window of vj as a program of its own";
    out << rule << "CTL-Q = show QRB/QTF of call (then doubleclick on callsign)"
        << "CTL-T = talk to call (then doubleclick on callsign)"
        << "CTL-W = wipe text field" << rule;
    return out;
}

} // namespace vj::chat
