// MainWindow: the entry styles, the layout of the entry line and the log grid's columns.
#include "main_window.h"

#include "config_grid.h"
#include "log_record.h"
#include "ui_helpers.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTableWidget>
#include <functional>

namespace {
void moveX(QWidget *w, int x)
{
    w->move(x, w->y());
}
void placeField(QWidget *field, QLabel *caption, int x)
{
    moveX(field, x);
    moveX(caption, x);
}
// A field the style hides keeps neither a refusal's colour nor a text: the operator cannot see either, and the
// Log button would stop at the colour or store the text.
void clearHiddenFields(QWidget *form, std::initializer_list<QLineEdit *> fields)
{
    for (QLineEdit *e : fields) {
        if (e->isVisibleTo(form)) continue;
        vj::resetFieldColour(e);
        if (!e->text().isEmpty()) e->clear();
    }
}
// Calls back when the widget it watches changes its size.
class ResizeWatch : public QObject {
public:
    ResizeWatch(QWidget *watched, std::function<void()> resized) : QObject(watched), m_resized(std::move(resized))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) m_resized();
        return false;
    }

private:
    std::function<void()> m_resized;
};

// A fit changes column widths, which can bring a scroll bar and so start another fit.
bool g_fitting = false;
} // namespace

std::array<QAction *, 6> MainWindow::styleMenuItems() const
{
    return {defaultStyleAction, noLocatorStyleAction,  locatorSerialStyleAction,
            serialStyleAction,  holzhammerStyleAction, holzhammerLocatorStyleAction};
}

// The captions, widths and score panel of the current style, what contest mode hides, and the check marks; the
// distance labels are left to the fields' placing.
void MainWindow::applyStyleHeading()
{
    const vj::EntryStyleLayout &layout = vj::entryStyleLayout(entryStyle);
    const bool hh = layout.score == vj::ScorePanel::Holzhammer;
    serialCaption->setText(layout.serialCaption);
    serialEdit->resize(layout.serialWidth, serialEdit->height());
    myLocatorLabel->move(myLocatorLabel->x(), hh ? 209 : 232);
    if (!hh) {
        holzhammerGrid->hide();
        stationFrame->resize(stationFrame->width(), 200);
    } else {
        holzhammerGrid->show();
        stationFrame->resize(stationFrame->width(), 100);
        holzhammerGrid->setRowCount(4);
        holzhammerGrid->setColumnCount(4);
        const int widths[4] = {40, 40, 40, 75};
        for (int c = 0; c < 4; ++c)
            holzhammerGrid->setColumnWidth(c, widths[c]);
        for (int r = 0; r < 4; ++r)
            holzhammerGrid->setRowHeight(r, 21);
        holzhammerGrid->setGeometry(725, 248, 195, 88);
        auto cell = [this](int r, int c, const QString &text) {
            if (!holzhammerGrid->item(r, c)) holzhammerGrid->setItem(r, c, new QTableWidgetItem);
            holzhammerGrid->item(r, c)->setText(text);
        };
        const char *titles[4] = {"QRG", "QSO", "Mlt", "Pts"};
        for (int c = 0; c < 4; ++c)
            cell(0, c, titles[c]);
        cell(1, 0, "3.5");
        cell(2, 0, "144");
        cell(3, 0, "432");
    }
    remarksEdit->resize(layout.remarksWidth, remarksEdit->height());
    if (settings.contestMode == vj::ContestMode::Holzhammer) {
        uploadButton->hide();
        spotButton->hide();
        liveMenu->menuAction()->setVisible(false);
        styleMenu->menuAction()->setVisible(false);
        referenceEdit->hide();
        referenceCaption->hide();
        liveUploadAction->setChecked(false);
        remarksEdit->resize(220, remarksEdit->height());
    }
    const auto items = styleMenuItems();
    for (int i = 0; i < int(items.size()); ++i)
        items[i]->setChecked(int(entryStyle) == int(vj::EntryStyle::Default) + i);
}

// The columns fill the grid's width in the proportions of the fields' display widths, none narrower than its
// title or the values it shows (the remarks take what is left).
void MainWindow::fitGridColumns()
{
    if (g_fitting) return;
    const QScopedValueRollback fitting(g_fitting, true);
    static const QList<int> displayWidths = {53,  62, 62, 98, 98, 138, 138, 138, 138, 98,
                                             150, 50, 50, 98, 75, 75,  50,  200, 75};
    const int avail = logGrid->viewport()->width();
    if (avail <= 0) return;
    const QHeaderView *header = logGrid->horizontalHeader();
    const QFontMetrics titleMetrics(header->font());
    const int titleMargin = 2 * logGrid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4;
    // Only the rows the grid shows are measured: the view's own size hint lays out up to a thousand rows a
    // column, which a Log press would pay for every contact.
    const int rows = logGridModel->rowCount();
    const int rowHeight = qMax(1, logGrid->verticalHeader()->defaultSectionSize());
    const int shown = logGrid->viewport()->height() / rowHeight + 1;
    int top = logGrid->rowAt(0);
    if (top < 0) top = qMax(0, rows - shown);
    const int bottom = qMin(rows - 1, top + shown);
    QStyleOptionViewItem option;
    option.initFrom(logGrid);
    option.widget = logGrid;
    const int gridLine = logGrid->showGrid() ? 1 : 0;
    QList<int> minimums;
    QList<bool> hidden;
    for (int c = 0; c < vj::LOG_FIELD_COUNT; ++c) {
        hidden << logGrid->isColumnHidden(c);
        const QString title = logGridModel->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        int least = titleMetrics.horizontalAdvance(title) + titleMargin;
        if (c != vj::F_REMARKS && !hidden.last())
            for (int r = top; r <= bottom; ++r) {
                const QModelIndex index = logGridModel->index(r, c);
                least = qMax(least, logGrid->itemDelegateForIndex(index)->sizeHint(option, index).width() + gridLine);
            }
        minimums << least;
    }
    const QList<int> widths = vj::gridColumnWidths(displayWidths, minimums, hidden, avail);
    for (int c = 0; c < vj::LOG_FIELD_COUNT; ++c)
        if (!hidden[c]) logGrid->setColumnWidth(c, widths[c]);
}

