// MainWindow: opening, refreshing and closing a log; the recent logs and the clock.
#include "main_window.h"

#include "clock.h"
#include "ini_file.h"
#include "log_files.h"
#include "log_record.h"
#include "message_box.h"
#include "new_log_dialog.h"
#include "no_qso_dialog.h"
#include "process.h"
#include "program_folder.h"
#include "text.h"
#include "text_file.h"
#include "vj_windows.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTableView>

namespace {
QString logPath(const QString &name)
{
    return MainWindow::logFolder + name;
}
} // namespace

void MainWindow::refreshGrid()
{
    logGridModel->reload();
    resetGridColumns();
}

void MainWindow::resetGridColumns()
{
    logGridModel->resetColumnTitles();
    for (int c = 0; c < vj::LOG_FIELD_COUNT; ++c)
        logGrid->setColumnHidden(c, false);
    fitGridColumns();
    if (logData.isActive() && logData.recordCount() > 0) logGrid->scrollToBottom();
}

QString MainWindow::nextNumberFromLastRecord() const
{
    bool ok = false;
    const int last =
        logData.recordCount() > 0 ? vj::toIntOr(logData.value(logData.recordCount() - 1, vj::F_QSO), 0, &ok) : 0;
    return ok ? vj::nextNumberText(last + 1) : "001";
}

