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

void MainWindow::applyStyleHeading()
{
    const bool hh = vj::isHolzhammerStyle(entryStyle);
    serialCaption->setText(hh ? "HH-No." : "Serial");
    serialEdit->resize(hh ? 70 : 44, serialEdit->height());
    myLocatorLabel->move(myLocatorLabel->x(), hh ? 209 : 232);
    if (!hh) {
        holzhammerGrid->hide();
        stationFrame->resize(stationFrame->width(), 200);
        for (QLabel *l : {scoreAverageLabel, scoreTotalLabel, scoreSquaresLabel})
            l->show();
    } else {
        holzhammerGrid->show();
        stationFrame->resize(stationFrame->width(), 100);
        for (QLabel *l : {scoreAverageLabel, scoreTotalLabel, scoreSquaresLabel})
            l->hide();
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
    remarksEdit->resize(hh ? 170 : 208, remarksEdit->height());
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
    QAction *items[6] = {defaultStyleAction, noLocatorStyleAction,  locatorSerialStyleAction,
                         serialStyleAction,  holzhammerStyleAction, holzhammerLocatorStyleAction};
    for (int i = 0; i < 6; ++i)
        items[i]->setChecked(int(entryStyle) == i + 1);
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

void MainWindow::configureLogGrid()
{
    for (int c = vj::F_MYCALL; c <= vj::F_MYLOCATOR; ++c)
        logGrid->setColumnHidden(c, true);
    switch (entryStyle) {
    case vj::EntryStyle::Default:
        logGrid->setColumnHidden(vj::F_SERIAL, true);
        logGrid->setColumnHidden(vj::F_LOCATOR, false);
        nextNumberLabel->hide();
        break;
    case vj::EntryStyle::WithoutLocator:
        logGrid->setColumnHidden(vj::F_SERIAL, true);
        logGrid->setColumnHidden(vj::F_LOCATOR, true);
        nextNumberLabel->hide();
        break;
    case vj::EntryStyle::LocatorSerial:
        logGrid->setColumnHidden(vj::F_SERIAL, false);
        logGrid->setColumnHidden(vj::F_LOCATOR, false);
        nextNumberLabel->show();
        break;
    case vj::EntryStyle::Serial:
        logGrid->setColumnHidden(vj::F_SERIAL, false);
        logGrid->setColumnHidden(vj::F_LOCATOR, true);
        nextNumberLabel->show();
        break;
    case vj::EntryStyle::Holzhammer:
    case vj::EntryStyle::HolzhammerLocator:
        logGrid->setColumnHidden(vj::F_SERIAL, false);
        logGridModel->setColumnTitle(vj::F_SERIAL, "HH No.");
        logGrid->setColumnHidden(vj::F_LOCATOR, true);
        nextNumberLabel->hide();
        if (settings.contestMode == vj::ContestMode::Holzhammer) logGrid->setColumnHidden(vj::F_REFERENCE, true);
        break;
    }
    logGridModel->setColumnTitle(vj::F_MHZ, settings.frequencyUnit == vj::FrequencyUnit::kHz ? "kHz" : "MHz");
    fitGridColumns();
    // Every caller that makes another log current sets the grid up for it here.
    startScoreForLog();
}

void MainWindow::runStyle(vj::EntryStyle style)
{
    switch (style) {
    case vj::EntryStyle::WithoutLocator:
        useNoLocatorStyle();
        break;
    case vj::EntryStyle::LocatorSerial:
        useLocatorSerialStyle();
        break;
    case vj::EntryStyle::Serial:
        useSerialStyle();
        break;
    case vj::EntryStyle::Holzhammer:
        useHolzhammerStyle();
        break;
    case vj::EntryStyle::HolzhammerLocator:
        useHolzhammerLocatorStyle();
        break;
    default:
        useDefaultStyle();
        break;
    }
}

// Steps shared by the four plain styles: fields shown or hidden, then placed at the lefts of the style.
void MainWindow::applyPlainStyle(bool serial, bool locator, int serialX, int locatorX, int mhzX, int modeX,
                                 int remarksX, int refX)
{
    serialEdit->setVisible(serial);
    serialCaption->setVisible(serial);
    locatorEdit->setVisible(locator);
    locatorCaption->setVisible(locator);
    distanceLabel->setVisible(locator);
    if (!locator) {
        suggestionStrip->hide();
        m_entry.stripHidden();
    }
    if (serial) {
        serialEdit->move(serialX, 64);
        serialCaption->move(serialX, 40);
    }
    if (locator) {
        placeField(locatorEdit, locatorCaption, locatorX);
        moveX(distanceLabel, locatorX);
        moveX(suggestionStrip, locatorX);
    }
    placeField(frequencyBox, frequencyCaption, mhzX);
    placeField(modeBox, modeCaption, modeX);
    placeField(remarksEdit, remarksCaption, remarksX);
    placeField(referenceEdit, referenceCaption, refX);
    moveX(counterLabel, refX);
    for (QLabel *l : {scoreAverageLabel, scoreTotalLabel, scoreSquaresLabel})
        l->setVisible(locator);
    clearHiddenFields(this, {serialEdit, locatorEdit, referenceEdit});
}

void MainWindow::useDefaultStyle()
{
    entryStyle = vj::EntryStyle::Default;
    applyStyleHeading();
    loadBands();
    if (logData().isActive()) {
        logGrid->setColumnHidden(vj::F_SERIAL, true);
        logGrid->setColumnHidden(vj::F_LOCATOR, false);
    }
    nextNumberLabel->hide();
    applyPlainStyle(false, true, 0, 204, 268, 356, 424, 640);
    if (logData().isActive()) scoreLog();
}

void MainWindow::useNoLocatorStyle()
{
    entryStyle = vj::EntryStyle::WithoutLocator;
    applyStyleHeading();
    loadBands();
    if (logData().isActive()) configureLogGrid();
    nextNumberLabel->hide();
    applyPlainStyle(false, false, 0, 0, 204, 292, 360, 576);
}

void MainWindow::useLocatorSerialStyle()
{
    entryStyle = vj::EntryStyle::LocatorSerial;
    applyStyleHeading();
    settings.bandFile = "bands_vhf.cfg";
    loadBands();
    if (logData().isActive()) configureLogGrid();
    applyPlainStyle(true, true, 204, 256, 320, 408, 476, 692);
    if (logData().isActive()) scoreLog();
}

void MainWindow::useSerialStyle()
{
    entryStyle = vj::EntryStyle::Serial;
    applyStyleHeading();
    loadBands();
    if (logData().isActive()) configureLogGrid();
    applyPlainStyle(true, false, 204, 0, 256, 344, 412, 628);
}

// Holzhammer styles: the fields flow from the left at 204 with a gap of 8.
void MainWindow::applyHolzhammerStyle(bool locator)
{
    serialEdit->setValidator(new vj::UpperCaseValidator(serialEdit));
    serialEdit->show();
    serialCaption->show();
    locatorEdit->setVisible(locator);
    locatorCaption->setVisible(locator);
    distanceLabel->setVisible(locator);
    int x = 204;
    serialEdit->move(x, 64);
    serialCaption->move(x, 40);
    x += serialEdit->width() + 8;
    if (locator) {
        placeField(locatorEdit, locatorCaption, x);
        moveX(distanceLabel, x);
        moveX(suggestionStrip, x);
        x += locatorEdit->width() + 8;
    }
    placeField(frequencyBox, frequencyCaption, x);
    x += frequencyBox->width() + 8;
    placeField(modeBox, modeCaption, x);
    x += modeBox->width() + 8;
    placeField(remarksEdit, remarksCaption, x);
    x += remarksEdit->width() + 8;
    placeField(referenceEdit, referenceCaption, x);
    moveX(counterLabel, settings.contestMode == vj::ContestMode::Holzhammer ? logButton->x() : x);
    // The distance labels stay shown; the Holzhammer grid covers them.
    for (QLabel *l : {scoreAverageLabel, scoreTotalLabel, scoreSquaresLabel})
        l->show();
    holzhammerGrid->raise();
    clearHiddenFields(this, {locatorEdit, referenceEdit});
}

void MainWindow::useHolzhammerStyle()
{
    entryStyle = vj::EntryStyle::Holzhammer;
    applyStyleHeading();
    loadBands();
    if (logData().isActive()) configureLogGrid();
    applyHolzhammerStyle(false);
}

void MainWindow::useHolzhammerLocatorStyle()
{
    entryStyle = vj::EntryStyle::HolzhammerLocator;
    applyStyleHeading();
    loadBands();
    if (logData().isActive()) configureLogGrid();
    applyHolzhammerStyle(true);
}
