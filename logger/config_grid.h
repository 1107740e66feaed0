// Editing logged contacts in the grid: which fields are kept in upper case, the line a corrected contact is sent
// as, and the columns the grid shows after it was left.
#pragma once

#include "entry_style.h"
#include "log_record.h"

#include <QList>
#include <QString>

namespace vj {

// The fields a completed edit puts into upper case: Locator, Call, Reference, Mode.
const QList<int> &gridUpperCaseFields();

// Fields 0-16 as stored, joined by ","; then Remarks and Reference quoted with inner quotes doubled: the form
// the Log button appends.
QString correctedRecordLine(const LogRecord &r);

// The columns hidden when the grid is set up afresh after it was left, for one of the six entry styles.
QList<int> hiddenColumnsAfterGridExit(EntryStyle style);

// Widths of the grid's columns: the width available shared in proportion to the weights, no shown column below its
// minimum (the rest then shares what is left; when even the minimums do not fit, each column gets its minimum).
// A hidden column gets 0.
QList<int> gridColumnWidths(const QList<int> &weights, const QList<int> &minimums, const QList<bool> &hidden,
                            int available);

// Columns whose values a grid edit may never change (QSO number and date).
inline bool isReadOnlyGridColumn(int column)
{
    return column == F_QSO || column == F_DATE;
}

} // namespace vj
