// OpenLog: the log the main window works on: its dataset, its file name and its journal's, the QSO number, and
// the file work of opening it, storing a contact, writing edits back and keeping the header beside it.
#pragma once

#include "contact_entry.h"
#include "csv_dataset.h"
#include "log_files.h"
#include "log_record.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <optional>

namespace vj {

// The activation values a log's last record gives; onlyEmpty fills only the values still empty.
void takeRecordActivation(ActivationValues &a, const LogRecord &last, bool onlyEmpty);

class OpenLog {
public:
    // folder: where the logs and their header and journal files are, with its separator ("log/").
    explicit OpenLog(QString folder);

    CsvDataset &dataset() { return m_data; }
    const CsvDataset &dataset() const { return m_data; }

    // The current log's file name without folder (empty while there is none) and its journal's name.
    const QString &fileName() const { return m_fileName; }
    const QString &journalFileName() const { return m_journalFileName; }
    // The QSO number last stored or counted from the file.
    qint32 qsoNumber() const { return m_qsoNumber; }
    // Whether a log was made current here: then the file name and the window's activation values belong together.
    bool isCurrent() const { return m_current; }

    // Names the log before it is made current (a log just created); nothing else changes.
    void setFileName(const QString &name) { m_fileName = name; }
    // The log of that file (a folder in the name is dropped) becomes the current one; its journal is named after it.
    void makeCurrent(const QString &fileName);
    // From here on the window's activation values are another log's than the one named.
    void leaveCurrent() { m_current = false; }

    // Closing the dataset (a held edit is written back first) and opening a file in it.
    struct Reading {
        std::optional<QString> closeError, openError;
        bool opened = false; // also false without an error when there is no such file
    };
    Reading read(const QString &path);
    // The same for the current log's file; nothing is opened while no log is named.
    Reading reread();

    // The last record, empty while the dataset holds none.
    LogRecord lastRecord() const;
    // The number after the last record's QSO, "001" when there is no whole number there.
    QString nextNumberFromLastRecord() const;
    // The QSO number from the last record; a log without a whole number there keeps counting from the records it
    // holds.
    void countFromLastRecord();

    // The header file beside a log of that name in the folder: what it says, or why it cannot be read.
    struct HeaderReading {
        ParsedHeader header;
        std::optional<QString> error;
    };
    HeaderReading readHeader(const QString &logFileName) const;
    // Rewrites the current log's header; one that already says this is left alone, as each rewrite waits for the
    // disk.
    std::optional<QString> writeHeader(const LogHeader &h) const;

    // Writes an edit held by the dataset back to the file.
    struct WriteBack {
        std::optional<QString> error;
        bool changedMeanwhile = false; // the edit was dropped: its record's line was changed by another program
        QVector<int> closedQuotes;     // the lines written with a quote left open closed at their ends
    };
    WriteBack writeBack();

    // Appends a contact's record behind its QSO number, counted from the file; an edit still held must have been
    // written back first.
    struct Stored {
        QString line; // as appended, empty when it could not be
        std::optional<QString> error;
        QVector<int> closedQuotes; // lines whose open quote was closed first, so they stay records of their own
        QByteArray appended;       // the bytes the file grew by, when it was otherwise still the one the dataset read
    };
    Stored store(const QString &record);
    // Takes the bytes store gave into the dataset as new records while it still reads the file unmodified; the first
    // new row, or nothing when they were not taken.
    std::optional<int> takeAppended(const QByteArray &appended);

    // Every record takes the activation values in upper case (held as edits until written back).
    void setActivationFields(const ActivationValues &a);

private:
    std::optional<int> lastQso() const; // the last record's QSO when it is a whole number
    QString m_folder;
    CsvDataset m_data;
    QString m_fileName, m_journalFileName;
    qint32 m_qsoNumber = 0;
    bool m_current = false;
};

} // namespace vj
