// The check that the log grid shows every column's title and the values in view whole, and a picture of a window
// (saved in $VJ_SCREENSHOTS, else the temporary folder's vj-layout) to look at.
#pragma once

#include "log_record.h"

#include <QDir>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QtTest>

inline void saveShot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariableIsSet("VJ_SCREENSHOTS") ? qEnvironmentVariable("VJ_SCREENSHOTS")
                                                                    : QDir::temp().filePath("vj-layout");
    QDir().mkpath(dir);
    QVERIFY(w->grab().save(QDir(dir).filePath(QString(name).replace(' ', '-') + ".png")));
}

// A title needs its text and the header's margins; a value in view (the remarks aside, which take what is left)
// its text and the cell's margins, as the style lays the text out. The columns together fit the grid.
inline void verifyColumnsWhole(QTableView *grid)
{
    const QHeaderView *header = grid->horizontalHeader();
    const QFontMetrics titles(header->font());
    const QFontMetrics values(grid->font());
    const int cellMargins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    const int rows = grid->model()->rowCount();
    const int top = qMax(0, grid->rowAt(0));
    const int last = grid->rowAt(grid->viewport()->height() - 1);
    const int bottom = last < 0 ? rows - 1 : last;
    int total = 0;
    for (int c = 0; c < vj::LOG_FIELD_COUNT; ++c) {
        if (grid->isColumnHidden(c)) continue;
        const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
        const int width = grid->columnWidth(c);
        total += width;
        QVERIFY2(width >= titles.horizontalAdvance(title) + 8, qPrintable(title));
        if (c == vj::F_REMARKS) continue;
        for (int r = top; r <= bottom; ++r) {
            const QString text = grid->model()->index(r, c).data().toString();
            QVERIFY2(
                width >= values.horizontalAdvance(text) + cellMargins,
                qPrintable(QString("%1 of row %2: \"%3\" in %4 pixels").arg(title).arg(r + 1).arg(text).arg(width)));
        }
    }
    QVERIFY(total <= grid->viewport()->width());
}
