// The chat parser on any received text: the password goes out only as the answer to the first "Password:"
// prompt of a connection, during its login, and shows nowhere; the answers are the configured ones; user-list lines
// carry a distance and a bearing in range.
#include "chat_parser.h"
#include "fuzz_support.h"
#include "text.h"

using namespace vj;
using namespace vj::chat;

namespace {

// The password holds a character no other text of the test holds, so any copy of it is seen.
const QString Password = QString::fromUtf8("pw\xc2\xa7secret");
const QChar Mark(0xA7);

const char *const Calls[] = {"DL1ABC", "dl1abc", "OE/DL1ABC/P", "", "x"};
const char *const Locators[] = {"JO62QM", "jo62qm", "JN58TD", "", "RR99XX", "AA00AA", "JO62Q", "ZZ99ZZ", "\\O62QM"};
const char *const Lines[] = {
    "Login:",
    "Password:",
    "Your choice:",
    "DL1ABC de NATTER, welcome",
    "/show config",
    "/show user",
    "DL1ABC          JO62QM",
    "DL1ABC (144) chat>",
    "DL1ABC chat> DL1ABC chat>\t",
    "1234Z DL1ABC hello",
    "1234Z OK1XYZ DL1ABC hi",
    "Your QRA Locator is now: JO62QM",
    "OK1XYZ         JN79FX Jan",
    "DL2XYZ         JO62QM Kurt",
    "The locator is JN58TD. QRB 503 QTF 13",
};

QString clean(QString s)
{
    return s.remove(Mark);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    ChatState s;
    s.settings.call = clean(vjfuzz::pick(in, Calls, 30));
    s.settings.password = Password;
    s.settings.room = clean(vjfuzz::pick(in, Calls, 2));
    s.ownLocator = clean(vjfuzz::pick(in, Locators, 6));
    for (int n = 1; n <= MonitorCount; ++n)
        if (in.ConsumeBool()) s.monitorTerms[n - 1] = monitorTerm(clean(vjfuzz::pick(in, Calls, 20)));
    int activeTab = in.ConsumeIntegralInRange(0, TabCount - 1);

    bool marked = false; // the received text held the password's character itself
    bool passwordSent = false;
    connectionStarted(s);
    QString log;
    while (in.remaining_bytes() > 0) {
        switch (in.ConsumeIntegralInRange(0, 11)) {
        case 0:
            requestUserList(s, QList<int>{0, 250, 500, 1000}.at(in.ConsumeIntegralInRange(0, 3)));
            continue;
        case 1: // a new connection: every prompt is answered again
            connectionStarted(s);
            passwordSent = false;
            log += "|connected|";
            continue;
        case 2:
            connectionEnded(s);
            log += "|ended|";
            continue;
        default:
            break;
        }
        QString chunk;
        const int parts = in.ConsumeIntegralInRange(1, 4);
        for (int i = 0; i < parts; ++i) {
            chunk += in.ConsumeBool() ? vjfuzz::pick(in, Lines, 80) : vjfuzz::text(in, 80);
            chunk += QList<const char *>{"\r\n", "\n", "\r", "", "\n\r"}.at(in.ConsumeIntegralInRange(0, 4));
        }
        marked = marked || chunk.contains(Mark);
        log += chunk + u'|';
        // Whether a line this text completes, or the line still arriving, holds the prompt.
        LineAssembler probe = s.incoming;
        QStringList seen = probe.feed(chunk);
        if (probe.hasTail()) seen << probe.tail();
        const bool prompt = std::any_of(seen.begin(), seen.end(),
                                        [](const QString &l) { return l.contains(QLatin1String("Password:")); });

        const ChatState before = s;
        const QList<ChatAction> actions = parseReceived(s, activeTab, chunk);
        FUZZ_CHECK(activeTab >= 0 && activeTab < TabCount, log);
        for (const ChatAction &a : actions) {
            FUZZ_CHECK(a.tab >= 0 && a.tab < TabCount, log);
            if (a.kind == ChatAction::SendPassword) {
                FUZZ_CHECK(a.text == Password && prompt && before.loggingIn && !before.passwordSent && !passwordSent,
                           log);
                passwordSent = true;
                continue;
            }
            if (!marked) FUZZ_CHECK(!a.text.contains(Mark), a.text, log);
            if (a.kind == ChatAction::SendCommand)
                FUZZ_CHECK(a.text == s.settings.call || a.text == s.settings.room || a.text == "/show config", a.text,
                           log);
            if (a.kind == ChatAction::AddLine && a.tab == TabUser && a.text.contains(QChar(0xB0)) &&
                a.text.size() >= 38 && a.text.mid(27, 5) == " km, ") {
                // A listed user: distance 1 .. 20100 km, bearing 0 .. 360 degrees.
                bool distanceOk = false, bearingOk = false;
                const int km = a.text.mid(22, 5).trimmed().toInt(&distanceOk);
                const int deg = a.text.mid(32, 3).trimmed().toInt(&bearingOk);
                FUZZ_CHECK(distanceOk && km > 0 && km <= 20100 && bearingOk && deg >= 0 && deg <= 360, a.text, log);
            }
        }
        FUZZ_CHECK(!s.passwordSent || before.passwordSent || prompt, log);
        FUZZ_CHECK(s.settings.password == Password, log);
    }
    return 0;
}
