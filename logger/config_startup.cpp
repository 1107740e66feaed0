#include "config_startup.h"

#include "text.h"
#include "text_file.h"

namespace vj {

namespace {
// The value of the last key=value line for the key, as the line readers see the file: in any section or before
// the first; none when no line holds it.
std::optional<QString> keyLineValue(const QStringList &lines, const QString &key)
{
    const QString prefix = asciiLower(key) + "=";
    std::optional<QString> value;
    for (const QString &raw : lines) {
        const QString line = trimCtl(raw);
        if (asciiLower(line).startsWith(prefix)) value = trimCtl(line.mid(prefix.size()));
    }
    return value;
}

// The key's value in the section, else from a hand-written line outside it.
std::optional<QString> heldValue(const IniFile &ini, const QStringList &lines, const QString &key)
{
    if (ini.valueExists(STARTUP_SECTION, key)) return ini.readString(STARTUP_SECTION, key);
    return keyLineValue(lines, key);
}
} // namespace

QStringList startUpStyleEntries()
{
    return {"w/ locator", "w/o locator", "w/ locator & serial no. (VHF Contest)", "w/ serial no., w/o locator"};
}

// The entries count from the default style as the style= digits do: entry 2 is "2", Locator + Serial No.
std::optional<EntryStyle> startUpStyleAt(int index)
{
    if (index < 0 || index > 3) return std::nullopt;
    return EntryStyle(int(EntryStyle::Default) + index);
}

int startUpStyleIndex(std::optional<EntryStyle> style)
{
    if (!style || *style < EntryStyle::Default || *style > EntryStyle::Serial) return -1;
    return int(*style) - int(EntryStyle::Default);
}

StartUpSettings readStartUpSettings(const IniFile &ini)
{
    // A hand-written file may hold its keys without the section header.
    const QStringList lines = readTextLines(ini.path()).lines;
    auto read = [&](const char *key) { return heldValue(ini, lines, QString::fromLatin1(key)).value_or(QString()); };
    StartUpSettings s;
    s.pkruser = read("pkruser");
    s.pkrpswd = read("pkrpswd");
    s.pkr_user = read("pkr_user");
    s.ntr_user = read("ntr_user");
    s.ntr_pswd = read("ntr_pswd");
    const QString freq = read("freq");
    if (freq == "MHz") s.freq = FrequencyUnit::MHz;
    if (freq == "kHz") s.freq = FrequencyUnit::kHz;
    s.live = read("live") == "yes";
    const QString dupe = read("dupe");
    if (dupe == "0") s.dupe = DuplicateRule::None;
    if (dupe == "1") s.dupe = DuplicateRule::SameBand;
    if (dupe == "2") s.dupe = DuplicateRule::SameBandAndMode;
    bool ok = false;
    const int style = toIntOr(read("style"), -1, &ok);
    if (ok) s.style = startUpStyleAt(style);
    return s;
}

QList<QPair<QString, QString>> startUpWrites(const StartUpSettings &s)
{
    QList<QPair<QString, QString>> w = {{"pkruser", s.pkruser},
                                        {"pkrpswd", s.pkrpswd},
                                        {"pkr_user", s.pkr_user},
                                        {"ntr_user", s.ntr_user},
                                        {"ntr_pswd", s.ntr_pswd}};
    if (s.freq) w.append(qMakePair(QString("freq"), QString(*s.freq == FrequencyUnit::MHz ? "MHz" : "kHz")));
    w.append(qMakePair(QString("live"), QString(s.live ? "yes" : "no")));
    if (s.dupe) w.append(qMakePair(QString("dupe"), QString::number(int(*s.dupe))));
    const int style = startUpStyleIndex(s.style);
    w.append(qMakePair(QString("style"), style >= 0 ? QString::number(style) : QString("-")));
    w.append(qMakePair(QString("first"), QString("0")));
    return w;
}

std::optional<QString> writeStartUpKeys(IniFile &ini, const QList<QPair<QString, QString>> &pairs)
{
    const QStringList lines = readTextLines(ini.path()).lines;
    for (const auto &[key, value] : pairs) {
        // An empty field never wipes what the file holds for the key, in the section or on a line of its own.
        if (value.isEmpty() && heldValue(ini, lines, key)) continue;
        if (auto error = ini.writeString(STARTUP_SECTION, key, value)) return error;
    }
    return std::nullopt;
}

} // namespace vj
