#include "chat_parser.h"

#include "text.h"
#include "vjqrb.h"

#include <QRegularExpression>
#include <Qt>
#include <cmath>

namespace vj::chat {

QString &ChatState::moni(int n)
{
    QString *terms[] = {&MONI1, &MONI2, &MONI3, &MONI4, &MONI5};
    return *terms[n - 1];
}

const QString &ChatState::moni(int n) const
{
    return const_cast<ChatState *>(this)->moni(n);
}

void readChatKeys(ChatState &s, const QStringList &lines)
{
    struct Key {
        const char *prefix;
        QString ChatState::*field;
        int width;
    };
    static const Key keys[] = {
        {"ntr_user=", &ChatState::XMYNTRCALL, 30}, {"ntr_pswd=", &ChatState::XMYNTRPSWD, 30},
        {"ntr_chat=", &ChatState::XMYNTRCHCE, 2},  {"ntr_port=", &ChatState::XMYNTRPORT, 5},
        {"ntr_url=", &ChatState::XMYNTRURL, 30},
    };
    for (const QString &raw : lines) {
        const QString line = trimCtl(raw);
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QString lower = asciiLower(line);
        for (const Key &k : keys) {
            const QLatin1StringView prefix(k.prefix);
            if (!lower.startsWith(prefix)) continue;
            s.*k.field = cutChars(trimCtl(line.mid(prefix.size())), k.width);
            break;
        }
    }
}

void connectionStarted(ChatState &s)
{
    s.LI_SEND = s.PW_SEND = s.YC_SEND = false;
    s.YLOGIN = true;
    s.YLINES.reset();
}

void connectionEnded(ChatState &s)
{
    s.LI_SEND = s.PW_SEND = s.YC_SEND = false;
    s.YLOGIN = false;
    s.YLINES.reset();
}

QString replaceEntities(QString text)
{
    if (!text.contains(u'&')) return text;
    text.replace("&amp;", "&");
    text.replace("&#321;", QString(QChar(0x141)));
    text.replace("&#322;", QString(QChar(0x142)));
    return text;
}

bool isChatLine(const QString &line)
{
    if (line.size() < 5 || line.at(4) != u'Z') return false;
    for (int i = 0; i < 4; ++i)
        if (!line.at(i).isDigit()) return false;
    return true;
}

bool chatPromptStands(QStringView line)
{
    // Every prompt ends in one of these: most lines are ruled out before the pattern is tried.
    const bool candidate =
        line.endsWith(u':') || line.endsWith(u": ") || line.endsWith(u" chat>") || line.endsWith(u" chat> ");
    if (!candidate) return false;
    static const QRegularExpression form(
        QStringLiteral(R"(^(?:[A-Za-z0-9/-]+(?: \([^()]*\))? chat>|Login:|Password:|Your choice[^:]*:) ?$)"));
    return form.match(line.toString()).hasMatch();
}

namespace {
// A chat message from its start: four-digit UTC time, "Z", a blank, then the sender's call.
bool chatMessageAt(QStringView text)
{
    if (text.size() < 7 || text.at(4) != u'Z' || text.at(5) != u' ' || text.at(6) == u' ') return false;
    return std::all_of(text.begin(), text.begin() + 4, [](QChar c) { return c.isDigit(); });
}
} // namespace

qsizetype chatMessageBehindPrompt(QStringView line)
{
    if (chatMessageAt(line)) return 0;
    for (qsizetype at = line.indexOf(u'>'); at >= 0; at = line.indexOf(u'>', at + 1)) {
        const qsizetype start = at + 1 < line.size() && line.at(at + 1) == u' ' ? at + 2 : at + 1;
        if (chatMessageAt(line.mid(start))) return start;
    }
    return 0;
}

QString FormatQRBQTF(QString text)
{
    return text.remove("The ").remove("locator is ").remove('.');
}

int roundHalfEven(double x)
{
    const double down = std::floor(x);
    const double rest = x - down;
    if (rest > 0.5) return int(down) + 1;
    if (rest < 0.5) return int(down);
    return std::fmod(down, 2.0) == 0 ? int(down) : int(down) + 1;
}

QString monitorTerm(const QString &stored)
{
    return cutChars(asciiLower(stored), 20);
}

namespace {

ChatAction addLine(int tab, const QString &text, bool plain = true, quint32 color = ColorBlack)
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

// The service has reported the own locator in XMYNTRLOC: adopt it as the logger's when that has none, warn
// about a mismatch and show both in the caption.
void takeReportedLocator(ChatState &s, QList<ChatAction> &out)
{
    if (s.XVJLOCATOR.isEmpty()) s.XVJLOCATOR = s.XMYNTRLOC;
    if (s.XMYNTRLOC != s.XVJLOCATOR) {
        out << addLine(TabMyCall, "QTH Locator do not match : " + s.XVJLOCATOR + " and " + s.XMYNTRLOC, false, ColorRed)
            << onTab(ChatAction::RedDot, TabMyCall);
    }
    out << withText(ChatAction::Caption,
                    "NATTER Chat [" + asciiLower(s.XMYNTRCALL) + " / " + asciiLower(s.XMYNTRLOC) + "]");
}

// The login prompts, each answered once per connection, and only while the login exchange goes on and the
// line is the server's own: a chat message that quotes a prompt never gets the password.
void answerLogin(ChatState &s, const QString &line, QList<ChatAction> &out)
{
    if (!s.YLOGIN) return;
    if (isChatLine(line) || line.contains(" chat>")) {
        s.YLOGIN = false;
        return;
    }
    if (!s.LI_SEND && line.contains("Login:")) {
        s.LI_SEND = true;
        if (!s.XMYNTRCALL.isEmpty()) out << withText(ChatAction::SendCommand, s.XMYNTRCALL);
    }
    if (!s.PW_SEND && line.contains("Password:")) {
        s.PW_SEND = true;
        if (!s.XMYNTRPSWD.isEmpty()) out << withText(ChatAction::SendPassword, s.XMYNTRPSWD);
    }
    if (!s.YC_SEND && line.contains("Your choice")) {
        s.YC_SEND = true;
        s.YLOGIN = false;
        if (!s.XMYNTRCHCE.isEmpty()) out << withText(ChatAction::SendCommand, s.XMYNTRCHCE);
    }
}

bool validLocator(const QString &locator)
{
    return locator.size() == 6 && CHECKLOC(locator) == "!";
}

} // namespace

void parseLine(ChatState &s, int &activeTab, const QString &line, QList<ChatAction> &out)
{
    quint32 color = ColorBlack;
    QString shown = line;
    const QString lower = asciiLower(line);

    for (int n = 1; n <= MonitorCount; ++n) {
        const QString &term = s.moni(n);
        if (term.isEmpty() || !lower.contains(term)) continue;
        const int tab = TabMoni1 + n - 1;
        out << addLine(tab, line);
        if (activeTab != tab) out << onTab(ChatAction::RedDot, tab);
    }

    if (lower.contains("locator") && lower.contains("qrb") && lower.contains("qtf")) {
        if (activeTab == TabUser) out << addLine(TabUser, FormatQRBQTF(line), false, ColorRed);
        if (activeTab == TabMyCall) out << addLine(TabMyCall, line, false, ColorRed);
    }

    // Only the service's own reply, which starts the line, and only with a real locator.
    if (line.startsWith("Your QRA Locator is now") && validLocator(line.mid(25, 6))) {
        s.XMYNTRLOC = line.mid(25, 6);
        takeReportedLocator(s, out);
    }

    const QString myCall = asciiLower(s.XMYNTRCALL);
    if (lower.contains(myCall)) {
        const bool prompt = lower.contains(" chat>");
        if (!prompt && s.YSHCFG && lower.startsWith(myCall)) {
            s.YSHCFG = false;
            if (validLocator(line.right(6))) {
                s.XMYNTRLOC = line.right(6);
                takeReportedLocator(s, out);
            }
        }
        if (s.YWRTMEMO3 && prompt) {
            out << addLine(TabUser, line);
            s.YWRTMEMO3 = s.YWRTUSER = s.YQRB250 = s.YQRB500 = s.YQRB1000 = s.YSHCFG = false;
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
                if (!line.mid(6).startsWith(s.XMYNTRCALL)) out << onTab(ChatAction::RedDot, TabMyCall);
            }
        }
        color = ColorRed;
    }

