// StationPanel: the framed panel right of the log grid: the open log's activation values and, under them, its
// distance score.
#pragma once

#include "contact_entry.h"

#include <QString>

class QFrame;
class QLabel;
class QWidget;

class StationPanel {
public:
    // Makes the frame and its labels in client (objectNames Bevel1, Label10 to Label12, Label15, Label19, Label20,
    // Label24 to Label26), in the window's creation order.
    explicit StationPanel(QWidget *client);

    // The activation values: own call, operator, reference, the cross references two by two, the locator.
    void showActivation(const vj::ActivationValues &shown);
    QString myReference() const;
    QString crossReferences12() const;
    QString crossReferences34() const;
    QString myLocator() const;

    // The score labels: total, average and squares.
    void showScore(const QString &total, const QString &average, const QString &squares);
    void setScoreShown(bool shown);
    // A Holzhammer style shows its grid under the activation values: the panel is shorter, the locator higher.
    void fitForHolzhammer(bool holzhammer);
    void clear();

private:
    QFrame *m_frame = nullptr;
    QLabel *m_myCall = nullptr, *m_operator = nullptr, *m_myReference = nullptr, *m_crossReferences12 = nullptr,
           *m_crossReferences34 = nullptr, *m_myLocator = nullptr;
    QLabel *m_scoreTotal = nullptr, *m_scoreAverage = nullptr, *m_scoreSquares = nullptr;
};
