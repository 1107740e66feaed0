// MainWindow: the widgets of the entry line; EntryLine decides what a key, a look-up or a check does.
#include "main_window.h"

#include "entry_line.h"
#include "partial_check_window.h"
#include "program_folder.h"
#include "suggestion_strip.h"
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

// Blue for the info label when it lists matching calls (InfoLook::Calls); the red below marks
// duplicates both in the info label and in the Call field.
const QColor matchingCallsColour(0, 0, 0xFF);
const QColor duplicateColour(0xFF, 0, 0);

// The text colour of a label; an invalid colour gives the normal one back.
void setLabelColour(QLabel *l, const QColor &c)
{
    // Only the WindowText role of the label's own palette is changed. An invalid colour takes the
    // text colour of a default QPalette, which undoes an earlier marking.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c.isValid() ? c : QPalette().color(QPalette::WindowText));
    l->setPalette(p);
}

// The Call field's worked-before marking.
void markCall(QLineEdit *e, const QColor &c)
{
    // An invalid colour gives normal text that is not bold, and a valid one gives bold text in
    // that colour. checkCall relies on this: it clears the mark first and marks red again only for
    // a duplicate.
    setFontColour(e, c.isValid() ? c : QPalette().color(QPalette::Text));
    QFont f = e->font();
    f.setBold(c.isValid());
    e->setFont(f);
}

void setTrimmed(QLineEdit *e)
{
    // The text is replaced only when trimming changed it. Otherwise the cursor position and undo
    // history, which setText resets, stay as they were.
    const QString t = trimCtl(e->text());
    if (t != e->text()) e->setText(t);
}

// The log's dataset or the thesaurus.
template <typename Rows> RowValue rowsOf(const Rows &ds)
{
    // The reader holds ds by reference, so it reads live rows and must not outlive the dataset or
    // thesaurus it was made from.
    return [&ds](int row, int field) { return ds.value(row, field); };
}

void setLabelBold(QLabel *l, bool bold)
{
    QFont f = l->font();
    f.setBold(bold);
    l->setFont(f);
}

} // namespace

// ---- what the entry line shows ----

vj::EntryContext MainWindow::entryContext() const
{
    // Built anew on every call, so each EntryLine decision sees the current style, boxes, locator
    // and visibility. The thesaurus and log rows are read through rowsOf, not copied.
    vj::EntryContext c;
    c.thesaurus = {thesaurus.isActive(), thesaurus.recordCount(), rowsOf(thesaurus)};
    c.log = {logData().isActive(), logData().recordCount(), rowsOf(logData())};
    c.style = entryStyle;
    c.duplicateRule = settings.duplicateRule;
    c.frequency = frequencyBox->currentText();
    c.mode = modeBox->currentText();
    c.ownLocator = activation.locator;
    c.miscFolder = programPath(vj::paths::miscFolder);
    c.band = [this](const QString &mhz) { return bandName(mhz); };
    // isVisibleTo(this) asks whether the strip would be shown with this window, whether or not the
    // window itself is on screen now.
    c.stripVisible = suggestionStrip->isVisibleTo(this);
    c.serialVisible = serialEdit->isVisibleTo(this);
    return c;
}

std::optional<EntryControl> MainWindow::entryControlOf(const QWidget *w) const
{
    // Maps a widget to its entry control by pointer. A widget not in this table gives nullopt, so
    // entryKeyDown returns false (the key is not swallowed) and entryKeyUp does nothing.
    const std::pair<const QWidget *, EntryControl> controls[] = {{callEdit, EntryControl::Call},
                                                                 {sendEdit, EntryControl::Send},
                                                                 {rcvdEdit, EntryControl::Rcvd},
                                                                 {serialEdit, EntryControl::Serial},
                                                                 {locatorEdit, EntryControl::Locator},
                                                                 {remarksEdit, EntryControl::Remarks},
                                                                 {referenceEdit, EntryControl::Reference},
                                                                 {frequencyBox, EntryControl::Frequency},
                                                                 {modeBox, EntryControl::Mode},
                                                                 {logButton, EntryControl::LogButton}};
    for (const auto &[widget, control] : controls)
        if (widget == w) return control;
    return std::nullopt;
}

void MainWindow::showThesaurusLookup(const std::optional<ThesaurusLookup> &r)
{
    // Panel 2 is cleared first, so with no look-up result it stays empty. With a result, the
    // strip's visibility is decided by showStrip.
    setPanel(StatusPanelId::Thesaurus, QString());
    if (!r) return;
    setPanel(StatusPanelId::Thesaurus, r->panel);
    suggestionStrip->fill(r->cells, r->showStrip);
}

