#include "config_windows.h"

#include "text.h"

namespace vj {

std::optional<QRect> readPlacement(const IniFile &ini, const QString &section)
{
    int v[4] = {0, 0, 0, 0};
    const char *keys[4] = {"top", "left", "height", "width"};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = toIntOr(ini.readString(section, QString::fromLatin1(keys[i])), 0, &ok);
        if (!ok) return std::nullopt;
    }
    if (v[2] <= 0 || v[3] <= 0) return std::nullopt;
    return QRect(v[1], v[0], v[3], v[2]);
}

QList<std::pair<QString, QString>> placementValues(const QRect &r)
{
    return {{"top", QString::number(r.top())},
            {"left", QString::number(r.left())},
            {"height", QString::number(r.height())},
            {"width", QString::number(r.width())}};
}

std::optional<QString> writePlacement(IniFile &ini, const QString &section, const QRect &r)
{
    return ini.writeStrings(section, placementValues(r));
}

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
    return {opened, a, b.isEmpty() ? c : b};
}

} // namespace vj
