// GridColumnFit: the log grid's column widths.
#include "grid_column_fit.h"

#include "config_grid.h"
#include "csv_table_model.h"
#include "log_record.h"

#include <QAbstractItemDelegate>
#include <QEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

// The rows in view change after the fit of a reload too: the view settles on the last record, the window is shown,
// a scroll bar comes or goes, the operator scrolls. Each time the columns are fitted to what is in view now.
GridColumnFit::GridColumnFit(QTableView *grid, vj::CsvTableModel *model) : QObject(model), m_grid(grid), m_model(model)
{
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &GridColumnFit::fit);
    connect(grid->verticalScrollBar(), &QScrollBar::rangeChanged, this, &GridColumnFit::fit);
    m_viewport = grid->viewport();
    m_viewport->installEventFilter(this);
}

bool GridColumnFit::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport's address is only compared: its events (and the grid's) also come while the window is being
    // taken down, when the grid is no longer a table view.
    if (event->type() == QEvent::Resize && watched == m_viewport) fit();
    return false;
}

void GridColumnFit::fit()
{
    if (m_fitting || !m_grid) return;
    const QScopedValueRollback fitting(m_fitting, true);
    static const QList<int> displayWidths = {53,  62, 62, 98, 98, 138, 138, 138, 138, 98,
                                             150, 50, 50, 98, 75, 75,  50,  200, 75};
    QTableView *grid = m_grid;
    const int avail = grid->viewport()->width();
    if (avail <= 0) return;
    const QHeaderView *header = grid->horizontalHeader();
    const QFontMetrics titleMetrics(header->font());
    const int titleMargin = 2 * grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4;
    // Only the rows the grid shows are measured: the view's own size hint lays out up to a thousand rows a
    // column, which a Log press would pay for every contact.
    const int rows = m_model->rowCount();
    const int rowHeight = qMax(1, grid->verticalHeader()->defaultSectionSize());
    const int shown = grid->viewport()->height() / rowHeight + 1;
    int top = grid->rowAt(0);
    if (top < 0) top = qMax(0, rows - shown);
    const int bottom = qMin(rows - 1, top + shown);
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.widget = grid;
    const int gridLine = grid->showGrid() ? 1 : 0;
    QList<int> minimums;
    QList<bool> hidden;
    for (int c = 0; c < vj::LOG_FIELD_COUNT; ++c) {
        hidden << grid->isColumnHidden(c);
        const QString title = m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        int least = titleMetrics.horizontalAdvance(title) + titleMargin;
        if (c != vj::F_REMARKS && !hidden.last())
            for (int r = top; r <= bottom; ++r) {
                const QModelIndex index = m_model->index(r, c);
                least = qMax(least, grid->itemDelegateForIndex(index)->sizeHint(option, index).width() + gridLine);
            }
        minimums << least;
    }
    const QList<int> widths = vj::gridColumnWidths(displayWidths, minimums, hidden, avail);
    for (int c = 0; c < vj::LOG_FIELD_COUNT; ++c)
        if (!hidden[c]) grid->setColumnWidth(c, widths[c]);
}
