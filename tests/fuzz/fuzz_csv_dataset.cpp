// The CSV dataset on any file: every value as the reading dialect gives it, cut to its width; a record appended as
// the Log button appends it (quoted values, line breaks in them included) and a rewrite after edits leave every
// record read before a record of its own with its values: a line that leaves a quote open is repaired, every
// other line keeps its bytes, and the rewrite gives back what was set.
#include "csv_dataset.h"
#include "fuzz_support.h"
#include "text.h"
#include "text_file.h"

#include <QFile>

#include <algorithm>

using namespace vj;

namespace {

// Fields that logs and the thesaurus both have, narrow enough that cutting is common.
const QVector<CsvField> Fields = {{"Call", 8}, {"Locator", 6}, {"Date", 5}};

QString dropTrailingBlanks(QString s)
{
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

QString withoutLineBreaks(QString s)
{
    return s.remove(u'\r').remove(u'\n');
}

// The columns the fields are bound to, found as the dataset is documented to find them; empty when one lacks.
QVector<int> columnsOf(const QByteArray &schemaLine)
{
    QString first = decodeLine(schemaLine);
    if (first.startsWith(QChar(0xFEFF))) first.remove(0, 1);
    const QStringList names = CsvDataset::splitLine(first);
    QVector<int> columns;
    for (const CsvField &f : Fields) {
        int c = 0;
        while (c < names.size() && trimCtl(names.at(c)).compare(f.name, Qt::CaseInsensitive) != 0)
            ++c;
        if (c == names.size()) return {};
        columns.append(c);
    }
    return columns;
}

QStringList storedValues(const QByteArray &line, const QVector<int> &columns)
{
    const QStringList values = CsvDataset::splitLine(decodeLine(line));
    QStringList out;
    for (int c : columns)
        out.append(c < values.size() ? values.at(c) : QString());
    return out;
}

// The lines as every reader cuts them, whether each ended in CR LF, and those that leave a quote open.
QList<QByteArrayView> linesOf(const QByteArray &bytes, bool *allCrLf = nullptr, QVector<bool> *open = nullptr)
{
    QList<QByteArrayView> lines;
    CsvLines cut(bytes);
    QByteArrayView line;
    qsizetype endSize = 0;
    if (allCrLf) *allCrLf = true;
    if (open) open->clear();
    while (cut.next(&line, &endSize)) {
        lines.append(line);
        if (open) open->append(cut.quoteLeftOpen());
        if (allCrLf && (endSize != 2 || bytes.at(line.data() - bytes.data() + line.size()) != '\r')) *allCrLf = false;
    }
    return lines;
}

QString shown(const QString &stored, int field)
{
    return dropTrailingBlanks(cutBytes(stored, Fields.at(field).width));
}

// A value as the Log button writes Remarks: always in quotes, inner quotes doubled.
QByteArray quoted(const QString &value)
{
    return '"' + value.toUtf8().replace("\"", "\"\"") + '"';
}

const char *const NewValues[] = {"",
                                 " ",
                                 "a,b",
                                 "\"",
                                 "say \"hi\"",
                                 "x\r\ny",
                                 "M\xc3\xbcller",
                                 "abcdefghijklmnopq",
                                 "12345   ",
                                 "\"quoted\"",
                                 ",",
                                 "\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    // Edits come from the end of the input, the file is the rest.
    struct Edit {
        int row, field;
        QString value;
    };
    QVector<Edit> edits(in.ConsumeIntegralInRange(0, 4));
    for (Edit &e : edits) {
        e.row = in.ConsumeIntegralInRange(0, 63);
        e.field = in.ConsumeIntegralInRange(0, int(Fields.size()) - 1);
        const size_t choice = in.ConsumeIntegralInRange<size_t>(0, std::size(NewValues));
        if (choice < std::size(NewValues)) {
            e.value = QString::fromUtf8(NewValues[choice]);
        } else {
            const quint64 raw = in.ConsumeIntegral<quint64>();
            e.value = QString::fromUtf8(QByteArray(reinterpret_cast<const char *>(&raw), 8));
        }
    }
    // A record appended before the edits: its values, each in quotes or written as a rewrite writes it.
    const bool append = in.ConsumeBool();
    QStringList appended;
    QVector<bool> alwaysQuoted;
    for (qsizetype f = 0; append && f < Fields.size(); ++f) {
        appended << vjfuzz::pick(in, NewValues, 12);
        alwaysQuoted << in.ConsumeBool();
    }
    const std::vector<uint8_t> rest = in.ConsumeRemainingBytes<uint8_t>();
    QByteArray file(reinterpret_cast<const char *>(rest.data()), qsizetype(rest.size()));

    const QString path = vjfuzz::tempFolder() + "/log.csv";
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(file) != file.size()) std::abort();
    }
    QVector<bool> open;
    QList<QByteArrayView> lines = linesOf(file, nullptr, &open);
    const QVector<int> columns = lines.isEmpty() ? QVector<int>() : columnsOf(lines.first().toByteArray());

