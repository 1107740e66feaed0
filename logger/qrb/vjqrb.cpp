#include "vjqrb.h"

#include <cmath>
#include <limits>

// Every step below is computed in long double (a 64-bit significand) and rounded to double where its result
// is stored. The whole-km rule rounds R - 0.5, so a true distance that is a whole number (139 km per 1.25 deg
// along a meridian) lands on one side or the other of it depending on the last bit: plain double arithmetic
// puts JO62QM-JP62QM just above 1112 km and gives 1113, the established results need 1112.
static_assert(std::numeric_limits<long double>::digits == 64, "the locator arithmetic needs x87 extended precision");

using Ext = long double;

namespace {

// Own locator, own longitude and latitude, bearing of the last QRB.
QString YMY;
double X1 = 0;
double X2 = 0;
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

// A missing character counts as its base character, so a short text never reads past its end.
unsigned zAt(const QString &s, int i)
{
    const unsigned code = i < s.size() ? s.at(i).unicode() : static_cast<unsigned char>(ASCKOR[i]);
    return ((code & MASKE[i]) - static_cast<unsigned char>(ASCKOR[i])) & 0xFFu;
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

} // namespace

void NEU_IN_WINKEL(const QString &QTHKENN, double &OESLAE, double &NOEBRE)
{
    unsigned z[6];
    for (int i = 0; i < 6; ++i)
        z[i] = zAt(QTHKENN, i);
    const int lonBase = 20 * int(z[0]) - 180 + 2 * int(z[2]);
    const int latBase = 10 * int(z[1]) - 90 + int(z[3]);
    OESLAE = static_cast<double>(Ext(z[4]) / 12 + lonBase + 1.0L / 24);
    NOEBRE = static_cast<double>(Ext(z[5]) / 24 + latBase + 1.0L / 48);
}

void ENTFERNUNG_RICHTUNG(double &ENTFERNUNG, double &RICHTUNG, double O1, double N1, double O2, double N2)
{
    const double dO = static_cast<double>(Ext(O2) - O1);
    double a = static_cast<double>(Ext(GCOS(N1)) * GCOS(N2));
    a = static_cast<double>(Ext(a) * GCOS(dO));
    const double c = static_cast<double>(Ext(GSIN(N1)) * GSIN(N2) + a);
    const double EW = ARCGCOS(c);
    ENTFERNUNG = static_cast<double>(Ext(EW) * 111.2L);
    double b = static_cast<double>(Ext(GSIN(N1)) * GCOS(EW));
    b = static_cast<double>(Ext(GSIN(N2)) - b);
    const double q = static_cast<double>(Ext(b) / (Ext(GSIN(EW)) * GCOS(N1)));
    const double RV = ARCGCOS(q);
    // The sine of the longitude difference picks the half-plane: -180 deg reads RV, +180 deg 360 - RV.
    RICHTUNG = GSIN(dO) >= 0 ? RV : static_cast<double>(360.0L - RV);
}

void INI_LOC(const QString &locator)
{
    YMY = locator.left(6);
    NEU_IN_WINKEL(locator, X1, X2);
}

int QRB(const QString &locator)
{
    F = 0;
    if (locator.size() != 6) return 0;
    if (locator == YMY) return 1;
    double X3 = 0, X4 = 0;
    NEU_IN_WINKEL(locator, X3, X4);
    if (X3 == X1 && X4 == X2) return 1;
    double R = 0;
    ENTFERNUNG_RICHTUNG(R, F, X1, X2, X3, X4);
    // R - 0.5 is exact; the default rounding mode takes halves to the even neighbour.
    return static_cast<int>(std::nearbyint(R - 0.5)) + 1;
}

double DEG()
{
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
