// MainWindow: the running score of the open log (kept by LogScore) in its labels, and the band of a frequency.
#include "main_window.h"

#include "band.h"
#include "holzhammer_score_grid.h"
#include "log_record.h"
#include "station_panel.h"

#include <QLabel>

// A log made current starts from its own empty score: a log without a counted contact never writes the labels,
// so they would go on showing the totals of the log before it.
void MainWindow::startScoreForLog()
{
    const QString log = logData().isActive() ? logData().fileName() : QString();
    if (log == m_scoreShownFor) return;
    m_scoreShownFor = log;
    const bool distances = vj::isDistanceStyle(entryStyle);
    const auto zero = vj::scoreLabelTexts(0, 0, 0);
    if (distances)
        m_station->showScore(zero[0], zero[1], zero[2]);
    else
        m_station->showScore(QString(), QString(), QString());
    holzhammerGrid->clearCounts();
}

void MainWindow::scoreLog()
{
    if (scoringPaused) return;
    m_score.scoreDistances(logData());
    showScore();
}

void MainWindow::showScore()
{
    const vj::ScoreResult &score = m_score.distances();
    if (score.writeLabels) m_station->showScore(score.totalText, score.averageText, score.squareText);
}

void MainWindow::scoreHolzhammer()
{
    if (scoringPaused) return;
    m_score.scoreHolzhammer(logData(), settings.frequencyUnit);
    showHolzhammerScore();
}

void MainWindow::showHolzhammerScore()
{
    holzhammerGrid->showRows(m_score.holzhammerRows());
}

void MainWindow::scoreAppended(int from, quint64 revisionBefore)
{
    if (scoringPaused) return;
    switch (m_score.scoreAppended(logData(), from, revisionBefore, entryStyle, settings.frequencyUnit)) {
    case vj::ScoreKind::Distances:
        showScore();
        break;
    case vj::ScoreKind::Holzhammer:
        showHolzhammerScore();
        break;
    case vj::ScoreKind::None:
        break;
    }
}

QString MainWindow::bandName(const QString &frequency) const
{
    return vj::bandName(frequency, settings.frequencyUnit);
}
