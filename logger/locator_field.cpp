#include "locator_field.h"

#include "text.h"
#include "vjqrb.h"

#include <cmath>

namespace vj {

QString distanceText(int km, double degrees)
{
    // nearbyint rounds in the default mode: to nearest, ties to even.
    return QString::number(km) + "km, " + QString::number(qint64(std::nearbyint(degrees))) + QChar(0x00B0);
}

bool isLocatorAnyCase(const QString &text)
{
    return qrb::checkLocator(asciiUpper(text)) == "!";
}

QString distanceLabel(const QString &ownLocator, const QString &worked)
{
    // The routines read letters in either case, so they get the texts as they stand.
    if (!isLocatorAnyCase(ownLocator) || !isLocatorAnyCase(worked)) return QString();
    const qrb::DistanceBearing d = qrb::distanceBearing(trimCtl(ownLocator), trimCtl(worked));
    return distanceText(d.km, d.bearing);
}

QrbText calcQrb(const QString &worked, const QString &ownLocator)
{
    QrbText out;
    const QString r = qrb::checkLocator(worked);
    if (r != "!") {
        out.label = r;
        out.errorColour = worked.size() > 5;
        return out;
    }
    if (qrb::checkLocator(ownLocator) != "!") return out;
    out.label = distanceLabel(ownLocator, worked);
    return out;
}

bool locatorExitError(const QString &worked)
{
    return !worked.isEmpty() && worked.size() != 6;
}

} // namespace vj
