#include "adif_export.h"

#include "band.h"
#include "export_files.h"
#include "text.h"

namespace vj {

namespace {

QString field(const QString &tag, const QString &value)
{
    return "<" + tag + ":" + QString::number(byteLength(value)) + ">" + value;
}

QString recordLine(const LogRecord &r, const AdifOptions &o)
{
    const QString mhz = cutBytes(trimCtl(r[F_MHZ]), 50);
    // A date of yyyymmdd and a time of hhnn give the fixed lengths 8 and 4; a hand-edited log may hold other
    // lengths, and a reader takes exactly the bytes a length says.
    QString line = field("QSO_DATE", r[F_DATE]) + field("TIME_ON", r[F_UTC]);
    line += field("STATION_CALLSIGN", r[F_MYCALL]);
    line += field("OPERATOR", o.opCall.isEmpty() ? r[F_MYCALL] : o.opCall);
    line += field("MY_REF", r[F_MYREFERENCE]);
    if (o.wwff) {
        line += field("MY_SIG", "WWFF") + field("MY_SIG_INFO", o.wwffRef);
        if (r[F_REFERENCE].contains("FF-")) line += field("SIG", "WWFF") + field("SIG_INFO", r[F_REFERENCE]);
    }
    line += field("MY_GRIDSQUARE", r[F_MYLOCATOR]);
    line += field("CALL", r[F_CALL]);
    line += field("RST_SENT", r[F_SEND]);
    line += field("STX", r[F_QSO].size() > 2 || r[F_QSO].isEmpty() ? r[F_QSO] : r[F_QSO].rightJustified(3, '0'));
    line += field("RST_RCVD", r[F_RCVD]);
    line += field("SRX", r[F_SERIAL]);
    line += field("GRIDSQUARE", r[F_LOCATOR]);
    line += field("BAND", GetBand(mhz, o.khz));
    line += field("FREQ", frequencyMhz(mhz, o.khz));
    line += field("MODE", r[F_MODE]);
    line += field("COMMENT", r[F_REMARKS]);
    line += field("HIS_REF", r[F_REFERENCE]);
    line += field("QSLMSG", o.qslMessage);
    return line + "<EOR>";
}

} // namespace

QString adifFileName(const QString &logFileName)
{
    const QString file = withoutFolder(logFileName);
    return "export/" + file.left(file.indexOf('.') + 1) + "adi";
}

QString wwffReference(const QStringList &references)
{
    QString found;
    for (const QString &ref : references)
        if (asciiLower(ref).contains("ff-")) found = ref.left(10);
    return found;
}

QString wwffAdifFileName(const QString &myCall, const QString &wwffRef, const QString &firstDate)
{
    // Calls and references hold "/", which must not open a folder.
    return "export/" + QString(asciiLower(myCall) + "@" + wwffRef + "_" + cutBytes(firstDate, 8)).replace('/', '_') +
           ".adi";
}

QStringList adifLines(const QVector<LogRecord> &records, const AdifOptions &options)
{
    QStringList lines = {"ADIF-Export from VJ Activator Log",
                         "VJ Marten Activator Log v1.0.1.0",
                         "Activator Log Export",
                         "<PROGRAMMID:6>vj.exe",
                         "<PROGRAMMVERSION:7>1.0.1.0",
                         "<EOH>",
                         ""};
    for (const LogRecord &r : records)
        lines << recordLine(r, options);
    return lines;
}

} // namespace vj
