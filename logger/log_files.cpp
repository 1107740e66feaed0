/*
 * Names the files beside a log and writes and reads its header file. headerLines pads each key so
 * that its value starts at the eighth character. parseHeaderLines reads a key back by its first
 * four characters and its value from the eighth character on. The headerKeys table links each
 * parsed optional field to its activation value, so parseHeaderLines and takeHeaderValues work
 * from one list.
 */
#include "log_files.h"

#include "text.h"

namespace vj {

QString replaceExtension(const QString &name, const QString &ext)
{
    // lastIndexOf finds the final dot, so in a.b.csv the extension taken is .csv; since mid keeps
    // at most five characters, a.backup yields .back.
    const int dot = name.lastIndexOf('.');
    if (dot < 0) return name + ext;
    const QString oldExt = name.mid(dot, 5);
    QString result = name;
    // Every occurrence of the old extension is replaced, not only the last: x.csv.csv with ext
    // .log becomes x.log.log.
    result.replace(oldExt, ext, Qt::CaseSensitive);
    // When ext equals the old extension nothing changes, so ext is appended: x.csv with .csv gives
    // x.csv.csv.
    if (result == name) return name + ext;
    return result;
}

QString closedQuotesMessage(const QString &logFileName, const QVector<int> &lines)
{
    QStringList numbers;
    for (int line : lines)
        numbers << QString::number(line);
    // Exactly one line number takes the singular sentence; any other count takes the plural one.
    if (lines.size() == 1)
        return "Repaired line " + numbers.first() + " of " + logFileName + ": its open quote is closed at the line end";
    return "Repaired lines " + numbers.join(", ") + " of " + logFileName +
           ": their open quotes are closed at the line ends";
}

namespace {
// The header's keys as the opener knows them (the first four characters of a line) with their values; "loca"
// is read by a rule of its own and is here for takeHeaderValues.
struct HeaderKey {
    const char *key;
    std::optional<QString> ParsedHeader::*parsed;
    QString ActivationValues::*value;
};
const HeaderKey headerKeys[] = {
    {"myca", &ParsedHeader::myCall, &ActivationValues::myCall},
    {"ref1", &ParsedHeader::reference, &ActivationValues::reference},
    {"ref2", &ParsedHeader::reference2, &ActivationValues::reference2},
    {"ref3", &ParsedHeader::reference3, &ActivationValues::reference3},
    {"ref4", &ParsedHeader::reference4, &ActivationValues::reference4},
    {"ref5", &ParsedHeader::reference5, &ActivationValues::reference5},
    {"loca", &ParsedHeader::locator, &ActivationValues::locator},
};
} // namespace

QStringList headerLines(const LogHeader &h)
{
    const ActivationValues &a = h.activation;
    return {"mycall=" + a.myCall,     "opcall=" + a.operatorCall, "ref1  =" + a.reference,
            "ref2  =" + a.reference2, "ref3  =" + a.reference3,   "ref4  =" + a.reference4,
            "ref5  =" + a.reference5, "loca  =" + a.locator,      "style =" + QString::number(h.style)};
}

ParsedHeader parseHeaderLines(const QStringList &lines)
{
    ParsedHeader p;
    for (const QString &raw : lines) {
        // Key and value are cut from fixed columns of the trimmed line.
        const QString line = trimCtl(raw);
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QString key = asciiLower(line.left(4));
        // Index 7 is just past four key characters, their padding and "="; the value keeps at most
        // 20 characters after trimming.
        const QString value = cutChars(trimCtl(line.mid(7)), 20);
        // opca is handled here because the table has no operator entry.
        if (key == "opca") {
            p.operatorCall = value;
        } else if (key == "loca") {
            // The locator is read as at most six characters from index 7, without the 20-character
            // cut; this branch comes before the table loop, so the table's loca entry is never
            // used for parsing.
            p.locator = trimCtl(line.mid(7, 6));
        } else if (key == "styl") {
            // A style line without a digit in its eighth character opens the log in the default style.
            const QChar c = line.size() > 7 ? line[7] : QChar();
            // Example: "style =3" gives 3; "style =x", or a line of only seven characters, gives
            // 0.
            p.style = (c >= '0' && c <= '9') ? c.digitValue() : 0;
        } else {
            // Keys match by their first four characters, so "mycall" is found as myca; a key in no
            // branch and not in the table changes nothing.
            for (const HeaderKey &k : headerKeys)
                if (key == k.key) p.*k.parsed = value;
        }
    }
    return p;
}

void takeHeaderValues(const ParsedHeader &h, ActivationValues &a, bool callAndReferences)
{
    // The operator is taken whenever the header had one, whatever callAndReferences says.
    if (h.operatorCall) a.operatorCall = *h.operatorCall;
    if (!callAndReferences) return;
    // The table includes loca, so with callAndReferences the locator is taken as well.
    for (const HeaderKey &k : headerKeys)
        if (h.*k.parsed) a.*k.value = *(h.*k.parsed);
}

} // namespace vj
