// CSV table dataset: a comma-separated file whose first line names the columns, read into records of
// fixed fields bound by name, edited record by record and written back whole when closed after a change.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <limits>
#include <optional>

namespace vj {

struct CsvField {
    QString name;
    int width; // bytes of UTF-8 (at most 65535); values are cut to it when read or set
};

// The lines of CSV bytes as every reader of the program takes them: a line ends at LF, CR LF or a lone CR
// outside quoted values; a file ending in a line end has no empty last line. A quoted value holds line ends only
// when every quote in it up to its closing one is doubled, as a CSV writer writes it, and the lines it takes in
// hold fewer than half a record's separators; any other quote that is open where its line ends is left open
// there, and its line ends at that line end.
class CsvLines {
public:
    // columns: the values of a record, as the schema line names them; by default the first line of the bytes is
    // the schema line.
    explicit CsvLines(QByteArrayView bytes, qsizetype columns = -1)
        : m_d(bytes.data()), m_n(bytes.size()), m_columns(columns)
    {
    }
    // The next line without its line end, and the size of that end (0 at the end of the bytes); false after the
    // last line.
    bool next(QByteArrayView *line, qsizetype *endSize);
    // Whether the line last given ends with a quoted value left open: a quote that bytes written after it could
    // close, taking in the lines between.
    bool quoteLeftOpen() const { return m_open; }

private:
    qsizetype recordEnd(qsizetype start, bool *open);
    // Whether the bytes from a line end in a quoted value to its closing quote hold half a record's commas.
    bool takesInARecord(qsizetype from, qsizetype to) const;
    // From a line end inside a quoted value on: the first quote that is not one of a doubled pair (the size of
    // the bytes when there is none).
    qsizetype unpairedQuote(qsizetype from);
    const char *m_d;
    qsizetype m_n;
    qsizetype m_start = 0;
    qsizetype m_columns;
    qsizetype m_pairFrom = -1, m_pairEnd = -1; // the last search of unpairedQuote, from and found
    bool m_open = false;
};

class CsvDataset {
public:
    explicit CsvDataset(QVector<CsvField> fields);

    const QVector<CsvField> &fields() const { return m_fields; }
    int fieldIndex(const QString &name) const; // letter case ignored; -1 when unknown

    void setFileName(const QString &path) { m_path = path; }
    const QString &fileName() const { return m_path; }

    // Opens the file: the schema line binds the fields by name. A line ends at LF, CR LF or a lone CR outside
    // quoted values, so a value in quotes may hold line breaks. Fails (error text) when the file cannot be
    // read or the schema lacks a field; the text then names the first missing field.
    std::optional<QString> open();
    // Closes; when a record was posted since opening, writes it back first (writeBack). A write that fails
    // leaves the dataset open with its changes and returns the error.
    std::optional<QString> close();
    bool isActive() const { return m_active; }

    // Writes the posted records back (temporary file and rename) and stays open on the file as written. The
    // file is compared with what was read first: lines another program added or changed meanwhile are kept,
    // and only the posted records' lines are rebuilt. When such a record's own line changed meanwhile nothing
    // is written, the changes are dropped, the dataset reads the file as it is now and *changedMeanwhile is
    // set. Any other failure keeps the changes. A line that leaves a quote open (openQuoteLines) is written
    // repaired (closeOpenQuotes); *closedQuotes receives the numbers of those lines. Returns the error text.
    std::optional<QString> writeBack(bool *changedMeanwhile = nullptr, QVector<int> *closedQuotes = nullptr);
    // True while the file on disk is still the one read (size, modification time and identity).
    bool matchesFile() const;
    // The lines (1 the schema line, row + 2 a record) that leave a quote open to their end. Such a line reads as
    // a record of its own only while no quote follows: one written below would close it there.
    QVector<int> openQuoteLines() const;
    // Before bytes are appended: repairs each line that leaves a quote open through a whole-file rewrite that
    // keeps every byte of the other lines, and reads the file as written. A repaired line reads as the record it
    // was read as, for this dialect and a plain CSV reader alike: the open quote closed at the line end, a value
    // the two would read apart in quotes with its inner quotes doubled, and empty values added up to the schema's
    // columns. Only for a dataset that is not modified and still reads the file as it is; *closed receives the
    // numbers of the lines repaired.
    std::optional<QString> closeOpenQuotes(QVector<int> *closed);
    // The same for bytes of a file: them with each line that leaves a quote open repaired.
    static QByteArray closeOpenQuotes(QByteArrayView bytes, QVector<int> *closed);
    // Takes bytes the caller has just appended to the file as new records, as a fresh read of the whole file
    // takes them. Returns the number of records added.
    int appendBytes(const QByteArray &written);

