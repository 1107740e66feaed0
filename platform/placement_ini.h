// Window placements as kept in an INI file (cfg/windows.ini): the keys "top", "left", "height" and "width" of the
// window's section, each a decimal number.
#pragma once

#include "ini_file.h"

#include <QList>
#include <QRect>
#include <QString>
#include <optional>
#include <utility>

namespace vj {

// The four keys of the section; nullopt when one is missing or not a number, or the size is not positive (the
// window then keeps its designed placement).
std::optional<QRect> readPlacement(const IniFile &ini, const QString &section);
// Each key read on its own: a missing or damaged one keeps the value it has in `current`.
QRect readPlacementKeys(const IniFile &ini, const QString &section, const QRect &current);
// The four keys in the order they are written, for a write of several sections at once.
QList<std::pair<QString, QString>> placementValues(const QRect &r);
// Writes the four keys in one write; the error.
std::optional<QString> writePlacement(IniFile &ini, const QString &section, const QRect &r);

} // namespace vj
