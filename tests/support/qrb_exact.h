// What QRB gave before it had an estimate: every step in extended precision, for tests that hold the fast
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
    double o1 = 0, n1 = 0, o2 = 0, n2 = 0;
    NEU_IN_WINKEL(own, o1, n1);
    NEU_IN_WINKEL(other, o2, n2);
    if (o1 == o2 && n1 == n2) return 1;
    ENTFERNUNG_RICHTUNG(r, f, o1, n1, o2, n2);
    return int(std::nearbyint(r - 0.5)) + 1;
}
