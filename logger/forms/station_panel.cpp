// StationPanel: the activation values and the distance score beside the log grid.
#include "station_panel.h"

#include "widget_factory.h"

#include <QFrame>
#include <QLabel>

namespace {
QLabel *panelLabel(QWidget *client, const char *name, int y)
{
    // Every label shares x 795, a width of 110 and a height of 16; only the row y differs.
    return vj::makeWidget<QLabel>(client, name, QRect(795, y, 110, 16));
}
} // namespace

StationPanel::StationPanel(QWidget *client)
{
    // Lowered so the box draws behind the labels, which sit inside it (x 795 lies within 784 to
    // 912).
    m_frame = vj::makeWidget<QFrame>(client, "Bevel1", QRect(784, 136, 128, 200));
    m_frame->setFrameShape(QFrame::Box);
    m_frame->lower();
    m_myCall = panelLabel(client, "Label10", 140);
    m_operator = panelLabel(client, "Label26", 158);
    m_myReference = panelLabel(client, "Label11", 176);
    m_crossReferences12 = panelLabel(client, "Label24", 194);
    m_crossReferences34 = panelLabel(client, "Label25", 212);
    m_myLocator = panelLabel(client, "Label12", 232);
    m_scoreTotal = panelLabel(client, "Label19", 255);
    m_scoreAverage = panelLabel(client, "Label15", 280);
    m_scoreSquares = panelLabel(client, "Label20", 304);
}

void StationPanel::showActivation(const vj::ActivationValues &shown)
{
    m_myCall->setText(shown.myCall);
    m_operator->setText(shown.operatorCall);
    m_myReference->setText(shown.reference);
    // Two references are joined by a blank, so with both empty the label holds " " and
    // crossReferences12 returns that blank, not an empty string.
    m_crossReferences12->setText(shown.reference2 + " " + shown.reference3);
    m_crossReferences34->setText(shown.reference4 + " " + shown.reference5);
    m_myLocator->setText(shown.locator);
}

QString StationPanel::myReference() const
{
    // The getters read the labels back, so they return exactly what showActivation last set,
    // joining blanks included.
    return m_myReference->text();
}

QString StationPanel::crossReferences12() const
{
    return m_crossReferences12->text();
}

QString StationPanel::crossReferences34() const
{
    return m_crossReferences34->text();
}

QString StationPanel::myLocator() const
{
    return m_myLocator->text();
}

void StationPanel::showScore(const QString &total, const QString &average, const QString &squares)
{
    m_scoreTotal->setText(total);
    m_scoreAverage->setText(average);
    m_scoreSquares->setText(squares);
}

void StationPanel::setScoreShown(bool shown)
{
    // Only the three score labels change visibility; the frame and the activation labels stay.
    for (QLabel *l : {m_scoreAverage, m_scoreTotal, m_scoreSquares})
        l->setVisible(shown);
}

void StationPanel::fitForHolzhammer(bool holzhammer)
{
    // In Holzhammer style the locator moves from y 232 to 209 and the frame from 200 to 100 px
    // tall, ending at 236, so the score labels from y 255 down fall outside it.
    m_myLocator->move(m_myLocator->x(), holzhammer ? 209 : 232);
    m_frame->resize(m_frame->width(), holzhammer ? 100 : 200);
}

void StationPanel::clear()
{
    // Only texts are emptied; visibility and the Holzhammer geometry stay as they were.
    for (QLabel *l : {m_myCall, m_operator, m_myReference, m_crossReferences12, m_crossReferences34, m_myLocator,
                      m_scoreTotal, m_scoreAverage, m_scoreSquares})
        l->clear();
}
