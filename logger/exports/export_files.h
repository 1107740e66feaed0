// What every export shares: the records read in place, the text buffer a file is built in, the file names,
// the write and its report, the frequency in MHz.
#pragma once

#include "csv_dataset.h"
#include "log_record.h"
#include "text_file.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVector>
#include <functional>

class QIODevice;

namespace vj {

// The records an export reads, field by field where they lie: the open log's dataset, or records in memory.
class LogRows {
public:
    LogRows(const CsvDataset &dataset) : m_dataset(&dataset) {}
    LogRows(const QVector<LogRecord> &records) : m_records(&records) {}
    int size() const { return m_dataset ? m_dataset->recordCount() : int(m_records->size()); }
    QString operator()(int row, int field) const
    {
        return m_dataset ? m_dataset->value(row, field) : m_records->at(row)[field];
    }
    // The value where it lies, for values copied into a file as they are.
    QStringView view(int row, int field) const
    {
        return m_dataset ? m_dataset->view(row, field) : QStringView(m_records->at(row)[field]);
    }

private:
    const CsvDataset *m_dataset = nullptr;
    const QVector<LogRecord> *m_records = nullptr;
};

// An export file built as UTF-8: in memory, or handed to a device in chunks as it grows, so a large log
// needs no buffer of the whole file. Values are copied in, never changed in place: the log's values share
// their storage, so editing one would copy far more than the value.
class ExportText {
public:
    explicit ExportText(qsizetype reserve = 0) { grow(reserve); }
    explicit ExportText(QIODevice *sink);
    ExportText(const ExportText &) = delete;
    ExportText &operator=(const ExportText &) = delete;

    ExportText &operator<<(QStringView text)
    {
        appendUtf8(text);
        return *this;
    }
    ExportText &operator<<(const QString &text) { return *this << QStringView(text); }
    ExportText &operator<<(const char *ascii);
    ExportText &operator<<(char c)
    {
        *room(1) = c;
        return *this;
    }
    ExportText &number(qint64 n);
    // The text, then blanks until it is width bytes long (never cut).
    ExportText &padded(QStringView text, int width);
    // The text with a..z in upper case, then blanks up to width bytes.
    ExportText &upperPadded(QStringView text, int width);
    // A CSV value: quoted, inner quotes doubled, when it holds a comma or a double quote.
    ExportText &csvValue(QStringView text);
    ExportText &endLine()
    {
        char *p = room(2);
        p[0] = '\r';
        p[1] = '\n';
        if (m_sink && size() >= CHUNK) flush();
        return *this;
    }
    ExportText &line(QStringView text) { return (*this << text).endLine(); }

    qsizetype size() const { return m_pos - m_bytes.constData(); }
    QByteArray take();
    // Hands what is held to the sink; false once a write to it has failed (what follows is dropped).
    bool flush();
    const QString &error() const { return m_error; } // why the sink refused a chunk

private:
    static constexpr qsizetype CHUNK = 256 * 1024;
    // n bytes to fill at the end of the text.
    char *room(qsizetype n)
    {
        if (m_end - m_pos < n) grow(n);
        char *p = m_pos;
        m_pos += n;
        return p;
    }
    void grow(qsizetype n);
    qsizetype appendUtf8(QStringView text); // returns the bytes added
    void blanks(qsizetype n);

    QByteArray m_bytes; // its whole size is room; the text ends at m_pos
    char *m_pos = nullptr, *m_end = nullptr;
    QIODevice *m_sink = nullptr;
    bool m_failed = false;
    QString m_error;
};

// Bytes of the UTF-8 text.
qsizetype utf8Length(QStringView text);

// a..z compared as A..Z, nothing else folded: upper must be upper-case ASCII.
bool equalsAsciiUpper(QStringView text, const char *upper);

// The log's file name without any folder part (up to the last "\", "/" or drive ":").
QString withoutFolder(const QString &fileName);

// The export file of the log: "export/" + base name (up to the first point) + band + "." + suffix, all in
// ASCII lower case.
QString exportFileName(const QString &logFileName, const QString &band, const QString &suffix);

// Writes the bytes as the whole file and returns the status panel text: the path + " " + doneWord, or the
// file error text.
QString writeExport(const QString &path, const QByteArray &bytes, const QString &doneWord);
// The same for a file that write fills as it goes; it replaces the old file only when it was written whole.
QString writeExport(const QString &path, const std::function<void(ExportText &)> &write, const QString &doneWord);

// The logged frequency in MHz: trimmed, cut to 50 bytes and, for kHz logs, a point put before the last three
// characters (in front of the whole text when it has three or fewer).
QString frequencyMhz(const QString &logged, bool khz);

} // namespace vj
