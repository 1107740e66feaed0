// What every export shares: the records read in place, the text buffer a file is built in, the file names,
// the write and its report, the frequency in MHz.
#pragma once

#include "csv_dataset.h"
#include "frequency_unit.h"
#include "log_record.h"
#include "text.h"
#include "text_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>
#include <cstring>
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
// their storage, so editing one would copy far more than the value. Every text goes in with its line controls
// as blanks (isLineControl): a line break inside a value would split its record, and readers of these files
// take each line for one record. Only verbatim() keeps them, for a layout that counts its values' bytes.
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
    ExportText &operator<<(const char *ascii) { return append(QByteArrayView(ascii)); }
    // The text exactly as it is, controls included.
    ExportText &verbatim(QStringView text)
    {
        char *d = reserve(text.size());
        if (copyAscii(d, text))
            m_pos = d + text.size();
        else
            appendEncoded(text, false);
        return *this;
    }
    ExportText &operator<<(char c)
    {
        *room(1) = c;
        return *this;
    }
    // Bytes that are UTF-8 already, such as a part worked out once for many lines.
    ExportText &append(QByteArrayView bytes)
    {
        memcpy(room(bytes.size()), bytes.data(), size_t(bytes.size()));
        return *this;
    }
    ExportText &number(qint64 n)
    {
        m_pos = writeNumber(reserve(MAX_DIGITS), n);
        return *this;
    }
    // The text, then blanks until it is width bytes long (never cut).
    ExportText &padded(QStringView text, int width)
    {
        blanks(width - appendUtf8(text));
        return *this;
    }
    // The text with a..z in upper case, then blanks up to width bytes.
    ExportText &upperPadded(QStringView text, int width);
    // A CSV value: quoted, inner quotes doubled, when it holds a comma or a double quote; line controls as blanks.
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

    // Filling in place, for a layout that knows its bytes: room for n bytes at the returned pointer, and
    // commit() with the end of what was written there.
    char *reserve(qsizetype n)
    {
        if (m_end - m_pos < n) grow(n);
        return m_pos;
    }
    void commit(char *end) { m_pos = end; }
    static constexpr qsizetype MAX_DIGITS = 20; // of a qint64 with its sign
    static char *writeNumber(char *at, qint64 n);
    // Copies each UTF-16 unit of the text as one byte; true when all were ASCII, so the copy is the UTF-8.
    static bool copyAscii(char *at, QStringView text)
    {
        const char16_t *s = text.utf16();
        char16_t all = 0;
        // No early exit: the loop stays simple enough to run many units a step.
        for (qsizetype i = 0; i < text.size(); ++i) {
            all |= s[i];
            at[i] = char(s[i]);
        }
        return all < 0x80;
    }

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
        char *p = reserve(n);
        m_pos += n;
        return p;
    }
    void grow(qsizetype n);
    // Line controls as blanks; returns the bytes added.
    qsizetype appendUtf8(QStringView text)
    {
        char *d = reserve(text.size());
        if (!copyAscii(d, text)) return appendEncoded(text, true);
        blankControls(d, text.size());
        m_pos = d + text.size();
        return text.size();
    }
    // ASCII bytes copied in: the controls among them become blanks.
    static void blankControls(char *d, qsizetype n)
    {
        bool any = false;
        for (qsizetype i = 0; i < n; ++i)
            any |= (uchar(d[i]) < 0x20) | (d[i] == 0x7F);
        if (!any) return;
        for (qsizetype i = 0; i < n; ++i)
            if (isLineControl(uchar(d[i]))) d[i] = ' ';
    }
    qsizetype appendEncoded(QStringView text, bool blanks);
    void blanks(qsizetype n)
    {
        if (n > 0) memset(room(n), ' ', size_t(n));
    }

    QByteArray m_bytes; // its whole size is room; the text ends at m_pos
    char *m_pos = nullptr, *m_end = nullptr;
    QIODevice *m_sink = nullptr;
    bool m_failed = false;
    QString m_error;
};

// A value derived from a text of the log, worked out once per distinct text: logs repeat their frequencies
// and modes. The texts must stay where they lie while the cache is used (the log's values do during an
// export).
template <typename T> class PerText {
public:
    template <typename Make> const T &operator()(QStringView text, Make make)
    {
        auto known = m_known.constFind(text);
        if (known == m_known.constEnd()) known = m_known.insert(text, make(text.toString()));
        return *known;
    }

private:
    QHash<QStringView, T> m_known;
};

// The longest start of the text that takes at most maxBytes in UTF-8, cut at a character boundary (the view
// form of cutBytes).
QStringView bytePrefix(QStringView text, int maxBytes);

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
// The same for several files that write fills side by side (one text a path, in order); a report a path.
QStringList writeExports(const QStringList &paths, const std::function<void(const QList<ExportText *> &)> &write,
                         const QString &doneWord);

// The logged frequency in MHz: trimmed, cut to 50 bytes and, for kHz logs, a point put before the last three
// characters (in front of the whole text when it has three or fewer).
QString frequencyMhz(const QString &logged, FrequencyUnit unit);

} // namespace vj
