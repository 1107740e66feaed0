// LogGridEditor: editing logged contacts in the log grid: the cell editors, the columns entered, an edit completed
// and the grid left; the window is told through its hooks and keeps what it must show and write.
#pragma once

#include "entry_style.h"

#include <QObject>
#include <functional>

class GridColumnFit;
class QTableView;
namespace vj {
class CsvDataset;
class CsvTableModel;
} // namespace vj

class LogGridEditor {
public:
    struct Hooks {
        std::function<void(int row)> rowEntered; // a cell of that record entered, before any edit of it
        // The journal pair of the record edited; false when the journal cannot be written (its box has been shown):
        // the edit then stays pending and nothing is sent.
        std::function<bool(int row)> journalEdit;
        std::function<void(int row)> corrected; // the edit of that record is complete
        std::function<void()> left;             // the focus left the grid, the pending edit completed
    };

    // The grid's delegate is made here, owned by the grid's window as before; the connections end with this object.
    LogGridEditor(QTableView *grid, vj::CsvTableModel *model, GridColumnFit *fit, vj::CsvDataset &data, Hooks hooks);

    bool edited() const { return m_edited; } // a cell changed since its editor opened
    void clearEdited() { m_edited = false; }
    // A cell editor still open has its text taken, and an edit still pending is completed.
    void finishPending();
    // Fills the grid from the dataset after it was opened or closed.
    void refresh();
    // Column titles and widths as a fresh grid has them.
    void resetColumns();
    // The columns the style hides once the operator has left the grid.
    void hideColumnsAfterExit(vj::EntryStyle style);

private:
    void connectGrid();
    void columnEntered();        // a column entered, or the grid got the focus
    void editorOpening(int row); // a cell editor opens for that record
    void editorClosed();         // a cell editor closed
    void gridLeft();             // the focus left the grid
    void commitEditor();
    // Upper case, journal pair and re-upload of the record last edited.
    void completeEdit();

    QTableView *m_grid;
    vj::CsvTableModel *m_model;
    GridColumnFit *m_fit;
    vj::CsvDataset &m_data;
    Hooks m_hooks;
    bool m_edited = false;
    int m_editRow = -1; // the record whose cell editor opened last
    // Context of the grid's connections: they end with this object, which the window lets go before its child
    // widgets go and move the focus.
    QObject m_links;
};
