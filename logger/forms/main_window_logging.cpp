// MainWindow: logging a contact, creating a log, the activation parameters and the entry journal.
#include "main_window.h"

#include "activation_dialog.h"
#include "clock.h"
#include "contact_entry.h"
#include "journal.h"
#include "locator_field.h"
#include "log_files.h"
#include "log_grid_editor.h"
#include "log_record.h"
#include "message_box.h"
#include "new_log_dialog.h"
#include "service.h"
#include "station_panel.h"
#include "text.h"
#include "ui_helpers.h"
#include "vj_windows.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>

namespace {
// Marks the refused field with the entry error colour and focuses it with its text selected, so
// the next key types over it; the colour stays on the field and is what the serial check below
// reads to stop logging.
void refuse(QWidget *field)
{
    vj::setFieldColour(field, vj::entryErrorColour);
    vj::focusWithTextSelected(field);
}

void setTextIfChanged(QLineEdit *e, const QString &text)
{
    // An unchanged field is left as it is, with its cursor, selection and undo history.
    if (e->text() != text) e->setText(text);
}
} // namespace

// Builds a record from the entry line and appends it to the open log. The journal entry is written
// first, and the record is stored only if that works. The entry fields are cleared only after the
// record is stored. The grid, counter, score and live upload come after that.
void MainWindow::logContact()
{
    m_entry.restartStrip();
    // The next call gets suggestions of its own.
    hideStrip();
    infoLabel->clear();
    setPanel(StatusPanelId::Message, QString());
    // With no call typed, the Log button only resets the strip and the panels.
    if (callEdit->text().isEmpty()) return;

    const QString mode = modeBox->currentText();
    // The mode counts as selected only when the box text matches one of its items exactly; a typed
    // mode that is not in the list does not.
    const bool modeSelected = modeBox->findText(mode, Qt::MatchExactly) >= 0;
    const vj::EntryCheck check =
        vj::checkEntry(modeSelected, mode, sendEdit->text(), rcvdEdit->text(), serialEdit->text(), entryStyle);
    // checkEntry's versions of the reports are written back even when the entry is refused.
    setTextIfChanged(sendEdit, check.send);
    setTextIfChanged(rcvdEdit, check.rcvd);
    if (check.refused != vj::EntryField::None) {
        if (!check.message.isEmpty()) {
            setPanel(StatusPanelId::Message, check.message);
            // Draws the message at once instead of at the next pass of the event loop.
            statusBar()->repaint();
        }
        // The array is indexed by int(check.refused), so its order must follow vj::EntryField with
        // None at 0; None never gets here because it is handled above.
        QWidget *const fields[] = {nullptr, modeBox, sendEdit, serialEdit, rcvdEdit};
        refuse(fields[int(check.refused)]);
        return;
    }

    // The record line below is built from activation, so an own call that is empty after trimming
    // is asked for first.
    if (vj::trimCtl(activation.myCall).isEmpty()) askActivationParameters();

    // The distance is shown only when both locators have six characters; otherwise the label keeps
    // its old text.
    if (activation.locator.size() == 6 && locatorEdit->text().size() == 6)
        distanceLabel->setText(vj::distanceLabel(activation.locator, locatorEdit->text()));

    if (vj::isHolzhammerStyle(entryStyle))
        checkSerial();
    else
        setTextIfChanged(serialEdit, vj::padSerial(serialEdit->text()));
    // A serial that checkSerial refused keeps the error colour, and logging stops here. A hidden
    // serial field does not block.
    if (serialEdit->isVisibleTo(this) && vj::hasFieldColour(serialEdit, vj::entryErrorColour)) return;
    if (entryStyle == vj::EntryStyle::WithoutLocator) lookUpCallInThesaurus();

    // For example, "DL1ABC#" becomes "DL1ABC/P" before the record and the upload call are taken
    // from the field.
    setTextIfChanged(callEdit, callEdit->text().replace('#', "/P"));
    const vj::ContactValues contact{callEdit->text(),       sendEdit->text(),    rcvdEdit->text(),
                                    serialEdit->text(),     locatorEdit->text(), frequencyBox->currentText(),
                                    modeBox->currentText(), remarksEdit->text(), referenceEdit->text()};
    const QString record = vj::recordLine(vj::nowUtc(), activation, contact);

    // If the journal cannot be written, nothing is stored and the fields keep their text, so the
    // operator can press Log again.
    if (const auto error = writeJournalEntry("log")) {
        setPanel(StatusPanelId::Message,
                 vj::notLoggedMessage("the journal " + m_openLog.journalFileName() + " cannot be written: " + *error));
        return;
    }
    QByteArray appended;
    // An empty line means the record was not stored; the reason is already in the panel and the
    // fields stay filled.
    const QString line = storeContact(record, &appended);
    if (line.isEmpty()) return;

    // Taken before the fields are cleared: trimmed, then cut to at most 15 characters.
    const QString uploadCall = vj::cutChars(vj::trimCtl(callEdit->text()), 15);
    for (QLineEdit *e : {callEdit, remarksEdit, referenceEdit, serialEdit, locatorEdit})
        e->clear();
    callEdit->setFocus();
    // After a contact is logged, the MHz and Mode boxes follow the radio again.
    releaseRigHold();
    // The count and revision are taken before the append changes the dataset, so scoreAppended
    // scores only from the old count on.
    const int oldCount = logData().recordCount();
    const quint64 revision = logData().revision();
    const bool taken = showLogAfterAppend(appended);
    showNextNumber(vj::nextNumberText(m_openLog.qsoNumber() + 1), "QSO ");
    // If the new bytes could not be taken in place, the log was reread, and the whole log is
    // scored again.
    if (taken)
        scoreAppended(oldCount, revision);
    else
        scoreForStyle();
    // The upload sends the line as stored, not the record as built.
    if (liveUploadAction->isChecked()) uploadContact(line, uploadCall);
}

