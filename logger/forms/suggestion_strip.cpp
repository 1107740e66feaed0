// SuggestionStrip: the suggestions beside the entry line.
#include "suggestion_strip.h"

#include "call_checks.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

SuggestionStrip::SuggestionStrip(QWidget *parent) : QTableWidget(parent)
{
    setRowCount(1);
    setColumnCount(1);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(56);
    verticalHeader()->setDefaultSectionSize(20);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hide();
}

void SuggestionStrip::fill(const QStringList &cells, bool show)
{
    // The strip is hidden first and shown again only when show is true.
    hide();
    // An empty list still leaves one column, and the strip is then only as wide as its frame.
    setColumnCount(qMax<int>(1, cells.size()));
    const int width = cellWidthFor(cells);
    for (int c = 0; c < cells.size(); ++c) {
        setColumnWidth(c, width);
        setItem(0, c, new QTableWidgetItem(cells[c]));
    }
    // Width is one cell width per cell plus the frame on both sides: three cells of 80 px with a 1
    // px frame give 242.
    resize(width * int(cells.size()) + 2 * frameWidth(), height());
    if (show) this->show();
}

QString SuggestionStrip::cellText(int column) const
{
    const QTableWidgetItem *cell = item(0, column);
    // A column that has no item yields an empty string rather than a null dereference.
    return cell ? cell->text() : QString();
}

int SuggestionStrip::cellWidthFor(const QStringList &cells) const
{
    const QFontMetrics metrics(font());
    int text = 0;
    // The two sample texts set a floor, so a short call never makes the cells narrower than these
    // would need.
    for (const QString &t : cells + QStringList{"MM88WW", "DL/OE5XYZ/P"})
        text = qMax(text, metrics.horizontalAdvance(t));
    // The item's text margins on both sides, and the grid line the cell gives up.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int grid = showGrid() ? 1 : 0;
    // The result is never below vj::stripCellWidth.
    return qMax(vj::stripCellWidth, text + 2 * margin + grid);
}