void MainWindow::showInfoText(const InfoText &info)
{
    infoLabel->setText(info.text);
    // Kept replaces only the text and leaves colour and weight as they were. Dupe turns the text
    // red but keeps whatever bold state the label already had.
    switch (info.look) {
    case InfoLook::Kept:
        break;
    case InfoLook::Plain:
        setLabelColour(infoLabel, QColor());
        setLabelBold(infoLabel, false);
        break;
    case InfoLook::Calls:
        setLabelColour(infoLabel, matchingCallsColour);
        setLabelBold(infoLabel, true);
        break;
    case InfoLook::Dupe:
        setLabelColour(infoLabel, duplicateColour);
        break;
    }
}

void MainWindow::showHolzhammerNumber(const HolzhammerLookup &r)
{
    // The serial field is changed only when a number was looked up. An error goes to status panel
    // 1, not to the thesaurus panel.
    if (r.serial) serialEdit->setText(*r.serial);
    if (r.error) setPanel(StatusPanelId::Message, *r.error);
}

// ---- call sign checks ----

void MainWindow::lookUpCallInThesaurus()
{
    showThesaurusLookup(m_entry.locatorsOfCall(entryContext(), callEdit->text()));
}

void MainWindow::lookUpTypedCall()
{
    // The partial-check window's current matches are passed as memo only while it is visible. A
    // returned memo is shown in that window.
    PartialCheckWindow *partial = m_windows.partialCheckWindow();
    std::optional<QStringList> memo;
    if (partial && partial->isVisible()) memo = partial->matches();
    const TypedCall r = m_entry.typedCall(entryContext(), callEdit->text(), memo);
    if (r.number) showHolzhammerNumber(*r.number);
    if (r.memo) partial->showMatches(*r.memo);
    if (r.info) showInfoText(*r.info);
}

void MainWindow::checkCall()
{
    // Panel 2 is cleared even when EntryLine decides not to check. After a check, the call mark is
    // reset before the info text and set red again only for a duplicate, so a former duplicate
    // loses its marking.
    setPanel(StatusPanelId::Thesaurus, QString());
    const CallExit r = m_entry.callExit(entryContext(), callEdit->text());
    if (!r.checked) return;
    if (r.call != callEdit->text()) callEdit->setText(r.call);
    showThesaurusLookup(r.thesaurus);
    if (r.number) showHolzhammerNumber(*r.number);
    markCall(callEdit, QColor());
    showInfoText(r.info);
    if (r.dupe) markCall(callEdit, duplicateColour);
    if (r.serial) serialEdit->setText(*r.serial);
    trimEntryFields();
}

// ---- locator field ----

void MainWindow::showDistance()
{
    // The locator is trimmed before the distance is worked out. The label changes only when
    // EntryLine gives one, and the error colour is only ever set here; resetting it is left to the
    // key-down clearMark step.
    setTrimmed(locatorEdit);
    const QrbText r = EntryLine::distance(entryContext(), locatorEdit->text());
    if (r.label) distanceLabel->setText(*r.label);
    if (r.errorColour) setFieldColour(locatorEdit, entryErrorColour);
}

void MainWindow::lookUpTypedLocator()
{
    showDistance();
    if (const auto info = EntryLine::typedLocator(entryContext(), locatorEdit->text())) showInfoText(*info);
}

void MainWindow::checkLocator()
{
    setTrimmed(locatorEdit);
    // The error colour is set from the exit check of the trimmed locator; all trimmed entry fields
    // are then tidied.
    if (locatorExitError(locatorEdit->text())) setFieldColour(locatorEdit, entryErrorColour);
    trimEntryFields();
}

// ---- contest numbers ----

void MainWindow::checkSerial()
{
    // nullopt means nothing to do. A normalised text replaces the field. A message goes to panel
    // 1, the field turns to the error colour and takes the focus back with its text selected, so
    // the next keys overwrite it.
    const auto r = EntryLine::serialExit(entryContext(), serialEdit->text());
    if (!r) return;
    if (r->text != serialEdit->text()) serialEdit->setText(r->text);
    if (!r->message.isEmpty()) {
        setPanel(StatusPanelId::Message, r->message);
        setFieldColour(serialEdit, entryErrorColour);
        focusWithTextSelected(serialEdit);
    }
}

// ---- keys ----

