#include "csv_dataset.h"

#include "text.h"
#include "text_file.h"

#include <cstring>

namespace vj {

namespace {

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
        bool quoted = p < n && code(d[p]) == '"';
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
template <typename S> S unquote(S s)
{
    if constexpr (std::is_same_v<S, QString>)
        return s.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    else
        return s.replace("\"\"", "\"");
}

QString decodeValue(const char *d, qsizetype start, qsizetype end, bool quoted)
{
    if (start >= end) return QString();
    if (quoted && memchr(d + start, '"', size_t(end - start)))
        return QString::fromUtf8(unquote(QByteArray(d + start, end - start)));
    return QString::fromUtf8(d + start, end - start);
}

QString dropTrailingBlanks(const QString &s)
{
    qsizetype e = s.size();
    while (e > 0 && s.at(e - 1) == u' ')
        --e;
    return e == s.size() ? s : s.left(e);
}

QString shown(const QString &stored, int width)
{
    return dropTrailingBlanks(cutBytes(stored, width));
}

} // namespace

CsvDataset::CsvDataset(QVector<CsvField> fields) : m_fields(std::move(fields)), m_readOnly(m_fields.size(), false) {}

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
    m_values.clear();
    m_stored.clear();
    m_posted.clear();
}

std::optional<QString> CsvDataset::open()
{
    if (m_active)
        if (auto error = close()) return error;
    if (m_path.isEmpty()) return QStringLiteral("No file name given");
    RawFileResult raw = readWholeFile(m_path);
    if (!raw.exists) return m_path + QStringLiteral(": file not found");
    if (!raw.error.isEmpty()) return raw.error;

    const QList<QByteArrayView> lines = splitRawLines(raw.bytes);
    QStringList schema;
    if (!lines.isEmpty()) {
        QString first = decodeLine(lines.first());
        if (first.startsWith(QChar(0xFEFF))) first.remove(0, 1);
        schema = splitLine(first);
        for (QString &name : schema)
            name = trimCtl(name);
    }
    QVector<int> columns(m_fields.size(), -1);
    int lastColumn = -1;
    for (int f = 0; f < m_fields.size(); ++f) {
        for (int c = 0; c < schema.size() && columns[f] < 0; ++c)
            if (schema.at(c).compare(m_fields.at(f).name, Qt::CaseInsensitive) == 0) columns[f] = c;
        if (columns[f] < 0) return QStringLiteral("Field not found: ") + m_fields.at(f).name;
        lastColumn = qMax(lastColumn, columns[f]);
    }

    clear();
    m_bytes = std::move(raw.bytes);
    const char *base = m_bytes.constData();
    if (!lines.isEmpty()) m_schemaLine = Span{lines.first().data() - base, lines.first().size()};
    m_columnOfField = columns;
    // The field bound to each column (field names are unique), so one pass over a line fills the record.
    QVector<int> fieldOfColumn(lastColumn + 1, -1);
    for (int f = 0; f < columns.size(); ++f)
        if (fieldOfColumn[columns[f]] < 0) fieldOfColumn[columns[f]] = f;

    const qsizetype fieldCount = m_fields.size();
    const qsizetype records = qMax<qsizetype>(lines.size() - 1, 0);
    m_lines.resize(records);
    m_values.resize(records * fieldCount);
    m_posted.fill(false, records);
    for (qsizetype r = 0; r < records; ++r) {
        const QByteArrayView line = lines.at(r + 1);
        m_lines[r] = Span{line.data() - base, line.size()};
        const qsizetype rowBase = r * fieldCount;
        int column = 0;
        forEachValue(line.data(), line.size(), [&](qsizetype start, qsizetype end, bool quoted) {
            if (column > lastColumn) return false;
            const int f = fieldOfColumn[column++];
            if (f < 0) return true;
            const QString stored = decodeValue(line.data(), start, end, quoted);
            QString value = shown(stored, m_fields.at(f).width);
            if (value.size() != stored.size()) m_stored.insert(rowBase + f, stored);
            m_values[rowBase + f] = std::move(value);
            return true;
        });
    }
    m_active = true;
    m_current = records > 0 ? 0 : -1;
    m_eof = records == 0;
    return std::nullopt;
}

QString CsvDataset::storedValue(int row, int field) const
{
    const qsizetype i = qsizetype(row) * m_fields.size() + field;
    const auto it = m_stored.constFind(i);
    return it != m_stored.constEnd() ? *it : m_values.at(i);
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

std::optional<QString> CsvDataset::close()
{
    if (!m_active) return std::nullopt;
    std::optional<QString> error;
    if (m_modified) {
        QByteArray out;
        out.reserve(m_bytes.size() + 2 * m_lines.size() + 2);
        out.append(m_bytes.constData() + m_schemaLine.start, m_schemaLine.length);
        out.append("\r\n");
        for (int r = 0; r < m_lines.size(); ++r) {
            if (m_posted.at(r))
                out.append(rebuildLine(r));
            else
                out.append(m_bytes.constData() + m_lines.at(r).start, m_lines.at(r).length);
            out.append("\r\n");
        }
        error = writeWholeFile(m_path, out);
    }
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
    return m_values.at(qsizetype(row) * m_fields.size() + field);
}

void CsvDataset::setValue(int row, int field, const QString &v)
{
    if (!m_active || row < 0 || row >= recordCount() || field < 0 || field >= m_fields.size()) return;
    const qsizetype i = qsizetype(row) * m_fields.size() + field;
    const QString cut = cutBytes(v, m_fields.at(field).width);
    if (cut != m_values.at(i)) {
        QString value = dropTrailingBlanks(cut);
        if (value.size() != cut.size())
            m_stored.insert(i, cut);
        else
            m_stored.remove(i);
        m_values[i] = std::move(value);
    }
    m_posted[row] = true;
    m_modified = true;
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
