// HolzhammerScoreGrid: the Holzhammer styles' score table.
#include "holzhammer_score_grid.h"

#include <QHeaderView>

HolzhammerScoreGrid::HolzhammerScoreGrid(QWidget *parent) : QTableWidget(parent)
{
    // Headers, editing, focus and scroll bars are all off, leaving a plain table; it stays hidden
    // until the caller shows it.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet("QTableWidget { background-color: rgb(255, 255, 210); }");
    hide();
}

void HolzhammerScoreGrid::setCell(int row, int column, const QString &text)
{
    // A QTableWidget cell has no item until one is set, so the first write to a cell creates it
    // and later writes reuse it.
    if (!item(row, column)) setItem(row, column, new QTableWidgetItem);
    item(row, column)->setText(text);
}

void HolzhammerScoreGrid::setUp()
{
    // Four rows (titles and three bands) by four columns (band, contacts, points, product).
    setRowCount(4);
    setColumnCount(4);
    const int widths[4] = {40, 40, 40, 75};
    for (int c = 0; c < 4; ++c)
        setColumnWidth(c, widths[c]);
    for (int r = 0; r < 4; ++r)
        setRowHeight(r, 21);
    // The width 195 equals the column widths 40 + 40 + 40 + 75.
    setGeometry(725, 248, 195, 88);
    const char *titles[4] = {"QRG", "QSO", "Mlt", "Pts"};
    for (int c = 0; c < 4; ++c)
        setCell(0, c, titles[c]);
    setCell(1, 0, "3.5");
    setCell(2, 0, "144");
    setCell(3, 0, "432");
}

void HolzhammerScoreGrid::clearCounts()
{
    // Starting at 1 on both axes keeps the title row and the band column; only existing items are
    // blanked.
    for (int r = 1; r < rowCount(); ++r)
        for (int c = 1; c < columnCount(); ++c)
            if (QTableWidgetItem *cell = item(r, c)) cell->setText(QString());
}

void HolzhammerScoreGrid::showRows(const std::array<vj::HhcRow, 3> &rows)
{
    for (int i = 0; i < 3; ++i) {
        // An uncounted band is skipped rather than blanked, so it keeps its earlier numbers.
        if (!rows[i].counted) continue;
        // rows[0] goes to grid row 1 (3.5), rows[1] to row 2 (144), rows[2] to row 3 (432).
        const int r = i + 1;
        // The product is formed in 64 bits so large counts cannot overflow int; for example, 12
        // contacts and 5 points give 60 in the last column.
        const QString cells[3] = {QString::number(rows[i].qso), QString::number(rows[i].points),
                                  QString::number(qint64(rows[i].qso) * rows[i].points)};
        for (int c = 0; c < 3; ++c)
            setCell(r, c + 1, cells[c]);
    }
}
