#include "call_checks.h"

#include "log_record.h"
#include "text.h"

namespace vj {

namespace {

bool stripStyle(int style)
{
    return style == 1 || style == 3;
}

// Both look-ups share one scan; they differ in the key column and in what goes into a cell.
ThesaurusLookup lookUp(int rows, const RowValue &ths, int keyField, const QString &key, int style, bool callCells)
{
    ThesaurusLookup out;
    for (int row = 0; row < rows; ++row) {
        if (ths(row, keyField) != key) continue;
        const QString call = ths(row, T_CALL);
        const QString locator = ths(row, T_LOCATOR);
        if (out.panel.isEmpty()) out.panel = (callCells ? call : key) + " - " + ths(row, T_NAME) + " - " + locator;
        if (!stripStyle(style)) break;
        const QString cell = callCells ? call : locator;
        // A call goes into the strip even when empty; an empty locator does not.
        if ((callCells || !cell.isEmpty()) && out.cells.size() < STRIP_MAX_CELLS) out.cells << cell;
        out.showStrip = true;
        if (out.cells.size() >= STRIP_MAX_CELLS) break;
    }
    return out;
}

} // namespace

ThesaurusLookup lookUpCall(int rows, const RowValue &ths, const QString &call, int style)
{
    return lookUp(rows, ths, T_CALL, call, style, false);
}

ThesaurusLookup lookUpLocator(int rows, const RowValue &ths, const QString &locator, int style)
{
    return lookUp(rows, ths, T_LOCATOR, locator, style, true);
}

std::optional<QStringList> partialCheck(int rows, const RowValue &ths, const QString &text)
{
    if (text.size() <= 2) return std::nullopt;
    QStringList lines;
    QString line;
    int c = 0;
    for (int row = 0; row < rows; ++row) {
        const QString call = ths(row, T_CALL);
        if (!call.contains(text)) continue;
        if (!line.contains(call)) {
            line += call + ' ';
            ++c;
        }
        if (c > 5) {
            lines << line;
            c = 0;
            line.clear();
            if (lines.size() > 4) return lines;
        }
    }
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
    if (locator.size() != 6) return out;
    for (int row = 0; row < rows; ++row)
        if (log(row, F_LOCATOR) == locator) out += log(row, F_CALL) + ' ';
    return out;
}

WorkedBefore workedBefore(int rows, const RowValue &log, const QString &call, int dupeRule, const QString &mhz,
                          const QString &mode, int style, const std::function<QString(const QString &)> &band)
{
    WorkedBefore out;
    const QString ownBand = band(mhz);
    QString separator = " ";
    for (int row = 0; row < rows; ++row) {
        if (log(row, F_CALL) != call) continue;
        const QString recordBand = band(log(row, F_MHZ));
        const QString recordMode = log(row, F_MODE);
        if ((dupeRule == 1 && ownBand == recordBand) || (dupeRule == 2 && ownBand == recordBand && mode == recordMode))
            out.dupe = true;
        // The first matching record fixes the prefix; a later duplicate only turns the label red.
        if (out.label.isEmpty()) out.label = out.dupe ? "DUPE wkd on " : "wkd on ";
        out.label += separator + asciiLower(recordBand) + "-" + asciiLower(recordMode);
        separator = ", ";
        if (style == 5 || style == 6) out.serial = log(row, F_SERIAL);
    }
    return out;
}

QString normaliseCall(const QString &text)
{
    return trimCtl(text).replace('#', "/P");
}

} // namespace vj