QString MainWindow::storeContact(const QString &record, QByteArray *appended)
{
    // Puts the reason into the panel and returns the empty line that tells the caller nothing was
    // stored.
    auto notLogged = [this](const QString &error) {
        setPanel(StatusPanelId::Message, vj::notLoggedMessage(error));
        return QString();
    };
    // A grid edit still held by the dataset is written first, so the write-back cannot drop the new line.
    QString shown;
    if (!writeBackLog(&shown)) return notLogged(shown);
    const vj::OpenLog::Stored stored = m_openLog.store(record);
    // A closed-quotes message is replaced by the not-logged message when the store also failed.
    if (!stored.closedQuotes.isEmpty())
        setPanel(StatusPanelId::Message, vj::closedQuotesMessage(m_openLog.fileName(), stored.closedQuotes));
    if (stored.error) return notLogged(*stored.error);
    if (appended) *appended = stored.appended;
    return stored.line;
}

// Returns true only when the appended bytes were taken into the open log in place. If they were
// not, the log is reread from its file, and a failed reread returns false before the grid is
// touched.
bool MainWindow::showLogAfterAppend(const QByteArray &appended)
{
    bool taken = false;
    if (const std::optional<int> from = m_openLog.takeAppended(appended)) {
        // The one new record goes into the open log and the grid; every other row stays as it is.
        logGridModel->appended(*from);
        m_gridEditor->resetColumns();
        vj::takeRecordActivation(activation, m_openLog.lastRecord(), true);
        taken = true;
    } else if (!reopenLog()) {
        return false;
    }
    configureLogGrid();
    // For an empty log this is -1, and no row is selected.
    const int last = logData().recordCount() - 1;
    if (last >= 0 && logGrid->model()) {
        logGrid->setCurrentIndex(logGrid->model()->index(last, vj::F_CALL));
        logGrid->scrollToBottom();
    }
    return taken;
}

void MainWindow::uploadContact(const QString &line, const QString &call)
{
    keepLiveUpload(m_service.uploadContact(line, call));
}

void MainWindow::sendLiveRecord(const QString &line, bool edited)
{
    keepLiveUpload(m_service.sendLiveRecord(line, edited));
}

void MainWindow::keepLiveUpload(bool on)
{
    // A refusal or any failure switches live upload off until the operator turns it on again.
    if (on) return;
    // Unticking the action is what ends live upload; the operator has to tick it again.
    liveUploadAction->setChecked(false);
    setPanel(StatusPanelId::Upload, "no upload");
}

void MainWindow::toggleLiveUpload()
{
    // Reachability is tested on every toggle. An unreachable host leaves upload off whatever its
    // state was; a reachable one flips it.
    const bool reachable = testReachability(ReachabilityReport::Panel);
    const bool on = reachable && !liveUploadAction->isChecked();
    liveUploadAction->setChecked(on);
    setPanel(StatusPanelId::Upload, on ? "upload ok" : "no upload");
    statusBar()->repaint();
}

