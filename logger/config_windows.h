// Window state kept in cfg/windows.ini: a window's placement and whether it was open ("active") at exit.
#pragma once

#include "ini_file.h"

#include <QRect>
#include <QString>
#include <optional>

namespace vj {

// "top", "left", "height", "width" of the section, each a decimal number; nullopt when one is missing or not
// a number, or the size is not positive (the window then keeps its designed placement).
std::optional<QRect> readPlacement(const IniFile &ini, const QString &section);
// The four keys in that order, for a write of several sections at once.
QList<std::pair<QString, QString>> placementValues(const QRect &r);
// Writes the four keys in one write; the error.
std::optional<QString> writePlacement(IniFile &ini, const QString &section, const QRect &r);

// "y" (exactly) means the window was open.
bool readActive(const IniFile &ini, const QString &section);
std::optional<QString> writeActive(IniFile &ini, const QString &section, bool open);
// The "active" key and its value.
std::pair<QString, QString> activeValue(bool open);

} // namespace vj
