// EntryJournal: the journal of the open log as the window writes it: the entry fields' lines, the pair of a grid
// edit, and a box for a journal that cannot be written.
#pragma once

#include "journal.h"

#include <QString>
#include <optional>

class QWidget;
namespace vj {
class EntryLine;
class OpenLog;
struct MainSettings;
} // namespace vj

class EntryJournal {
public:
    // boxParent: the window a failure's box is shown over.
    EntryJournal(const vj::MainSettings &settings, const vj::OpenLog &log, vj::EntryLine &entry, QWidget *boxParent);

    // The journal line of the entry fields; the error text when the journal cannot be written.
    std::optional<QString> writeEntry(const vj::JournalFields &fields, const QString &what);
    // As writeEntry, a failure shown in a box.
    void logEntry(const vj::JournalFields &fields, const QString &what);
    // Grid edits: the snapshot of a log row when one of its cells is entered, and the "b4 : " / "edt: " pair once
    // an edit of that row is complete. False when the journal is on and cannot be written (its box has been shown).
    void gridRowEntered(int row);
    bool gridEdit(int row);
    void reportError(const std::optional<QString> &error);

private:
    bool on() const; // journalling asked for, and the open log has a journal
    QString snapshot(int row) const;

    const vj::MainSettings &m_settings;
    const vj::OpenLog &m_log;
    vj::EntryLine &m_entry;
    QWidget *m_boxParent;
    QString m_gridRowSnapshot;  // the log row whose cell was entered, before its edit
    QString m_lastEditSnapshot; // the "edt: " journal line of the last grid edit
    QString m_error;            // the journal failure shown last, so a repeat shows no second box
};
