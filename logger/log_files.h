// Names and layouts of the files beside a log: header file, journal, and the header's nine lines.
#pragma once

#include "contact_entry.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vj {

// Replaces the extension (the text from the last "." on, at most 5 characters) by ext wherever it occurs in the
// name. A name without an extension, or one whose result would be the name itself, gets ext appended, so the
// header and the journal never fall on the log file.
QString replaceExtension(const QString &name, const QString &ext);

struct LogHeader {
    ActivationValues activation;
    int style = 0; // the digit of the header's style line
};

// Panel 1 after quotes a log left open were closed at their line ends, so that the contacts below each such line
// stay records of their own: names the lines.
QString closedQuotesMessage(const QString &logFileName, const QVector<int> &lines);

// The nine lines of the header file, in order.
QStringList headerLines(const LogHeader &h);

// What a header file says, line by line as the log opener reads it: a later line of a key wins.
// A value the header has no line for stays unset, so the opener keeps what it already holds.
struct ParsedHeader {
    std::optional<QString> myCall, operatorCall, reference, reference2, reference3, reference4, reference5, locator;
    std::optional<int> style;
};
ParsedHeader parseHeaderLines(const QStringList &lines);
// Takes the header's operator and, with callAndReferences, its own call, references and locator.
void takeHeaderValues(const ParsedHeader &h, ActivationValues &a, bool callAndReferences);

} // namespace vj
