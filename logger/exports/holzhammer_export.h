// The Holzhammer contest logs, one per band: German header, one row per contact, duplicates marked, the score.
#pragma once

#include "export_files.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace vj {

struct HolzhammerParticipant {
    QString name, street, town, call, dok;
};

// The bands with a file, in the order they are written.
inline constexpr const char *HOLZHAMMER_BANDS[] = {"80M", "2M", "70CM"};

// The band file's name part: "_80m", "_2m", "_70cm".
QString holzhammerBandPart(const QString &band);

// Fills the files of the three bands, in the order of HOLZHAMMER_BANDS, in one pass over the log; records of
// other bands are left out.
void holzhammerWrite(const std::array<ExportText *, 3> &files, const LogRows &rows, const QString &year,
                     const HolzhammerParticipant &participant, FrequencyUnit unit);
std::array<QByteArray, 3> holzhammerTexts(const LogRows &rows, const QString &year,
                                          const HolzhammerParticipant &participant, FrequencyUnit unit);

} // namespace vj
