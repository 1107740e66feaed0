// ContactEntry: the checks and texts of logging one contact: the report rules, the serial padding, the
// record line, the QSO number counted from the log file and the append of the new line.
#pragma once

#include "entry_style.h"
#include "text_file.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace vj {

enum class ReportVerdict { Accepted, Completed, Refused, NotNumber };
struct ReportCheck {
    ReportVerdict verdict;
    QString text; // the field's text after the check (completed or as it was)
};
// Report rules of a mode (compared exactly): in SSB, FM and CW a report is figures only, at most two in SSB/FM
// and three in CW. SSB/FM refuse above 59 and complete a single figure with a leading "5"; CW refuses 10..110
// and above 599 and completes a single figure with "5" before and "9" behind. Other modes take any number.
ReportCheck checkReport(const QString &mode, const QString &fieldText);

// The entry fields the Log button checks, in the order it checks them.
enum class EntryField { None, Mode, Send, Serial, Rcvd };
struct EntryCheck {
    EntryField refused = EntryField::None;
    QString message;    // status text of the refusal (empty for a refusal by the report rules)
    QString send, rcvd; // the report texts, completed as far as the checks got
};
EntryCheck checkEntry(bool modeSelected, const QString &mode, const QString &send, const QString &rcvd,
                      const QString &serial, EntryStyle style);

// "00" before a serial of one character, "0" before two; empty and longer texts stay.
QString padSerial(const QString &serial);

// The activation's own values: every record carries them but the operator, who goes into the log's header.
struct ActivationValues {
    QString myCall, operatorCall, reference, reference2, reference3, reference4, reference5, locator;
};
// The values the activation dialog gave, as the log keeps them: each trimmed and cut to 20 bytes, the locator
// cut to 6 as it stands.
ActivationValues enteredActivation(const ActivationValues &entered);
// The contact's fields as the entry shows them.
struct ContactValues {
    QString call, send, rcvd, serial, locator, mhz, mode, remarks, reference;
};
// The record line without its QSO number: "yyyymmdd,hhnn," + activation + contact, so that the log reads
// back every value as given. Call and locator are trimmed and a decimal comma in the frequency becomes a
// point, before any quoting. Remarks and wkd Ref are always quoted, every other value only when it holds
// ",", a double quote, CR or LF; inner quotes are doubled.
QString recordLine(const QDateTime &utc, const ActivationValues &a, const ContactValues &c);
QString quoted(const QString &value);

// Appends one line with CR LF to an existing log file. A file whose last line lacks its line end gets one
// first, so the new record never runs into the old one. Nothing is left half-written: a failed write is
// cut back to the old size. Returns the error text, which names the file and the reason.
std::optional<QString> appendLogLine(const QString &path, const QString &line);
// The same, with the bytes the file grew by.
AppendResult appendLogBytes(const QString &path, const QString &line);

// Splits text at delimiter into at most limit parts; the last part keeps any further delimiters. An empty
// delimiter gives the whole text as the one part.
QStringList explode(const QString &delimiter, const QString &text, int limit);
// The cross references of a service reply: the reply cut to 50 bytes, trimmed and split at ","; always four
// texts, empty where the reply has no part.
QStringList crossReferenceParts(const QString &reply);

// Status text when a contact could not be stored.
QString notLoggedMessage(const QString &reason);

} // namespace vj
