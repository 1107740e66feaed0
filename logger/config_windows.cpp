/*
 * Reads and writes a window's "active" flag in its section, and reorders the list of three recent
 * logs when a log is opened; writeActive stores the same key and value pair that activeValue
 * returns.
 */
#include "config_windows.h"

namespace vj {

bool readActive(const IniFile &ini, const QString &section)
{
    return ini.readString(section, "active") == "y";
}

std::pair<QString, QString> activeValue(bool open)
{
    return {"active", open ? "y" : "n"};
}

std::optional<QString> writeActive(IniFile &ini, const QString &section, bool open)
{
    return ini.writeStrings(section, {activeValue(open)});
}

QStringList rotateRecentLogs(const QStringList &recent, const QString &opened)
{
    const QString a = recent.value(0), b = recent.value(1), c = recent.value(2);
    auto same = [&opened](const QString &name) { return opened.compare(name, Qt::CaseInsensitive) == 0; };
    if (same(a)) return {a, b, c};
    if (same(b)) return {opened, a, c};
    if (same(c)) return {opened, a, b};
    // A log not yet listed goes first and the third place drops out, unless the second is empty:
    // {A, "", C} and opened D give {D, A, C}.
    return {opened, a, b.isEmpty() ? c : b};
}

} // namespace vj
