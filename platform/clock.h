// UTC time for the whole program, settable by tests, and the date patterns the program writes.
#pragma once

#include <QDateTime>
#include <QString>

namespace vj {

QDateTime nowUtc();
// Tests fix the clock; an invalid value lets it run again.
void setFixedNow(const QDateTime &utc);

// Formats by the program's patterns: yyyy, yy, mm (month, or minutes right after hh), mmm (short month name
// of the regional settings), dd, hh, nn, ss, "/" as the regional date separator; other characters as they are.
QString formatDateTime(const QString &pattern, const QDateTime &dt);

// The regional date separator ("/" replaced by it in day/month/year patterns); tests may set it.
QString dateSeparator();
void setDateSeparator(const QString &sep); // empty: back to the system's

} // namespace vj
