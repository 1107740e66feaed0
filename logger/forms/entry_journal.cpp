// EntryJournal: the open log's journal.
#include "entry_journal.h"

#include "clock.h"
#include "entry_line.h"
#include "log_record.h"
#include "main_settings.h"
#include "message_box.h"
#include "open_log.h"
#include "program_folder.h"
#include "text.h"

EntryJournal::EntryJournal(const vj::MainSettings &settings, const vj::OpenLog &log, vj::EntryLine &entry,
                           QWidget *boxParent)
    : m_settings(settings), m_log(log), m_entry(entry), m_boxParent(boxParent)
{
}

bool EntryJournal::on() const
{
    // Both are needed: the setting asks for journalling, and the open log must name a journal
    // file; an empty name turns it off.
    return m_settings.journalOn && !m_log.journalFileName().isEmpty();
}

std::optional<QString> EntryJournal::writeEntry(const vj::JournalFields &fields, const QString &what)
{
    if (!on()) return std::nullopt;
    // The step is computed against the entry line's current snapshot; an empty step means nothing
    // is written and the snapshot stays.
    const auto step = vj::entryJournalStep(fields, what, m_entry.journalSnapshot(), vj::nowUtc());
    if (!step) return std::nullopt;
    if (auto error = vj::appendJournal(vj::paths::logFolder + m_log.journalFileName(), step->lines)) return error;
    // The snapshot advances only after the append succeeds, so after a failed write the next entry
    // is compared with the old snapshot again.
    m_entry.setJournalSnapshot(step->nextSnapshot);
    return std::nullopt;
}

void EntryJournal::logEntry(const vj::JournalFields &fields, const QString &what)
{
    reportError(writeEntry(fields, what));
}

void EntryJournal::gridRowEntered(int row)
{
    // Taken when a cell of the row is entered, so gridEdit can journal the row as it was before
    // the edit.
    m_gridRowSnapshot = snapshot(row);
}

bool EntryJournal::gridEdit(int row)
{
    const QDateTime now = vj::nowUtc();
    if (!on()) return true;
    // The row as it is now, the snapshot from when it was entered, and the last edit line are
    // combined into the "b4 : " / "edt: " lines.
    const auto step = vj::gridJournalStep(vj::journalFields(vj::recordAt(m_log.dataset(), row)), m_gridRowSnapshot,
                                          m_lastEditSnapshot, now);
    reportError(vj::appendJournal(vj::paths::logFolder + m_log.journalFileName(), step.lines));
    m_lastEditSnapshot = step.lastEditSnapshot;
    // False while a failure is current: reportError clears m_error only after a successful append,
    // so a repeated failure also returns false, without a box.
    return m_error.isEmpty();
}

QString EntryJournal::snapshot(int row) const
{
    // Row snapshots are cut to 150 bytes.
    return vj::cutBytes(vj::journalSnapshot(vj::journalFields(vj::recordAt(m_log.dataset(), row))), 150);
}

// The box follows focus changes; one box per run of the same failure, or closing it would bring the next.
void EntryJournal::reportError(const std::optional<QString> &error)
{
    if (!error) {
        // A success ends the run, so the same failure later shows a box again.
        m_error.clear();
        return;
    }
    if (*error == m_error) return;
    m_error = *error;
    vj::MessageBox::show(m_boxParent, *error, "Error", QMessageBox::Ok, QMessageBox::Critical);
}
