// Names and layouts of the files beside a log: header file, journal, and the header's nine lines.
#pragma once

#include <QString>
#include <QStringList>

namespace vj {

// Replaces the extension (the text from the last "." on, at most 5 characters) by ext wherever it occurs in the
// name. A name without an extension, or one whose result would be the name itself, gets ext appended, so the
// header and the journal never fall on the log file.
QString replaceExtension(const QString &name, const QString &ext);

struct LogHeader {
    QString mycall, opcall, ref1, ref2, ref3, ref4, ref5, loca;
    int style = 0;
};

// The nine lines of the header file, in order.
QStringList headerLines(const LogHeader &h);

// What a header file says, line by line as the log opener reads it: a later line of a key wins.
struct ParsedHeader {
    LogHeader values;
    bool hasMycall = false, hasRef1 = false, hasRef2 = false, hasRef3 = false, hasRef4 = false, hasRef5 = false,
         hasLoca = false, hasOpcall = false, hasStyle = false;
};
ParsedHeader parseHeaderLines(const QStringList &lines);

} // namespace vj
