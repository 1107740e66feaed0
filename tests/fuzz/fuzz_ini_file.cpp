// The INI file on any file: a write changes one key line (or adds it), keeps every other line byte for byte in
// its order, and what was written reads back; a failed or missing key gives the default.
#include "fuzz_support.h"
#include "ini_file.h"
#include "text.h"
#include "text_file.h"

#include <QFile>

using namespace vj;

namespace {

const char *const Sections[] = {"Main", "natter", "DXSpider", "lastlog", "global", "vhfuhf"};
const QString Absent = QStringLiteral("\x01") + "absent";
const char *const Keys[] = {"top", "left", "height", "width", "active", "moni1", "log1", "pkrpswd", "wwff"};

QByteArray trimmed(QByteArrayView line)
{
    qsizetype b = 0, e = line.size();
    while (b < e && uchar(line.at(b)) <= 32)
        ++b;
    while (e > b && uchar(line.at(e - 1)) <= 32)
        --e;
    return line.sliced(b, e - b).toByteArray();
}

// The lines a rewrite keeps: trimmed, empty ones (a lone byte order mark too) left out.
QList<QByteArray> keptLines(const QByteArray &file)
{
    QList<QByteArray> out;
    const QList<QByteArrayView> lines = splitRawLines(file);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray t = trimmed(lines.at(i));
        if (t.isEmpty() || (i == 0 && trimCtl(decodeLine(t).remove(QChar(0xFEFF))).isEmpty())) continue;
        out.append(t);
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
        if (trimCtl(name) != name || name.isEmpty() || name.contains(u'=') || name.contains(u'[') ||
            name.contains(u']') || name.contains(u'\n') || name.contains(u'\r') || name.startsWith(u';') ||
            name.startsWith(u'#'))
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
    const QList<QByteArray> before = keptLines(file);

    const std::optional<QString> error =
        integer ? ini.writeInteger(section, key, number) : ini.writeString(section, key, value);
    FUZZ_CHECK(!error.has_value(), error.value_or(QString()));

    const QString expected = integer ? QString::number(number) : trimCtl(QString(value).remove(u'\r').remove(u'\n'));
    FUZZ_CHECK(ini.readString(section, key, Absent) == expected, ini.readString(section, key), expected,
               vjfuzz::show(file));
    FUZZ_CHECK(ini.valueExists(section, key) && ini.sectionExists(section), vjfuzz::show(file));
    if (integer) FUZZ_CHECK(ini.readInteger(section, key, number ^ 1) == number, vjfuzz::show(file));
    for (const Probe &p : probes)
        FUZZ_CHECK(ini.readString(p.section, p.key, Absent) == p.value, p.section + "/" + p.key, p.value,
                   ini.readString(p.section, p.key, Absent), vjfuzz::show(file));

    // The old lines stand in the new file in their order, byte for byte; at most the one key line differs,
    // and a new section adds its header.
    const QByteArray written = readWholeFile(path).bytes;
    const QList<QByteArray> after = keptLines(written);
    const qsizetype added = after.size() - before.size();
    FUZZ_CHECK(added == 0 || added == 1 || (added == 2 && !hadSection), vjfuzz::show(file), vjfuzz::show(written));
    qsizetype i = 0, j = 0, differing = 0;
    while (i < before.size() && j < after.size()) {
        if (before.at(i) == after.at(j)) {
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
