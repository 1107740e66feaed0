#include "holzhammer_export.h"

#include "band.h"
#include "scoring.h"
#include "text.h"

namespace vj {

namespace {

const QString DASHES(62, '-');

QString column(const QString &value, int width)
{
    return lengthto(cutBytes(value, 20), width);
}

int classDigit(const QString &band)
{
    return band == "80M" ? 1 : band == "2M" ? 2 : 3;
}

} // namespace

QString holzhammerBandPart(const QString &band)
{
    return "_" + asciiLower(band);
}

QStringList holzhammerLines(const QVector<LogRecord> &records, const QString &band, const QString &year,
                            const HolzhammerParticipant &p, bool khz)
{
    const QString indent(19, ' ');
    QStringList lines = {"Holzhammer-Contest " + year,
                         "",
                         "Teilnehmer . . . : " + p.name,
                         indent + p.street,
                         indent + p.town,
                         "",
                         "Call . . . . . . : " + p.call,
                         "DOK  . . . . . . : " + p.dok,
                         "",
                         "Klasse . . . . . : " + QString::number(classDigit(band)) + " (" + asciiLower(band) + ")",
                         "",
                         "",
                         "UTC   Call           gesendet      empfangen         Multi",
                         DASHES};
    QStringList worked; // first contacts of this band, calls held to 12 bytes
    int qsos = 0, qsoPoints = 0, multiPoints = 0, rowsSinceGap = 0;
    for (const LogRecord &r : records) {
        if (GetBand(r[F_MHZ], khz) != band) continue;
        QString row = r[F_UTC] + "  " + column(r[F_CALL], 15) + column(r[F_SEND], 4) + column(r[F_MYREFERENCE], 10) +
                      column(r[F_RCVD], 4) + column(r[F_SERIAL], 16);
        if (worked.contains(r[F_CALL])) {
            row += "0 DUPE";
        } else {
            worked << cutBytes(r[F_CALL], 12);
            const int points = holzhammerPoints(r[F_SERIAL]);
            row += QString::number(points);
            multiPoints += points;
            ++qsoPoints;
        }
        lines << row;
        ++qsos;
        if (++rowsSinceGap == 10) {
            lines << "";
            rowsSinceGap = 0;
        }
    }
    lines << "" << DASHES
          << "QSOs : " + QString::number(qsos) + "   QSO-Punkte : " + QString::number(qsoPoints) +
                 "    Multiplikator-Punkte : " + QString::number(multiPoints)
          << "Endpunktzahl : " + QString::number(qsoPoints * multiPoints) << DASHES;
    return lines;
}

} // namespace vj