    int recordCount() const { return int(m_lines.size()); }
    // Navigation: the current record, -1 when there is none.
    int current() const { return m_current; }
    void first();
    void last();
    bool next(); // false at the end
    void setCurrent(int row);
    bool eof() const; // past the last record (or empty, or closed)

    // Field values: cut to the field's width, trailing blanks dropped.
    QString value(int row, int field) const;
    QString value(int field) const { return value(m_current, field); }
    QString value(const QString &name) const { return value(m_current, fieldIndex(name)); }
    // The same value as a view of the dataset's own storage, for readers that walk every record: valid while
    // the dataset stays open.
    QStringView view(int row, int field) const;

    // Editing: sets a value of a record (cut to the width) and marks that record posted; only the lines of
    // posted records are rebuilt when the file is written back, and in them only the values set to something
    // else are taken from the record: the others keep their bytes. A value equal to the one shown keeps the value
    // as stored, so a long value is not cut by setting what was read. Read-only marks are for the views; the
    // program itself may still set any field.
    void setValue(int row, int field, const QString &v);
    bool isModified() const { return m_modified; }
    // Changes with every open, edit, append and close: what was computed from the records at one revision
    // still holds while it stays the same.
    quint64 revision() const { return m_revision; }

    // Field-level read-only marks (kept for the life of the dataset object, across open and close).
    void setReadOnly(int field, bool ro);
    bool isReadOnly(int field) const;

    // A value as a line holds it so that the reading dialect gives it back: one holding ",", a double quote, CR
    // or LF in double quotes with inner quotes doubled, any other as it is.
    static QString writtenValue(const QString &value);
    static QByteArray writtenBytes(const QByteArray &value); // the same for the bytes of a value
    // An edited value as it is written back: CR and LF removed, then as writtenValue.
    static QString editedValue(const QString &value);
    // The line of values as an edited record: each as editedValue, joined by ",". A record written back is
    // rebuilt so, except that a value not edited is written from its own bytes (as writtenBytes).
    static QString buildLine(const QStringList &values);
    // Splits one line in the reading dialect.
    static QStringList splitLine(const QString &line);
    // The number of lines of CSV bytes: a line ends at LF, CR LF or a lone CR outside quoted values.
    static qsizetype countLines(QByteArrayView bytes);

private:
    struct Span {
        qint32 start = 0;
        qint32 length = 0;
    };
    struct FileStamp {
        bool valid = false;
        qint64 size = 0, mtimeNs = 0;
        quint64 inode = 0, device = 0;
        bool operator==(const FileStamp &) const = default;
    };
    static FileStamp stampOf(const QString &path);
    QString storedValue(int row, int field) const;
    QByteArray rebuildLine(int row) const;
    QByteArrayView lineBytes(int row) const;
    // Reads the schema line of bytes and binds the fields; the error names the first missing field.
    std::optional<QString> load(QByteArray bytes);
    // Parses the record lines from byte offset from on (about lines of them).
    void parseRecords(qsizetype from, qsizetype lines);
    qsizetype ownSize(int row, int field) const;
    void setShown(int row, int field, const QString &shown);
    void retireWide(qsizetype cell);
    void clear();

    QVector<CsvField> m_fields;
    QString m_path;
    bool m_active = false;
    bool m_modified = false;
    bool m_eof = true;
    int m_current = -1;
    QByteArray m_bytes; // the file as read; unchanged lines are written back from it
    FileStamp m_stamp;  // of the file when it was read or written
    quint64 m_revision = 0;
    Span m_schemaLine;
    QVector<Span> m_lines;        // the record lines in m_bytes, without line ends
    QVector<int> m_columnOfField; // column of each field in the schema
    QVector<int> m_fieldOfColumn; // the field bound to each column up to the last bound one, or -1
    // The shown values (cut, trailing blanks dropped): each record's own ones in a block of its own, values that
    // repeat in a table per field, the rare value too long for its record's block by itself.
    QVector<QString> m_blocks;
    QVector<quint16> m_codes; // record by record, field by field: where the value is
    QVector<QVector<QString>> m_shared;
    QHash<qsizetype, QString> m_wide;
    QVector<QString> m_retired;         // text replaced by edits and appends, kept while open for the views given out
    QHash<qsizetype, QString> m_stored; // values as stored where they differ from the shown ones
    QVector<bool> m_posted;
    QSet<qsizetype> m_edited; // the cells set to another value since the file was read
    QVector<int> m_openRows;  // the records whose line leaves a quote open
    bool m_schemaOpen = false;
    qsizetype m_schemaColumns = 0; // the values the schema line names
    QVector<bool> m_readOnly;
};

} // namespace vj