// The rows in view change after the fit of a reload too: the view settles on the last record, the window is shown,
// a scroll bar comes or goes, the operator scrolls. Each time the columns are fitted to what is in view now.
void MainWindow::watchGridRows()
{
    const auto refit = [this] { fitGridColumns(); };
    // Bound to the model: a view that outlives it while the window is taken down measures nothing.
    connect(logGrid->verticalScrollBar(), &QScrollBar::valueChanged, logGridModel, refit);
    connect(logGrid->verticalScrollBar(), &QScrollBar::rangeChanged, logGridModel, refit);
    new ResizeWatch(logGrid->viewport(), refit);
}

void MainWindow::showStyleColumns()
{
    const vj::EntryStyleLayout &layout = vj::entryStyleLayout(entryStyle);
    logGrid->setColumnHidden(vj::F_SERIAL, !layout.serialColumn);
    if (layout.serialColumnTitle) logGridModel->setColumnTitle(vj::F_SERIAL, layout.serialColumnTitle);
    logGrid->setColumnHidden(vj::F_LOCATOR, !layout.locatorColumn);
}

void MainWindow::configureLogGrid()
{
    for (int c = vj::F_MYCALL; c <= vj::F_MYLOCATOR; ++c)
        logGrid->setColumnHidden(c, true);
    showStyleColumns();
    nextNumberLabel->setVisible(vj::entryStyleLayout(entryStyle).nextNumber == vj::NextNumberLabel::ShownWithLog);
    if (vj::isHolzhammerStyle(entryStyle) && settings.contestMode == vj::ContestMode::Holzhammer)
        logGrid->setColumnHidden(vj::F_REFERENCE, true);
    logGridModel->setColumnTitle(vj::F_MHZ, settings.frequencyUnit == vj::FrequencyUnit::kHz ? "kHz" : "MHz");
    fitGridColumns();
    // Every caller that makes another log current sets the grid up for it here.
    startScoreForLog();
}

// The one way to a style, from the menu, the start-up and a log's header alike.
void MainWindow::runStyle(vj::EntryStyle style)
{
    // A number that names no style gives the default one.
    entryStyle = vj::isEntryStyle(style) ? style : vj::EntryStyle::Default;
    const vj::EntryStyleLayout &layout = vj::entryStyleLayout(entryStyle);
    applyStyleHeading();
    if (layout.bandFile) settings.bandFile = layout.bandFile;
    loadBands();
    if (logData().isActive()) {
        if (layout.switchSetsColumnsOnly)
            showStyleColumns();
        else
            configureLogGrid();
    }
    if (layout.nextNumber == vj::NextNumberLabel::Hidden) nextNumberLabel->hide();
    placeEntryFields(layout);
    if (logData().isActive() && layout.score == vj::ScorePanel::Distances) scoreLog();
}

void MainWindow::placeEntryFields(const vj::EntryStyleLayout &layout)
{
    serialEdit->setVisible(layout.serialField);
    serialCaption->setVisible(layout.serialField);
    locatorEdit->setVisible(layout.locatorField);
    locatorCaption->setVisible(layout.locatorField);
    distanceLabel->setVisible(layout.locatorField);
    if (layout.hidesSuggestions) {
        suggestionStrip->hide();
        m_entry.stripHidden();
    }
    QWidget *const fields[6] = {serialEdit, locatorEdit, frequencyBox, modeBox, remarksEdit, referenceEdit};
    QLabel *const captions[6] = {serialCaption, locatorCaption, frequencyCaption,
                                 modeCaption,   remarksCaption, referenceCaption};
    const bool shown[6] = {layout.serialField, layout.locatorField, true, true, true, true};
    int x = layout.lefts[0];
    for (int i = 0; i < 6; ++i) {
        if (!shown[i]) continue;
        if (!layout.flows) x = layout.lefts[i];
        if (fields[i] == serialEdit) {
            // The serial field comes down from its designed place above the line.
            serialEdit->move(x, 64);
            serialCaption->move(x, 40);
        } else {
            placeField(fields[i], captions[i], x);
        }
        if (fields[i] == locatorEdit) {
            moveX(distanceLabel, x);
            moveX(suggestionStrip, x);
        }
        if (fields[i] != referenceEdit) x += fields[i]->width() + vj::flowingFieldGap;
    }
    // The counter shares the wkd Ref field's left; a flowing style in contest mode puts it over the Log button.
    const bool contest = settings.contestMode == vj::ContestMode::Holzhammer;
    moveX(counterLabel, layout.flows && contest ? logButton->x() : x);
    for (QLabel *l : {scoreAverageLabel, scoreTotalLabel, scoreSquaresLabel})
        l->setVisible(layout.score != vj::ScorePanel::None);
    // The distance labels stay shown under the Holzhammer grid, which covers them.
    if (layout.score == vj::ScorePanel::Holzhammer) holzhammerGrid->raise();
    clearHiddenFields(this, {serialEdit, locatorEdit, referenceEdit});
}
