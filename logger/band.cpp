/*
 * Maps a frequency text to a band name. Text in kHz is first turned into MHz by putting a point
 * before its last three characters. The part before the point must be a plain whole number, and
 * the first table range holding that number of MHz gives the name.
 */
#include "band.h"

#include <optional>

namespace vj {

namespace {

struct BandRange {
    const char *name;
    qint64 from;  // whole MHz, included
    qint64 below; // excluded
};

// Ranges are in whole MHz, with from included and below excluded. For example, 14.074 reads as 14
// and falls in 20M (14 to 15), while 9.5 reads as 9, matches no range and gives "?".
constexpr BandRange BANDS[] = {
    {"160M", 1, 2},
    {"80M", 3, 4},
    {"60M", 5, 6},
    {"40M", 7, 8},
    {"30M", 10, 11},
    {"20M", 14, 15},
    {"17M", 18, 19},
    {"15M", 21, 22},
    {"12M", 24, 25},
    {"10M", 28, 30},
    {"6M", 50, 54},
    {"4M", 70, 71},
    {"2M", 144, 148},
    {"1.25M", 222, 224},
    {"70CM", 420, 440},
    {"33CM", 902, 928},
    {"23CM", 1250, 1300},
    {"13CM", 2300, 2450},
    {"9CM", 3300, 3500},
    {"6CM", 5650, 5925},
    {"3CM", 10000, 10500},
    {"1.25CM", 24000, 24250},
    {"6MM", 47000, 47200},
    {"4MM", 75500, 81000},
    {"2.5MM", 119980, 120020},
    {"2MM", 142000, 149000},
    {"1MM", 241000, 250000},
};

// A whole number: an optional sign and decimal digits, nothing else.
std::optional<qint64> wholeNumber(const QString &s)
{
    // A sign is let through only in front and only when more follows, so "+" or "-" alone is
    // refused. An empty text skips the loop and then fails in toLongLong.
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        const bool sign = i == 0 && (c == u'+' || c == u'-') && s.size() > 1;
        if (!sign && (c < u'0' || c > u'9')) return std::nullopt;
    }
    bool ok = false;
    const qint64 v = s.toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

} // namespace

QString bandName(const QString &frequency, FrequencyUnit unit)
{
    QString mhz = frequency;
    // The point goes before the last three digits whether or not the text has one already.
    if (unit == FrequencyUnit::kHz) mhz = mhz.size() <= 3 ? "." + mhz : mhz.left(mhz.size() - 3) + "." + mhz.right(3);
    const qsizetype point = mhz.indexOf(u'.');
    const QString integerPart = point >= 1 ? mhz.left(point) : mhz;
    const std::optional<qint64> value = wholeNumber(integerPart);
    if (!value) return QStringLiteral("?");
    for (const BandRange &b : BANDS)
        if (*value >= b.from && *value < b.below) return QString::fromLatin1(b.name);
    return QStringLiteral("?");
}

} // namespace vj
