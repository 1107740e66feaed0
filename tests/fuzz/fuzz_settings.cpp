// The key=value readers of global.cfg (main window, chat window, cluster window) on any lines: every value is
// trimmed and held to its width, a later line of a key wins, a file reads as its lines do, and the chat
// password comes from its own key only.
#include "chat_parser.h"
#include "cluster_settings.h"
#include "fuzz_support.h"
#include "main_settings.h"
#include "text.h"
#include "text_file.h"

#include <QFile>

using namespace vj;

namespace {

const char *const Keys[] = {"first=",    "pkr=",      "pkruser=",  "pkrpswd=", "freq=",   "bands=",    "style=",
                            "editor=",   "webhost=",  "live=",     "hhc=",     "dupe=",   "log=",      "ntr_user=",
                            "ntr_pswd=", "ntr_chat=", "ntr_port=", "ntr_url=", "pkr_ip=", "pkr_port=", "pkr_user="};

// A value is trimmed, then cut: it starts with no blank and holds at most width characters (a cut may leave
// blanks at its end).
bool holds(const QString &value, int width)
{
    return (value.isEmpty() || value.at(0).unicode() > 32) && value.size() <= width * 2 &&
           cutChars(value, width) == value;
}

struct All {
    MainSettings main;
    chat::ChatSettings chat;
    ClusterAccount cluster;
};

void applyAll(All &a, const QStringList &lines)
{
    for (const QString &l : lines)
        applyConfigLine(a.main, l);
    chat::readChatSettings(a.chat, lines);
    applyClusterConfig(a.cluster, lines);
}

QStringList fields(const All &a)
{
    const MainSettings &m = a.main;
    return {QString::number(m.firstRun),
            m.serviceUrl,
            m.serviceUser,
            m.servicePassword,
            QString::number(int(m.frequencyUnit)),
            m.bandFile,
            QString::number(int(m.startStyle)),
            m.editor,
            m.webHost,
            QString::number(m.liveUpload),
            QString::number(int(m.contestMode)),
            QString::number(int(m.duplicateRule)),
            QString::number(m.journalOn),
            a.chat.call,
            a.chat.password,
            a.chat.room,
            a.chat.port,
            a.chat.host,
            a.cluster.host,
            a.cluster.port,
            a.cluster.call};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    QStringList lines;
    while (in.remaining_bytes() > 0 && lines.size() < 24) {
        QString line = in.ConsumeBool() ? vjfuzz::anyCase(in, vjfuzz::pick(in, Keys, 10)) : QString();
        line += vjfuzz::text(in, 60);
        lines.append(line);
    }

    All a;
    applyAll(a, lines);
    const MainSettings &m = a.main;
    const QString shown = lines.join(u'\n');
    FUZZ_CHECK(holds(m.bandFile, 20) && holds(m.editor, 100) && holds(m.webHost, 100), shown);
    FUZZ_CHECK(m.duplicateRule <= DuplicateRule::SameBandAndMode, shown);
    FUZZ_CHECK(asciiLower(m.bandFile) == m.bandFile, shown);
    FUZZ_CHECK(holds(a.chat.call, 30) && holds(a.chat.password, 30) && holds(a.chat.room, 2) && holds(a.chat.port, 5) &&
                   holds(a.chat.host, 30),
               shown);
    FUZZ_CHECK(holds(a.cluster.host, 30) && holds(a.cluster.port, 5) && holds(a.cluster.call, 15), shown);

    // Reading the lines twice gives the same as once.
    All twice = a;
    applyAll(twice, lines);
    FUZZ_CHECK(fields(twice) == fields(a), shown);

    // A file reads as its lines, whichever line ends it has.
    const bool crlf = !lines.isEmpty() && lines.first().size() % 2 == 0;
    QByteArray file;
    for (const QString &l : lines)
        file += l.toUtf8() + (crlf ? "\r\n" : "\n");
    const QString path = vjfuzz::tempFolder() + "/global.cfg";
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(file) != file.size()) std::abort();
    }
    // Lines holding a line end of their own are more than one line in the file; each line is decoded on its own
    // (a byte order mark that starts one is dropped).
    QStringList fileLines;
    for (const QByteArrayView l : splitRawLines(file))
        fileLines.append(decodeLine(l));
    All fromLines, fromFile;
    applyAll(fromLines, fileLines);
    FUZZ_CHECK(!readConfigFile(fromFile.main, path).has_value(), path);
    readClusterConfig(fromFile.cluster, path);
    chat::readChatSettings(fromFile.chat, fileLines);
    FUZZ_CHECK(fields(fromFile) == fields(fromLines), vjfuzz::show(file), fields(fromFile).join(u'|'),
               fields(fromLines).join(u'|'));

    // A last line of a key wins and gives its value, trimmed and cut.
    const QString value = vjfuzz::text(in, 120);
    All last = a;
    const QString passwordLine = vjfuzz::anyCase(in, "ntr_pswd=") + value;
    applyAll(last, QStringList{passwordLine});
    FUZZ_CHECK(last.chat.password == cutChars(trimCtl(value), 30), last.chat.password, value);
    // The password line sets no other field of any window.
    QStringList before = fields(a), after = fields(last);
    before.removeAt(14), after.removeAt(14);
    FUZZ_CHECK(before == after, passwordLine);
    return 0;
}
