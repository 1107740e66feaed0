// TForm1: editing logged contacts in the grid.
#include "main_window.h"

#include "config_grid.h"
#include "log_record.h"
#include "new_log_dialog.h"
#include "service.h"

#include <QAction>
#include <QApplication>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {
// Tells the window when the grid opens a cell editor, and for which record.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(TForm1 *form) : QStyledItemDelegate(form), m_form(form) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        m_form->m_gridEditRow = index.row();
        m_form->DBGrid1FieldEditMask();
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

private:
    TForm1 *m_form;
};
} // namespace

void TForm1::connectGridHandlers()
{
    auto *delegate = new GridDelegate(this);
    DBGrid1->setItemDelegate(delegate);
    // Connected after the view's own handling, so the value typed is in the record when this runs.
    connect(delegate, &QAbstractItemDelegate::closeEditor, &m_gridLinks, [this] { DBGrid1EditingDone(); });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, &m_gridLinks,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                if (current.column() != previous.column()) DBGrid1ColEnter();
            });
    // The focus moves between the grid (its cell editors included) and the rest of this window; other windows
    // taking the keyboard leave the grid as it is.
    connect(qApp, &QApplication::focusChanged, &m_gridLinks, [this](QWidget *old, QWidget *now) {
        auto inGrid = [this](const QWidget *w) { return w && (w == DBGrid1 || DBGrid1->isAncestorOf(w)); };
        if (inGrid(now) && !inGrid(old))
            DBGrid1ColEnter();
        else if (inGrid(old) && now && !inGrid(now) && now->window() == window())
            DBGrid1Exit();
    });
}

void TForm1::DBGrid1ColEnter()
{
    const QModelIndex current = DBGrid1->currentIndex();
    if (!current.isValid()) return;
    // The mark stays for the run: QSO numbers and dates are never edited.
    if (vj::isReadOnlyGridColumn(current.column())) SdfDataSet2.setReadOnly(current.column(), true);
    YENTERGRIDLOG = gridSnapshot(current.row());
}

void TForm1::DBGrid1FieldEditMask()
{
    YDBGRID1EDITED = true;
}

void TForm1::DBGrid1EditingDone()
{
    if (YDBGRID1EDITED) completeGridEdit();
}

void TForm1::completeGridEdit()
{
    const int row = m_gridEditRow;
    if (!SdfDataSet2.isActive() || row < 0 || row >= SdfDataSet2.recordCount()) {
        YDBGRID1EDITED = false;
        return;
    }
    for (int field : vj::gridUpperCaseFields()) {
        const QString value = SdfDataSet2.value(row, field);
        if (value != value.toUpper())
            DBGrid1Model->setData(DBGrid1Model->index(row, field), value.toUpper(), Qt::EditRole);
    }
    logGridEdit(row);
    // A journal that cannot be written ends the completion (its box has been shown): nothing is sent.
    if (journalOn == 1 && !XFILELOG.isEmpty() && !m_journalError.isEmpty()) return;
    if (MenuItem28->isChecked()) sendCorrectedContact(row);
    YDBGRID1EDITED = false;
}

void TForm1::sendCorrectedContact(int row)
{
    const QString line = vj::correctedRecordLine(vj::recordAt(SdfDataSet2, row));
    sendLiveRecord(line, true);
}

void TForm1::DBGrid1Exit()
{
    if (YDBGRID1EDITED) completeGridEdit();
    YDBGRID1EDITED = false;
    setPanel(1, "The Log is updated ... ");
    // The file is written only when a record was changed since it was read; an edit that cannot be written
    // stays in the grid.
    if (!writeBackLog()) return;
    if (reopenLog()) SdfDataSet2.last();
    for (int column : vj::hiddenColumnsAfterGridExit(entryStyle))
        DBGrid1->setColumnHidden(column, true);
    fitGridColumns();
}
