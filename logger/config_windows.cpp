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

std::optional<QString> writePlacement(IniFile &ini, const QString &section, const QRect &r)
{
    const std::pair<const char *, int> values[4] = {
        {"top", r.top()}, {"left", r.left()}, {"height", r.height()}, {"width", r.width()}};
    for (const auto &[key, value] : values)
        if (auto error = ini.writeString(section, QString::fromLatin1(key), QString::number(value))) return error;
    return std::nullopt;
}

bool readActive(const IniFile &ini, const QString &section)
{
    return ini.readString(section, "active") == "y";
}

std::optional<QString> writeActive(IniFile &ini, const QString &section, bool open)
{
    return ini.writeString(section, "active", open ? "y" : "n");
}

} // namespace vj
