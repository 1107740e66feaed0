// What distanceBearing gave before it had an estimate: every step in extended precision, for tests that hold the fast
// distance to it.
#pragma once

#include "vjqrb.h"

#include <cmath>

// r and f get the exact distance and bearing when the positions differ.
inline int exactKm(const QString &own, const QString &other, double &r, double &f)
{
    r = f = 0;
    if (other.size() != 6) return 0;
    if (other == own.left(6)) return 1;
    double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
    vj::qrb::locatorPosition(own, lon1, lat1);
    vj::qrb::locatorPosition(other, lon2, lat2);
    if (lon1 == lon2 && lat1 == lat2) return 1;
    vj::qrb::distanceAndBearing(r, f, lon1, lat1, lon2, lat2);
    return int(std::nearbyint(r - 0.5)) + 1;
}
