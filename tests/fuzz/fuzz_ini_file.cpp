// The INI file on any file: a write changes one key line (or adds it), keeps every other line byte for byte in
// its order, and what was written reads back; a failed or missing key gives the default.
#include "fuzz_support.h"
#include "ini_file.h"
#include "text_file.h"

#include <QFile>

using namespace vj;

namespace {

const char *const Sections[] = {"Main", "natter", "DXSpider", "lastlog", "global", "vhfuhf"};
const QString Absent = QStringLiteral("\x01") + "absent";
const char *const Keys[] = {"top", "left", "height", "width", "active", "moni1", "log1", "pkrpswd", "wwff"};

// Blanks in the sense of the trimming rules (see tst_ini_file): every character up to code 32.
bool isBlank(char c)
{
    return uchar(c) <= 32;
}
bool isBlank(QChar c)
{
    return c.unicode() <= 32;
}

template <typename Text> bool blank(const Text &s)
{
    for (const auto c : s)
        if (!isBlank(c)) return false;
    return true;
}

template <typename Text> bool blankEnded(const Text &s)
{
    return !s.isEmpty() && (isBlank(s.front()) || isBlank(s.back()));
}

// `kept` is `original` less blanks at its ends, and has none left there itself (only the line a write changes may
// keep blanks of the value it was given). The first place `kept`
// appears is the only one that can qualify: it begins with a character that is no blank.
template <typename Text> bool trimmedFrom(const Text &original, const Text &kept)
{
    if (kept.isEmpty()) return blank(original);
    if (blankEnded(kept)) return false;
    const qsizetype p = original.indexOf(kept);
    return p >= 0 && blank(original.first(p)) && blank(original.sliced(p + kept.size()));
}

// The lines of the file a rewrite must keep: all but those of blanks only, and a first line that holds just a
// byte order mark between blanks.
QList<QByteArrayView> meaningfulLines(const QByteArray &file)
{
    QList<QByteArrayView> out;
    const QList<QByteArrayView> lines = splitRawLines(file);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArrayView l = lines.at(i);
        const qsizetype bom = l.indexOf("\xEF\xBB\xBF");
        if (blank(l) || (i == 0 && bom >= 0 && blank(l.first(bom)) && blank(l.sliced(bom + 3)))) continue;
        out.append(l);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const QString section = vjfuzz::anyCase(in, vjfuzz::pick(in, Sections, 12));
    const QString key = vjfuzz::anyCase(in, vjfuzz::pick(in, Keys, 12));
    const QString value = vjfuzz::text(in, 40);
    const bool integer = in.ConsumeBool();
    const int number = in.ConsumeIntegral<int>();
    const std::vector<uint8_t> rest = in.ConsumeRemainingBytes<uint8_t>();
    const QByteArray file(reinterpret_cast<const char *>(rest.data()), qsizetype(rest.size()));

    // Section and key names are the program's own: never empty, never holding a line break, "=" or brackets.
    for (const QString &name : {section, key})
        if (blankEnded(name) || name.isEmpty() || name.contains(u'=') || name.contains(u'[') || name.contains(u']') ||
            name.contains(u'\n') || name.contains(u'\r') || name.startsWith(u';') || name.startsWith(u'#'))
            return 0;

    const QString path = vjfuzz::tempFolder() + "/windows.ini";
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(file) != file.size()) std::abort();
    }
    IniFile ini(path);
    // Every other key keeps the value it reads as.
    struct Probe {
        QString section, key, value;
    };
    QList<Probe> probes;
    for (const char *s : Sections)
        for (const char *k : Keys) {
            const QString sName = QString::fromLatin1(s), kName = QString::fromLatin1(k);
            if (sName.compare(section, Qt::CaseInsensitive) == 0 && kName.compare(key, Qt::CaseInsensitive) == 0)
                continue;
            probes.append({sName, kName, ini.readString(sName, kName, Absent)});
        }
    const bool hadSection = ini.sectionExists(section);
    const QList<QByteArrayView> before = meaningfulLines(file);

    const std::optional<QString> error =
        integer ? ini.writeInteger(section, key, number) : ini.writeString(section, key, value);
    FUZZ_CHECK(!error.has_value(), error.value_or(QString()));

    // What reads back is the value without its line breaks, trimmed by the rules.
    const QString stored = ini.readString(section, key, Absent);
    if (integer)
        FUZZ_CHECK(stored == QString::number(number), stored, vjfuzz::show(file));
    else
        FUZZ_CHECK(trimmedFrom(QString(value).remove(u'\r').remove(u'\n'), stored), stored, value, vjfuzz::show(file));
    FUZZ_CHECK(ini.valueExists(section, key) && ini.sectionExists(section), vjfuzz::show(file));
    if (integer) FUZZ_CHECK(ini.readInteger(section, key, number ^ 1) == number, vjfuzz::show(file));
    for (const Probe &p : probes)
        FUZZ_CHECK(ini.readString(p.section, p.key, Absent) == p.value, p.section + "/" + p.key, p.value,
                   ini.readString(p.section, p.key, Absent), vjfuzz::show(file));

    // The old lines stand in the new file in their order, byte for byte; at most the one key line differs,
    // and a new section adds its header.
    const QByteArray written = readWholeFile(path).bytes;
    // The new file's lines; the empty ones only part the sections.
    QList<QByteArrayView> after;
    for (const QByteArrayView l : splitRawLines(written))
        if (!l.isEmpty()) after.append(l);
    const qsizetype added = after.size() - before.size();
    FUZZ_CHECK(added == 0 || added == 1 || (added == 2 && !hadSection), vjfuzz::show(file), vjfuzz::show(written));
    qsizetype i = 0, j = 0, differing = 0;
    while (i < before.size() && j < after.size()) {
        if (trimmedFrom(before.at(i), after.at(j))) {
            ++i, ++j;
        } else {
            ++differing, ++j;
            if (added == 0) ++i; // the key line replaced in place
        }
    }
    differing += after.size() - j;
    FUZZ_CHECK(i == before.size() && differing <= qMax<qsizetype>(added, 1), vjfuzz::show(file), vjfuzz::show(written));
    FUZZ_CHECK(written.isEmpty() || written.endsWith("\r\n"), vjfuzz::show(written));

    // Writing the same again changes nothing.
    if (!integer) {
        FUZZ_CHECK(!ini.writeString(section, key, value).has_value(), path);
        FUZZ_CHECK(readWholeFile(path).bytes == written, vjfuzz::show(written));
    }
    return 0;
}
