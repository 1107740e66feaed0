// Window state kept in cfg/windows.ini: a window's placement and whether it was open ("active") at exit.
#pragma once

#include "ini_file.h"

#include <QRect>
#include <QString>
#include <QStringList>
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

// The three recent logs, most recent first, after `opened` was opened: a log already listed (in any letter case)
// moves up, the newest keeping its place and spelling; another goes first and pushes the others down, the third
// dropping out (the second's empty place is filled from the third).
QStringList rotateRecentLogs(const QStringList &recent, const QString &opened);

} // namespace vj
