/*
 * Converts window rectangles to and from the "top", "left", "height" and "width" keys of an INI
 * section.
 */
#include "placement_ini.h"

#include "text.h"

namespace vj {

std::optional<QRect> readPlacement(const IniFile &ini, const QString &section)
{
    int v[4] = {0, 0, 0, 0};
    const char *keys[4] = {"top", "left", "height", "width"};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = toIntOr(ini.readString(section, QString::fromLatin1(keys[i])), 0, &ok);
        // One missing or non-numeric key rejects the whole placement.
        if (!ok) return std::nullopt;
    }
    if (v[2] <= 0 || v[3] <= 0) return std::nullopt;
    // QRect takes left, top, width, height, so top=10 left=20 height=300 width=400 gives QRect(20,
    // 10, 400, 300).
    return QRect(v[1], v[0], v[3], v[2]);
}

QRect readPlacementKeys(const IniFile &ini, const QString &section, const QRect &current)
{
    // Unlike readPlacement, each key falls back on its own and the size is not checked for being
    // positive.
    return QRect(ini.readInteger(section, "left", current.left()), ini.readInteger(section, "top", current.top()),
                 ini.readInteger(section, "width", current.width()),
                 ini.readInteger(section, "height", current.height()));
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

} // namespace vj