// A cell editor still open has its text taken, as pressing Enter would.
void MainWindow::commitGridEditor()
{
    QWidget *editor = logGrid->indexWidget(logGrid->currentIndex());
    if (!editor) return;
    QAbstractItemDelegate *delegate = logGrid->itemDelegate();
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool MainWindow::writeBackLog(QString *shown)
{
    if (!logData.isActive() || !logData.isModified()) return true;
    bool changedMeanwhile = false;
    QVector<int> closedQuotes;
    const auto error = logData.writeBack(&changedMeanwhile, &closedQuotes);
    if (!error) {
        if (!closedQuotes.isEmpty())
            setPanel(StatusPanelId::Message,
                     vj::closedQuotesMessage(QFileInfo(logData.fileName()).fileName(), closedQuotes));
        return true;
    }
    setPanel(StatusPanelId::Message, "File handling error occurred. Details: EInOutError\\" + *error);
    if (shown) *shown = panelText(StatusPanelId::Message);
    // The record's line was changed by another program: the grid shows the file as it is now.
    if (changedMeanwhile) refreshGrid();
    return changedMeanwhile;
}

bool MainWindow::leaveLog()
{
    commitGridEditor();
    if (logGridEdited) completeGridEdit();
    logGridEdited = false;
    QString shown;
    const bool written = writeBackLog(&shown);
    // The window may be on its way out: the reason goes into a box as well.
    if (!shown.isEmpty())
        vj::MessageBox::show(this, shown, "Error", QMessageBox::Ok,
                             written ? QMessageBox::Warning : QMessageBox::Critical);
    if (!written) return false;
    // Only a log this window made current has values of its own to write.
    if (m_logCurrent && !logFileName.isEmpty()) writeLogHeader();
    return true;
}

void MainWindow::openLogFile(const QString &path)
{
    infoLabel->clear();
    if (!leaveLog()) return;
    if (auto err = logData.close()) setPanel(StatusPanelId::Message, "File handling error occurred. Details: " + *err);
    // The grid is set up once, for what is open in the end.
    if (!QFileInfo(path).isFile()) {
        refreshGrid();
        return;
    }
    logData.setFileName(path);
    if (auto err = logData.open()) {
        setPanel(StatusPanelId::Message, "File handling error occurred. Details: " + *err);
        refreshGrid();
        return;
    }
    refreshGrid();
    logData.last();

    const int n = logData.recordCount();
    const vj::LogRecord last = n > 0 ? vj::recordAt(logData, n - 1) : vj::LogRecord();
    // From here the activation values are the new log's, not those of logFileName.
    m_logCurrent = false;
    takeActivationValues(last, false);
    const bool callFromHeader = activation.myCall.isEmpty();

    const QString fileName = QFileInfo(path).fileName();
    const QString header = logPath(vj::replaceExtension(fileName, ".hdr"));
    const vj::TextFileResult hr = vj::readTextLines(header);
    if (!hr.exists || !hr.error.isEmpty()) {
        setPanel(StatusPanelId::Message,
                 "File handling error occurred. Details: " +
                     (hr.exists ? hr.error : QString("Unable to open file \"%1\"").arg(header)));
    } else {
        const vj::ParsedHeader h = vj::parseHeaderLines(hr.lines);
        vj::takeHeaderValues(h, activation, callFromHeader);
        if (h.style) entryStyle = vj::entryStyleFromHeader(*h.style);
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

    showActivation(activation);
    setLogButtonsEnabled(true);
    if (entryStyle == vj::EntryStyle::LocatorSerial) nextNumberLabel->show();

    logFileName = fileName;
    m_logCurrent = true;
    rememberLastLog();
    journalFileName = vj::replaceExtension(logFileName, ".log");
    setPanel(StatusPanelId::Message, "Log File " + logFileName + " loaded");

    modeBox->setCurrentIndex(modeBox->findText(last[vj::F_MODE], Qt::MatchExactly));
    frequencyBox->setCurrentIndex(frequencyBox->findText(last[vj::F_MHZ], Qt::MatchExactly));
    configureLogGrid();

    showNextNumber(nextNumberFromLastRecord(), "QSO: ");
    setWindowTitle(settings.programCaption + " " + programVersion + " [" + logFileName + "]");
    scoreForStyle();
    scoringPaused = false;
}

void MainWindow::takeActivationValues(const vj::LogRecord &last, bool onlyEmpty)
{
    auto take = [onlyEmpty](QString &field, const QString &value, int width) {
        if (!onlyEmpty || field.isEmpty()) field = vj::cutChars(value, width);
    };
    take(activation.myCall, last[vj::F_MYCALL], 20);
    take(activation.reference, last[vj::F_MYREFERENCE], 20);
    take(activation.reference2, last[vj::F_CROSSREF1], 20);
    take(activation.reference3, last[vj::F_CROSSREF2], 20);
    take(activation.reference4, last[vj::F_CROSSREF3], 20);
    take(activation.reference5, last[vj::F_CROSSREF4], 20);
    take(activation.locator, last[vj::F_MYLOCATOR], 6);
}

bool MainWindow::reopenLog()
{
    if (auto err = logData.close()) setPanel(StatusPanelId::Message, "File handling error occurred. Details: " + *err);
    if (logFileName.isEmpty() || !QFileInfo(logPath(logFileName)).isFile()) {
        refreshGrid();
        return false;
    }
    logData.setFileName(logPath(logFileName));
    if (auto err = logData.open()) {
        setPanel(StatusPanelId::Message, "File handling error occurred. Details: " + *err);
        refreshGrid();
        return false;
    }
    refreshGrid();
    logData.last();
    const int n = logData.recordCount();
    const vj::LogRecord last = n > 0 ? vj::recordAt(logData, n - 1) : vj::LogRecord();
    takeActivationValues(last, true);
    return true;
}

// The last record's QSO as qsoNumber; a log without a whole number there keeps counting from the records it holds.
static qint32 lastQsoNumber(const vj::CsvDataset &ds)
{
    const int n = ds.recordCount();
    if (n == 0) return 0;
    bool ok = false;
    const int v = vj::toIntOr(ds.value(n - 1, vj::F_QSO), 0, &ok);
    return ok ? v : n;
}

void MainWindow::showCurrentLog()
{
    if (reopenLog()) {
        configureLogGrid();
        qsoNumber = lastQsoNumber(logData);
    }
    showNextNumber(vj::nextNumberText(qsoNumber + 1), "QSO ");
}

void MainWindow::refreshLog()
{
    if (reopenLog()) {
        if (activation.myCall.isEmpty()) askActivationParameters();
        configureLogGrid();
        qsoNumber = lastQsoNumber(logData);
    }
    showNextNumber(vj::nextNumberText(qsoNumber + 1), "QSO ");
    scoreForStyle();
    scoringPaused = false;
}

void MainWindow::showActivation(const ActivationValues &shown)
{
    myCallLabel->setText(shown.myCall);
    operatorLabel->setText(shown.operatorCall);
    myReferenceLabel->setText(shown.reference);
    crossReferences12Label->setText(shown.reference2 + " " + shown.reference3);
    crossReferences34Label->setText(shown.reference4 + " " + shown.reference5);
    myLocatorLabel->setText(shown.locator);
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
    const QString header = logPath(vj::replaceExtension(logFileName, ".hdr"));
    const QStringList lines = vj::headerLines(h);
    // A header that already says this is left alone: each rewrite waits for the disk.
    QByteArray bytes;
    for (const QString &l : lines)
        bytes += l.toUtf8() + "\r\n";
    const vj::RawFileResult old = vj::readWholeFile(header);
    if (old.exists && old.error.isEmpty() && old.bytes == bytes) return;
    if (auto err = vj::writeWholeFile(header, bytes))
        setPanel(StatusPanelId::Message, "File handling error occurred. Details: EInOutError\\" + *err);
}

// ---- recent logs ----

namespace {
QString recentCaption(const QString &stored)
{
    QString c = stored;
    c.remove(".csv", Qt::CaseInsensitive);
    return c;
}
} // namespace

void MainWindow::rememberLastLog()
{
    if (logFileName.isEmpty()) return;
    vj::IniFile ini(vj::programPath(windowsIniFile));
    const QString a = vj::cutBytes(ini.readString("lastlog", "1"), 50);
    const QString b = vj::cutBytes(ini.readString("lastlog", "2"), 50);
    const QString c = vj::cutBytes(ini.readString("lastlog", "3"), 50);
    const QString x = logFileName;
    QString n1, n2, n3;
    if (x.compare(a, Qt::CaseInsensitive) == 0) {
        n1 = a, n2 = b, n3 = c;
    } else if (x.compare(b, Qt::CaseInsensitive) == 0) {
        n1 = x, n2 = a, n3 = c;
    } else if (x.compare(c, Qt::CaseInsensitive) == 0) {
        n1 = x, n2 = a, n3 = b;
    } else {
        n1 = x, n2 = a, n3 = b.isEmpty() ? c : b;
    }
    // Reopening the newest log changes nothing: windows.ini is then not rewritten.
    if (n1 != a || n2 != b || n3 != c)
        if (auto err = ini.writeStrings("lastlog", {{"1", n1}, {"2", n2}, {"3", n3}}))
            setPanel(StatusPanelId::Message, "File handling error occurred. Details: EInOutError\\" + *err);
    if (!n1.isEmpty()) {
        setRecentLog(recentLog1Action, x);
        recentLogsMenu->menuAction()->setVisible(true);
    }
    if (!n2.isEmpty()) setRecentLog(recentLog2Action, n2);
    if (!n3.isEmpty()) setRecentLog(recentLog3Action, n3);
}

// The caption leaves ".csv" out; the item keeps the file name itself, which it opens and which is stored.
void MainWindow::setRecentLog(QAction *entry, const QString &fileName)
{
    entry->setText(recentCaption(fileName));
    entry->setData(fileName);
    entry->setVisible(true);
}

QString MainWindow::recentLogName(const QAction *entry)
{
    const QString name = entry->data().toString();
    return name.isEmpty() && !entry->text().isEmpty() ? entry->text() + ".csv" : name;
}

void MainWindow::openRecentLog(const QAction *entry)
{
    const QString path = logFolder + recentLogName(entry);
    // A log that is gone is named, and the open log stays open and shown.
    if (!QFileInfo(path).isFile()) {
        const QString message = "File handling error occurred. Details: Unable to open file \"" + path + "\"";
        setPanel(StatusPanelId::Message, message);
        vj::MessageBox::show(this, message, "Error", QMessageBox::Ok, QMessageBox::Critical);
        return;
    }
    openLogFile(path);
}

void MainWindow::openRecentLog1()
{
    openRecentLog(recentLog1Action);
}

void MainWindow::openRecentLog2()
{
    openRecentLog(recentLog2Action);
}

void MainWindow::openRecentLog3()
{
    openRecentLog(recentLog3Action);
}

void MainWindow::showClock()
{
    const QDateTime now = vj::nowUtc();
    clockLabel->setText(vj::formatDateTime("hh:nn:ss", now));
    dateLabel->setText(vj::formatDateTime("dd-mmm-yyyy", now));
}
