/*
 * Looks a call up in the Holzhammer number lists and normalises the Serial field. lookUpHolzhammer
 * tries ghh.lis first and stops at a hit. Otherwise hh.lis gives a number without its leading
 * zeros, and a hit in hhc.lis adds an HHC mark. findInList reads a list line by line on every
 * call; a missing file gives neither a number nor an error.
 */
#include "contest_numbers.h"

#include "holzhammer_numbers.h"
#include "text.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace vj {

namespace {

struct ListHit {
    std::optional<QString> number; // columns 11 to 14 of the first line for the call, as they stand
    std::optional<QString> error;
};

// Lines have fixed columns: 1-10 the call (padded), 11-14 the number; the rest is ignored.
ListHit findInList(const QString &path, const QString &call)
{
    ListHit hit;
    QFile f(path);
    if (!f.exists()) return hit;
    if (!f.open(QIODevice::ReadOnly)) {
        hit.error = "File handling error occurred. Details: " + f.errorString();
        return hit;
    }
    while (!f.atEnd()) {
        QByteArray raw = f.readLine();
        // An empty read together with an error state ends the scan and reports the error.
        if (raw.isEmpty() && f.error() != QFileDevice::NoError) {
            hit.error = "File handling error occurred. Details: " + f.errorString();
            return hit;
        }
        while (raw.endsWith('\n') || raw.endsWith('\r'))
            raw.chop(1);
        const QString line = QString::fromUtf8(raw);
        // The call must match exactly, letter case included, the trimmed first ten characters of a
        // line; the first such line wins.
        if (trimCtl(cutChars(line, 10)) == call) {
            hit.number = midChars(line, 10, 4);
            return hit;
        }
    }
    return hit;
}

} // namespace

QString stripLeadingZeros(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s[i] == '0')
        ++i;
    return s.mid(i);
}

HolzhammerLookup lookUpHolzhammer(const QString &miscFolder, const QString &callField)
{
    HolzhammerLookup out;
    if (trimCtl(callField).isEmpty()) return out;
    const QString call = cutChars(unportable(callField), 15);
    const QDir dir(miscFolder);

    const ListHit ghh = findInList(dir.filePath("ghh.lis"), call);
    // An error in one list is kept, but the later lists are still read; a later error replaces an
    // earlier one.
    if (ghh.error) out.error = ghh.error;
    if (ghh.number) {
        out.serial = trimCtl(*ghh.number);
        return out;
    }

    QString serial;
    const ListHit hh = findInList(dir.filePath("hh.lis"), call);
    if (hh.error) out.error = hh.error;
    if (hh.number) serial = stripLeadingZeros(*hh.number);

    const ListHit hhc = findInList(dir.filePath("hhc.lis"), call);
    if (hhc.error) out.error = hhc.error;
    // Example: hh.lis "0042" gives "42", and with an hhc.lis hit as well "42-HHC". An hhc.lis hit
    // alone gives "HHC". With no hit the field gets the empty text.
    if (hhc.number) serial = serial.isEmpty() ? "HHC" : serial + "-HHC";
    out.serial = serial;
    return out;
}

SerialExit normaliseSerial(const QString &serial)
{
    // Examples: "#" gives "HHC", "12#" and "12HHC" give "12-HHC", "007" gives "7", and "abc" is an
    // error that keeps its text.
    if (serial.isEmpty() || serial == "HHC") return {serial, false};
    QString s = trimCtl(serial);
    if (s == "#") return {"HHC", false};
    s.replace('#', "-HHC");
    static const QRegularExpression wholeNumber("^[+-]?[0-9]+$");
    if (!wholeNumber.match(s).hasMatch()) {
        if (s.contains("-HHC")) {
            // stays as it is
        } else if (s.contains("HHC")) {
            s.replace("HHC", "-HHC");
        } else {
            return {s, true};
        }
    }
    return {stripLeadingZeros(s), false};
}

} // namespace vj
