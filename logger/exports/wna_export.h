// The WNA contest export: the score of the contest window and the STF1 log.
#pragma once

#include "export_files.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace vj {

// The participant's data as the export dialog holds it.
struct WnaEntry {
    QString operators; // call signs; the home call is written
    QString dok;
    QString fromUtc = "1700", toUtc = "1900";
    QString name;
    QString address[4];
    QString email;
};

struct WnaScore {
    int qsos = 0, points = 0, multis = 0;
};

// The contest window compares the UTC texts byte by byte, bounds included.
bool wnaInWindow(const QString &utc, const QString &fromUtc, const QString &toUtc);
// The multiplier token of the remarks: WN, Z14, Z41, Z60 or N plus two digits; empty when none.
QString wnaToken(QStringView remarks);
WnaScore wnaScore(const LogRows &rows, const QString &fromUtc, const QString &toUtc, FrequencyUnit unit);

// The whole STF1 file; now is the UTC time of the export.
void wnaWrite(ExportText &out, const LogRows &rows, const WnaEntry &entry, const QString &myCall, const QDateTime &now,
              FrequencyUnit unit);
QByteArray wnaText(const LogRows &rows, const WnaEntry &entry, const QString &myCall, const QDateTime &now,
                   FrequencyUnit unit);

} // namespace vj
