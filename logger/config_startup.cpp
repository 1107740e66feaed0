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
    s.freq = freq == "MHz" ? 0 : freq == "kHz" ? 1 : -1;
    s.live = read("live") == "yes";
    const QString dupe = read("dupe");
    s.dupe = dupe == "0" ? 0 : dupe == "1" ? 1 : dupe == "2" ? 2 : -1;
    bool ok = false;
    const int style = toIntOr(read("style"), -1, &ok);
    s.style = ok && style >= 0 && style <= 3 ? style : -1;
    return s;
}

QList<QPair<QString, QString>> startUpWrites(const StartUpSettings &s)
{
    QList<QPair<QString, QString>> w = {{"pkruser", s.pkruser},
                                        {"pkrpswd", s.pkrpswd},
                                        {"pkr_user", s.pkr_user},
                                        {"ntr_user", s.ntr_user},
                                        {"ntr_pswd", s.ntr_pswd}};
    if (s.freq == 0 || s.freq == 1) w.append(qMakePair(QString("freq"), QString(s.freq == 0 ? "MHz" : "kHz")));
    w.append(qMakePair(QString("live"), QString(s.live ? "yes" : "no")));
    if (s.dupe >= 0 && s.dupe <= 2) w.append(qMakePair(QString("dupe"), QString::number(s.dupe)));
    w.append(qMakePair(QString("style"), s.style >= 0 && s.style <= 3 ? QString::number(s.style) : QString("-")));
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
