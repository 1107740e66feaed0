// LogGridEditor: editing logged contacts in the grid.
#include "log_grid_editor.h"

#include "config_grid.h"
#include "csv_dataset.h"
#include "csv_table_model.h"
#include "grid_column_fit.h"
#include "log_record.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {
// Tells the editor when the grid opens a cell editor, and for which record.
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(QObject *parent, std::function<void(int)> opening)
        : QStyledItemDelegate(parent), m_opening(std::move(opening))
    {
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        m_opening(index.row());
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

private:
    std::function<void(int)> m_opening;
};
} // namespace

LogGridEditor::LogGridEditor(QTableView *grid, vj::CsvTableModel *model, GridColumnFit *fit, vj::CsvDataset &data,
                             Hooks hooks)
    : m_grid(grid), m_model(model), m_fit(fit), m_data(data), m_hooks(std::move(hooks))
{
    connectGrid();
}

void LogGridEditor::connectGrid()
{
    auto *delegate = new GridDelegate(m_grid->window(), [this](int row) { editorOpening(row); });
    m_grid->setItemDelegate(delegate);
    // Connected after the view's own handling, so the value typed is in the record when this runs.
    QObject::connect(delegate, &QAbstractItemDelegate::closeEditor, &m_links, [this] { editorClosed(); });
    QObject::connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, &m_links,
                     [this](const QModelIndex &current, const QModelIndex &previous) {
                         if (current.column() != previous.column()) columnEntered();
                     });
    // The focus moves between the grid (its cell editors included) and the rest of its window; other windows
    // taking the keyboard leave the grid as it is.
    QObject::connect(qApp, &QApplication::focusChanged, &m_links, [this](QWidget *old, QWidget *now) {
        auto inGrid = [this](const QWidget *w) { return w && (w == m_grid || m_grid->isAncestorOf(w)); };
        if (inGrid(now) && !inGrid(old))
            columnEntered();
        else if (inGrid(old) && now && !inGrid(now) && now->window() == m_grid->window())
            gridLeft();
    });
}

void LogGridEditor::columnEntered()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid()) return;
    // The mark stays for the run: QSO numbers and dates are never edited.
    if (vj::isReadOnlyGridColumn(current.column())) m_data.setReadOnly(current.column(), true);
    m_hooks.rowEntered(current.row());
}

void LogGridEditor::editorOpening(int row)
{
    m_editRow = row;
    m_edited = true;
}

void LogGridEditor::editorClosed()
{
    if (m_edited) completeEdit();
}

void LogGridEditor::completeEdit()
{
    const int row = m_editRow;
    if (!m_data.isActive() || row < 0 || row >= m_data.recordCount()) {
        m_edited = false;
        return;
    }
    for (int field : vj::gridUpperCaseFields()) {
        const QString value = m_data.value(row, field);
        if (value != value.toUpper()) m_model->setData(m_model->index(row, field), value.toUpper(), Qt::EditRole);
    }
    if (!m_hooks.journalEdit(row)) return;
    m_hooks.corrected(row);
    m_edited = false;
}

void LogGridEditor::gridLeft()
{
    if (m_edited) completeEdit();
    m_edited = false;
    m_hooks.left();
}

// A cell editor still open has its text taken, as pressing Enter would.
void LogGridEditor::commitEditor()
{
    QWidget *editor = m_grid->indexWidget(m_grid->currentIndex());
    if (!editor) return;
    QAbstractItemDelegate *delegate = m_grid->itemDelegate();
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void LogGridEditor::finishPending()
{
    commitEditor();
    if (m_edited) completeEdit();
    m_edited = false;
}

void LogGridEditor::refresh()
{
    m_model->reload();
    resetColumns();
}

void LogGridEditor::resetColumns()
{
    m_model->resetColumnTitles();
    for (int c = 0; c < vj::LOG_FIELD_COUNT; ++c)
        m_grid->setColumnHidden(c, false);
    m_fit->fit();
    if (m_data.isActive() && m_data.recordCount() > 0) m_grid->scrollToBottom();
}

void LogGridEditor::hideColumnsAfterExit(vj::EntryStyle style)
{
    for (int column : vj::hiddenColumnsAfterGridExit(style))
        m_grid->setColumnHidden(column, true);
    m_fit->fit();
}
