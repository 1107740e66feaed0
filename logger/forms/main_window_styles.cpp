// MainWindow: the entry styles, the layout of the entry line and the log grid's columns.
#include "main_window.h"

#include "grid_column_fit.h"
#include "holzhammer_score_grid.h"
#include "suggestion_strip.h"
#include "log_record.h"
#include "station_panel.h"
#include "ui_helpers.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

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
    m_station->fitForHolzhammer(hh);
    if (!hh) {
        holzhammerGrid->hide();
    } else {
        holzhammerGrid->show();
        holzhammerGrid->setUp();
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
    m_gridFit->fit();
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
    m_station->setScoreShown(layout.score != vj::ScorePanel::None);
    // The distance labels stay shown under the Holzhammer grid, which covers them.
    if (layout.score == vj::ScorePanel::Holzhammer) holzhammerGrid->raise();
    clearHiddenFields(this, {serialEdit, locatorEdit, referenceEdit});
}
