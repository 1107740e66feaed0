#include "sota_export.h"

#include "export_files.h"

namespace vj {

QStringList sotaLines(const QVector<LogRecord> &records, bool khz)
{
    QStringList lines;
    for (const LogRecord &r : records) {
        const QString &date = r[F_DATE];
        const QString day = date.mid(6, 2) + "/" + date.mid(4, 2) + "/" + date.left(4);
        lines << QStringList{"v2",        r[F_MYCALL], r[F_MYREFERENCE],
                             day,         r[F_UTC],    frequencyMhz(r[F_MHZ], khz) + "MHZ",
                             r[F_MODE],   r[F_CALL],   r[F_REFERENCE],
                             r[F_REMARKS]}
                     .join(',');
    }
    return lines;
}

} // namespace vj
