// EntryJournal: the plain-text journal beside a log: entry snapshots, logged contacts and grid edits.
#pragma once

#include "log_record.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace vj {

// The values a snapshot shows, from the entry fields or from a log record.
struct JournalFields {
    QString call, send, rcvd, serial, locator, mode, mhz, reference, remarks;
};

// The snapshot values of a logged contact (a grid row).
JournalFields journalFields(const LogRecord &r);

// Snapshot columns padded to their widths (never cut), remarks last and unpadded.
QString journalSnapshot(const JournalFields &f);
// The column line written first into a new journal.
QString journalHeaderLine();
// "dd-mmm-yyyy hh:nn:ss " of a UTC time.
QString journalStamp(const QDateTime &utc);

// Lines of an "add" or "log" entry: the stamp cut to 20 bytes, the tag and the snapshot cut to 150 bytes;
// a "log" entry ends with an empty line.
QStringList entryJournalLines(const QString &stamp, const QString &what, const QString &snapshot);

// Decides one entry-field journal write. lastSnapshot is the snapshot written last.
struct EntryJournalStep {
    QStringList lines;    // to append
    QString nextSnapshot; // the snapshot written last once the lines are written
};
// Nothing (nullopt) when call, locator and serial are all empty, or an "add" repeats the last snapshot.
std::optional<EntryJournalStep> entryJournalStep(const JournalFields &f, const QString &what,
                                                 const QString &lastSnapshot, const QDateTime &utc);

// Decides the pair of lines of a completed grid edit: written only when the new snapshot differs from both
// the row as it was entered and the row after the last completed edit.
struct GridJournalStep {
    QStringList lines;        // empty: nothing to write
    QString lastEditSnapshot; // the snapshot of the last completed edit afterwards (always set)
};
GridJournalStep gridJournalStep(const JournalFields &row, const QString &enterSnapshot, const QString &lastEditSnapshot,
                                const QDateTime &utc);

// Appends lines to the journal file in one write, putting the header line first when the file is new.
// Returns the error text when the file cannot be written.
std::optional<QString> appendJournal(const QString &path, const QStringList &lines);

} // namespace vj
