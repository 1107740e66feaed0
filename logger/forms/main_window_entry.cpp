// MainWindow: the call sign, locator and contest number checks and the keys of the entry fields.
#include "main_window.h"

#include "call_checks.h"
#include "contest_numbers.h"
#include "entry_keys.h"
#include "locator_field.h"
#include "partial_check_window.h"
#include "program_folder.h"
#include "text.h"
#include "ui_helpers.h"
#include "vj_windows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace vj;

namespace {

const QColor matchingCallsColour(0, 0, 0xFF);
const QColor duplicateColour(0xFF, 0, 0);

// The text colour of a label; an invalid colour gives the normal one back.
void setLabelColour(QLabel *l, const QColor &c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c.isValid() ? c : QPalette().color(QPalette::WindowText));
    l->setPalette(p);
}

// The Call field's worked-before marking.
void markCall(QLineEdit *e, const QColor &c)
{
    setFontColour(e, c.isValid() ? c : QPalette().color(QPalette::Text));
    QFont f = e->font();
    f.setBold(c.isValid());
    e->setFont(f);
}

void setTrimmed(QLineEdit *e)
{
    const QString t = trimCtl(e->text());
    if (t != e->text()) e->setText(t);
}

// The log's dataset or the thesaurus.
template <typename Rows> RowValue rowsOf(const Rows &ds)
{
    return [&ds](int row, int field) { return ds.value(row, field); };
}

// The calls a log scan found, in blue bold; the normal font when none.
void showLogCalls(QLabel *label, const QString &calls)
{
    label->setText(calls);
    setLabelColour(label, calls.isEmpty() ? QColor() : matchingCallsColour);
    QFont f = label->font();
    f.setBold(!calls.isEmpty());
    label->setFont(f);
}

QString stripCell(const QTableWidget *strip, int column)
{
    const QTableWidgetItem *item = strip->item(0, column);
    return item ? item->text() : QString();
}

} // namespace

// ---- call sign checks ----

void MainWindow::fillStrip(const QStringList &cells, bool show)
{
    suggestionStrip->hide();
    suggestionStrip->setColumnCount(qMax<int>(1, cells.size()));
    for (int c = 0; c < cells.size(); ++c) {
        suggestionStrip->setColumnWidth(c, stripCellWidth);
        suggestionStrip->setItem(0, c, new QTableWidgetItem(cells[c]));
    }
    suggestionStrip->resize(stripCellWidth * int(cells.size()), suggestionStrip->height());
    if (show) suggestionStrip->show();
}

void MainWindow::lookUpCallInThesaurus()
{
    stripHoldsCalls = false;
    setPanel(StatusPanelId::Thesaurus, QString());
    if (!thesaurus.isActive()) return;
    const ThesaurusLookup r = lookUpCall(thesaurus.recordCount(), rowsOf(thesaurus), callEdit->text(), entryStyle);
    setPanel(StatusPanelId::Thesaurus, r.panel);
    fillStrip(r.cells, r.showStrip);
}

void MainWindow::lookUpLocatorInThesaurus()
{
    setPanel(StatusPanelId::Thesaurus, QString());
    if (locatorEdit->text().isEmpty() || !thesaurus.isActive()) return;
    const ThesaurusLookup r =
        lookUpLocator(thesaurus.recordCount(), rowsOf(thesaurus), locatorEdit->text(), entryStyle);
    setPanel(StatusPanelId::Thesaurus, r.panel);
    fillStrip(r.cells, r.showStrip);
}

void MainWindow::showPartialMatches()
{
    if (!thesaurus.isActive() || !m_windows.partialCheckWindow()) return;
    const auto lines = partialCheck(thesaurus.recordCount(), rowsOf(thesaurus), callEdit->text());
    if (lines) m_windows.partialCheckWindow()->showMatches(*lines);
}

void MainWindow::lookUpTypedCall()
{
    if (isHolzhammerStyle(entryStyle)) lookUpHolzhammerNumber();
    if (thesaurus.isActive() && m_windows.partialCheckWindow() && m_windows.partialCheckWindow()->isVisible()) {
        if (callEdit->text().isEmpty()) {
            QStringList memo = m_windows.partialCheckWindow()->matches();
            memo[0] = "Partial Check";
            m_windows.partialCheckWindow()->showMatches(memo);
        }
        showPartialMatches();
    }
    if (logData.isActive()) {
        showLogCalls(infoLabel, logCallsContaining(logData.recordCount(), rowsOf(logData), callEdit->text()));
    }
}

void MainWindow::checkCall()
{
    setPanel(StatusPanelId::Thesaurus, QString());
    if (!logData.isActive()) return;
    const QString call = normaliseCall(callEdit->text());
    if (call != callEdit->text()) callEdit->setText(call);
    lookUpCallInThesaurus();
    if (isHolzhammerStyle(entryStyle)) lookUpHolzhammerNumber();
    markCall(callEdit, QColor());
    const WorkedBefore w = workedBefore(logData.recordCount(), rowsOf(logData), callEdit->text(),
                                        settings.duplicateRule, frequencyBox->currentText(), modeBox->currentText(),
                                        entryStyle, [this](const QString &mhz) { return bandName(mhz); });
    infoLabel->setText(w.label);
    if (w.dupe) {
        markCall(callEdit, duplicateColour);
        setLabelColour(infoLabel, duplicateColour);
    }
    if (w.serial) serialEdit->setText(*w.serial);
    trimEntryFields();
}

// ---- locator field ----

void MainWindow::showDistance()
{
    setTrimmed(locatorEdit);
    const QrbText r = calcQrb(locatorEdit->text(), activation.locator);
    if (r.label) distanceLabel->setText(*r.label);
    if (r.errorColour) setFieldColour(locatorEdit, entryErrorColour);
}