    if (lower.contains("/show config")) s.YSHCFG = true;
    if (s.YWRTUSER && lower.contains("/show user")) s.YWRTMEMO3 = true;

    if (s.YWRTMEMO3) {
        if (const auto listed = userListLine(s, line)) {
            shown = *listed;
            out << addLine(TabUser, shown);
        }
    }

    out << addLine(TabAll, shown, false, color);

    answerLogin(s, line, out);
}

std::optional<QString> userListLine(ChatState &s, const QString &line)
{
    const QString call = cutChars(line, 15);
    const QString locator = midChars(line, 15, 6);
    const QString name = midChars(line, 22, 50);

    if (!s.LOC_OKAY) {
        if (s.XMYNTRLOC.size() != 6) s.XMYNTRLOC = s.XVJLOCATOR;
        if (CHECKLOC(s.XMYNTRLOC) == "!") s.LOC_OKAY = true;
    }
    // Without a valid own locator there is nothing to measure from, and a column that holds no locator (a
    // header, a call without one) has no distance: the line is not listed.
    if (!validLocator(s.XMYNTRLOC) || !validLocator(locator)) return std::nullopt;

    INI_LOC(s.XMYNTRLOC);
    int distance = QRB(locator);
    const int bearing = roundHalfEven(DEG());
    const QString distanceText = QString::number(distance).rightJustified(5, ' ');
    const QString bearingText = QString::number(bearing).left(3).rightJustified(3, ' ');

    if ((s.YQRB250 && distance > 249) || (s.YQRB500 && distance > 499) || (s.YQRB1000 && distance > 999)) distance = 0;
    if (distance <= 0) return std::nullopt;
    return call + locator + " " + distanceText + " km, " + bearingText + QChar(0xB0) + " " + name;
}

