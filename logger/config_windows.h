// Window state kept in cfg/windows.ini: whether a window was open ("active") at exit (its placement is read and
// written by the platform's placement_ini.h), and the recent logs.
#pragma once

#include "ini_file.h"
#include "placement_ini.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vj {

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
