/*
 * Writes the Holzhammer contest logs, one text per band in the order of HOLZHAMMER_BANDS, in a
 * single pass over the log rows. A first loop gives each row its band file and counts the rows of
 * each file, so that each file's set of worked calls can be reserved before it fills. Each
 * BandFile pairs an output text with its running tallies. All three headers are written before any
 * row, and all three footers after the last one. A row holds its fields as fixed columns, followed
 * by its points or a dupe mark.
 */
#include "holzhammer_export.h"

#include "band.h"
#include "scoring.h"
#include "text.h"

#include <QSet>

namespace vj {

namespace {

const char *const DASHES = "--------------------------------------------------------------";

void column(ExportText &out, QStringView value, int width)
{
    // The value is cut to 20 bytes before it is padded to the column width.
    out.padded(bytePrefix(value, 20), width);
}

// One band's file as the pass fills it.
struct BandFile {
    explicit BandFile(ExportText &out) : text(out) {}
    ExportText &text;
    QSet<QStringView> worked; // first contacts, calls held to 12 bytes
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
    // The class number is the band index plus one, with the band name in lower case: band 1 gives
    // "2 (2m)".
    out.number(band + 1) << " (" << asciiLower(QString::fromLatin1(HOLZHAMMER_BANDS[band])) << ")\r\n\r\n\r\n";
    out << "UTC   Call           gesendet      empfangen         Multi\r\n" << DASHES << "\r\n";
}

void writeFooter(ExportText &out, const BandFile &f)
{
    out << "\r\n" << DASHES << "\r\nQSOs : ";
    out.number(f.qsos) << "   QSO-Punkte : ";
    out.number(f.qsoPoints) << "    Multiplikator-Punkte : ";
    out.number(f.multiPoints) << "\r\nEndpunktzahl : ";
    // The final score is the count of non-dupe contacts times the summed points: three contacts
    // scoring 2, 1 and 3 give 3 × 6 = 18.
    out.number(f.qsoPoints * f.multiPoints) << "\r\n" << DASHES << "\r\n";
}

} // namespace

QString holzhammerBandPart(const QString &band)
{
    return "_" + asciiLower(band);
}

void holzhammerWrite(const std::array<ExportText *, 3> &out, const LogRows &rows, const QString &year,
                     const HolzhammerParticipant &p, FrequencyUnit unit)
{
    // The band file of each record first (3: none), each frequency text worked out once, so each band's list
    // of calls has its room before it fills.
    PerText<int> fileOfFrequency;
    const auto fileOf = [unit](const QString &mhz) {
        const QString band = bandName(mhz, unit);
        int b = 0;
        while (b < 3 && band != QLatin1StringView(HOLZHAMMER_BANDS[b]))
            ++b;
        return b;
    };
    QVector<quint8> fileOfRow(rows.size());
    // There are four slots because index 3 counts the rows of bands that have no file.
    std::array<int, 4> rowsOfFile{};
    for (int row = 0; row < rows.size(); ++row)
        ++rowsOfFile[fileOfRow[row] = quint8(fileOfFrequency(rows.view(row, F_MHZ), fileOf))];
    // The order of out must match HOLZHAMMER_BANDS, because the row loop indexes files by the band
    // number stored in fileOfRow.
    std::array<BandFile, 3> files{BandFile(*out[0]), BandFile(*out[1]), BandFile(*out[2])};
    for (int b = 0; b < 3; ++b) {
        files[b].worked.reserve(rowsOfFile[b]);
        writeHeader(files[b].text, b, year, p);
    }
    for (int row = 0; row < rows.size(); ++row) {
        const int b = fileOfRow[row];
        if (b == 3) continue;
        BandFile &f = files[b];
        const QStringView call = rows.view(row, F_CALL);
        f.text << rows.view(row, F_UTC) << "  ";
        column(f.text, call, 15);
        column(f.text, rows.view(row, F_SEND), 4);
        column(f.text, rows.view(row, F_MYREFERENCE), 10);
        column(f.text, rows.view(row, F_RCVD), 4);
        const QStringView serial = rows.view(row, F_SERIAL);
        column(f.text, serial, 16);
        // Calls are kept cut to 12 bytes, so a longer call never matches a kept one. One look-up finds and adds.
        const QStringView kept = bytePrefix(call, 12);
        const qsizetype known = f.worked.size();
        f.worked.insert(kept);
        // A row is a dupe only when the set did not grow and the call was not cut. "DL1ABC" logged
        // twice gives "0 DUPE" on its second row, but a call longer than 12 bytes is never a dupe.
        if (f.worked.size() == known && kept.size() == call.size()) {
            f.text << "0 DUPE";
        } else {
            const int points = holzhammerPoints(serial);
            f.text.number(points);
            f.multiPoints += points;
            ++f.qsoPoints;
        }
        f.text.endLine();
        ++f.qsos;
        // After every tenth row of a band, an empty line is written.
        if (++f.rowsSinceGap == 10) {
            f.text.endLine();
            f.rowsSinceGap = 0;
        }
    }
    for (const BandFile &f : files)
        writeFooter(f.text, f);
}

std::array<QByteArray, 3> holzhammerTexts(const LogRows &rows, const QString &year, const HolzhammerParticipant &p,
                                          FrequencyUnit unit)
{
    std::array<ExportText, 3> texts;
    holzhammerWrite({&texts[0], &texts[1], &texts[2]}, rows, year, p, unit);
    return {texts[0].take(), texts[1].take(), texts[2].take()};
}

} // namespace vj
