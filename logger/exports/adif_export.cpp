#include "adif_export.h"

#include "band.h"
#include "text.h"

namespace vj {

namespace {

void field(ExportText &out, const char *tag, QStringView value)
{
    out << '<' << tag << ':';
    out.number(utf8Length(value)) << '>' << value;
}

void recordLine(ExportText &out, const LogRows &rows, int row, const AdifOptions &o)
{
    const QStringView myCall = rows.view(row, F_MYCALL);
    const QStringView reference = rows.view(row, F_REFERENCE);
    const QStringView qso = rows.view(row, F_QSO);
    const QString mhz = cutBytes(trimCtl(rows(row, F_MHZ)), 50);
    // A date of yyyymmdd and a time of hhnn give the fixed lengths 8 and 4; a hand-edited log may hold other
    // lengths, and a reader takes exactly the bytes a length says.
    field(out, "QSO_DATE", rows.view(row, F_DATE));
    field(out, "TIME_ON", rows.view(row, F_UTC));
    field(out, "STATION_CALLSIGN", myCall);
    field(out, "OPERATOR", o.opCall.isEmpty() ? myCall : QStringView(o.opCall));
    field(out, "MY_REF", rows.view(row, F_MYREFERENCE));
    if (o.wwff) {
        out << "<MY_SIG:4>WWFF";
        field(out, "MY_SIG_INFO", o.wwffRef);
        if (reference.contains(u"FF-")) {
            out << "<SIG:4>WWFF";
            field(out, "SIG_INFO", reference);
        }
    }
    field(out, "MY_GRIDSQUARE", rows.view(row, F_MYLOCATOR));
    field(out, "CALL", rows.view(row, F_CALL));
    field(out, "RST_SENT", rows.view(row, F_SEND));
    if (qso.size() > 2 || qso.isEmpty())
        field(out, "STX", qso);
    else
        field(out, "STX", qso.toString().rightJustified(3, '0'));
    field(out, "RST_RCVD", rows.view(row, F_RCVD));
    field(out, "SRX", rows.view(row, F_SERIAL));
    field(out, "GRIDSQUARE", rows.view(row, F_LOCATOR));
    const QString band = GetBand(mhz, o.khz);
    if (band != u"?") field(out, "BAND", band);
    field(out, "FREQ", frequencyMhz(mhz, o.khz));
    field(out, "MODE", rows.view(row, F_MODE));
    field(out, "COMMENT", rows.view(row, F_REMARKS));
    field(out, "HIS_REF", reference);
    field(out, "QSLMSG", o.qslMessage);
    out << "<EOR>";
    out.endLine();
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
        if (asciiLower(ref).contains("ff-")) found = cutChars(ref, 10);
    return found;
}

QString wwffAdifFileName(const QString &myCall, const QString &wwffRef, const QString &firstDate)
{
    // Calls and references hold "/", which must not open a folder.
    return "export/" + QString(asciiLower(myCall) + "@" + wwffRef + "_" + cutBytes(firstDate, 8)).replace('/', '_') +
           ".adi";
}

void adifWrite(ExportText &out, const LogRows &rows, const AdifOptions &options)
{
    for (const char *line : {"ADIF-Export from VJ Activator Log", "VJ Marten Activator Log v1.0.1.0",
                             "Activator Log Export", "<PROGRAMMID:6>vj.exe", "<PROGRAMMVERSION:7>1.0.1.0", "<EOH>", ""})
        out << line << "\r\n";
    for (int row = 0; row < rows.size(); ++row)
        recordLine(out, rows, row, options);
}

QByteArray adifText(const LogRows &rows, const AdifOptions &options)
{
    ExportText out;
    adifWrite(out, rows, options);
    return out.take();
}

} // namespace vj
