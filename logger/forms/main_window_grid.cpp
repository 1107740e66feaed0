// MainWindow: what the window does for edits of logged contacts in the grid.
#include "main_window.h"

#include "config_grid.h"
#include "log_grid_editor.h"
#include "log_record.h"
#include "service.h"

#include <QAction>

void MainWindow::connectGridHandlers()
{
    LogGridEditor::Hooks hooks;
    hooks.rowEntered = [this](int row) { m_journal.gridRowEntered(row); };
    // A journal that cannot be written ends the completion (its box has been shown): nothing is sent.
    hooks.journalEdit = [this](int row) { return m_journal.gridEdit(row); };
    hooks.corrected = [this](int row) {
        if (liveUploadAction->isChecked() && !m_closing) sendCorrectedContact(row);
    };
    hooks.left = [this] { logGridLeft(); };
    m_gridEditor = std::make_unique<LogGridEditor>(logGrid, logGridModel, m_gridFit, logData(), std::move(hooks));
}

void MainWindow::sendCorrectedContact(int row)
{
    const QString line = vj::correctedRecordLine(vj::recordAt(logData(), row));
    sendLiveRecord(line, true);
}

void MainWindow::logGridLeft()
{
    setPanel(StatusPanelId::Message, "The Log is updated ... ");
    // The file is written only when a record was changed since it was read; an edit that cannot be written
    // stays in the grid.
    if (!writeBackLog()) return;
    reopenLog();
    m_gridEditor->hideColumnsAfterExit(entryStyle);
}
