#include "vjqrb.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Every step below is computed in long double (a 64-bit significand) and rounded to double where its result
// is stored. The whole-km rule rounds R - 0.5, so a true distance that is a whole number (139 km per 1.25 deg
// along a meridian) lands on one side or the other of it depending on the last bit: plain double arithmetic
// puts JO62QM-JP62QM just above 1112 km and gives 1113, the established results need 1112.
// These steps are slow (each sine reduces its argument in software), so a distance is first estimated in double
// precision, and only an estimate too close to a whole number to decide the rounding takes them (kmTo).
static_assert(std::numeric_limits<long double>::digits == 64, "the locator arithmetic needs x87 extended precision");

using Ext = long double;

namespace {

// Bearing of the last QRB, worked out when it is asked for: callers that only measure never pay for it.
struct PendingBearing {
    bool pending = false;
    double o1 = 0, n1 = 0, o2 = 0, n2 = 0;
};

QrbFrom OWN;
PendingBearing LAST;
double F = 0;

constexpr char ASCKOR[] = "AA00AA";
constexpr unsigned char MASKE[6] = {0xDF, 0xDF, 0xFF, 0xFF, 0xDF, 0xDF};

constexpr Ext PI = 3.14159265358979323846264338327950288L;

double GCOS(double WINKEL)
{
    return static_cast<double>(std::cos(static_cast<Ext>(WINKEL) * PI / 180.0L));
}

double GSIN(double WINKEL)
{
    return static_cast<double>(std::sin(static_cast<Ext>(WINKEL) * PI / 180.0L));
}

// Clamped so that rounding just outside -1..1 cannot reach the square root. A quotient 0/0 (a text whose
// position lies on the own one, 360 deg of longitude away) reads as 0, so every input has a bearing.
double ARCGCOS(double COSINUS)
{
    if (std::isnan(COSINUS)) return 0;
    if (COSINUS >= 1) return 0;
    if (COSINUS <= -1) return 180;
    const Ext c = COSINUS;
    const double ARCBOG = static_cast<double>(PI / 2 - std::atan(c / std::sqrt(1 - c * c)));
    return static_cast<double>(static_cast<Ext>(ARCBOG) * 180 / PI);
}

// The angle between the two positions in degrees; dO gets the longitude difference the bearing needs.
double arcDegrees(double O1, double N1, double O2, double N2, double &dO)
{
    dO = static_cast<double>(Ext(O2) - O1);
    double a = static_cast<double>(Ext(GCOS(N1)) * GCOS(N2));
    a = static_cast<double>(Ext(a) * GCOS(dO));
    const double c = static_cast<double>(Ext(GSIN(N1)) * GSIN(N2) + a);
    return ARCGCOS(c);
}

double kmOfArc(double EW)
{
    return static_cast<double>(Ext(EW) * 111.2L);
}

// R - 0.5 is exact; the default rounding mode takes halves to the even neighbour.
int wholeKm(double R)
{
    return static_cast<int>(std::nearbyint(R - 0.5)) + 1;
}

// A missing character counts as its base character, so a short text never reads past its end.
unsigned zAt(QStringView s, int i)
{
    const unsigned code = i < s.size() ? s.at(i).unicode() : static_cast<unsigned char>(ASCKOR[i]);
    return ((code & MASKE[i]) - static_cast<unsigned char>(ASCKOR[i])) & 0xFFu;
}

void position(QStringView QTHKENN, double &OESLAE, double &NOEBRE)
{
    unsigned z[6];
    for (int i = 0; i < 6; ++i)
        z[i] = zAt(QTHKENN, i);
    const int lonBase = 20 * int(z[0]) - 180 + 2 * int(z[2]);
    const int latBase = 10 * int(z[1]) - 90 + int(z[3]);
    OESLAE = static_cast<double>(Ext(z[4]) / 12 + lonBase + 1.0L / 24);
    NOEBRE = static_cast<double>(Ext(z[5]) / 24 + latBase + 1.0L / 48);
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
// less than 1e-6 km there: an estimate farther than MARGIN from a whole number rounds as the exact one does.
constexpr double RAD = 3.14159265358979323846 / 180;
constexpr double KM_PER_RADIAN = 111.2 / RAD;
constexpr double MARGIN = 1e-3;
constexpr double HALF_CIRCLE_KM = 180 * 111.2;

} // namespace

void NEU_IN_WINKEL(const QString &QTHKENN, double &OESLAE, double &NOEBRE)
{
    position(QTHKENN, OESLAE, NOEBRE);
}

void ENTFERNUNG_RICHTUNG(double &ENTFERNUNG, double &RICHTUNG, double O1, double N1, double O2, double N2)
{
    double dO = 0;
    const double EW = arcDegrees(O1, N1, O2, N2, dO);
    ENTFERNUNG = kmOfArc(EW);
    double b = static_cast<double>(Ext(GSIN(N1)) * GCOS(EW));
    b = static_cast<double>(Ext(GSIN(N2)) - b);
    const double q = static_cast<double>(Ext(b) / (Ext(GSIN(EW)) * GCOS(N1)));
    const double RV = ARCGCOS(q);
    // The sine of the longitude difference picks the half-plane: -180 deg reads RV, +180 deg 360 - RV.
    RICHTUNG = GSIN(dO) >= 0 ? RV : static_cast<double>(360.0L - RV);
}

QrbFrom::QrbFrom(QStringView own)
{
    m_ownSize = std::min<qsizetype>(own.size(), 6);
    std::copy_n(own.utf16(), m_ownSize, m_own);
    position(own, m_lon, m_lat);
    m_fast = std::abs(m_lat) <= 90;
    m_sinLat = std::sin(m_lat * RAD);
    m_cosLat = std::cos(m_lat * RAD);
}

bool QrbFrom::isOwn(QStringView locator, double &lon, double &lat) const
{
    if (locator == QStringView(m_own, m_ownSize)) return true;
    position(locator, lon, lat);
    return lon == m_lon && lat == m_lat;
}

int QrbFrom::km(QStringView locator) const
{
    if (locator.size() != 6) return 0;
    double lon = 0, lat = 0;
    return isOwn(locator, lon, lat) ? 1 : kmTo(lon, lat);
}

int QrbFrom::kmTo(double lon, double lat) const
{
    const double dO = lon - m_lon;
    if (m_fast && std::abs(lat) <= 90 && std::abs(dO) <= 360) {
        const double c = m_sinLat * std::sin(lat * RAD) + m_cosLat * std::cos(lat * RAD) * std::cos(dO * RAD);
        const double R = std::acos(c) * KM_PER_RADIAN;
        if (R >= 1 && R <= HALF_CIRCLE_KM - 1) {
            const double whole = std::floor(R);
            if (R - whole > MARGIN && R - whole < 1 - MARGIN) return int(whole) + 1;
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

void INI_LOC(const QString &locator)
{
    OWN = QrbFrom(locator);
}

int QRB(const QString &locator)
{
    F = 0;
    LAST.pending = false;
    if (locator.size() != 6) return 0;
    double lon = 0, lat = 0;
    if (OWN.isOwn(locator, lon, lat)) return 1;
    LAST = {true, OWN.lon(), OWN.lat(), lon, lat};
    return OWN.kmTo(lon, lat);
}

double DEG()
{
    if (LAST.pending) {
        double R = 0;
        ENTFERNUNG_RICHTUNG(R, F, LAST.o1, LAST.n1, LAST.o2, LAST.n2);
        LAST.pending = false;
    }
    return F;
}

QString CHECKLOC(const QString &locator)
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
