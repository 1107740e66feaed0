// The locator routines on any texts: a distance in range, a bearing that is a number from 0 to 360, the check's
// verdict as its table says, positions of valid locators on the globe.
#include "../support/qrb_exact.h"
#include "fuzz_support.h"
#include "text.h"
#include "vjqrb.h"

#include <cmath>

namespace {

bool isValidLocator(const QString &raw)
{
    const QString loc = vj::trimCtl(raw);
    if (loc.size() != 6) return false;
    const auto in = [&](int i, char lo, char hi) { return loc[i] >= QChar(lo) && loc[i] <= QChar(hi); };
    return in(0, 'A', 'R') && in(1, 'A', 'R') && in(2, '0', '9') && in(3, '0', '9') && in(4, 'A', 'X') &&
           in(5, 'A', 'X');
}

const char *const Locators[] = {"JO62QM", "JN58TD", "AA00AA", "RR99XX", "MI34MS", "DN34MN", "jo62qm", "JO62Q"};

QString locator(FuzzedDataProvider &in)
{
    if (in.ConsumeBool()) return vjfuzz::pick(in, Locators, 8);
    // Six characters of any code, the length every caller checks.
    QString s;
    for (int i = 0; i < 6; ++i)
        s += QChar(in.ConsumeBool() ? char16_t(in.ConsumeIntegralInRange<int>(32, 127))
                                    : in.ConsumeIntegral<char16_t>());
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const QString own = locator(in);
    const QString other = locator(in);

    const vj::qrb::DistanceBearing measured = vj::qrb::distanceBearing(own, other);
    const int km = measured.km;
    const double deg = measured.bearing;
    const QString shown = own + " " + other;
    // The double-precision estimate never changes a result: distance and bearing are those of the exact steps.
    double exactR = 0, exactDeg = 0;
    const int exact = exactKm(own, other, exactR, exactDeg);
    FUZZ_CHECK(km == exact, shown, QString::number(km) + " km, exactly " + QString::number(exact));
    FUZZ_CHECK(vj::qrb::DistanceFrom(own).km(other) == exact, shown, QString::number(exact));
    FUZZ_CHECK(deg == exactDeg || (std::isnan(deg) && std::isnan(exactDeg)), shown, QString::number(deg));
    if (other.size() != 6) {
        FUZZ_CHECK(km == 0 && deg == 0, shown);
    } else {
        // Half the globe's circumference by the routine's own km per degree, rounded up.
        FUZZ_CHECK(km >= 1 && km <= 20017, shown, QString::number(km));
        FUZZ_CHECK(std::isfinite(deg) && deg >= 0 && deg <= 360, shown, QString::number(deg));
    }

    const QString verdict = vj::qrb::checkLocator(other);
    FUZZ_CHECK((verdict == "!") == isValidLocator(other), shown, verdict);
    FUZZ_CHECK(verdict.isEmpty() == (vj::trimCtl(other).size() != 6), shown, verdict);
    if (!verdict.isEmpty() && verdict != "!") FUZZ_CHECK(verdict.startsWith("error in locator ("), verdict);

    if (isValidLocator(own) && isValidLocator(other) && own.size() == 6 && other.size() == 6) {
        double lon, lat;
        vj::qrb::locatorPosition(other, lon, lat);
        FUZZ_CHECK(lon > -180 && lon < 180 && lat > -90 && lat < 90, shown);
        // The way back is as long, and letter case does not count.
        FUZZ_CHECK(vj::qrb::distanceBearing(other, own).km == km, shown);
        FUZZ_CHECK(vj::qrb::distanceBearing(own, vj::asciiLower(other)).km == km, shown);
    }
    return 0;
}
