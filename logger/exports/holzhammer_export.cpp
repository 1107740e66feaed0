#include "holzhammer_export.h"

#include "band.h"
#include "scoring.h"
#include "text.h"

#include <QHash>
#include <QSet>

namespace vj {

namespace {

const char *const DASHES = "--------------------------------------------------------------";

void column(ExportText &out, QStringView value, int width)
{
    // No character takes more than 3 bytes in UTF-8, so a short value needs no cut.
    if (value.size() * 3 <= 20)
        out.padded(value, width);
    else
        out.padded(cutBytes(value.toString(), 20), width);
}

// One band's file as the pass fills it.
struct BandFile {
    ExportText text;
    QSet<QString> worked; // first contacts, calls held to 12 bytes
    int qsos = 0, qsoPoints = 0, multiPoints = 0, rowsSinceGap = 0;
};

void writeHeader(ExportText &out, int band, const QString &year, const HolzhammerParticipant &p)
{
    const QString indent(19, ' ');
    out << "Holzhammer-Contest " << year << "\r\n\r\n";
    out << "Teilnehmer . . . : " << p.name << "\r\n";
    out << indent << p.street << "\r\n" << indent << p.town << "\r\n\r\n";
    out << "Call . . . . . . : " << p.call << "\r\n";
    out << "DOK  . . . . . . : " << p.dok << "\r\n\r\n";
    out << "Klasse . . . . . : ";
    out.number(band + 1) << " (" << asciiLower(QString::fromLatin1(HOLZHAMMER_BANDS[band])) << ")\r\n\r\n\r\n";
    out << "UTC   Call           gesendet      empfangen         Multi\r\n" << DASHES << "\r\n";
}

void writeFooter(ExportText &out, const BandFile &f)
{
    out << "\r\n" << DASHES << "\r\nQSOs : ";
    out.number(f.qsos) << "   QSO-Punkte : ";
    out.number(f.qsoPoints) << "    Multiplikator-Punkte : ";
    out.number(f.multiPoints) << "\r\nEndpunktzahl : ";
    out.number(f.qsoPoints * f.multiPoints) << "\r\n" << DASHES << "\r\n";
}

} // namespace

QString holzhammerBandPart(const QString &band)
{
    return "_" + asciiLower(band);
}

std::array<QByteArray, 3> holzhammerTexts(const LogRows &rows, const QString &year, const HolzhammerParticipant &p,
                                          bool khz)
{
    std::array<BandFile, 3> files;
    for (int b = 0; b < 3; ++b)
        writeHeader(files[b].text, b, year, p);
    // Logs repeat their frequencies: the band of each text is worked out once (3: no file).
    QHash<QString, int> fileOfFrequency;
    for (int row = 0; row < rows.size(); ++row) {
        const QString mhz = rows(row, F_MHZ);
        auto known = fileOfFrequency.constFind(mhz);
        if (known == fileOfFrequency.constEnd()) {
            const QString band = GetBand(mhz, khz);
            int b = 0;
            while (b < 3 && band != QLatin1StringView(HOLZHAMMER_BANDS[b]))
                ++b;
            known = fileOfFrequency.insert(mhz, b);
        }
        const int b = *known;
        if (b == 3) continue;
        BandFile &f = files[b];
        const QString call = rows(row, F_CALL);
        const QString serial = rows(row, F_SERIAL);
        f.text << rows.view(row, F_UTC) << "  ";
        column(f.text, call, 15);
        column(f.text, rows.view(row, F_SEND), 4);
        column(f.text, rows.view(row, F_MYREFERENCE), 10);
        column(f.text, rows.view(row, F_RCVD), 4);
        column(f.text, serial, 16);
        // Calls are kept cut to 12 bytes, so a longer call never matches a kept one.
        if (f.worked.contains(call)) {
            f.text << "0 DUPE";
        } else {
            f.worked.insert(cutBytes(call, 12));
            const int points = holzhammerPoints(serial);
            f.text.number(points);
            f.multiPoints += points;
            ++f.qsoPoints;
        }
        f.text.endLine();
        ++f.qsos;
        if (++f.rowsSinceGap == 10) {
            f.text.endLine();
            f.rowsSinceGap = 0;
        }
    }
    std::array<QByteArray, 3> out;
    for (int b = 0; b < 3; ++b) {
        writeFooter(files[b].text, files[b]);
        out[b] = files[b].text.take();
    }
    return out;
}

} // namespace vj