void MainWindow::lookUpTypedLocator()
{
    showDistance();
    if (!logData.isActive()) return;
    setTrimmed(locatorEdit);
    showLogCalls(infoLabel, logCallsInLocator(logData.recordCount(), rowsOf(logData), locatorEdit->text()));
}

void MainWindow::checkLocator()
{
    setTrimmed(locatorEdit);
    if (locatorExitError(locatorEdit->text())) setFieldColour(locatorEdit, entryErrorColour);
    trimEntryFields();
}

// ---- contest numbers ----

void MainWindow::lookUpHolzhammerNumber()
{
    const HolzhammerLookup r = lookUpHolzhammer(programPath(miscFolder), callEdit->text());
    if (r.serial) serialEdit->setText(*r.serial);
    if (r.error) setPanel(StatusPanelId::Message, *r.error);
}

void MainWindow::checkSerial()
{
    if (!isHolzhammerStyle(entryStyle)) return;
    const SerialExit r = normaliseSerial(serialEdit->text());
    if (r.text != serialEdit->text()) serialEdit->setText(r.text);
    if (r.error) {
        setPanel(StatusPanelId::Message, "Error in Exchange");
        setFieldColour(serialEdit, entryErrorColour);
        serialEdit->setFocus();
    }
}

// ---- keys ----

int MainWindow::handleEntryKey(int key, vj::EntryKind kind)
{
    const KeyDecision d = vj::entryKeyDecision(
        key, kind, {ctrlHeld, suggestionStrip->isVisibleTo(this), serialEdit->isVisibleTo(this), entryStyle});
    switch (d.action) {
    case EntryAction::None:
        break;
    case EntryAction::Wipe:
        clearEntry();
        break;
    case EntryAction::TakeStripCell:
        takeStripCell(true);
        break;
    case EntryAction::FocusRemarks:
        remarksEdit->setFocus();
        break;
    case EntryAction::FocusReference:
        referenceEdit->setFocus();
        break;
    case EntryAction::FocusCall:
        callEdit->setFocus();
        break;
    case EntryAction::FocusNext:
        focusNextChild();
        break;
    case EntryAction::TrimThenSerial:
        trimEntryFields();
        serialEdit->setFocus();
        break;
    case EntryAction::TrimThenLocator:
        trimEntryFields();
        locatorEdit->setFocus();
        break;
    case EntryAction::TrimThenRemarks:
        trimEntryFields();
        remarksEdit->setFocus();
        break;
    }
    return d.key;
}

void MainWindow::clearEntry()
{
    callEdit->setFocus();
    for (QLineEdit *e : {callEdit, locatorEdit, remarksEdit, referenceEdit, serialEdit})
        e->clear();
    suggestionStrip->hide();
    setPanel(StatusPanelId::Thesaurus, QString());
    stripCellIndex = 0;
    stripHoldsCalls = false;
}

void MainWindow::trimEntryFields()
{
    for (QLineEdit *e : {callEdit, locatorEdit, remarksEdit, serialEdit})
        setTrimmed(e);
}

void MainWindow::takeStripCell(bool byKey)
{
    const int selected = qMax(0, suggestionStrip->currentColumn());
    if (stripHoldsCalls) {
        callEdit->setText(stripCell(suggestionStrip, selected));
        callEdit->setFocus();
        suggestionStrip->hide();
        stripHoldsCalls = false;
        return;
    }
    const int cells = suggestionStrip->columnCount();
    // A strip filled anew with fewer cells starts again at its first.
    if (stripCellIndex >= cells) stripCellIndex = 0;
    locatorEdit->setText(stripCell(suggestionStrip, byKey ? stripCellIndex : selected));
    showDistance();
    locatorEdit->setFocus();
    if (byKey) {
        ++stripCellIndex;
        if (stripCellIndex >= cells) stripCellIndex = 0;
    }
}

void MainWindow::takeClickedStripCell()
{
    takeStripCell(false);
}

// ---- handlers of the entry fields ----

bool MainWindow::entryKeyDown(QWidget *w, int key)
{
    if (w == callEdit)
        markCall(callEdit, QColor());
    else if (w == sendEdit || w == rcvdEdit || w == serialEdit || w == locatorEdit)
        resetFieldColour(w);
    if (key == VK_CONTROL) {
        ctrlHeld = true;
        return false;
    }
    int result = key;
    const bool typesBlank = (w == remarksEdit || w == referenceEdit) && key == VK_SPACE;
    if (!typesBlank)
        result = handleEntryKey(key, w == callEdit    ? vj::EntryKind::Call
                                     : w == logButton ? vj::EntryKind::Button
                                                      : vj::EntryKind::Field);
    if (w == locatorEdit && key == VK_S && ctrlHeld) {
        stripHoldsCalls = true;
        lookUpLocatorInThesaurus();
        result = 0;
    }
    ctrlHeld = false;
    return result == 0;
}

void MainWindow::entryKeyUp(QWidget *w, int)
{
    if (w == callEdit)
        lookUpTypedCall();
    else if (w == locatorEdit)
        lookUpTypedLocator();
}

void MainWindow::entryExit(QWidget *w)
{
    if (w == callEdit)
        checkCall();
    else if (w == locatorEdit)
        checkLocator();
    else if (w == serialEdit)
        checkSerial();
    else if (w == remarksEdit)
        trimEntryFields();
}

void MainWindow::entryChanged(QWidget *w)
{
    if (w == locatorEdit)
        logToJournal("add");
    else if (w == modeBox || w == frequencyBox)
        resetFieldColour(w);
}
