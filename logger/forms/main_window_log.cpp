// MainWindow: opening, refreshing and closing a log; the recent logs and the clock.
#include "main_window.h"

#include "clock.h"
#include "ini_file.h"
#include "log_files.h"
#include "log_grid_editor.h"
#include "log_record.h"
#include "message_box.h"
#include "new_log_dialog.h"
#include "no_qso_dialog.h"
#include "process.h"
#include "program_folder.h"
#include "recent_logs_menu.h"
#include "station_panel.h"
#include "text.h"
#include "vj_windows.h"
#include "window_placement_store.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTableView>

bool MainWindow::gridEdited() const
{
    return m_gridEditor->edited();
}

bool MainWindow::writeBackLog(QString *shown)
{
    const vj::OpenLog::WriteBack written = m_openLog.writeBack();
    if (!written.error) {
        if (!written.closedQuotes.isEmpty())
            setPanel(StatusPanelId::Message,
                     vj::closedQuotesMessage(QFileInfo(logData().fileName()).fileName(), written.closedQuotes));
        return true;
    }
    setPanel(StatusPanelId::Message, "File handling error occurred. Details: EInOutError\\" + *written.error);
    if (shown) *shown = panelText(StatusPanelId::Message);
    // The record's line was changed by another program: the grid shows the file as it is now.
    if (written.changedMeanwhile) m_gridEditor->refresh();
    return written.changedMeanwhile;
}

bool MainWindow::leaveLog()
{
    m_gridEditor->finishPending();
    QString shown;
    const bool written = writeBackLog(&shown);
    // The window may be on its way out: the reason goes into a box as well.
    if (!shown.isEmpty())
        vj::MessageBox::show(this, shown, "Error", QMessageBox::Ok,
                             written ? QMessageBox::Warning : QMessageBox::Critical);
    if (!written) return false;
    // Only a log this window made current has values of its own to write.
    if (m_openLog.isCurrent() && !m_openLog.fileName().isEmpty()) writeLogHeader();
    return true;
}

void MainWindow::openLogFile(const QString &path)
{
    infoLabel->clear();
    if (!leaveLog()) return;
    if (!showReading(m_openLog.read(path))) return;

    const vj::LogRecord last = m_openLog.lastRecord();
    // From here the activation values are the new log's, not those of the log before.
    m_openLog.leaveCurrent();
    vj::takeRecordActivation(activation, last, false);
    const bool callFromHeader = activation.myCall.isEmpty();

    const QString fileName = QFileInfo(path).fileName();
    const vj::OpenLog::HeaderReading header = m_openLog.readHeader(fileName);
    if (header.error) {
        setPanel(StatusPanelId::Message, "File handling error occurred. Details: " + *header.error);
    } else {
        vj::takeHeaderValues(header.header, activation, callFromHeader);
        if (header.header.style) entryStyle = vj::entryStyleFromHeader(*header.header.style);
        scoringPaused = true;
        runStyle(entryStyle);
        scoringPaused = false;
    }

    if (activation.myCall.isEmpty()) {
        // "Close" ends the program at once: no closing step runs, so cfg/windows.ini stays as it was. Closed by
        // its frame or Escape, the dialog leaves the log unopened.
        if (m_windows.noQsoDialog() && m_windows.noQsoDialog()->exec() == QDialog::Accepted) vj::endProcessNow();
        return;
    }

    m_station->showActivation(activation);
    setLogButtonsEnabled(true);
    if (entryStyle == vj::EntryStyle::LocatorSerial) nextNumberLabel->show();

    m_openLog.makeCurrent(fileName);
    rememberLastLog();
    setPanel(StatusPanelId::Message, "Log File " + m_openLog.fileName() + " loaded");

    modeBox->setCurrentIndex(modeBox->findText(last[vj::F_MODE], Qt::MatchExactly));
    frequencyBox->setCurrentIndex(frequencyBox->findText(last[vj::F_MHZ], Qt::MatchExactly));
    configureLogGrid();

    showNextNumber(m_openLog.nextNumberFromLastRecord(), "QSO: ");
    setWindowTitle(settings.programCaption + " " + programVersion + " [" + m_openLog.fileName() + "]");
    scoreForStyle();
    scoringPaused = false;
}

// The grid is set up once, for what is open in the end.
bool MainWindow::showReading(const vj::OpenLog::Reading &reading)
{
    for (const auto &error : {reading.closeError, reading.openError})
        if (error) setPanel(StatusPanelId::Message, "File handling error occurred. Details: " + *error);
    m_gridEditor->refresh();
    return reading.opened;
}

bool MainWindow::reopenLog()
{
    if (!showReading(m_openLog.reread())) return false;
    vj::takeRecordActivation(activation, m_openLog.lastRecord(), true);
    return true;
}

void MainWindow::showCurrentLog()
{
    if (reopenLog()) {
        configureLogGrid();
        m_openLog.countFromLastRecord();
    }
    showNextNumber(vj::nextNumberText(m_openLog.qsoNumber() + 1), "QSO ");
}

void MainWindow::refreshLog()
{
    if (reopenLog()) {
        if (activation.myCall.isEmpty()) askActivationParameters();
        configureLogGrid();
        m_openLog.countFromLastRecord();
    }
    showNextNumber(vj::nextNumberText(m_openLog.qsoNumber() + 1), "QSO ");
    scoreForStyle();
    scoringPaused = false;
}

void MainWindow::showNextNumber(const QString &next, const QString &prefix)
{
    counterLabel->setText(prefix + next);
    nextNumberLabel->setText(next);
}

void MainWindow::scoreForStyle()
{
    if (vj::isDistanceStyle(entryStyle))
        scoreLog();
    else if (vj::isHolzhammerStyle(entryStyle))
        scoreHolzhammer();
}

void MainWindow::openLog()
{
    infoLabel->clear();
    const QString file = vj::FileDialog::getOpenFileName(this, "Open a Log", openLogDir, logFileFilter);
    if (!file.isEmpty()) openLogFile(file);
}

// The closing handler finishes the log (pending grid edit, header) before the window goes.
void MainWindow::closeLog()
{
    close();
}

void MainWindow::writeLogHeader()
{
    vj::LogHeader h;
    h.activation = activation;
    h.style = int(entryStyle);
    if (auto err = m_openLog.writeHeader(h))
        setPanel(StatusPanelId::Message, "File handling error occurred. Details: EInOutError\\" + *err);
}

// ---- recent logs ----

void MainWindow::rememberLastLog()
{
    if (m_openLog.fileName().isEmpty()) return;
    if (auto error = m_recentLogs->remember(placementStore(), m_openLog.fileName()))
        setPanel(StatusPanelId::Message, "File handling error occurred. Details: EInOutError\\" + *error);
}

void MainWindow::openRecentLog(const QString &fileName)
{
    const QString path = vj::paths::logFolder + fileName;
    // A log that is gone is named, and the open log stays open and shown.
    if (!QFileInfo(path).isFile()) {
        const QString message = "File handling error occurred. Details: Unable to open file \"" + path + "\"";
        setPanel(StatusPanelId::Message, message);
        vj::MessageBox::show(this, message, "Error", QMessageBox::Ok, QMessageBox::Critical);
        return;
    }
    openLogFile(path);
}

void MainWindow::showClock()
{
    const QDateTime now = vj::nowUtc();
    clockLabel->setText(vj::formatDateTime("hh:nn:ss", now));
    dateLabel->setText(vj::formatDateTime("dd-mmm-yyyy", now));
}
