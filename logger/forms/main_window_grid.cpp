// MainWindow: editing logged contacts in the grid.
#include "main_window.h"

#include "config_grid.h"
#include "grid_column_fit.h"
#include "log_record.h"
#include "new_log_dialog.h"
#include "service.h"

#include <QAction>
#include <QApplication>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

namespace {
// Tells the window when the grid opens a cell editor, and for which record.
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

void MainWindow::connectGridHandlers()
{
    auto *delegate = new GridDelegate(this, [this](int row) { logGridEditorOpening(row); });
    logGrid->setItemDelegate(delegate);
    // Connected after the view's own handling, so the value typed is in the record when this runs.
    connect(delegate, &QAbstractItemDelegate::closeEditor, &m_gridLinks, [this] { logGridEditorClosed(); });
    connect(logGrid->selectionModel(), &QItemSelectionModel::currentChanged, &m_gridLinks,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                if (current.column() != previous.column()) logGridColumnEntered();
            });
    // The focus moves between the grid (its cell editors included) and the rest of this window; other windows
    // taking the keyboard leave the grid as it is.
    connect(qApp, &QApplication::focusChanged, &m_gridLinks, [this](QWidget *old, QWidget *now) {
        auto inGrid = [this](const QWidget *w) { return w && (w == logGrid || logGrid->isAncestorOf(w)); };
        if (inGrid(now) && !inGrid(old))
            logGridColumnEntered();
        else if (inGrid(old) && now && !inGrid(now) && now->window() == window())
            logGridLeft();
    });
}

void MainWindow::logGridColumnEntered()
{
    const QModelIndex current = logGrid->currentIndex();
    if (!current.isValid()) return;
    // The mark stays for the run: QSO numbers and dates are never edited.
    if (vj::isReadOnlyGridColumn(current.column())) logData().setReadOnly(current.column(), true);
    gridRowSnapshot = gridSnapshot(current.row());
}

void MainWindow::logGridEditorOpening(int row)
{
    m_gridEditRow = row;
    logGridEdited = true;
}

void MainWindow::logGridEditorClosed()
{
    if (logGridEdited) completeGridEdit();
}

void MainWindow::completeGridEdit()
{
    const int row = m_gridEditRow;
    if (!logData().isActive() || row < 0 || row >= logData().recordCount()) {
        logGridEdited = false;
        return;
    }
    for (int field : vj::gridUpperCaseFields()) {
        const QString value = logData().value(row, field);
        if (value != value.toUpper())
            logGridModel->setData(logGridModel->index(row, field), value.toUpper(), Qt::EditRole);
    }
    logGridEdit(row);
    // A journal that cannot be written ends the completion (its box has been shown): nothing is sent.
    if (settings.journalOn && !m_openLog.journalFileName().isEmpty() && !m_journalError.isEmpty()) return;
    if (liveUploadAction->isChecked() && !m_closing) sendCorrectedContact(row);
    logGridEdited = false;
}

void MainWindow::sendCorrectedContact(int row)
{
    const QString line = vj::correctedRecordLine(vj::recordAt(logData(), row));
    sendLiveRecord(line, true);
}

void MainWindow::logGridLeft()
{
    if (logGridEdited) completeGridEdit();
    logGridEdited = false;
    setPanel(StatusPanelId::Message, "The Log is updated ... ");
    // The file is written only when a record was changed since it was read; an edit that cannot be written
    // stays in the grid.
    if (!writeBackLog()) return;
    reopenLog();
    for (int column : vj::hiddenColumnsAfterGridExit(entryStyle))
        logGrid->setColumnHidden(column, true);
    m_gridFit->fit();
}
