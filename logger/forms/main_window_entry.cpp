// TForm1: the call sign, locator and contest number checks and the keys of the entry fields.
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

// Colours are given as 24-bit values with red in the low byte.
QColor fromBgr(quint32 c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
const QColor BLUE = fromBgr(0xFF0000);
const QColor RED = fromBgr(0x0000FF);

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
    setLabelColour(label, calls.isEmpty() ? QColor() : BLUE);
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

void TForm1::fillStrip(const QStringList &cells, bool show)
{
    StringGrid1->hide();
    StringGrid1->setColumnCount(qMax<int>(1, cells.size()));
    for (int c = 0; c < cells.size(); ++c) {
        StringGrid1->setColumnWidth(c, stripCellWidth);
        StringGrid1->setItem(0, c, new QTableWidgetItem(cells[c]));
    }
    StringGrid1->resize(stripCellWidth * int(cells.size()), StringGrid1->height());
    if (show) StringGrid1->show();
}

void TForm1::chkTHSCall()
{
    YCTLS = false;
    setPanel(2, QString());
    if (!SdfDataSet1.isActive()) return;
    const ThesaurusLookup r = lookUpCall(SdfDataSet1.recordCount(), rowsOf(SdfDataSet1), Edit1->text(), entryStyle);
    setPanel(2, r.panel);
    fillStrip(r.cells, r.showStrip);
}

void TForm1::chkTHSLoc()
{
    setPanel(2, QString());
    if (Edit4->text().isEmpty() || !SdfDataSet1.isActive()) return;
    const ThesaurusLookup r = lookUpLocator(SdfDataSet1.recordCount(), rowsOf(SdfDataSet1), Edit4->text(), entryStyle);
    setPanel(2, r.panel);
    fillStrip(r.cells, r.showStrip);
}

void TForm1::chkTHSPartial()
{
    if (!SdfDataSet1.isActive() || !partialCheckWindow) return;
    const auto lines = partialCheck(SdfDataSet1.recordCount(), rowsOf(SdfDataSet1), Edit1->text());
    if (lines) partialCheckWindow->matchesMemo->setPlainText(lines->join('\n'));
}

void TForm1::Edit1KeyUp()
{
    if (isHolzhammerStyle(entryStyle)) chkHH();
    if (SdfDataSet1.isActive() && partialCheckWindow && partialCheckWindow->isVisible()) {
        if (Edit1->text().isEmpty()) {
            QStringList memo = partialCheckWindow->matchesMemo->toPlainText().split('\n');
            memo[0] = "Partial Check";
            partialCheckWindow->matchesMemo->setPlainText(memo.join('\n'));
        }
        chkTHSPartial();
    }
    if (SdfDataSet2.isActive()) {
        showLogCalls(Label16, logCallsContaining(SdfDataSet2.recordCount(), rowsOf(SdfDataSet2), Edit1->text()));
    }
}

void TForm1::Edit1Exit()
{
    setPanel(2, QString());
    if (!SdfDataSet2.isActive()) return;
    const QString call = normaliseCall(Edit1->text());
    if (call != Edit1->text()) Edit1->setText(call);
    chkTHSCall();
    if (isHolzhammerStyle(entryStyle)) chkHH();
    markCall(Edit1, QColor());
    const WorkedBefore w = workedBefore(SdfDataSet2.recordCount(), rowsOf(SdfDataSet2), Edit1->text(), duplicateRule,
                                        ComboBox2->currentText(), ComboBox1->currentText(), entryStyle,
                                        [this](const QString &mhz) { return GetBand(mhz); });
    Label16->setText(w.label);
    if (w.dupe) {
        markCall(Edit1, RED);
        setLabelColour(Label16, RED);
    }
    if (w.serial) Edit12->setText(*w.serial);
    TrimFields();
}

// ---- locator field ----

void TForm1::CalcQrb()
{
    setTrimmed(Edit4);
    const QrbText r = calcQrb(Edit4->text(), YMYLOCATOR);
    if (r.label) Label14->setText(*r.label);
    if (r.errorColour) setFieldColour(Edit4, VJ_ERROR_COLOUR);
}

void TForm1::Edit4KeyUp()
{
    CalcQrb();
    if (!SdfDataSet2.isActive()) return;
    setTrimmed(Edit4);
    showLogCalls(Label16, logCallsInLocator(SdfDataSet2.recordCount(), rowsOf(SdfDataSet2), Edit4->text()));
}

void TForm1::Edit4Exit()
{
    setTrimmed(Edit4);
    if (locatorExitError(Edit4->text())) setFieldColour(Edit4, VJ_ERROR_COLOUR);
    TrimFields();
}

// ---- contest numbers ----

void TForm1::chkHH()
{
    const HolzhammerLookup r = lookUpHolzhammer(programPath(YPATHMISC), Edit1->text());
    if (r.serial) Edit12->setText(*r.serial);
    if (r.error) setPanel(1, *r.error);
}

void TForm1::Edit12Exit()
{
    if (!isHolzhammerStyle(entryStyle)) return;
    const SerialExit r = normaliseSerial(Edit12->text());
    if (r.text != Edit12->text()) Edit12->setText(r.text);
    if (r.error) {
        setPanel(1, "Error in Exchange");
        setFieldColour(Edit12, VJ_ERROR_COLOUR);
        Edit12->setFocus();
    }
}

// ---- keys ----

int TForm1::checkkey(QWidget *, int key, int kind)
{
    const KeyDecision d = vj::checkkey(key, EntryKind(kind),
                                       {CTLKEY, StringGrid1->isVisibleTo(this), Edit12->isVisibleTo(this), entryStyle});
    switch (d.action) {
    case EntryAction::None:
        break;
    case EntryAction::Wipe:
        ctrlw();
        break;
    case EntryAction::TakeStripCell:
        takeStripCell(true);
        break;
    case EntryAction::FocusRemarks:
        Edit7->setFocus();
        break;
    case EntryAction::FocusReference:
        Edit8->setFocus();
        break;
    case EntryAction::FocusCall:
        Edit1->setFocus();
        break;
    case EntryAction::FocusNext:
        focusNextChild();
        break;
    case EntryAction::TrimThenSerial:
        TrimFields();
        Edit12->setFocus();
        break;
    case EntryAction::TrimThenLocator:
        TrimFields();
        Edit4->setFocus();
        break;
    case EntryAction::TrimThenRemarks:
        TrimFields();
        Edit7->setFocus();
        break;
    }
    return d.key;
}

void TForm1::ctrlw()
{
    Edit1->setFocus();
    for (QLineEdit *e : {Edit1, Edit4, Edit7, Edit8, Edit12})
        e->clear();
    StringGrid1->hide();
    setPanel(2, QString());
    YLCTR = 0;
    YCTLS = false;
}

void TForm1::TrimFields()
{
    for (QLineEdit *e : {Edit1, Edit4, Edit7, Edit12})
        setTrimmed(e);
}

void TForm1::takeStripCell(bool byKey)
{
    const int selected = qMax(0, StringGrid1->currentColumn());
    if (YCTLS) {
        Edit1->setText(stripCell(StringGrid1, selected));
        Edit1->setFocus();
        StringGrid1->hide();
        YCTLS = false;
        return;
    }
    const int cells = StringGrid1->columnCount();
    // A strip filled anew with fewer cells starts again at its first.
    if (YLCTR >= cells) YLCTR = 0;
    Edit4->setText(stripCell(StringGrid1, byKey ? YLCTR : selected));
    CalcQrb();
    Edit4->setFocus();
    if (byKey) {
        ++YLCTR;
        if (YLCTR >= cells) YLCTR = 0;
    }
}

void TForm1::StringGrid1DblClick()
{
    takeStripCell(false);
}

// ---- handlers of the entry fields ----

bool TForm1::entryKeyDown(QWidget *w, int key)
{
    if (w == Edit1)
        markCall(Edit1, QColor());
    else if (w == Edit2 || w == Edit3 || w == Edit12 || w == Edit4)
        resetFieldColour(w);
    if (key == VK_CONTROL) {
        CTLKEY = true;
        return false;
    }
    int result = key;
    const bool typesBlank = (w == Edit7 || w == Edit8) && key == VK_SPACE;
    if (!typesBlank) result = checkkey(w, key, w == Edit1 ? KIND_CALL : w == Button1 ? KIND_BUTTON : KIND_FIELD);
    if (w == Edit4 && key == VK_S && CTLKEY) {
        YCTLS = true;
        chkTHSLoc();
    }
    CTLKEY = false;
    return result == 0;
}

void TForm1::entryKeyUp(QWidget *w, int)
{
    if (w == Edit1)
        Edit1KeyUp();
    else if (w == Edit4)
        Edit4KeyUp();
}

void TForm1::entryExit(QWidget *w)
{
    if (w == Edit1)
        Edit1Exit();
    else if (w == Edit4)
        Edit4Exit();
    else if (w == Edit12)
        Edit12Exit();
    else if (w == Edit7)
        TrimFields();
}

void TForm1::entryChanged(QWidget *w)
{
    if (w == Edit4)
        logthelog("add");
    else if (w == ComboBox1 || w == ComboBox2)
        resetFieldColour(w);
}