void MainWindow::runEntryAction(EntryAction action)
{
    // Turns EntryLine's decision into widget work. The Trim cases tidy the fields before moving
    // the focus, so the field being left is trimmed as it loses focus.
    switch (action) {
    case EntryAction::None:
        break;
    case EntryAction::Wipe:
        clearEntry();
        break;
    case EntryAction::TakeStripCell:
        takeStripCell(true);
        break;
    case EntryAction::SuggestForCall:
        suggestForCall();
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
}

// Only Call, Locator, Remarks, Reference and Serial are wiped. Send, Rcvd, MHz and Mode keep their
// values for the next contact. The EntryLine state is reset last, after the widgets.
void MainWindow::clearEntry()
{
    // Before the focus leaves a typed MHz box: a wiped frequency tunes nothing.
    releaseRigHold();
    callEdit->setFocus();
    for (QLineEdit *e : {callEdit, locatorEdit, remarksEdit, referenceEdit, serialEdit})
        e->clear();
    suggestionStrip->hide();
    setPanel(StatusPanelId::Thesaurus, QString());
    m_entry.clear();
}

void MainWindow::trimEntryFields()
{
    // Send, Rcvd and Reference are not trimmed here.
    for (QLineEdit *e : {callEdit, locatorEdit, remarksEdit, serialEdit})
        setTrimmed(e);
}

void MainWindow::takeStripCell(bool byKey)
{
    // EntryLine picks the cell and its target. A call taken hides the strip. A locator taken
    // leaves it open, so a further Ctrl+L takes the next cell, and shows the new distance.
    const StripTake t = m_entry.takeStripCell(suggestionStrip->currentColumn(), suggestionStrip->columnCount(), byKey);
    if (t.into == EntryControl::Call) {
        callEdit->setText(suggestionStrip->cellText(t.cell));
        callEdit->setFocus();
        suggestionStrip->hide();
        return;
    }
    locatorEdit->setText(suggestionStrip->cellText(t.cell));
    showDistance();
    locatorEdit->setFocus();
}

void MainWindow::suggestForCall()
{
    // The call's exit check may fill and show the strip. Only then is the strip restarted and its
    // first cell taken.
    checkCall();
    if (!suggestionStrip->isVisibleTo(this)) return;
    m_entry.restartStrip();
    takeStripCell(true);
}

void MainWindow::hideStrip()
{
    // EntryLine is told as well, so its strip state matches the hidden widget.
    suggestionStrip->hide();
    m_entry.stripHidden();
}

void MainWindow::takeClickedStripCell()
{
    takeStripCell(false);
}

// ---- handlers of the entry fields ----

bool MainWindow::entryKeyDown(QWidget *w, int key, int keyCode)
{
    // The key code is recorded before keyDown runs, so that keyUp can tell whether the key was
    // pressed in this field. clearMark resets the Call field's bold mark, or another field's
    // colour. The action runs before the locator's calls are looked up, so that look-up reads the
    // locator text as the action left it.
    const std::optional<EntryControl> control = entryControlOf(w);
    if (!control) return false;
    m_entry.keyWentDown(*control, keyCode);
    const EntryKeyOutcome out = m_entry.keyDown(*control, key, entryContext());
    if (out.clearMark) {
        if (*control == EntryControl::Call)
            markCall(callEdit, QColor());
        else
            resetFieldColour(w);
    }
    runEntryAction(out.action);
    if (out.callsOfLocator) showThesaurusLookup(m_entry.callsOfLocator(entryContext(), locatorEdit->text()));
    return out.swallow;
}

void MainWindow::entryKeyUp(QWidget *w, int key)
{
    // A key whose press moved the focus here (Space leaving Call, Tab) typed nothing in this field.
    const std::optional<EntryControl> control = entryControlOf(w);
    // Only keys that EntryLine says typed into this field start look-ups, and only Call and
    // Locator look up while typing.
    if (!control || !m_entry.keyUpTypes(*control, key)) return;
    if (w == callEdit)
        lookUpTypedCall();
    else if (w == locatorEdit)
        lookUpTypedLocator();
}

void MainWindow::entryExit(QWidget *w)
{
    // Reference, the boxes and the Log button have no exit check.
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
    // A suggestion belongs to the call it was looked up for.
    if (w == callEdit) {
        // A change of the Locator is journaled as "add", and a change of MHz or Mode clears that
        // box's error colour.
        if (suggestionStrip->isVisibleTo(this)) hideStrip();
    } else if (w == locatorEdit)
        logToJournal("add");
    else if (w == modeBox || w == frequencyBox)
        resetFieldColour(w);
}
