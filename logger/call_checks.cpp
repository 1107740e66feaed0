/*
 * Look-ups behind contact entry. One shared scan matches thesaurus rows by call or by locator for
 * the status panel and the suggestion strip. Other scans join matching calls into texts, and
 * workedBefore builds the worked-before label and the dupe flag. All of these read rows through a
 * RowValue accessor. Thesaurus reads its CSV file once in open(): it keeps each record line's byte
 * offset and packs every key value into text blocks, so value() slices keys from the blocks and
 * decodes other fields from the raw line only when asked. Until open() succeeds, value() gives
 * empty strings.
 */
#include "call_checks.h"

#include "log_record.h"
#include "text.h"
#include "text_file.h"

#include <cstring>
#include <limits>

namespace vj {

namespace {

// The value of a field as the dataset shows it: cut to the width, trailing blanks dropped.
QString cutValue(const QString &stored, int width)
{
    QString v = cutBytes(stored, width);
    qsizetype e = v.size();
    while (e > 0 && v.at(e - 1) == u' ')
        --e;
    return e == v.size() ? v : v.left(e);
}

// Both look-ups share one scan; they differ in the key column and in what goes into a cell.
ThesaurusLookup lookUp(int rows, const RowValue &ths, int keyField, const QString &key, EntryStyle style,
                       bool callCells)
{
    ThesaurusLookup out;
    for (int row = 0; row < rows; ++row) {
        // Keys are compared exactly, so letter case and blanks must already match.
        if (ths(row, keyField) != key) continue;
        const QString call = ths(row, ThesaurusCall);
        const QString locator = ths(row, ThesaurusLocator);
        // Only the first matching row fills the panel, as "<key or call> - <name> - <locator>".
        if (out.panel.isEmpty())
            out.panel = (callCells ? call : key) + " - " + ths(row, ThesaurusName) + " - " + locator;
        // Outside the distance styles the first match ends the scan, so only the panel is filled
        // and the strip stays hidden.
        if (!isDistanceStyle(style)) break;
        const QString cell = callCells ? call : locator;
        // A call goes into the strip even when empty; an empty locator does not.
        if ((callCells || !cell.isEmpty()) && out.cells.size() < stripMaxCells) out.cells << cell;
        // Any match in a distance style shows the strip, even when its empty locator added no
        // cell.
        out.showStrip = true;
        if (out.cells.size() >= stripMaxCells) break;
    }
    return out;
}

} // namespace

ThesaurusLookup lookUpCall(int rows, const RowValue &ths, const QString &call, EntryStyle style)
{
    return lookUp(rows, ths, ThesaurusCall, call, style, false);
}

ThesaurusLookup lookUpLocator(int rows, const RowValue &ths, const QString &locator, EntryStyle style)
{
    return lookUp(rows, ths, ThesaurusLocator, locator, style, true);
}

std::optional<QStringList> partialCheck(int rows, const RowValue &ths, const QString &text)
{
    // Texts of zero to two characters give nullopt, so the caller leaves its memo as it is.
    if (text.size() <= 2) return std::nullopt;
    QStringList lines;
    QString line;
    int c = 0;
    for (int row = 0; row < rows; ++row) {
        const QString call = ths(row, ThesaurusCall);
        if (!call.contains(text)) continue;
        // Repeats are tested against the current line only, and by substring, so a call contained
        // in one already there is not added.
        if (!line.contains(call)) {
            line += call + ' ';
            ++c;
        }
        // The sixth call added pushes the count past five and closes the line. After the fifth
        // closed line the list is returned at once.
        if (c > 5) {
            lines << line;
            c = 0;
            line.clear();
            if (lines.size() > 4) return lines;
        }
    }
    // A partly filled last line is kept. No match at all gives an empty list, not nullopt.
    if (c != 0) lines << line;
    return lines;
}

QString logCallsContaining(int rows, const RowValue &log, const QString &text)
{
    QString out;
    if (text.size() <= 2) return out;
    for (int row = 0; row < rows; ++row) {
        const QString call = log(row, F_CALL);
        if (call.contains(text)) out += call + ' ';
    }
    return out;
}

QString logCallsInLocator(int rows, const RowValue &log, const QString &locator)
{
    QString out;
    // Only six-character locators are searched; any other length gives an empty text.
    if (locator.size() != 6) return out;
    for (int row = 0; row < rows; ++row)
        if (log(row, F_LOCATOR) == locator) out += log(row, F_CALL) + ' ';
    return out;
}

WorkedBefore workedBefore(int rows, const RowValue &log, const QString &call, DuplicateRule rule, const QString &mhz,
                          const QString &mode, EntryStyle style, const std::function<QString(const QString &)> &band)
{
    WorkedBefore out;
    // The entered frequency and each record's frequency go through the same band function, so
    // their bands compare alike.
    const QString ownBand = band(mhz);
    QString separator = " ";
    for (int row = 0; row < rows; ++row) {
        if (log(row, F_CALL) != call) continue;
        const QString recordBand = band(log(row, F_MHZ));
        const QString recordMode = log(row, F_MODE);
        // SameBand needs only the bands to be equal; SameBandAndMode also needs the mode texts to
        // be equal.
        if (rule != DuplicateRule::None && ownBand == recordBand &&
            (rule == DuplicateRule::SameBand || mode == recordMode))
            out.dupe = true;
        // The first matching record fixes the prefix; a later duplicate only turns the label red.
        if (out.label.isEmpty()) out.label = out.dupe ? "DUPE wkd on " : "wkd on ";
        // For example, records on 20M SSB and 40M CW give "wkd on  20m-ssb, 40m-cw": the first
        // separator is a blank after the prefix's own blank.
        out.label += separator + asciiLower(recordBand) + "-" + asciiLower(recordMode);
        separator = ", ";
        // Each matching record overwrites the serial, so the last one in row order remains.
        if (isHolzhammerStyle(style)) out.serial = log(row, F_SERIAL);
    }
    return out;
}

Thesaurus::Thesaurus(QVector<CsvField> fields, int keyField) : m_fields(std::move(fields)), m_keyField(keyField) {}

// Returns to the closed state. open() calls this before reading and again on any error, so a
// failed open keeps nothing of the file.
void Thesaurus::clear()
{
    m_active = false;
    m_bytes.clear();
    m_lineStarts.clear();
    m_columnOfField.clear();
    m_keyBlocks.clear();
    m_keyStarts.clear();
}

std::optional<QString> Thesaurus::close()
{
    clear();
    return std::nullopt;
}

// Lines without a double quote, the usual case, are split at their commas and their ASCII values taken
// without decoding; any other line goes through the dataset's own reader, so both read alike.
QString Thesaurus::shownValue(QByteArrayView line, int column, int width) const
{
    if (!memchr(line.data(), '"', size_t(line.size()))) {
        qsizetype start = 0;
        for (int c = 0; c < column; ++c) {
            const void *comma = memchr(line.data() + start, ',', size_t(line.size() - start));
            // A line with fewer commas than the column index lacks the field, which then reads as
            // empty.
            if (!comma) return QString();
            start = static_cast<const char *>(comma) - line.data() + 1;
        }
        const void *comma = memchr(line.data() + start, ',', size_t(line.size() - start));
        const qsizetype end = comma ? static_cast<const char *>(comma) - line.data() : line.size();
        const char *d = line.data() + start;
        qsizetype n = end - start;
        bool ascii = true;
        for (qsizetype i = 0; i < n && ascii; ++i)
            ascii = uchar(d[i]) < 0x80;
        // Any byte at or above 0x80 sends the value through UTF-8 decoding and cutValue instead of
        // the byte path.
        if (!ascii) return cutValue(QString::fromUtf8(d, n), width);
        // Plain ASCII is cut to width bytes and its trailing blanks are dropped before it is taken
        // as Latin-1.
        n = qMin<qsizetype>(n, width);
        while (n > 0 && d[n - 1] == ' ')
            --n;
        return QString::fromLatin1(d, n);
    }
    const QStringList values = CsvDataset::splitLine(decodeLine(line));
    return column < values.size() ? cutValue(values.at(column), width) : QString();
}

std::optional<QString> Thesaurus::open()
{
    // Reopening closes first, so a failure below leaves the thesaurus closed rather than still on
    // the old file.
    if (m_active) close();
    if (m_path.isEmpty()) return QStringLiteral("No file name given");
    RawFileResult raw = readWholeFile(m_path);
    if (!raw.exists) return m_path + QStringLiteral(": file not found");
    if (!raw.error.isEmpty()) return raw.error;
    // Line offsets are stored as qint32, so the file must stay below that size.
    if (raw.bytes.size() >= std::numeric_limits<qint32>::max()) return m_path + QStringLiteral(": file too large");

    bool isSchema = true;
    QVector<int> columns(m_fields.size(), -1);
    std::optional<QString> error;
    clear();
    m_bytes = std::move(raw.bytes);
    const char *base = m_bytes.constData();
    const qsizetype lines = estimateRawLines(m_bytes);
    m_lineStarts.reserve(lines);
    m_keyStarts.reserve(lines);
    QString block;
    block.reserve(keyBlockSize);
    // Lines are cut as the log dataset cuts them, so both read a file alike.
    CsvLines csvLines(m_bytes);
    QByteArrayView line;
    qsizetype lineEndSize = 0;
    while (!error && csvLines.next(&line, &lineEndSize)) {
        // The first line is the schema. A leading byte-order mark is dropped, and each field is
        // bound to the first column whose name equals it, ignoring case. A missing field sets
        // error, which ends the reading loop.
        if (isSchema) {
            isSchema = false;
            QString first = decodeLine(line);
            if (first.startsWith(QChar(0xFEFF))) first.remove(0, 1);
            QStringList schema = CsvDataset::splitLine(first);
            for (QString &name : schema)
                name = trimCtl(name);
            for (int f = 0; f < m_fields.size(); ++f) {
                for (int c = 0; c < schema.size() && columns[f] < 0; ++c)
                    if (schema.at(c).compare(m_fields.at(f).name, Qt::CaseInsensitive) == 0) columns[f] = c;
                if (columns[f] < 0 && !error) error = QStringLiteral("Field not found: ") + m_fields.at(f).name;
            }
            continue;
        }
        // These offsets point into m_bytes, which is kept so that value() can reread the line
        // later.
        m_lineStarts.append(qint32(line.data() - base));
        const QString key = shownValue(line, columns[m_keyField], m_fields.at(m_keyField).width);
        // A key starts in the block it fits in; one longer than a block has a block of its own.
        if (!block.isEmpty() && block.size() + key.size() + 1 > keyBlockSize) {
            // A block number must fit in the bits above the offset. Reaching the limit sets error
            // and stops the reading.
            if (m_keyBlocks.size() + 1 >= maxKeyBlocks) {
                error = m_path + QStringLiteral(": file too large");
                continue;
            }
            m_keyBlocks.append(block);
            block = QString();
            block.reserve(keyBlockSize);
        }
        // For example, a key at offset 40 of block 2 is stored as 2 << 14 | 40 = 32808.
        m_keyStarts.append(quint32(m_keyBlocks.size()) << keyBlockBits | quint32(block.size()));
        block.append(key);
        // The null character lets value() take the key's length from the next key's start.
        block.append(QChar(0));
    }
    if (!block.isEmpty()) m_keyBlocks.append(block);
    // Spare capacity is given back only when it exceeds a quarter of the records plus 64.
    if (m_lineStarts.capacity() > m_lineStarts.size() + m_lineStarts.size() / 4 + 64) {
        m_lineStarts.squeeze();
        m_keyStarts.squeeze();
    }
    // A file with no line at all never had a schema, and is reported as missing the first field.
    if (isSchema) error = QStringLiteral("Field not found: ") + m_fields.value(0).name;
    if (error) {
        clear();
        return error;
    }
    // Column bindings are kept only once the whole file has been read without error.
    m_columnOfField = columns;
    m_active = true;
    return std::nullopt;
}

QByteArrayView Thesaurus::line(int row) const
{
    const char *d = m_bytes.constData();
    const qsizetype start = m_lineStarts.at(row);
    qsizetype end;
    // Up to its line end: LF, CR LF or a lone CR.
    end = row + 1 < m_lineStarts.size() ? m_lineStarts.at(row + 1) : m_bytes.size();
    if (end > start && d[end - 1] == '\n') --end;
    if (end > start && d[end - 1] == '\r') --end;
    return QByteArrayView(d + start, end - start);
}

QString Thesaurus::value(int row, int field) const
{
    // Rows or fields out of range, and any call while closed (recordCount is then 0), give an
    // empty string.
    if (row < 0 || row >= recordCount() || field < 0 || field >= m_fields.size()) return QString();
    if (field == m_keyField) {
        const quint32 at = m_keyStarts.at(row);
        const qsizetype block = at >> keyBlockBits, offset = at & (keyBlockSize - 1);
        const QString &text = m_keyBlocks.at(block);
        // The key runs to the next key in its block, or to the block's end, less its null character.
        const quint32 next = row + 1 < m_keyStarts.size() ? m_keyStarts.at(row + 1) : 0;
        const qsizetype end = next >> keyBlockBits == quint32(block) && row + 1 < m_keyStarts.size()
                                  ? qsizetype(next & (keyBlockSize - 1))
                                  : text.size();
        // A length of one or less is the null character alone, an empty key. For example, offset
        // 40 with the next key at 47 slices 6 characters.
        if (end - offset <= 1) return QString();
        return sharedSlice(text, offset, end - offset - 1);
    }
    return shownValue(line(row), m_columnOfField.at(field), m_fields.at(field).width);
}

QString normaliseCall(const QString &text)
{
    // The text is trimmed first, then every '#' is replaced; "XX1AB#" becomes "XX1AB/P".
    return trimCtl(text).replace('#', "/P");
}

} // namespace vj
