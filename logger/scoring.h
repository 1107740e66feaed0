// Scores of the open log: distances and squares for the locator styles, the Holzhammer grid per band.
#pragma once

#include "frequency_unit.h"
#include "log_record.h"
#include "vjqrb.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>
#include <QVector>
#include <array>
#include <bitset>

namespace vj {

// Points of a Holzhammer contact from its serial text, compared as text (bytes), not as a number.
int holzhammerPoints(QStringView serial);

struct ScoreResult {
    qint32 contactCount = 0;
    qint32 totalKm = 0;
    qint32 bestKm = 0;
    QString bestCall;
    QString bestLocator;
    // Wider than a byte: a log may hold more than 255 distinct squares and each still counts.
    qint32 squareCount = 0;
    QString firstDate;
    QString lastDate;
    QString firstFrequency = "000";
    qint32 squareScore = 0;
    qint32 average = 0;
    // Set when a contact counts; otherwise the window leaves its three labels alone.
    bool writeLabels = false;
    QString totalText, averageText, squareText;
};

// The texts of the three score labels: total, average, square score.
std::array<QString, 3> scoreLabelTexts(qint32 totalKm, qint32 averageKm, qint32 squareScore);

// Distances from each record's own locator, the best distance, distinct four-character squares at 500
// points each.
ScoreResult computeScore(const QVector<LogRecord> &records);

// distanceBearing's kilometres from an own locator to another, each pair worked out once; -1 unless both are valid
// locators of six characters (checkLocator's "!").
class LocatorDistances {
public:
    qint32 km(QStringView own, QStringView other);

private:
    int m_own = -1; // the number of the own locator m_from measures from
    qrb::DistanceFrom m_from;
    QHash<quint64, qint32> m_known; // by the two locators' numbers
};

// The same score kept as running totals: records are added one by one in log order, so a new contact updates
// the score without going over the log again.
class ScoreTally {
public:
    void add(QStringView myLocator, QStringView locator, QStringView date, QStringView mhz, QStringView call);
    void add(const LogRecord &r);
    void add(const CsvDataset &ds, int row);
    ScoreResult result() const;

private:
    ScoreResult m_s;
    qint32 m_n = 0;
    std::bitset<18 * 18 * 100> m_squares; // by the number of the four-character square
    LocatorDistances m_distances;
};

// Rows 1..3 of the Holzhammer grid: 80M, 2M, 70CM. A row not counted is left as it was.
struct HhcRow {
    bool counted = false;
    qint32 qso = 0;
    qint32 points = 0;
};

std::array<HhcRow, 3> scoreHolzhammerRows(const QVector<LogRecord> &records, FrequencyUnit unit);

// The Holzhammer rows as running totals, records added in log order.
class HhcTally {
public:
    explicit HhcTally(FrequencyUnit unit = FrequencyUnit::MHz) : m_unit(unit) {}
    void add(const QString &mhz, const QString &call, QStringView serial);
    void add(const CsvDataset &ds, int row);
    const std::array<HhcRow, 3> &rows() const { return m_rows; }

private:
    FrequencyUnit m_unit;
    std::array<HhcRow, 3> m_rows;
    std::array<QSet<QString>, 3> m_calls;
};

} // namespace vj