namespace {
bool isSend(const ChatAction &a)
{
    return a.kind == ChatAction::SendCommand || a.kind == ChatAction::SendPassword;
}

void parseLines(ChatState &s, int &activeTab, const QStringList &lines, QList<ChatAction> &out)
{
    for (const QString &line : lines)
        if (!line.isEmpty()) parseLine(s, activeTab, replaceEntities(line), out);
}
} // namespace

QList<ChatAction> parseReceived(ChatState &s, int &activeTab, const QString &received)
{
    QList<ChatAction> out;
    parseLines(s, activeTab, s.YLINES.feed(received), out);
    if (!s.YLINES.hasTail()) return out;
    QList<ChatAction> answers;
    if (endsLikePrompt(s.YLINES.tail())) answerLogin(s, replaceEntities(s.YLINES.tail()), answers);
    // What the window sends goes in after the tail, and its echo must not join it.
    if (answers.isEmpty() && std::none_of(out.begin(), out.end(), isSend)) {
        out << withText(ChatAction::Tail, replaceEntities(s.YLINES.tail()));
        return out;
    }
    // The tail's line does not answer its prompt again: answerLogin has marked it answered.
    return out << endTail(s, activeTab) << answers;
}

QList<ChatAction> endTail(ChatState &s, int &activeTab)
{
    QList<ChatAction> out;
    parseLines(s, activeTab, s.YLINES.endTail(), out);
    return out;
}

void requestUserList(ChatState &s, int filterKm)
{
    s.YWRTUSER = true;
    s.YQRB250 = filterKm == 250;
    s.YQRB500 = filterKm == 500;
    s.YQRB1000 = filterKm == 1000;
}

KeyAction commandLineKey(ChatState &s, int key)
{
    if (key == Qt::Key_Control) {
        s.CTLKEY = true;
        return KeyAction::None;
    }
    const bool armed = std::exchange(s.CTLKEY, false);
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

QString pickWord(const QString &commandLine, const QString &selected)
{
    const QString start = commandLine.isEmpty() ? QStringLiteral("/cq ") : commandLine;
    return start + trimCtl(selected) + " ";
}

QStringList infoLines(bool fromLogger)
{
    const QString rule(76, '-');
    QStringList out;
    if (!fromLogger) out << "vjntr - the NATTER chat window of vj as a program of its own";
    out << rule << "CTL-Q = show QRB/QTF of call (then doubleclick on callsign)"
        << "CTL-T = talk to call (then doubleclick on callsign)"
        << "CTL-W = wipe text field" << rule;
    return out;
}

} // namespace vj::chat