    CsvDataset ds(Fields);
    ds.setFileName(path);
    const std::optional<QString> error = ds.open();
    FUZZ_CHECK(error.has_value() == columns.isEmpty(), error.value_or("opened"), vjfuzz::show(file));
    if (error) return 0;

    int records = int(lines.size()) - 1;
    FUZZ_CHECK(ds.recordCount() == records, vjfuzz::show(file));
    QVector<QStringList> stored;
    for (int r = 0; r < records; ++r) {
        stored.append(storedValues(lines.at(r + 1).toByteArray(), columns));
        for (int f = 0; f < Fields.size(); ++f) {
            const QString v = ds.value(r, f);
            FUZZ_CHECK(v == shown(stored[r][f], f), "row " + QString::number(r) + " field " + QString::number(f), v,
                       shown(stored[r][f], f), vjfuzz::show(file));
            FUZZ_CHECK(byteLength(v) <= Fields.at(f).width && !v.endsWith(u' '), v);
        }
    }

    if (append) {
        // Lines left open are repaired first and nothing else changes; the line then goes after the last line end.
        QVector<int> closed;
        FUZZ_CHECK(!ds.closeOpenQuotes(&closed).has_value(), vjfuzz::show(file));
        QVector<int> expectedClosed;
        for (int i = 0; i < open.size(); ++i)
            if (open.at(i)) expectedClosed << i + 1;
        FUZZ_CHECK(closed == expectedClosed, vjfuzz::show(file));
        QByteArray line;
        for (int c = 0; c <= *std::max_element(columns.begin(), columns.end()); ++c) {
            const int f = int(columns.indexOf(c));
            const QString v = f < 0 ? QString() : appended.at(f);
            if (c > 0) line += ',';
            line += f >= 0 && alwaysQuoted.at(f) ? quoted(v) : CsvDataset::writtenBytes(v.toUtf8());
        }
        const AppendResult written = appendBytes(path, line + "\r\n", true, true);
        FUZZ_CHECK(!written.error.has_value(), path);
        ds.appendBytes(written.written);
        stored.append(appended);
        const QByteArray now = readWholeFile(path).bytes;
        CsvDataset again(Fields);
        again.setFileName(path);
        FUZZ_CHECK(!again.open().has_value(), vjfuzz::show(now));
        FUZZ_CHECK(again.recordCount() == records + 1 && ds.recordCount() == records + 1, vjfuzz::show(file),
                   vjfuzz::show(now));
        for (int r = 0; r <= records; ++r)
            for (int f = 0; f < Fields.size(); ++f)
                FUZZ_CHECK(again.value(r, f) == shown(stored[r][f], f) && ds.value(r, f) == again.value(r, f),
                           "row " + QString::number(r) + " field " + QString::number(f), again.value(r, f),
                           shown(stored[r][f], f), vjfuzz::show(file), vjfuzz::show(now));
        // The edits below start from the file as it is now.
        file = now;
        lines = linesOf(file, nullptr, &open);
        ++records;
        for (int r = 0; r < records; ++r)
            stored[r] = storedValues(lines.at(r + 1).toByteArray(), columns);
    }

