// Look-ups of the Call and Locator fields in the thesaurus and the open log: rows in, texts out.
#pragma once

#include "csv_dataset.h"
#include "entry_style.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace vj {

// Thesaurus columns in the dataset's field order.
enum ThesaurusField { ThesaurusCall = 0, ThesaurusLocator, ThesaurusName, ThesaurusDate };

// The thesaurus, read-only, read as the CSV dataset reads it (same dialect, cuts and schema binding): the
// key column (the call signs, scanned on every look-up) is decoded when the file is opened, every other value
// only when it is asked for, so a large thesaurus opens at about the cost of reading it.
class Thesaurus {
public:
    explicit Thesaurus(QVector<CsvField> fields, int keyField = ThesaurusCall);

    void setFileName(const QString &path) { m_path = path; }
    const QString &fileName() const { return m_path; }
    std::optional<QString> open();
    std::optional<QString> close(); // nothing is ever written back
    bool isActive() const { return m_active; }
    int recordCount() const { return int(m_lineStarts.size()); }
    QString value(int row, int field) const;

private:
    static constexpr int keyBlockBits = 14;
    static constexpr qsizetype keyBlockSize = qsizetype(1) << keyBlockBits;
    static constexpr qsizetype maxKeyBlocks = qsizetype(1) << (32 - keyBlockBits);
    QString shownValue(QByteArrayView line, int column, int width) const;
    QByteArrayView line(int row) const; // without its line end
    void clear();

    QVector<CsvField> m_fields;
    int m_keyField;
    QString m_path;
    bool m_active = false;
    QByteArray m_bytes;           // the file as read
    QVector<qint32> m_lineStarts; // of the record lines in m_bytes
    QVector<int> m_columnOfField; // column of each field in the schema
    // The keys, packed into blocks of text, each key ended by a null character as every string is; a key's
    // block and its offset there are one number: block << keyBlockBits | offset.
    QVector<QString> m_keyBlocks;
    QVector<quint32> m_keyStarts;
};

// The rows are read through the caller's accessor, so the data is scanned where it already lies.
using RowValue = std::function<QString(int row, int field)>;

constexpr int stripCellWidth = 56;
constexpr int stripMaxCells = 5;

// What a thesaurus look-up shows: status panel 2 and the suggestion strip.
struct ThesaurusLookup {
    QString panel;     // empty when nothing matched
    QStringList cells; // strip cells left to right, at most five
    bool showStrip = false;
};

// Entries whose Call equals call: panel from the first, locators into the strip in the distance styles.
ThesaurusLookup lookUpCall(int rows, const RowValue &ths, const QString &call, EntryStyle style);
// Entries whose Locator equals locator: panel from the first, their calls into the strip in the distance styles.
ThesaurusLookup lookUpLocator(int rows, const RowValue &ths, const QString &locator, EntryStyle style);

// The Partial Check memo for the typed text: at most five lines of six calls, each call followed by a blank.
// Nothing (the memo keeps its text) when the text has two characters or fewer.
std::optional<QStringList> partialCheck(int rows, const RowValue &ths, const QString &text);

// The calls of the log records whose Call contains text, each followed by a blank, repeats included.
// Empty when text has two characters or fewer or nothing matched.
QString logCallsContaining(int rows, const RowValue &log, const QString &text);

// The calls of the log records whose Locator equals locator (only for six characters), each with a blank.
QString logCallsInLocator(int rows, const RowValue &log, const QString &locator);

// What makes a contact worked before a dupe: nothing, the same call on the same band, or also the same mode. The
// numbers are the digits of the dupe= setting.
enum class DuplicateRule : quint8 { None = 0, SameBand = 1, SameBandAndMode = 2 };

// Worked before, on leaving the Call field.
struct WorkedBefore {
    QString label;                 // the information line; empty when the call was not worked
    bool dupe = false;             // Call field and label red (the Call field also bold)
    std::optional<QString> serial; // Holzhammer styles: the serial of the last matching record
};
// band gives the band name of a frequency text (the window's band rule); mhz and mode are the boxes' texts.
WorkedBefore workedBefore(int rows, const RowValue &log, const QString &call, DuplicateRule rule, const QString &mhz,
                          const QString &mode, EntryStyle style, const std::function<QString(const QString &)> &band);

// The Call field as left: trimmed, and "#" written out as the portable suffix "/P".
QString normaliseCall(const QString &text);

} // namespace vj
