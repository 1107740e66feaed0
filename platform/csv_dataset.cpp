#include "csv_dataset.h"

#include "text.h"
#include "text_file.h"

#include <QFile>

#include <cstring>
#include <limits>
#include <sys/stat.h>

namespace vj {

namespace {

constexpr int kMaxWidth = 65535;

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

// Walks the values of one line in the reading dialect and hands each to take(start, end, quoted): the range
// of its text (inside the quotes for a quoted value). take returns false to stop early.
template <typename Ch, typename Take> void forEachValue(const Ch *d, qsizetype n, Take &&take)
{
    if (n == 0) return;
    qsizetype p = 0;
    for (;;) {
        qsizetype end, next;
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
        if (!take(p, end, quoted) || next >= n) return;
        p = next + 1;
    }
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

bool isAscii(const char *d, qsizetype n)
{
    uchar any = 0;
    for (qsizetype i = 0; i < n; ++i)
        any |= uchar(d[i]);
    return any < 0x80;
}

// The shown values of a record are packed into one block of text, each ended by a null character as every
// string is, so opening a large file needs one allocation per record instead of one per value. A value shares
// its record's block: appending to it copies no more than that record's text.
template <typename Ref> class ValuePacker {
public:
    explicit ValuePacker(QVector<QString> &blocks) : m_blocks(blocks) { m_block.reserve(kScratch); }

    template <typename Text> Ref add(Text text)
    {
        if (m_block.size() + text.size() + 1 > std::numeric_limits<quint16>::max()) endRecord();
        const Ref r{quint32(m_blocks.size()), quint16(m_block.size()), quint16(text.size())};
        m_block.append(text);
        m_block.append(QChar(0));
        return r;
    }
    // The record's values as a block of their own size.
    void endRecord()
    {
        if (m_block.isEmpty()) return;
        m_blocks.append(QString(m_block.constData(), m_block.size()));
        m_block.truncate(0);
    }

private:
    static constexpr qsizetype kScratch = 1024;
    QVector<QString> &m_blocks;
    QString m_block; // scratch, reused for every record
};

// Logs and the thesaurus repeat many values (dates, modes, own call, locators): a small cache per field lets
// equal values share their text.
template <typename Ref> class ValueCache {
public:
    // Looks the bytes up; the slot is remembered for keep().
    bool find(const char *d, qsizetype n, Ref *r)
    {
        m_last = &m_slots[hash(d, n) & (kSlots - 1)];
        if (m_last->size != n || memcmp(m_last->data, d, size_t(n)) != 0) return false;
        *r = m_last->ref;
        return true;
    }
    void keep(const char *d, qsizetype n, Ref r) { *m_last = Slot{d, n, r}; }

private:
    static constexpr qsizetype kSlots = 512;
    struct Slot {
        const char *data = nullptr;
        qsizetype size = -1;
        Ref ref;
    };
    static quint32 hash(const char *d, qsizetype n)
    {
        quint32 h = 2166136261u;
        for (qsizetype i = 0; i < n; ++i)
            h = (h ^ uchar(d[i])) * 16777619u;
        return h;
    }
    QVector<Slot> m_slots = QVector<Slot>(kSlots);
    Slot *m_last = nullptr;
};

} // namespace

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
    m_values.clear();
    m_stored.clear();
    m_posted.clear();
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
    const qsizetype firstEnd = bytes.indexOf('\n');
    QByteArrayView schemaLine(bytes.constData(), firstEnd < 0 ? bytes.size() : firstEnd);
    if (firstEnd > 0 && bytes.at(firstEnd - 1) == '\r') schemaLine.chop(1);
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
    // The field bound to each column (field names are unique), so one pass over a line fills the record.
    m_fieldOfColumn = QVector<int>(lastColumn + 1, -1);
    for (int f = 0; f < columns.size(); ++f)
        if (m_fieldOfColumn[columns[f]] < 0) m_fieldOfColumn[columns[f]] = f;
    m_schemaLine = Span{qint32(schemaLine.data() - m_bytes.constData()), qint32(schemaLine.size())};
    const qsizetype afterSchema = m_schemaLine.start + m_schemaLine.length;
    const qsizetype lineEnd = m_bytes.indexOf('\n', afterSchema);
    m_lines.reserve(m_bytes.count('\n') + 1);
    m_values.reserve((m_lines.capacity()) * m_fields.size());
    if (lineEnd >= 0) parseRecords(lineEnd + 1);
    m_active = true;
    m_current = m_lines.isEmpty() ? -1 : 0;
    m_eof = m_lines.isEmpty();
    return std::nullopt;
}

void CsvDataset::parseRecords(qsizetype from)
{
    const char *base = m_bytes.constData();
    const qsizetype fieldCount = m_fields.size();
    const int lastColumn = int(m_fieldOfColumn.size()) - 1;
    QVector<ValueCache<Ref>> caches(fieldCount);
    ValuePacker<Ref> packer(m_blocks);
    forEachRawLine(QByteArrayView(m_bytes).sliced(from), [&](QByteArrayView line) {
        const Span span{qint32(line.data() - base), qint32(line.size())};
        const qsizetype rowBase = m_lines.size() * fieldCount;
        m_lines.append(span);
        m_values.resize(rowBase + fieldCount);
        int column = 0;
        forEachValue(line.data(), line.size(), [&](qsizetype start, qsizetype end, bool quoted) {
            if (column > lastColumn) return false;
            const int f = m_fieldOfColumn[column++];
            const char *d = line.data() + start;
            const qsizetype n = end - start;
            if (f < 0 || n == 0) return true;
            // Values with doubled quotes are not cached: their bytes are not their text.
            const bool exact = !quoted || !memchr(d, '"', size_t(n));
            Ref r;
            if (exact && caches[f].find(d, n, &r)) {
                m_values[rowBase + f] = r;
                return true;
            }
            const int width = m_fields.at(f).width;
            bool whole;
            if (exact && isAscii(d, n)) {
                // Plain ASCII, the usual case: bytes are characters, cut and trimmed without decoding.
                qsizetype len = qMin<qsizetype>(n, width);
                while (len > 0 && d[len - 1] == ' ')
                    --len;
                if (len > 0) r = packer.add(QLatin1StringView(d, len));
                whole = len == n;
                if (!whole) m_stored.insert(rowBase + f, QString::fromLatin1(d, n));
            } else {
                const QString stored = decodeValue(d, n, quoted);
                const QString value = dropTrailingBlanks(cutBytes(stored, width));
                if (!value.isEmpty()) r = packer.add(QStringView(value));
                whole = value.size() == stored.size();
                if (!whole) m_stored.insert(rowBase + f, stored);
            }
            if (exact && whole) caches[f].keep(d, n, r);
            m_values[rowBase + f] = r;
            return true;
        });
        packer.endRecord();
    });
    m_posted.resize(m_lines.size(), false);
    m_revision = nextRevision();
}

int CsvDataset::appendBytes(const QByteArray &written)
{
    if (!m_active || written.isEmpty()) return 0;
    const int before = recordCount();
    const qsizetype oldSize = m_bytes.size();
    const bool openLine = oldSize > 0 && m_bytes.back() != '\n';
    m_bytes.append(written);
    qsizetype from = oldSize;
    if (openLine) {
        if (m_bytes.at(from) == '\n')
            from += 1;
        else if (m_bytes.at(from) == '\r' && from + 1 < m_bytes.size() && m_bytes.at(from + 1) == '\n')
            from += 2;
        else if (!m_lines.isEmpty()) {
            // The new bytes continue the old last line: that record is read again.
            const int last = recordCount() - 1;
            from = m_lines.last().start;
            m_lines.removeLast();
            m_values.resize(qsizetype(last) * m_fields.size());
            m_posted.resize(last);
            for (int f = 0; f < m_fields.size(); ++f)
                m_stored.remove(qsizetype(last) * m_fields.size() + f);
        } else {
            const int current = m_current;
            load(QByteArray(m_bytes));
            setCurrent(current);
            m_stamp = stampOf(m_path);
            return recordCount() - before;
        }
    }
    parseRecords(from);
    if (m_current < 0 && recordCount() > 0) m_current = 0;
    m_eof = recordCount() == 0;
    m_stamp = stampOf(m_path);
    return recordCount() - before;
}

bool CsvDataset::matchesFile() const
{
    return m_active && m_stamp.valid && stampOf(m_path) == m_stamp;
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
    const Span s = m_lines.at(row);
    QStringList values = splitLine(decodeLine(QByteArrayView(m_bytes.constData() + s.start, s.length)));
    for (int f = 0; f < m_fields.size(); ++f) {
        const int c = m_columnOfField.at(f);
        while (values.size() <= c)
            values.append(QString());
        values[c] = storedValue(row, f);
    }
    return buildLine(values).toUtf8();
}

std::optional<QString> CsvDataset::writeBack(bool *changedMeanwhile)
{
    if (changedMeanwhile) *changedMeanwhile = false;
    if (!m_active || !m_modified) return std::nullopt;
    const FileStamp stamp = stampOf(m_path);
    RawFileResult now = readWholeFile(m_path);
    if (!now.exists) return m_path + QStringLiteral(": file not found");
    if (!now.error.isEmpty()) return now.error;

    const QByteArrayView schema(m_bytes.constData() + m_schemaLine.start, m_schemaLine.length);
    QList<QByteArrayView> lines;
    if (now.bytes == m_bytes) {
        lines.reserve(m_lines.size() + 1);
        lines.append(schema);
        for (int r = 0; r < m_lines.size(); ++r)
            lines.append(lineBytes(r));
    } else {
        // Changed by another program: its lines stay, a posted record goes on its own line if that is still
        // the line that was read.
        lines = splitRawLines(now.bytes);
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
    out.reserve(now.bytes.size() + 2 * lines.size() + 2);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0 && i - 1 < m_lines.size() && m_posted.at(i - 1))
            out.append(rebuildLine(int(i - 1)));
        else
            out.append(lines.at(i));
        out.append("\r\n");
    }
    if (auto error = writeWholeFile(m_path, out)) return error;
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

QString CsvDataset::value(int row, int field) const
{
    if (row < 0 || row >= recordCount() || field < 0 || field >= m_fields.size()) return QString();
    const Ref r = m_values.at(qsizetype(row) * m_fields.size() + field);
    if (r.size == 0) return QString();
    return sharedSlice(m_blocks.at(r.block), r.offset, r.size);
}

QStringView CsvDataset::view(int row, int field) const
{
    if (row < 0 || row >= recordCount() || field < 0 || field >= m_fields.size()) return {};
    const Ref r = m_values.at(qsizetype(row) * m_fields.size() + field);
    if (r.size == 0) return {};
    return QStringView(m_blocks.at(r.block)).sliced(r.offset, r.size);
}

void CsvDataset::setValue(int row, int field, const QString &v)
{
    if (!m_active || row < 0 || row >= recordCount() || field < 0 || field >= m_fields.size()) return;
    const qsizetype i = qsizetype(row) * m_fields.size() + field;
    const QString cut = cutBytes(v, m_fields.at(field).width);
    if (cut != value(row, field)) {
        const QString shownValue = dropTrailingBlanks(cut);
        if (shownValue.size() != cut.size())
            m_stored.insert(i, cut);
        else
            m_stored.remove(i);
        m_values[i] = Ref{quint32(m_blocks.size()), 0, quint16(shownValue.size())};
        m_blocks.append(shownValue);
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

QString CsvDataset::buildLine(const QStringList &values)
{
    QStringList parts;
    parts.reserve(values.size());
    for (QString v : values) {
        v.remove(u'\r');
        v.remove(u'\n');
        if (v.contains(u',') || v.contains(u'"')) v = u'"' + v.replace(u'"', QStringLiteral("\"\"")) + u'"';
        parts.append(v);
    }
    return parts.join(u',');
}

QStringList CsvDataset::splitLine(const QString &line)
{
    QStringList values;
    forEachValue(line.constData(), line.size(), [&](qsizetype start, qsizetype end, bool quoted) {
        const QString v = line.mid(start, end - start);
        values.append(quoted ? unquote(v) : v);
        return true;
    });
    return values;
}

} // namespace vj
