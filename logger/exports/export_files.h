// What every export shares: the file names, the write and its report, the frequency in MHz.
#pragma once

#include "text_file.h"

#include <QString>
#include <QStringList>

namespace vj {

// The log's file name without any folder part (up to the last "\", "/" or drive ":").
QString withoutFolder(const QString &fileName);

// The export file of the log: "export/" + base name (up to the first point) + band + "." + suffix, all in
// ASCII lower case.
QString exportFileName(const QString &logFileName, const QString &band, const QString &suffix);

// Writes the lines (CR LF each) as the whole file and returns the status panel text: the path + " " + doneWord,
// or the file error text.
QString writeExport(const QString &path, const QStringList &lines, const QString &doneWord);

// The logged frequency in MHz: trimmed, cut to 50 bytes and, for kHz logs, a point put before the last three
// characters (in front of the whole text when it has three or fewer).
QString frequencyMhz(const QString &logged, bool khz);

} // namespace vj
