// The Holzhammer contest log of one band: German header, one row per contact, duplicates marked, the score.
#pragma once

#include "log_record.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace vj {

struct HolzhammerParticipant {
    QString name, street, town, call, dok;
};

// The band file's name part: "_80m", "_2m", "_70cm".
QString holzhammerBandPart(const QString &band);

// band is "80M", "2M" or "70CM"; records of other bands are left out.
QStringList holzhammerLines(const QVector<LogRecord> &records, const QString &band, const QString &year,
                            const HolzhammerParticipant &participant, bool khz);

} // namespace vj