void MainWindow::createLog()
{
    infoLabel->clear();
    setPanel(StatusPanelId::Message, QString());
    // If the current log cannot be written back, no new log is made.
    if (!leaveLog()) return;
    const QString current = m_openLog.fileName();
    // Leaving without a file changes nothing: the open log stays the one contacts go to.
    if (m_windows.newLogDialog()->exec() != QDialog::Accepted) return;
    m_openLog.setFileName(m_windows.newLogDialog()->fileName());
    // The dialog's file name is set first; when no such file exists, the name saved above is put
    // back.
    if (!QFileInfo(vj::paths::logFolder + m_openLog.fileName()).isFile()) {
        // The file could not be made: say why, and the open log stays the current one.
        const QString message = m_windows.newLogDialog()->message();
        m_openLog.setFileName(current);
        setPanel(StatusPanelId::Message, message);
        vj::MessageBox::show(this, message, "Error", QMessageBox::Ok, QMessageBox::Critical);
        return;
    }
    askActivationParameters();
    // Checked again after the activation dialog. The title, counter and grid are set below even
    // when this check fails.
    if (QFileInfo(vj::paths::logFolder + m_openLog.fileName()).isFile()) {
        reopenLog();
        setLogButtonsEnabled(true);
        if (entryStyle == vj::EntryStyle::LocatorSerial) nextNumberLabel->setVisible(true);
        m_openLog.makeCurrent(m_openLog.fileName());
        setPanel(StatusPanelId::Message, "Log File " + m_openLog.fileName() + " created and loaded");
        rememberLastLog();
    }
    setWindowTitle(settings.programCaption + " " + programVersion + " [" + m_openLog.fileName() + "]");
    counterLabel->setText("QSO  001");
    nextNumberLabel->setText("001");
    configureLogGrid();
}

void MainWindow::checkActivationParameters()
{
    m_windows.activationDialog()->prepareUpdate(settings.serviceUrl, settings.webHost, settings.contestMode, activation,
                                                settings.serviceUser);
    // A cancelled dialog leaves the activation, the header and the records unchanged.
    if (m_windows.activationDialog()->exec() == QDialog::Accepted) {
        takeDialogActivation();
        writeLogHeader();
        rewriteActivationFields();
    }
}

void MainWindow::rewriteActivationFields()
{
    // A closed dataset is reread first; if that fails, nothing is rewritten.
    if (!logData().isActive() && !reopenLog()) return;
    m_openLog.setActivationFields(activation);
    // A failed write keeps the new values in the grid, to be written at the next write-back.
    if (!writeBackLog()) return;
    showLogAfterAppend();
    callEdit->setFocus();
}

void MainWindow::takeDialogActivation()
{
    const ActivationValues &v = m_windows.activationDialog()->values();
    activation = vj::enteredActivation(v);
    // The cross references and the locator are shown as entered.
    m_station->showActivation({activation.myCall, activation.operatorCall, activation.reference, v.reference2,
                               v.reference3, v.reference4, v.reference5, v.locator});
}

// ---- entry journal ----

std::optional<QString> MainWindow::writeJournalEntry(const QString &what)
{
    // Aggregate initialisation: the order must follow the members of vj::JournalFields, which put
    // mode before frequency, unlike ContactValues.
    const vj::JournalFields f{callEdit->text(),
                              sendEdit->text(),
                              rcvdEdit->text(),
                              serialEdit->text(),
                              locatorEdit->text(),
                              modeBox->currentText(),
                              frequencyBox->currentText(),
                              referenceEdit->text(),
                              remarksEdit->text()};
    return m_journal.writeEntry(f, what);
}

void MainWindow::logToJournal(const QString &what)
{
    // An "add" entry that cannot be written is only reported; it does not block anything, unlike
    // the "log" entry in logContact.
    m_journal.reportError(writeJournalEntry(what));
}

void MainWindow::entryFocusIn(QWidget *w)
{
    // Entering the Locator field writes nothing: its text changes do.
    if (w == callEdit || w == sendEdit || w == rcvdEdit || w == serialEdit || w == remarksEdit || w == referenceEdit ||
        w == frequencyBox || w == modeBox || w == logButton)
        logToJournal("add");
}