    QVector<bool> posted(records, false);
    QVector<QVector<bool>> edited(records, QVector<bool>(Fields.size(), false));
    for (const Edit &e : edits) {
        if (e.row >= records) continue;
        const QString cut = cutBytes(e.value, Fields.at(e.field).width);
        if (cut != ds.value(e.row, e.field)) {
            stored[e.row][e.field] = cut;
            edited[e.row][e.field] = true;
        }
        ds.setValue(e.row, e.field, e.value);
        posted[e.row] = true;
        FUZZ_CHECK(ds.value(e.row, e.field) == dropTrailingBlanks(cut), ds.value(e.row, e.field), cut);
    }
    FUZZ_CHECK(!ds.close().has_value(), path);

    const RawFileResult back = readWholeFile(path);
    if (!ds.isModified() && !posted.contains(true)) {
        FUZZ_CHECK(back.bytes == file, "a file without edits was changed");
        return 0;
    }
    // Every line ends with CR LF; the schema line and every line not edited are as they were.
    FUZZ_CHECK(back.bytes.endsWith("\r\n"), vjfuzz::show(back.bytes));
    bool allCrLf = false;
    const QList<QByteArrayView> after = linesOf(back.bytes, &allCrLf);
    FUZZ_CHECK(after.size() == lines.size(), vjfuzz::show(file), vjfuzz::show(back.bytes));
    // A line that left a quote open is repaired: it reads as the values it was read as, a record line with empty
    // ones added up to the schema's, and leaves nothing open.
    const qsizetype schemaColumns = CsvDataset::splitLine(decodeLine(lines.first())).size();
    auto asWritten = [&](int i, QByteArrayView now) {
        if (!open.at(i)) return now == lines.at(i);
        QStringList before = CsvDataset::splitLine(decodeLine(lines.at(i)));
        while (i > 0 && before.size() < schemaColumns)
            before << QString();
        return CsvDataset::splitLine(decodeLine(now)) == before;
    };
    FUZZ_CHECK(asWritten(0, after.first()), vjfuzz::show(file), vjfuzz::show(back.bytes));
    FUZZ_CHECK(allCrLf, vjfuzz::show(back.bytes));
    for (int r = 0; r < records; ++r)
        if (!posted[r])
            FUZZ_CHECK(asWritten(r + 1, after.at(r + 1)), "line " + QString::number(r + 2), vjfuzz::show(file),
                       vjfuzz::show(back.bytes));

    // An edited value reads back as what was set, its line breaks removed; the others of its line as they were.
    CsvDataset again(Fields);
    again.setFileName(path);
    FUZZ_CHECK(!again.open().has_value(), vjfuzz::show(back.bytes));
    FUZZ_CHECK(again.recordCount() == records, vjfuzz::show(back.bytes));
    for (int r = 0; r < records; ++r)
        for (int f = 0; f < Fields.size(); ++f) {
            const QString expected = edited[r][f] ? shown(withoutLineBreaks(stored[r][f]), f) : shown(stored[r][f], f);
            FUZZ_CHECK(again.value(r, f) == expected, "row " + QString::number(r) + " field " + QString::number(f),
                       again.value(r, f), expected, vjfuzz::show(file), vjfuzz::show(back.bytes));
        }

    // The line form a changed record is written in splits back into its values.
    for (int r = 0; r < records; ++r) {
        if (!posted[r]) continue;
        QStringList values = stored[r];
        for (QString &v : values)
            v = withoutLineBreaks(v);
        FUZZ_CHECK(CsvDataset::splitLine(CsvDataset::buildLine(values)) == values, CsvDataset::buildLine(values));
    }
    return 0;
}
