/*
 * Checks and formats one contact for the log. checkReport applies the report rules of a mode, and
 * checkEntry runs the Log button's checks in field order, carrying the completed report texts
 * forward. recordLine builds the CSV line that appendLogLine adds with CR LF. enteredActivation
 * trims and cuts the activation values that every record repeats. explode and crossReferenceParts
 * split a service reply into four cross references.
 */
#include "contact_entry.h"

#include "clock.h"
#include "csv_dataset.h"
#include "text.h"
#include "text_file.h"

#include <algorithm>

namespace vj {

ReportCheck checkReport(const QString &mode, const QString &fieldText)
{
    const QString text = trimCtl(fieldText);
    bool ok = false;
    const int n = toIntOr(text, 0, &ok);
    // Text that is no number is NotNumber in every mode, before the mode is looked at; the
    // untrimmed field text is returned.
    if (!ok) return {ReportVerdict::NotNumber, fieldText};
    const bool phone = mode == "SSB" || mode == "FM";
    if (!phone && mode != "CW") return {ReportVerdict::Accepted, fieldText};
    // One figure for each of readability, strength (and tone): a sign, a blank or a further figure is no report
    // a signal can have, and would otherwise pass the rules below ("59599" is above 110).
    const bool figures = std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!figures || text.size() > (phone ? 2 : 3)) return {ReportVerdict::Refused, fieldText};
    // A single figure is completed: SSB "7" gives "57", CW "7" gives "579".
    if (text.size() == 1) return {ReportVerdict::Completed, phone ? "5" + text : "5" + text + "9"};
    // A leading zero ("05") is no figure of a report either.
    if (n < 10) return {ReportVerdict::Refused, fieldText};
    // Worked numbers: SSB "60" is refused and "55" accepted; CW "110" is refused, "111" accepted
    // and "600" refused. A two-figure CW report such as "57" falls under n <= 110 and is refused.
    if (phone ? n > 59 : n <= 110 || n > 599) return {ReportVerdict::Refused, fieldText};
    return {ReportVerdict::Accepted, fieldText};
}

EntryCheck checkEntry(bool modeSelected, const QString &mode, const QString &send, const QString &rcvd,
                      const QString &serial, EntryStyle style)
{
    // Both report texts start as given, so a refusal returns whatever was completed before it.
    EntryCheck c{EntryField::None, {}, send, rcvd};
    if (!modeSelected) {
        c.refused = EntryField::Mode;
        return c;
    }
    const ReportCheck s = checkReport(mode, send);
    if (s.verdict == ReportVerdict::NotNumber) {
        c.refused = EntryField::Send;
        c.message = "Error in Exchange";
        return c;
    }
    // The serial is checked after the send's NotNumber test but before its Refused test, so "Error
    // in Serial Number" wins over a send that only the report rules refuse.
    if (style == EntryStyle::LocatorSerial || style == EntryStyle::Serial) {
        bool ok = false;
        toIntOr(trimCtl(serial), 0, &ok);
        if (!ok) {
            c.refused = EntryField::Serial;
            c.message = "Error in Serial Number";
            return c;
        }
    }
    if (s.verdict == ReportVerdict::Refused) {
        c.refused = EntryField::Send;
        return c;
    }
    // Only a send that passed is replaced by its completed text, and only then is rcvd checked.
    c.send = s.text;
    const ReportCheck r = checkReport(mode, rcvd);
    if (r.verdict == ReportVerdict::NotNumber) {
        c.refused = EntryField::Rcvd;
        c.message = "Error in Exchange";
    } else if (r.verdict == ReportVerdict::Refused) {
        c.refused = EntryField::Rcvd;
    } else {
        c.rcvd = r.text;
    }
    return c;
}

QString padSerial(const QString &serial)
{
    // Counts characters: "7" gives "007", "42" gives "042".
    if (serial.size() == 1) return "00" + serial;
    if (serial.size() == 2) return "0" + serial;
    return serial;
}

ActivationValues enteredActivation(const ActivationValues &v)
{
    // Trimming comes before cutting, so outer blanks never use up the 20 bytes; the locator is cut
    // without being trimmed.
    auto take = [](const QString &x) { return cutBytes(trimCtl(x), 20); };
    return {take(v.myCall),     take(v.operatorCall), take(v.reference),  take(v.reference2),
            take(v.reference3), take(v.reference4),   take(v.reference5), cutBytes(v.locator, 6)};
}

QString quoted(const QString &value)
{
    // Example: ab"c becomes "ab""c".
    return '"' + QString(value).replace('"', "\"\"") + '"';
}

QString recordLine(const QDateTime &utc, const ActivationValues &a, const ContactValues &c)
{
    // Trimmed and the decimal comma replaced first: a value is quoted as it is finally written.
    const auto v = [](const QString &value) { return CsvDataset::writtenValue(value); };
    const QStringList values{formatDateTime("yyyymmdd", utc),
                             formatDateTime("hhnn", utc),
                             v(a.myCall),
                             v(a.reference),
                             v(a.reference2),
                             v(a.reference3),
                             v(a.reference4),
                             v(a.reference5),
                             v(a.locator),
                             v(trimCtl(c.call)),
                             v(c.send),
                             v(c.rcvd),
                             v(c.serial),
                             v(trimCtl(c.locator)),
                             v(QString(c.mhz).replace(',', '.')),
                             v(c.mode),
                             quoted(c.remarks),
                             quoted(c.reference)};
    return values.join(',');
}

AppendResult appendLogBytes(const QString &path, const QString &line)
{
    // The line is encoded as UTF-8 and gets its CR LF here.
    return appendBytes(path, line.toUtf8() + "\r\n", true, true);
}

std::optional<QString> appendLogLine(const QString &path, const QString &line)
{
    return appendLogBytes(path, line).error;
}

QStringList explode(const QString &delimiter, const QString &text, int limit)
{
    // limit counts parts: the loop stops one short so that the rest becomes the last part.
    // explode(",", "a,b,c", 2) gives {"a", "b,c"}, and a limit of 1 or less gives the whole text.
    if (delimiter.isEmpty()) return {text};
    QStringList parts;
    QString rest = text;
    while (parts.size() + 1 < limit) {
        const int at = rest.indexOf(delimiter);
        if (at < 0) break;
        parts << rest.left(at);
        rest.remove(0, at + delimiter.size());
    }
    parts << rest;
    return parts;
}

QStringList crossReferenceParts(const QString &reply)
{
    // Example: "R1,R2" gives {"R1", "R2", "", ""}; any parts after the fourth are dropped.
    const QStringList parts = explode(",", trimCtl(cutBytes(reply, 50)), 10);
    QStringList four;
    for (int i = 0; i < 4; ++i)
        four << parts.value(i);
    return four;
}

QString notLoggedMessage(const QString &reason)
{
    return "QSO NOT logged, the entry is kept. Details: " + reason;
}

} // namespace vj
