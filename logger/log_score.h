// LogScore: the running score of the open log, kept with the log dataset's revision it was taken at.
#pragma once

#include "csv_dataset.h"
#include "entry_style.h"
#include "scoring.h"

#include <array>

namespace vj {

// The score a window shows for a log: none, the distances or the Holzhammer rows.
enum class ScoreKind : quint8 { None, Distances, Holzhammer };

class LogScore {
public:
    // The distance score of the log. The running totals still hold when the log has not changed since they
    // were taken (an export right after the open); otherwise the log is scored anew.
    const ScoreResult &scoreDistances(const CsvDataset &log);
    // The Holzhammer rows of the log, always counted anew (unit: the log's frequency unit).
    const std::array<HhcRow, 3> &scoreHolzhammer(const CsvDataset &log, FrequencyUnit unit);
    // After records were appended from row from on: the running totals of the style's score take the new
    // records when they were taken at the dataset's revision before the append, otherwise the log is scored
    // anew. Returns the score that changed.
    ScoreKind scoreAppended(const CsvDataset &log, int from, quint64 revisionBefore, EntryStyle style,
                            FrequencyUnit unit);

    // The results as last scored.
    const ScoreResult &distances() const { return m_result; }
    const std::array<HhcRow, 3> &holzhammerRows() const { return m_hhcTally.rows(); }

private:
    ScoreTally m_scoreTally;
    ScoreResult m_result;
    HhcTally m_hhcTally;
    quint64 m_scoreRevision = 0, m_hhcRevision = 0; // 0: not taken from any log
};

} // namespace vj
