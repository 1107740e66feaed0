/*
 * Builds the journal's fixed-width snapshot lines from entry fields or log records, decides which
 * entry events and grid edits produce lines, and appends those lines to the journal file. The step
 * functions only decide: each takes the snapshot written last and returns the lines together with
 * the snapshot to remember. The caller must keep nextSnapshot or lastEditSnapshot and pass it back
 * on the next call. appendJournal is the one function here that writes to disk.
 */
#include "journal.h"

#include "clock.h"
#include "text.h"
#include "text_file.h"

#include <QFileInfo>

namespace vj {

namespace {
constexpr int STAMP_BYTES = 20;
constexpr int SNAPSHOT_BYTES = 150;
} // namespace

JournalFields journalFields(const LogRecord &r)
{
    return {r[F_CALL], r[F_SEND], r[F_RCVD],      r[F_SERIAL], r[F_LOCATOR],
            r[F_MODE], r[F_MHZ],  r[F_REFERENCE], r[F_REMARKS]};
}

QString journalSnapshot(const JournalFields &f)
{
    // Widths 15, 4, 4, 10, 8, 10, 6 and 10 bytes put the remarks at byte 67 when every value fits;
    // a longer value pushes the later columns right.
    return padToBytes(f.call, 15) + padToBytes(f.send, 4) + padToBytes(f.rcvd, 4) + padToBytes(f.serial, 10) +
           padToBytes(f.locator, 8) + padToBytes(f.mode, 10) + padToBytes(f.mhz, 6) + padToBytes(f.reference, 10) +
           f.remarks;
}

QString journalHeaderLine()
{
    // 18 bytes plus 8 blanks make 26, the width of a 20-byte stamp, a blank, a three-letter tag
    // and ": ", so the column names line up with the snapshots below them.
    return padToBytes("Logging Time", 18) + QString(8, ' ') +
           journalSnapshot({"Call", "RST", "RST", "Serial", "Loc", "Mode", "QRG", "wkd Ref", "Remarks"});
}

QString journalStamp(const QDateTime &utc)
{
    return formatDateTime("dd-mmm-yyyy hh:nn:ss ", utc);
}

QStringList entryJournalLines(const QString &stamp, const QString &what, const QString &snapshot)
{
    QStringList lines{cutBytes(stamp, STAMP_BYTES) + " " + what + ": " + cutBytes(snapshot, SNAPSHOT_BYTES)};
    if (what == "log") lines << QString();
    return lines;
}

std::optional<EntryJournalStep> entryJournalStep(const JournalFields &f, const QString &what,
                                                 const QString &lastSnapshot, const QDateTime &utc)
{
    if (f.call.isEmpty() && f.locator.isEmpty() && f.serial.isEmpty()) return std::nullopt;
    const QString snapshot = cutBytes(journalSnapshot(f), SNAPSHOT_BYTES);
    // A repeated snapshot is written once; a logged contact is always written.
    if (what == "add" && snapshot == lastSnapshot) return std::nullopt;
    // After a "log" entry the remembered snapshot is cleared, so the next "add" is written even
    // when it shows the same fields.
    return EntryJournalStep{entryJournalLines(journalStamp(utc), what, snapshot), what == "log" ? QString() : snapshot};
}

GridJournalStep gridJournalStep(const JournalFields &row, const QString &enterSnapshot, const QString &lastEditSnapshot,
                                const QDateTime &utc)
{
    const QString snapshot = journalSnapshot(row);
    // The row as it stands becomes the last-edit snapshot whether or not lines are written.
    GridJournalStep step{{}, cutBytes(snapshot, SNAPSHOT_BYTES)};
    // This skips an edit that left the row as entered and one that repeats the last completed
    // edit; the "b4" line shows the row as entered, not as last edited.
    if (snapshot != lastEditSnapshot && snapshot != enterSnapshot) {
        const QString stamp = journalStamp(utc);
        step.lines << stamp + "b4 : " + enterSnapshot << stamp + "edt: " + snapshot << QString();
    }
    return step;
}

std::optional<QString> appendJournal(const QString &path, const QStringList &lines)
{
    // An empty list returns before any check, so it never creates the file or writes its header.
    if (lines.isEmpty()) return std::nullopt;
    QStringList out;
    // An empty file is new as well: a first write cut back on a full disk leaves one.
    const QFileInfo info(path);
    if (!info.exists() || (info.isFile() && info.size() == 0)) out << journalHeaderLine();
    out << lines;
    return appendTextLines(path, out);
}

} // namespace vj
