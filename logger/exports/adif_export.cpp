#include "adif_export.h"

#include "band.h"
#include "program_folder.h"
#include "program_version.h"
#include "text.h"

#include <algorithm>
#include <cstring>

namespace vj {

namespace {

// "<TAG:length>value", the length in UTF-8 bytes.
template <qsizetype N> void field(ExportText &out, const char (&tag)[N], QStringView value)
{
    constexpr qsizetype tagSize = N - 1;
    char *p = out.reserve(tagSize + 3 + ExportText::MAX_DIGITS + value.size());
    *p++ = '<';
    memcpy(p, tag, tagSize);
    p += tagSize;
    *p++ = ':';
    char *const length = p;
    p = ExportText::writeNumber(p, value.size());
    *p++ = '>';
    if (ExportText::copyAscii(p, value)) {
        out.commit(p + value.size());
        return;
    }
    // Other characters take more bytes than units: the length is written again.
    out.commit(length);
    // ADIF counts the bytes of each value, so its values keep every character.
    out.number(utf8Length(value)) << '>';
    out.verbatim(value);
}

template <typename Write> QByteArray bytesOf(Write write)
{
    ExportText out;
    write(out);
    return out.take();
}

// What every record line of one export shares, worked out before the first.
struct RecordParts {
    RecordParts(const AdifOptions &o)
        : operatorField(o.opCall.isEmpty() ? QByteArray()
                                           : bytesOf([&](ExportText &t) { field(t, "OPERATOR", o.opCall); })),
          mySig(bytesOf([&](ExportText &t) {
              t << "<MY_SIG:4>WWFF";
              field(t, "MY_SIG_INFO", o.wwffRef);
          })),
          end(bytesOf([&](ExportText &t) {
              field(t, "QSLMSG", o.qslMessage);
              t << "<EOR>";
          })),
          unit(o.unit), wwff(o.wwff)
    {
    }
    // BAND and FREQ of a logged frequency text.
    const QByteArray &frequency(QStringView logged)
    {
        return frequencies(logged, [&](const QString &text) {
            return bytesOf([&](ExportText &t) {
                const QString mhz = cutBytes(trimCtl(text), 50);
                const QString band = bandName(mhz, unit);
                if (band != u"?") field(t, "BAND", band);
                field(t, "FREQ", frequencyMhz(mhz, unit));
            });
        });
    }

    const QByteArray operatorField, mySig, end;
    const FrequencyUnit unit;
    const bool wwff;
    PerText<QByteArray> frequencies;
};

void recordLine(ExportText &out, const LogRows &rows, int row, RecordParts &parts)
{
    const QStringView myCall = rows.view(row, F_MYCALL);
    const QStringView reference = rows.view(row, F_REFERENCE);
    const QStringView qso = rows.view(row, F_QSO);
    // A date of yyyymmdd and a time of hhnn give the fixed lengths 8 and 4; a hand-edited log may hold other
    // lengths, and a reader takes exactly the bytes a length says.
    field(out, "QSO_DATE", rows.view(row, F_DATE));
    field(out, "TIME_ON", rows.view(row, F_UTC));
    field(out, "STATION_CALLSIGN", myCall);
    if (parts.operatorField.isEmpty())
        field(out, "OPERATOR", myCall);
    else
        out.append(parts.operatorField);
    field(out, "MY_REF", rows.view(row, F_MYREFERENCE));
    if (parts.wwff) {
        out.append(parts.mySig);
        if (reference.contains(u"FF-")) {
            out << "<SIG:4>WWFF";
            field(out, "SIG_INFO", reference);
        }
    }
    field(out, "MY_GRIDSQUARE", rows.view(row, F_MYLOCATOR));
    field(out, "CALL", rows.view(row, F_CALL));
    field(out, "RST_SENT", rows.view(row, F_SEND));
    if (qso.size() > 2 || qso.isEmpty()) {
        field(out, "STX", qso);
    } else {
        // Numbers below 100 are sent with leading zeros.
        char16_t digits[3] = {u'0', u'0', u'0'};
        std::copy_n(qso.utf16(), qso.size(), digits + 3 - qso.size());
        field(out, "STX", QStringView(digits, 3));
    }
    field(out, "RST_RCVD", rows.view(row, F_RCVD));
    field(out, "SRX", rows.view(row, F_SERIAL));
    field(out, "GRIDSQUARE", rows.view(row, F_LOCATOR));
    out.append(parts.frequency(rows.view(row, F_MHZ)));
    field(out, "MODE", rows.view(row, F_MODE));
    field(out, "COMMENT", rows.view(row, F_REMARKS));
    field(out, "HIS_REF", reference);
    out.append(parts.end);
    out.endLine();
}

} // namespace

QString adifFileName(const QString &logFileName)
{
    const QString file = withoutFolder(logFileName);
    return paths::exportFolder + file.left(file.indexOf('.') + 1) + "adi";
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
    return paths::exportFolder +
           QString(asciiLower(myCall) + "@" + wwffRef + "_" + cutBytes(firstDate, 8)).replace('/', '_') + ".adi";
}

void adifWrite(ExportText &out, const LogRows &rows, const AdifOptions &options)
{
    const QString version = VERSION_NUMBER;
    for (const QString &line :
         {QString("ADIF-Export from VJ Activator Log"), QString("VJ Marten Activator Log ") + VERSION_TEXT,
          QString("Activator Log Export"), QString("<PROGRAMMID:6>vj.exe"),
          QString("<PROGRAMMVERSION:%1>%2").arg(version.size()).arg(version), QString("<EOH>"), QString()})
        out << line << "\r\n";
    RecordParts parts(options);
    for (int row = 0; row < rows.size(); ++row)
        recordLine(out, rows, row, parts);
}

QByteArray adifText(const LogRows &rows, const AdifOptions &options)
{
    ExportText out;
    adifWrite(out, rows, options);
    return out.take();
}

} // namespace vj
