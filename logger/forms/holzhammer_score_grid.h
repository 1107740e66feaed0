// HolzhammerScoreGrid: the Holzhammer styles' score table beside the log (StringGrid2): a row per band with its
// contacts, multiplier and points.
#pragma once

#include "scoring.h"

#include <QTableWidget>
#include <array>

class HolzhammerScoreGrid : public QTableWidget {
public:
    explicit HolzhammerScoreGrid(QWidget *parent);

    // The titles and bands, the columns and rows at their sizes, in its place beside the station frame.
    void setUp();
    // The counts of a log made current, until its own are shown.
    void clearCounts();
    // The rows the tally counted; a row not counted keeps what it shows.
    void showRows(const std::array<vj::HhcRow, 3> &rows);

private:
    void setCell(int row, int column, const QString &text);
};
