/*
 * Grid helpers: the list of fields kept in upper case, the CSV line a corrected record is sent as,
 * the columns hidden after the grid is left, and column widths shared by weight while no shown
 * column falls below its minimum.
 */
#include "config_grid.h"

#include "contact_entry.h"

#include <QStringList>

namespace vj {

const QList<int> &gridUpperCaseFields()
{
    static const QList<int> fields{F_LOCATOR, F_CALL, F_REFERENCE, F_MODE};
    return fields;
}

QString correctedRecordLine(const LogRecord &r)
{
    QStringList values;
    // Fields F_QSO to F_MODE go in unquoted and in field order; only Remarks and Reference pass
    // through quoted().
    for (int f = F_QSO; f <= F_MODE; ++f)
        values << r[f];
    values << quoted(r[F_REMARKS]) << quoted(r[F_REFERENCE]);
    return values.join(',');
}

QList<int> hiddenColumnsAfterGridExit(EntryStyle style)
{
    QList<int> hidden;
    // Every own-station column from F_MYCALL to F_MYLOCATOR is hidden in each style. Serial and
    // Locator are hidden as the style's layout says.
    for (int c = F_MYCALL; c <= F_MYLOCATOR; ++c)
        hidden << c;
    const EntryStyleLayout &layout = entryStyleLayout(style);
    if (!layout.serialColumn) hidden << F_SERIAL;
    if (!layout.locatorColumn) hidden << F_LOCATOR;
    return hidden;
}

QList<int> gridColumnWidths(const QList<int> &weights, const QList<int> &minimums, const QList<bool> &hidden,
                            int available)
{
    const qsizetype n = weights.size();
    QList<int> widths(n, 0);
    QList<bool> fixed(n, false);
    // Columns held at their minimum leave the rest to the others; repeat until no share falls below a minimum.
    for (bool changed = true; changed;) {
        changed = false;
        qint64 weight = 0;
        int left = available;
        for (qsizetype c = 0; c < n; ++c) {
            if (hidden.value(c)) continue;
            if (fixed[c])
                left -= minimums.value(c);
            else
                weight += weights[c];
        }
        for (qsizetype c = 0; c < n; ++c) {
            if (hidden.value(c)) continue;
            // For example, with 300 available, weights 1 and 2 and minimums 150 and 50, the shares
            // are 100 and 200. The first share is short, so that column is held at 150, and the
            // next round gives the second column all 150 that are left.
            const int share = weight > 0 ? int(qMax(0, left) * qint64(weights[c]) / weight) : 0;
            if (fixed[c]) {
                widths[c] = minimums.value(c);
            } else if (share < minimums.value(c)) {
                fixed[c] = true;
                changed = true;
            } else {
                widths[c] = share;
            }
        }
    }
    return widths;
}

} // namespace vj
