// Maidenhead locator routines: own locator, distance and bearing, validity check.
#pragma once

#include <QString>
#include <QStringView>

namespace vj::qrb {

struct DistanceBearing {
    int km = 0;
    double bearing = 0; // degrees, 0 to 360; callers round it themselves
};
// Whole kilometres and the bearing from the own locator to the worked one: 0 km for a worked text that is not
// six characters and 1 km for the own square, both with bearing 0. A shorter own locator counts its missing
// characters as "A" or "0"; letters count in either case.
DistanceBearing distanceBearing(const QString &own, const QString &worked);
// "!" for a valid locator, an error text for a bad one, empty when the trimmed text is not six characters.
QString checkLocator(const QString &locator);

// Locator to longitude (east positive) and latitude (north positive) of its subsquare's centre.
void locatorPosition(const QString &locator, double &lon, double &lat);
// Great-circle distance in km and bearing in degrees from (lon1, lat1) to (lon2, lat2).
void distanceAndBearing(double &km, double &bearing, double lon1, double lat1, double lon2, double lat2);

// The number (0 to 18,662,399) of a locator of exactly six characters that checkLocator calls valid; -1 for any
// other text. Its quotient by 576 numbers the four-character square.
int locatorNumber(QStringView locator);

// distanceBearing's kilometres from one own locator, without the bearing: the own position and its sine and
// cosine are worked out once, for callers that measure a whole log.
class DistanceFrom {
public:
    // From 0 deg east, 0 deg north until an own locator is set.
    DistanceFrom() = default;
    explicit DistanceFrom(QStringView own);
    // The same as distanceBearing(own, locator).km.
    int km(QStringView locator) const;
    // True when the text or its position is the own one; otherwise lon and lat get its position.
    bool isOwn(QStringView locator, double &lon, double &lat) const;
    // Kilometres to a position (longitude, latitude) that is not the own one.
    int kmTo(double lon, double lat) const;
    double lon() const { return m_lon; }
    double lat() const { return m_lat; }

private:
    char16_t m_own[6] = {};
    qsizetype m_ownSize = 0;
    double m_lon = 0, m_lat = 0;
    double m_sinLat = 0, m_cosLat = 1;
    bool m_fast = true; // the own latitude lies where the double-precision estimate is known to hold
};

} // namespace vj::qrb
