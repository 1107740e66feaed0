#include "csv_dataset.h"

#include "text.h"
#include "text_file.h"

#include <QFile>

#include <cstring>
#include <limits>
#include <sys/stat.h>
#include <utility>

namespace vj {

namespace {

constexpr int kMaxWidth = 65535;

// What a field of a record holds (its code): below kShared the offset of its text in the record's block, where
// a null character ends it; else a value of the field's shared table, one kept by itself (too long for the
// block, or holding a null character), or nothing.
constexpr quint16 kShared = 0x8000;
constexpr quint16 kMaxShared = 0x7FFD;
constexpr quint16 kWide = 0xFFFE;
constexpr quint16 kEmpty = 0xFFFF;
constexpr qsizetype kMaxOwnOffset = kShared - 1;

// One counter for every dataset: a revision is never given twice.
quint64 nextRevision()
{
    static quint64 counter = 0;
    return ++counter;
}

char16_t code(QChar c)
{
    return c.unicode();
}
char16_t code(char c)
{
    return uchar(c);
}

// Walks the values of one line in the reading dialect and hands each to take(start, end, quoted, rawStart,
// rawEnd): the range of its text (inside the quotes for a quoted value) and the range of its bytes as they stand
// in the line, up to the comma after it. take returns false to stop early.
template <typename Ch, typename Take> void forEachValue(const Ch *d, qsizetype n, Take &&take)
{
    if (n == 0) return;
    qsizetype p = 0;
    for (;;) {
        qsizetype end, next;
        const qsizetype raw = p;
        const bool quoted = p < n && code(d[p]) == '"';
        if (quoted) {
            qsizetype i = p + 1;
            end = n;
            while (i < n) {
                if (code(d[i]) != '"') {
                    ++i;
                } else if (i + 1 < n && code(d[i + 1]) == '"') {
                    i += 2;
                } else if (i + 1 == n || code(d[i + 1]) == ',' || code(d[i + 1]) == ' ') {
                    end = i;
                    break;
                } else {
                    ++i;
                }
            }
            // Whatever stands between the closing quote and the next comma is skipped.
            next = end;
            while (next < n && code(d[next]) != ',')
                ++next;
            ++p;
        } else {
            end = p;
            while (end < n && code(d[end]) != ',')
                ++end;
            next = end;
        }
        if (!take(p, end, quoted, raw, next) || next >= n) return;
        p = next + 1;
    }
}

bool endsLine(char c)
{
    return c == '\r' || c == '\n';
}

// Whether the quote at i closes a quoted value: it is followed by ",", a blank, a line end or the end of the bytes.
bool closesValue(const char *d, qsizetype i, qsizetype n)
{
    return i + 1 == n || d[i + 1] == ',' || d[i + 1] == ' ' || endsLine(d[i + 1]);
}

// Whether every double quote of the bytes is one of a doubled pair.
bool onlyDoubledQuotes(QByteArrayView text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == '"' && (++i >= text.size() || text[i] != '"')) return false;
    return true;
}

// The number of values of a line.
qsizetype valueCount(QByteArrayView line)
{
    qsizetype values = 0;
    forEachValue(line.data(), line.size(), [&](qsizetype, qsizetype, bool, qsizetype, qsizetype) {
        ++values;
        return true;
    });
    return values;
}

// A line that leaves a quote open, repaired: the open value closed at the line end, every value that a plain CSV
// reader would read otherwise than this dialect written in quotes with its inner quotes doubled, and a record
// line filled up with empty values to the schema's columns. Values both read alike keep their bytes. The schema
// line (columns 0) keeps its byte order mark in front.
QByteArray repairedLine(QByteArrayView line, qsizetype columns)
{
    QByteArray out;
    out.reserve(line.size() + columns + 4);
    if (columns == 0 && line.startsWith("\xEF\xBB\xBF")) {
        out.append(line.first(3));
        line = line.sliced(3);
    }
    qsizetype values = 0;
    forEachValue(line.data(), line.size(),
                 [&](qsizetype start, qsizetype end, bool quoted, qsizetype raw, qsizetype next) {
                     if (values++ > 0) out.append(',');
                     const QByteArrayView text = line.sliced(start, end - start);
                     const bool alike =
                         quoted ? end < line.size() && next == end + 1 && onlyDoubledQuotes(text) : !text.contains('"');
                     if (alike) {
                         out.append(line.sliced(raw, next - raw));
                     } else {
                         QByteArray v = text.toByteArray();
                         if (quoted) v.replace("\"\"", "\"");
                         out.append('"').append(v.replace("\"", "\"\"")).append('"');
                     }
                     return true;
                 });
    for (; values < columns; ++values)
        out.append(',');
    return out;
}

// The size of the line end at p: CR LF, a lone CR, a lone LF, or none at the end of the bytes.
qsizetype lineEndSize(const char *d, qsizetype p, qsizetype n)
{
    if (p >= n) return 0;
    if (d[p] == '\r') return p + 1 < n && d[p + 1] == '\n' ? 2 : 1;
    return d[p] == '\n' ? 1 : 0;
}

// Hands each line to take(line, quoteLeftOpen).
template <typename Take> void forEachRecordLine(QByteArrayView bytes, Take &&take, qsizetype columns = -1)
{
    CsvLines lines(bytes, columns);
    QByteArrayView line;
    qsizetype endSize = 0;
    while (lines.next(&line, &endSize))
        take(line, lines.quoteLeftOpen());
}

// Inside quotes two double quotes stand for one.
QString unquote(QString s)
{
    return s.replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

QString decodeValue(const char *d, qsizetype n, bool quoted)
{
    if (n == 0) return QString();
    if (quoted && memchr(d, '"', size_t(n))) return decodeLine(QByteArray(d, n).replace("\"\"", "\""));
    return decodeLine(QByteArrayView(d, n));
}

QString dropTrailingBlanks(const QString &s)
{
    qsizetype e = s.size();
    while (e > 0 && s.at(e - 1) == u' ')
        --e;
    return e == s.size() ? s : s.left(e);
}

QString toString(QStringView text)
{
    return text.toString();
}
QString toString(QLatin1StringView text)
{
    return QString(text);
}

// Remembers where each field's value was last seen while a file is parsed, so a value that repeats (dates,
// modes, own call, locators) is kept once in the field's table of shared values instead of once per record.
class RepeatCache {
public:
    struct Slot {
        qint32 offset = -1; // of the bytes in the file
        qint32 size = 0;
        quint32 hash = 0;
        quint16 code = 0; // the shared value's code; 0 while seen only once
        quint16 hits = 0; // a shared value gives way to a new one only when it has not been hit lately
    };
    RepeatCache(qsizetype fields, qsizetype lines)
    {
        m_mask = 15;
        while (m_mask < 4095 && m_mask < lines / 8)
            m_mask = m_mask * 2 + 1;
        m_slots = QVector<Slot>(fields * (m_mask + 1));
    }
    // The slot of the bytes; *ascii tells whether they are all ASCII.
    Slot &slot(int field, const char *d, qsizetype n, quint32 *hash, bool *ascii)
    {
        quint32 h = 2166136261u;
        uchar any = 0;
        for (qsizetype i = 0; i < n; ++i) {
            h = (h ^ uchar(d[i])) * 16777619u;
            any |= uchar(d[i]);
        }
        *hash = h;
        *ascii = any < 0x80;
        return m_slots[qsizetype(field) * (m_mask + 1) + (h & m_mask)];
    }
    static bool holds(const Slot &s, const char *base, const char *d, qsizetype n, quint32 hash)
    {
        if (s.hash != hash || s.size != n || s.offset < 0) return false;
        const char *p = base + s.offset;
        for (qsizetype i = 0; i < n; ++i)
            if (p[i] != d[i]) return false;
        return true;
    }

private:
    qsizetype m_mask;
    QVector<Slot> m_slots;
};

// Packs a record's own values into one block of text of its own size, each value ended by a null character as
// every string is. A value given out shares its record's block: appending to it copies no more than that
// record's text.
class Packer {
public:
    explicit Packer(QHash<qsizetype, QString> &wide) : m_wide(wide) { m_block.reserve(1024); }
    template <typename Text> quint16 add(qsizetype cell, Text text)
    {
        // A value's null character ends it, so one holding a null character of its own is kept by itself.
        bool null = false;
        for (qsizetype i = 0; i < text.size(); ++i)
            null |= text[i] == QChar(0);
        if (null || m_block.size() > kMaxOwnOffset) {
            m_wide.insert(cell, toString(text));
            return kWide;
        }
        const quint16 offset = quint16(m_block.size());
        m_block.append(text);
        m_block.append(QChar(0));
        return offset;
    }
    QString take()
    {
        QString block = m_block.isEmpty() ? QString() : QString(m_block.constData(), m_block.size());
        m_block.truncate(0);
        return block;
    }

private:
    QHash<qsizetype, QString> &m_wide;
    QString m_block; // scratch, reused for every record
};

} // namespace

bool CsvLines::next(QByteArrayView *line, qsizetype *endSize)
{
    if (m_start >= m_n) return false;
    const char *d = m_d;
    const void *lf = memchr(d + m_start, '\n', size_t(m_n - m_start));
    qsizetype end = lf ? static_cast<const char *>(lf) - d : m_n;
    if (const void *cr = memchr(d + m_start, '\r', size_t(end - m_start))) end = static_cast<const char *>(cr) - d;
    m_open = false;
    if (memchr(d + m_start, '"', size_t(end - m_start))) end = recordEnd(m_start, &m_open);
    *line = QByteArrayView(d + m_start, end - m_start);
    *endSize = lineEndSize(d, end, m_n);
    m_start = end + *endSize;
    if (m_columns < 0) m_columns = valueCount(*line);
    return true;
}

qsizetype CsvLines::recordEnd(qsizetype start, bool *open)
{
    const char *d = m_d;
    const qsizetype n = m_n;
    qsizetype p = start;
    for (;;) {
        if (p < n && d[p] == '"') {
            // In its own line a quoted value closes at a quote followed by ",", a blank or the line end; a doubled
            // quote is a quote, any other stays part of the value.
            qsizetype i = p + 1;
            bool stray = false;
            for (;;) {
                while (i < n && d[i] != '"' && !endsLine(d[i]))
                    ++i;
                if (i < n && d[i] == '"') {
                    if (i + 1 < n && d[i + 1] == '"') {
                        i += 2;
                    } else if (closesValue(d, i, n)) {
                        break;
                    } else {
                        stray = true;
                        ++i;
                    }
                    continue;
                }
                // The line ends inside the value. It runs on over line ends only as a plain CSV writer writes such
                // a value: every quote up to its closing one doubled. Any other is a quote left open.
                if (i < n && !stray) {
                    const qsizetype q = unpairedQuote(i);
                    if (q < n && closesValue(d, q, n) && !takesInARecord(i, q)) {
                        i = q;
                        break;
                    }
                }
                *open = true;
                return i;
            }
            p = i + 1;
        }
        while (p < n && d[p] != ',' && !endsLine(d[p]))
            ++p;
        if (p >= n || d[p] != ',') return p;
        ++p;
    }
}

bool CsvLines::takesInARecord(qsizetype from, qsizetype to) const
{
    // A value with line breaks holds a few commas at most; another program's line holds a record's.
    if (m_columns <= 0) return false;
    const qsizetype enough = qMax<qsizetype>(1, m_columns / 2);
    qsizetype commas = 0;
    for (const char *p = m_d + from, *e = m_d + to; commas < enough; ++p, ++commas) {
        p = static_cast<const char *>(memchr(p, ',', size_t(e - p)));
        if (!p) return false;
    }
    return true;
}

qsizetype CsvLines::unpairedQuote(qsizetype from)
{
    // The search from a line end before passed this one between two pairs: from here it goes the same way.
    if (m_pairFrom >= 0 && from >= m_pairFrom && from <= m_pairEnd) return m_pairEnd;
    qsizetype i = from;
    for (;;) {
        const void *q = memchr(m_d + i, '"', size_t(m_n - i));
        if (!q) {
            i = m_n;
            break;
        }
        i = static_cast<const char *>(q) - m_d;
        if (i + 1 >= m_n || m_d[i + 1] != '"') break;
        i += 2;
    }
    m_pairFrom = from;
    m_pairEnd = i;
    return i;
}

CsvDataset::CsvDataset(QVector<CsvField> fields) : m_fields(std::move(fields)), m_readOnly(m_fields.size(), false)
{
    for (CsvField &f : m_fields)
        f.width = qBound(0, f.width, kMaxWidth);
}

int CsvDataset::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void CsvDataset::clear()
{
    m_active = false;
    m_modified = false;
    m_eof = true;
    m_current = -1;
    m_bytes.clear();
    m_schemaLine = Span();
    m_lines.clear();
    m_columnOfField.clear();
    m_blocks.clear();
    m_codes.clear();
    m_shared.clear();
    m_wide.clear();
    m_retired.clear();
    m_stored.clear();
    m_posted.clear();
    m_edited.clear();
    m_openRows.clear();
    m_schemaOpen = false;
    m_schemaColumns = 0;
    m_fieldOfColumn.clear();
    m_stamp = FileStamp();
    m_revision = nextRevision();
}

CsvDataset::FileStamp CsvDataset::stampOf(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return FileStamp();
    return FileStamp{true, qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                     quint64(st.st_ino), quint64(st.st_dev)};
}

std::optional<QString> CsvDataset::open()
{
    if (m_active)
        if (auto error = close()) return error;
    if (m_path.isEmpty()) return QStringLiteral("No file name given");
    // Taken before the read: a change during the read then shows as a change.
    const FileStamp stamp = stampOf(m_path);
    RawFileResult raw = readWholeFile(m_path);
    if (!raw.exists) return m_path + QStringLiteral(": file not found");
    if (!raw.error.isEmpty()) return raw.error;
    if (auto error = load(std::move(raw.bytes))) return error;
    m_stamp = stamp;
    return std::nullopt;
}

std::optional<QString> CsvDataset::load(QByteArray bytes)
{
    if (bytes.size() >= std::numeric_limits<qint32>::max()) return m_path + QStringLiteral(": file too large");
    // The first line only: the rest is read once, below.
    QByteArrayView schemaLine(bytes.constData(), 0);
    qsizetype schemaEndSize = 0;
    CsvLines schemaCut(bytes);
    schemaCut.next(&schemaLine, &schemaEndSize);
    QString first = decodeLine(schemaLine);
    if (first.startsWith(QChar(0xFEFF))) first.remove(0, 1);
    QStringList schema = splitLine(first);
    for (QString &name : schema)
        name = trimCtl(name);
    QVector<int> columns(m_fields.size(), -1);
    int lastColumn = -1;
    for (int f = 0; f < m_fields.size(); ++f) {
        for (int c = 0; c < schema.size() && columns[f] < 0; ++c)
            if (schema.at(c).compare(m_fields.at(f).name, Qt::CaseInsensitive) == 0) columns[f] = c;
        if (columns[f] < 0) return QStringLiteral("Field not found: ") + m_fields.at(f).name;
        lastColumn = qMax(lastColumn, columns[f]);
    }

    clear();
    m_bytes = std::move(bytes);
    m_columnOfField = columns;
    m_schemaColumns = schema.size();
    // The field bound to each column (field names are unique), so one pass over a line fills the record.
    m_fieldOfColumn = QVector<int>(lastColumn + 1, -1);
    for (int f = 0; f < columns.size(); ++f)
        if (m_fieldOfColumn[columns[f]] < 0) m_fieldOfColumn[columns[f]] = f;
    m_schemaLine = Span{qint32(schemaLine.data() - m_bytes.constData()), qint32(schemaLine.size())};
    m_schemaOpen = schemaCut.quoteLeftOpen();
    const qsizetype afterSchema = m_schemaLine.start + m_schemaLine.length + schemaEndSize;
    const qsizetype lines = estimateRawLines(m_bytes);
    m_lines.reserve(lines);
    m_blocks.reserve(lines);
    m_codes.reserve(lines * m_fields.size());
    m_shared = QVector<QVector<QString>>(m_fields.size());
    if (afterSchema < m_bytes.size()) parseRecords(afterSchema, lines);
    // An estimate far off leaves room that is given back; appends later grow as usual.
    if (m_lines.capacity() > m_lines.size() + m_lines.size() / 4 + 64) {
        m_lines.squeeze();
        m_blocks.squeeze();
        m_codes.squeeze();
    }
    m_active = true;
    m_current = m_lines.isEmpty() ? -1 : 0;
    m_eof = m_lines.isEmpty();
    return std::nullopt;
}

void CsvDataset::parseRecords(qsizetype from, qsizetype lines)
{
    const char *base = m_bytes.constData();
    const qsizetype fieldCount = m_fields.size();
    const int lastColumn = int(m_fieldOfColumn.size()) - 1;
    const QByteArrayView rest = QByteArrayView(m_bytes).sliced(from);
    RepeatCache repeats(fieldCount, lines);
    Packer packer(m_wide);
    QString decoded;
    forEachRecordLine(
        rest,
        [&](QByteArrayView line, bool open) {
            const qsizetype row = m_lines.size();
            if (open) m_openRows.append(int(row));
            const qsizetype rowBase = row * fieldCount;
            m_lines.append(Span{qint32(line.data() - base), qint32(line.size())});
            m_codes.resize(rowBase + fieldCount, kEmpty);
            quint16 *codes = m_codes.data() + rowBase;
            int column = 0;
            forEachValue(
                line.data(), line.size(), [&](qsizetype start, qsizetype end, bool quoted, qsizetype, qsizetype) {
                    if (column > lastColumn) return false;
                    const int f = m_fieldOfColumn[column++];
                    const char *d = line.data() + start;
                    const qsizetype n = end - start;
                    if (f < 0 || n == 0) return true;
                    // Values with doubled quotes are not shared: their bytes are not their text.
                    quint32 hash = 0;
                    bool ascii = false;
                    RepeatCache::Slot *slot =
                        !quoted || !memchr(d, '"', size_t(n)) ? &repeats.slot(f, d, n, &hash, &ascii) : nullptr;
                    const bool seen = slot && RepeatCache::holds(*slot, base, d, n, hash);
                    if (seen && slot->code) {
                        slot->hits = quint16(qMin(slot->hits + 1, 3));
                        codes[f] = slot->code;
                        return true;
                    }
                    const int width = m_fields.at(f).width;
                    QStringView text;
                    QLatin1StringView latin1;
                    bool whole;
                    if (slot && ascii) {
                        // Plain ASCII, the usual case: bytes are characters, cut and trimmed without decoding.
                        qsizetype len = qMin<qsizetype>(n, width);
                        while (len > 0 && d[len - 1] == ' ')
                            --len;
                        latin1 = QLatin1StringView(d, len);
                        whole = len == n;
                        if (!whole) m_stored.insert(rowBase + f, QString::fromLatin1(d, n));
                    } else {
                        const QString stored = decodeValue(d, n, quoted);
                        decoded = dropTrailingBlanks(cutBytes(stored, width));
                        text = decoded;
                        whole = decoded.size() == stored.size();
                        if (!whole) m_stored.insert(rowBase + f, stored);
                    }
                    const bool isLatin1 = !latin1.isNull();
                    if (isLatin1 ? latin1.isEmpty() : text.isEmpty()) return true;
                    if (slot && whole) {
                        const QVector<QString> &table = m_shared.at(f);
                        if (seen && table.size() <= kMaxShared) {
                            // Seen before: from now on the field's table holds it.
                            slot->code = quint16(kShared | table.size());
                            slot->hits = 1;
                            m_shared[f].append(isLatin1 ? toString(latin1) : decoded);
                            codes[f] = slot->code;
                            return true;
                        }
                        if (!slot->code || !slot->hits)
                            *slot = RepeatCache::Slot{qint32(d - base), qint32(n), hash, 0, 0};
                        else
                            --slot->hits;
                    }
                    codes[f] = isLatin1 ? packer.add(rowBase + f, latin1) : packer.add(rowBase + f, text);
                    return true;
                });
            m_blocks.append(packer.take());
        },
        m_schemaColumns);
    m_posted.resize(m_lines.size(), false);
    m_revision = nextRevision();
}

int CsvDataset::appendBytes(const QByteArray &written)
{
    if (!m_active || written.isEmpty()) return 0;
    const int before = recordCount();
    const qsizetype oldSize = m_bytes.size();
    const bool openLine = oldSize > 0 && !endsLine(m_bytes.back());
    // A quote left open to the end may be closed by the new bytes, which would take in the lines between.
    bool readAgain = !m_modified && (m_schemaOpen || !m_openRows.isEmpty());
    m_bytes.append(written);
    qsizetype from = oldSize;
    // A lone CR at the end and an LF that begins the new bytes are one line end.
    if (oldSize > 0 && m_bytes.at(oldSize - 1) == '\r' && written.front() == '\n') ++from;
    if (openLine && !readAgain) {
        if (const qsizetype endSize = lineEndSize(m_bytes.constData(), from, m_bytes.size()))
            from += endSize;
        else if (!m_lines.isEmpty()) {
            // The new bytes continue the old last line: that record is read again.
            const int last = recordCount() - 1;
            from = m_lines.last().start;
            m_lines.removeLast();
            m_codes.resize(qsizetype(last) * m_fields.size());
            m_retired.append(m_blocks.takeLast());
            m_posted.resize(last);
            if (!m_openRows.isEmpty() && m_openRows.last() == last) m_openRows.removeLast();
            for (int f = 0; f < m_fields.size(); ++f) {
                m_stored.remove(qsizetype(last) * m_fields.size() + f);
                m_edited.remove(qsizetype(last) * m_fields.size() + f);
                retireWide(qsizetype(last) * m_fields.size() + f);
            }
        } else {
            readAgain = true; // the new bytes continue the first line
        }
    }
    if (readAgain) {
        const int current = m_current;
        load(QByteArray(m_bytes));
        setCurrent(current);
        m_stamp = stampOf(m_path);
        return recordCount() - before;
    }
    parseRecords(from, estimateRawLines(QByteArrayView(m_bytes).sliced(from)));
    if (m_current < 0 && recordCount() > 0) m_current = 0;
    m_eof = recordCount() == 0;
    m_stamp = stampOf(m_path);
    return recordCount() - before;
}

bool CsvDataset::matchesFile() const
{
    return m_active && m_stamp.valid && stampOf(m_path) == m_stamp;
}

QVector<int> CsvDataset::openQuoteLines() const
{
    QVector<int> lines;
    lines.reserve(m_openRows.size() + 1);
    if (m_schemaOpen) lines.append(1);
    for (int row : m_openRows)
        lines.append(row + 2);
    return lines;
}

QByteArray CsvDataset::closeOpenQuotes(QByteArrayView bytes, QVector<int> *closed)
{
    closed->clear();
    QByteArray out;
    qsizetype from = 0; // bytes before this are in out
    qsizetype columns = 0;
    CsvLines cut(bytes);
    QByteArrayView line;
    qsizetype endSize = 0;
    for (int number = 1; cut.next(&line, &endSize); ++number) {
        if (number == 1) columns = valueCount(line);
        if (!cut.quoteLeftOpen()) continue;
        const qsizetype begin = line.data() - bytes.data();
        out.append(bytes.sliced(from, begin - from)).append(repairedLine(line, number == 1 ? 0 : columns));
        from = begin + line.size();
        closed->append(number);
    }
    return closed->isEmpty() ? bytes.toByteArray() : out.append(bytes.sliced(from));
}

std::optional<QString> CsvDataset::closeOpenQuotes(QVector<int> *closed)
{
    closed->clear();
    if (!m_active || m_modified || (m_openRows.isEmpty() && !m_schemaOpen)) return std::nullopt;
    if (!matchesFile()) return m_path + QStringLiteral(": was changed by another program meanwhile");
    QVector<int> lines;
    QByteArray out = closeOpenQuotes(m_bytes, &lines);
    if (auto error = writeWholeFile(m_path, out)) return error;
    const int current = m_current;
    load(std::move(out));
    m_stamp = stampOf(m_path);
    setCurrent(current);
    *closed = lines;
    return std::nullopt;
}

QByteArrayView CsvDataset::lineBytes(int row) const
{
    const Span s = m_lines.at(row);
    return QByteArrayView(m_bytes.constData() + s.start, s.length);
}

QString CsvDataset::storedValue(int row, int field) const
{
    const auto it = m_stored.constFind(qsizetype(row) * m_fields.size() + field);
    return it != m_stored.constEnd() ? *it : value(row, field);
}

QByteArray CsvDataset::rebuildLine(int row) const
{
    // Values not edited are written from their bytes, never decoded: bytes that are not UTF-8 stay as they were.
    const QByteArrayView line = lineBytes(row);
    QVector<QByteArray> kept;
    forEachValue(line.data(), line.size(), [&](qsizetype start, qsizetype end, bool quoted, qsizetype, qsizetype) {
        QByteArray text = line.sliced(start, end - start).toByteArray();
        if (quoted) text.replace("\"\"", "\"");
        kept.append(writtenBytes(text));
        return true;
    });
    const qsizetype rowBase = qsizetype(row) * m_fields.size();
    const qsizetype columns = qMax<qsizetype>(kept.size(), m_fieldOfColumn.size());
    QByteArray out;
    out.reserve(line.size() + 16);
    for (qsizetype c = 0; c < columns; ++c) {
        if (c > 0) out.append(',');
        const int f = c < m_fieldOfColumn.size() ? m_fieldOfColumn.at(c) : -1;
        if (f >= 0 && m_edited.contains(rowBase + f))
            out.append(editedValue(storedValue(row, f)).toUtf8());
        else if (c < kept.size())
            out.append(kept.at(c));
    }
    return out;
}

std::optional<QString> CsvDataset::writeBack(bool *changedMeanwhile, QVector<int> *closedQuotes)
{
    if (changedMeanwhile) *changedMeanwhile = false;
    if (closedQuotes) closedQuotes->clear();
    if (!m_active || !m_modified) return std::nullopt;
    const FileStamp stamp = stampOf(m_path);
    RawFileResult now = readWholeFile(m_path);
    if (!now.exists) return m_path + QStringLiteral(": file not found");
    if (!now.error.isEmpty()) return now.error;

    const QByteArrayView schema(m_bytes.constData() + m_schemaLine.start, m_schemaLine.length);
    QList<QByteArrayView> lines;
    QVector<int> open; // the lines that leave a quote open, counted from 1
    if (now.bytes == m_bytes) {
        lines.reserve(m_lines.size() + 1);
        lines.append(schema);
        for (int r = 0; r < m_lines.size(); ++r)
            lines.append(lineBytes(r));
        open = openQuoteLines();
    } else {
        // Changed by another program: its lines stay, a posted record goes on its own line if that is still
        // the line that was read.
        forEachRecordLine(now.bytes, [&](QByteArrayView line, bool quoteLeftOpen) {
            lines.append(line);
            if (quoteLeftOpen) open.append(int(lines.size()));
        });
        QStringList changed;
        if (lines.isEmpty() || lines.first() != schema) changed << QStringLiteral("the first line");
        for (int r = 0; r < m_lines.size() && changed.isEmpty(); ++r)
            if (m_posted.at(r) && (r + 1 >= lines.size() || lines.at(r + 1) != lineBytes(r)))
                changed << QStringLiteral("line ") + QString::number(r + 2);
        if (!changed.isEmpty()) {
            if (changedMeanwhile) *changedMeanwhile = true;
            const QString error = m_path + QStringLiteral(": ") + changed.join(u',') +
                                  QStringLiteral(" was changed by another program meanwhile; the change made "
                                                 "here is not written");
            const int current = m_current;
            if (load(std::move(now.bytes))) clear();
            m_stamp = stamp;
            setCurrent(current);
            return error;
        }
    }
    QByteArray out;
    out.reserve(now.bytes.size() + 2 * lines.size() + open.size() + 2);
    const qsizetype columns = valueCount(schema);
    for (qsizetype i = 0, o = 0; i < lines.size(); ++i) {
        const bool rebuilt = i > 0 && i - 1 < m_lines.size() && m_posted.at(i - 1);
        // A quote left open would take in the lines below up to the next quote written: such a line is repaired;
        // a rebuilt line has its values in closed quotes already.
        const bool repaired = o < open.size() && open.at(o) == i + 1;
        if (repaired) ++o;
        if (rebuilt)
            out.append(rebuildLine(int(i - 1)));
        else if (repaired)
            out.append(repairedLine(lines.at(i), i == 0 ? 0 : columns));
        else
            out.append(lines.at(i));
        out.append("\r\n");
    }
    if (auto error = writeWholeFile(m_path, out)) return error;
    if (closedQuotes) *closedQuotes = open;
    const int current = m_current;
    load(std::move(out));
    m_stamp = stampOf(m_path);
    setCurrent(current);
    return std::nullopt;
}

std::optional<QString> CsvDataset::close()
{
    if (!m_active) return std::nullopt;
    bool changedMeanwhile = false;
    const std::optional<QString> error = writeBack(&changedMeanwhile);
    // A failed write keeps the changes; a record changed meanwhile has nothing left to keep.
    if (error && !changedMeanwhile) return error;
    clear();
    return error;
}

void CsvDataset::first()
{
    m_current = recordCount() > 0 ? 0 : -1;
    m_eof = recordCount() == 0;
}

void CsvDataset::last()
{
    m_current = recordCount() - 1;
    m_eof = recordCount() == 0;
}

bool CsvDataset::next()
{
    if (m_current + 1 < recordCount()) {
        ++m_current;
        return true;
    }
    m_eof = true;
    return false;
}

void CsvDataset::setCurrent(int row)
{
    if (row < 0 || row >= recordCount()) return;
    m_current = row;
    m_eof = false;
}

bool CsvDataset::eof() const
{
    return !m_active || m_eof;
}

qsizetype CsvDataset::ownSize(int row, int field) const
{
    const QChar *text = m_blocks.at(row).constData() + m_codes.at(qsizetype(row) * m_fields.size() + field);
    qsizetype n = 0;
    while (text[n] != QChar(0))
        ++n;
    return n;
}

QString CsvDataset::value(int row, int field) const
{
    if (row < 0 || row >= recordCount() || field < 0 || field >= m_fields.size()) return QString();
    const qsizetype cell = qsizetype(row) * m_fields.size() + field;
    const quint16 code = m_codes.at(cell);
    if (code < kShared) return sharedSlice(m_blocks.at(row), code, ownSize(row, field));
    if (code == kEmpty) return QString();
    if (code == kWide) return m_wide.value(cell);
    return m_shared.at(field).at(code & ~kShared);
}

QStringView CsvDataset::view(int row, int field) const
{
    if (row < 0 || row >= recordCount() || field < 0 || field >= m_fields.size()) return {};
    const qsizetype cell = qsizetype(row) * m_fields.size() + field;
    const quint16 code = m_codes.at(cell);
    if (code < kShared) return QStringView(m_blocks.at(row)).sliced(code, ownSize(row, field));
    if (code == kEmpty) return {};
    if (code == kWide) {
        const auto it = m_wide.constFind(cell);
        return it == m_wide.constEnd() ? QStringView() : QStringView(*it);
    }
    return m_shared.at(field).at(code & ~kShared);
}

void CsvDataset::retireWide(qsizetype cell)
{
    const auto it = m_wide.constFind(cell);
    if (it == m_wide.constEnd()) return;
    m_retired.append(*it);
    m_wide.erase(it);
}

void CsvDataset::setShown(int row, int field, const QString &shown)
{
    const qsizetype rowBase = qsizetype(row) * m_fields.size();
    QVector<quint16> codes(m_codes.constBegin() + rowBase, m_codes.constBegin() + rowBase + m_fields.size());
    retireWide(rowBase + field);
    Packer packer(m_wide);
    // The record's block is packed anew; values given out before keep the old one.
    for (int g = 0; g < m_fields.size(); ++g) {
        if (g == field)
            codes[g] = shown.isEmpty() ? kEmpty : packer.add(rowBase + g, QStringView(shown));
        else if (codes[g] < kShared)
            codes[g] = packer.add(rowBase + g, view(row, g));
    }
    std::copy(codes.constBegin(), codes.constEnd(), m_codes.begin() + rowBase);
    m_retired.append(std::exchange(m_blocks[row], packer.take()));
}

void CsvDataset::setValue(int row, int field, const QString &v)
{
    if (!m_active || row < 0 || row >= recordCount() || field < 0 || field >= m_fields.size()) return;
    const qsizetype i = qsizetype(row) * m_fields.size() + field;
    const QString cut = cutBytes(v, m_fields.at(field).width);
    if (cut != value(row, field)) {
        m_edited.insert(i);
        const QString shownValue = dropTrailingBlanks(cut);
        if (shownValue.size() != cut.size())
            m_stored.insert(i, cut);
        else
            m_stored.remove(i);
        setShown(row, field, shownValue);
    }
    m_posted[row] = true;
    m_modified = true;
    m_revision = nextRevision();
}

void CsvDataset::setReadOnly(int field, bool ro)
{
    if (field >= 0 && field < m_readOnly.size()) m_readOnly[field] = ro;
}

bool CsvDataset::isReadOnly(int field) const
{
    return field >= 0 && field < m_readOnly.size() && m_readOnly.at(field);
}

QString CsvDataset::writtenValue(const QString &value)
{
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\r') && !value.contains(u'\n'))
        return value;
    QString v = value;
    return u'"' + v.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QByteArray CsvDataset::writtenBytes(const QByteArray &value)
{
    if (!value.contains(',') && !value.contains('"') && !value.contains('\r') && !value.contains('\n')) return value;
    QByteArray v = value;
    return '"' + v.replace("\"", "\"\"") + '"';
}

QString CsvDataset::editedValue(const QString &value)
{
    QString v = value;
    v.remove(u'\r');
    v.remove(u'\n');
    return writtenValue(v);
}

QString CsvDataset::buildLine(const QStringList &values)
{
    QStringList parts;
    parts.reserve(values.size());
    for (const QString &v : values)
        parts.append(editedValue(v));
    return parts.join(u',');
}

qsizetype CsvDataset::countLines(QByteArrayView bytes)
{
    qsizetype lines = 0;
    forEachRecordLine(bytes, [&](QByteArrayView, bool) { ++lines; });
    return lines;
}

QStringList CsvDataset::splitLine(const QString &line)
{
    QStringList values;
    forEachValue(line.constData(), line.size(), [&](qsizetype start, qsizetype end, bool quoted, qsizetype, qsizetype) {
        const QString v = line.mid(start, end - start);
        values.append(quoted ? unquote(v) : v);
        return true;
    });
    return values;
}

} // namespace vj
