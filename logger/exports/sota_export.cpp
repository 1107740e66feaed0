/*
 * Writes the SOTA CSV export, one line per log row. The date is reordered to day/month/year, and
 * the frequency is shown in MHz with an "MHZ" suffix. Each formatted frequency is kept per logged
 * frequency text through the PerText cache.
 */
#include "sota_export.h"

namespace vj {

namespace {

bool needsQuotes(QStringView text)
{
    // Only commas and double quotes force quoting.
    return text.contains(u',') || text.contains(u'"');
}

} // namespace

void sotaWrite(ExportText &out, const LogRows &rows, FrequencyUnit unit)
{
    PerText<QByteArray> frequencies;
    const auto frequency = [&](const QString &logged) {
        const QString mhz = frequencyMhz(logged, unit);
        ExportText value;
        if (needsQuotes(mhz))
            value.csvValue(mhz + "MHZ");
        else
            value << mhz << "MHZ";
        return value.take();
    };
    for (int row = 0; row < rows.size(); ++row) {
        const QStringView d = rows.view(row, F_DATE);
        out << "v2,";
        out.csvValue(rows.view(row, F_MYCALL)) << ',';
        out.csvValue(rows.view(row, F_MYREFERENCE)) << ',';
        // Values built of parts are quoted whole, and only when they must be (rare: no copy otherwise).
        if (needsQuotes(d))
            out.csvValue(d.mid(6, 2).toString().append(u'/').append(d.mid(4, 2)).append(u'/').append(d.left(4)));
        else
            out << d.mid(6, 2) << '/' << d.mid(4, 2) << '/' << d.left(4);
        out << ',';
        out.csvValue(rows.view(row, F_UTC)) << ',';
        out.append(frequencies(rows.view(row, F_MHZ), frequency)) << ',';
        out.csvValue(rows.view(row, F_MODE)) << ',';
        out.csvValue(rows.view(row, F_CALL)) << ',';
        out.csvValue(rows.view(row, F_REFERENCE)) << ',';
        out.csvValue(rows.view(row, F_REMARKS));
        out.endLine();
    }
}

QByteArray sotaText(const LogRows &rows, FrequencyUnit unit)
{
    ExportText out;
    sotaWrite(out, rows, unit);
    return out.take();
}

} // namespace vj
