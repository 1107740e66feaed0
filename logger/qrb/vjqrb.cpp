#include "vjqrb.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Every step below is computed in long double (a 64-bit significand) and rounded to double where its result
// is stored. The whole-km rule rounds km - 0.5, so a true distance that is a whole number (139 km per 1.25 deg
// along a meridian) lands on one side or the other of it depending on the last bit: plain double arithmetic
// puts JO62QM-JP62QM just above 1112 km and gives 1113, the established results need 1112.
// These steps are slow (each sine reduces its argument in software), so a distance is first estimated in double
// precision, and only an estimate too close to a whole number to decide the rounding takes them (kmTo).
static_assert(std::numeric_limits<long double>::digits == 64, "the locator arithmetic needs x87 extended precision");

namespace vj::qrb {

using Ext = long double;

namespace {

// The character each locator position counts from.
constexpr char baseCharacters[] = "AA00AA";
// 0xDF clears the bit that tells lower-case from upper-case ASCII letters: the letter positions read either case.
constexpr unsigned char caseMasks[6] = {0xDF, 0xDF, 0xFF, 0xFF, 0xDF, 0xDF};

constexpr Ext pi = 3.14159265358979323846264338327950288L;

double cosDeg(double angle)
{
    return static_cast<double>(std::cos(static_cast<Ext>(angle) * pi / 180.0L));
}

double sinDeg(double angle)
{
    return static_cast<double>(std::sin(static_cast<Ext>(angle) * pi / 180.0L));
}

// Clamped so that rounding just outside -1..1 cannot reach the square root. A quotient 0/0 (a text whose
// position lies on the own one, 360 deg of longitude away) reads as 0, so every input has a bearing.
double acosDeg(double cosine)
{
    if (std::isnan(cosine)) return 0;
    if (cosine >= 1) return 0;
    if (cosine <= -1) return 180;
    const Ext c = cosine;
    const double radians = static_cast<double>(pi / 2 - std::atan(c / std::sqrt(1 - c * c)));
    return static_cast<double>(static_cast<Ext>(radians) * 180 / pi);
}

// The angle between the two positions in degrees; dLon gets the longitude difference the bearing needs.
double arcDegrees(double lon1, double lat1, double lon2, double lat2, double &dLon)
{
    dLon = static_cast<double>(Ext(lon2) - lon1);
    double a = static_cast<double>(Ext(cosDeg(lat1)) * cosDeg(lat2));
    a = static_cast<double>(Ext(a) * cosDeg(dLon));
    const double c = static_cast<double>(Ext(sinDeg(lat1)) * sinDeg(lat2) + a);
    return acosDeg(c);
}

double kmOfArc(double arc)
{
    return static_cast<double>(Ext(arc) * 111.2L);
}

// km - 0.5 is exact; the default rounding mode takes halves to the even neighbour.
int wholeKm(double km)
{
    return static_cast<int>(std::nearbyint(km - 0.5)) + 1;
}

// A missing character counts as its base character, so a short text never reads past its end.
unsigned characterValue(QStringView s, int i)
{
    const unsigned code = i < s.size() ? s.at(i).unicode() : static_cast<unsigned char>(baseCharacters[i]);
    return ((code & caseMasks[i]) - static_cast<unsigned char>(baseCharacters[i])) & 0xFFu;
}

void positionOf(QStringView locator, double &lon, double &lat)
{
    unsigned z[6];
    for (int i = 0; i < 6; ++i)
        z[i] = characterValue(locator, i);
    const int lonBase = 20 * int(z[0]) - 180 + 2 * int(z[2]);
    const int latBase = 10 * int(z[1]) - 90 + int(z[3]);
    lon = static_cast<double>(Ext(z[4]) / 12 + lonBase + 1.0L / 24);
    lat = static_cast<double>(Ext(z[5]) / 24 + latBase + 1.0L / 48);
}

QString trimLowCodes(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

// The estimate's cosine and the one of the exact steps each lie within about 6e-15 of the true cosine (latitudes
// within 90 deg, longitude differences within 360 deg). From 1 km to 1 km short of the antipode a change of the
// cosine moves the distance at most 6371 / sin(1 / 6371) = 4.1e7 times as many km, so the two distances differ by
// less than 1e-6 km there: an estimate farther than roundingMargin from a whole number rounds as the exact one does.
constexpr double radiansPerDegree = 3.14159265358979323846 / 180;
constexpr double kmPerRadian = 111.2 / radiansPerDegree;
constexpr double roundingMargin = 1e-3;
constexpr double halfCircleKm = 180 * 111.2;

} // namespace

void locatorPosition(const QString &locator, double &lon, double &lat)
{
    positionOf(locator, lon, lat);
}

void distanceAndBearing(double &km, double &bearing, double lon1, double lat1, double lon2, double lat2)
{
    double dLon = 0;
    const double arc = arcDegrees(lon1, lat1, lon2, lat2, dLon);
    km = kmOfArc(arc);
    double b = static_cast<double>(Ext(sinDeg(lat1)) * cosDeg(arc));
    b = static_cast<double>(Ext(sinDeg(lat2)) - b);
    const double q = static_cast<double>(Ext(b) / (Ext(sinDeg(arc)) * cosDeg(lat1)));
    const double fromNorth = acosDeg(q);
    // The sine of the longitude difference picks the half-plane: -180 deg reads fromNorth, +180 deg 360 - fromNorth.
    bearing = sinDeg(dLon) >= 0 ? fromNorth : static_cast<double>(360.0L - fromNorth);
}

DistanceFrom::DistanceFrom(QStringView own)
{
    m_ownSize = std::min<qsizetype>(own.size(), 6);
    std::copy_n(own.utf16(), m_ownSize, m_own);
    positionOf(own, m_lon, m_lat);
    m_fast = std::abs(m_lat) <= 90;
    m_sinLat = std::sin(m_lat * radiansPerDegree);
    m_cosLat = std::cos(m_lat * radiansPerDegree);
}

bool DistanceFrom::isOwn(QStringView locator, double &lon, double &lat) const
{
    if (locator == QStringView(m_own, m_ownSize)) return true;
    positionOf(locator, lon, lat);
    return lon == m_lon && lat == m_lat;
}

int DistanceFrom::km(QStringView locator) const
{
    if (locator.size() != 6) return 0;
    double lon = 0, lat = 0;
    return isOwn(locator, lon, lat) ? 1 : kmTo(lon, lat);
}

int DistanceFrom::kmTo(double lon, double lat) const
{
    const double dLon = lon - m_lon;
    if (m_fast && std::abs(lat) <= 90 && std::abs(dLon) <= 360) {
        const double c = m_sinLat * std::sin(lat * radiansPerDegree) +
                         m_cosLat * std::cos(lat * radiansPerDegree) * std::cos(dLon * radiansPerDegree);
        const double estimate = std::acos(c) * kmPerRadian;
        if (estimate >= 1 && estimate <= halfCircleKm - 1) {
            const double whole = std::floor(estimate);
            if (estimate - whole > roundingMargin && estimate - whole < 1 - roundingMargin) return int(whole) + 1;
        }
    }
    double unused = 0;
    return wholeKm(kmOfArc(arcDegrees(m_lon, m_lat, lon, lat, unused)));
}

int locatorNumber(QStringView l)
{
    if (l.size() != 6) return -1;
    const char16_t *c = l.utf16();
    // Below the range wraps round to a large number.
    const unsigned f1 = c[0] - u'A', f2 = c[1] - u'A', s1 = c[2] - u'0', s2 = c[3] - u'0', u1 = c[4] - u'A',
                   u2 = c[5] - u'A';
    if (f1 >= 18 || f2 >= 18 || s1 >= 10 || s2 >= 10 || u1 >= 24 || u2 >= 24) return -1;
    return int(((((f1 * 18 + f2) * 10 + s1) * 10 + s2) * 24 + u1) * 24 + u2);
}

DistanceBearing distanceBearing(const QString &own, const QString &worked)
{
    if (worked.size() != 6) return {0, 0};
    const DistanceFrom from(own);
    double lon = 0, lat = 0;
    if (from.isOwn(worked, lon, lat)) return {1, 0};
    DistanceBearing out{from.kmTo(lon, lat), 0};
    double unusedKm = 0;
    distanceAndBearing(unusedKm, out.bearing, from.lon(), from.lat(), lon, lat);
    return out;
}

QString checkLocator(const QString &locator)
{
    const QString loc = trimLowCodes(locator);
    if (loc.size() != 6) return QString();
    const auto in = [&loc](int i, char lo, char hi) { return loc.at(i) >= QChar(lo) && loc.at(i) <= QChar(hi); };
    if (!in(0, 'A', 'R')) return QStringLiteral("error in locator (char 1 out of bounds)");
    if (!in(1, 'A', 'R')) return QStringLiteral("error in locator (char 2 out of bounds)");
    if (!in(2, '0', '9')) return QStringLiteral("error in locator (num 1 out of bounds)");
    if (!in(3, '0', '9')) return QStringLiteral("error in locator (num 2 out of bounds)");
    if (!in(4, 'A', 'X')) return QStringLiteral("error in locator (char 5 out of bounds)");
    if (!in(5, 'A', 'X')) return QStringLiteral("error in locator (char 6 out of bounds)");
    return QStringLiteral("!");
}

} // namespace vj::qrb
