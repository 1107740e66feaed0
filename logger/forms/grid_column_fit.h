// GridColumnFit: the log grid's columns fitted to its width and to the rows in view, again whenever those change.
#pragma once

#include <QObject>
#include <QPointer>

class QTableView;
namespace vj {
class CsvTableModel;
}

class GridColumnFit : public QObject {
public:
    // Bound to the model: a view that outlives it while the window is taken down measures nothing.
    GridColumnFit(QTableView *grid, vj::CsvTableModel *model);

    // The columns fill the grid's width in the proportions of the fields' display widths, none narrower than its
    // title or the values it shows (the remarks take what is left).
    void fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QTableView> m_grid;
    vj::CsvTableModel *m_model;
    QObject *m_viewport = nullptr; // compared, never used
    // A fit changes column widths, which can bring a scroll bar and so start another fit.
    bool m_fitting = false;
};
