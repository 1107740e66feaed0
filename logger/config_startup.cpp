#include "config_startup.h"

#include "text.h"

namespace vj {

QStringList startUpStyleEntries()
{
    return {"w/ locator", "w/o locator", "w/ locator & serial no. (VHF Contest)", "w/ serial no., w/o locator"};
}

StartUpSettings readStartUpSettings(const IniFile &ini)
{
    auto read = [&ini](const char *key) { return ini.readString(STARTUP_SECTION, QString::fromLatin1(key)); };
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
    for (const auto &[key, value] : pairs)
        if (auto error = ini.writeString(STARTUP_SECTION, key, value)) return error;
    return std::nullopt;
}

} // namespace vj
