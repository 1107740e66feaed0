/*
 * Keeps running distance and Holzhammer tallies for the open log, each tagged with the dataset
 * revision it was taken at, so appended records can be added without rescoring. scoreAppended
 * compares that tag with the revision the caller read before appending. On a match it adds only
 * the new rows; otherwise it rescores the whole log.
 */
#include "log_score.h"

namespace vj {

const ScoreResult &LogScore::scoreDistances(const CsvDataset &log)
{
    // Revision 0 marks "no tally yet", so a fresh object always scores in full, even for a log
    // that itself reports revision 0.
    if (m_scoreRevision == 0 || m_scoreRevision != log.revision()) {
        m_scoreTally = ScoreTally();
        for (int row = 0; row < log.recordCount(); ++row)
            m_scoreTally.add(log, row);
        m_scoreRevision = log.revision();
    }
    // The result is copied from the tally even when nothing was recounted.
    m_result = m_scoreTally.result();
    return m_result;
}

const std::array<HhcRow, 3> &LogScore::scoreHolzhammer(const CsvDataset &log, FrequencyUnit unit)
{
    m_hhcTally = HhcTally(unit);
    for (int row = 0; row < log.recordCount(); ++row)
        m_hhcTally.add(log, row);
    m_hhcRevision = log.revision();
    return m_hhcTally.rows();
}

ScoreKind LogScore::scoreAppended(const CsvDataset &log, int from, quint64 revisionBefore, EntryStyle style,
                                  FrequencyUnit unit)
{
    const int n = log.recordCount();
    if (isDistanceStyle(style)) {
        // Example: the totals were taken at revision 5 and an append moves the log to 6. The
        // caller passes 5, so only rows from from on are added and the tag becomes 6. Had another
        // change come between, the tag would not match 5 and the log would be scored anew.
        if (m_scoreRevision != revisionBefore || revisionBefore == 0) {
            scoreDistances(log);
        } else {
            for (int row = from; row < n; ++row)
                m_scoreTally.add(log, row);
            m_scoreRevision = log.revision();
            m_result = m_scoreTally.result();
        }
        return ScoreKind::Distances;
    }
    if (isHolzhammerStyle(style)) {
        if (m_hhcRevision != revisionBefore || revisionBefore == 0) {
            scoreHolzhammer(log, unit);
        } else {
            for (int row = from; row < n; ++row)
                m_hhcTally.add(log, row);
            m_hhcRevision = log.revision();
        }
        return ScoreKind::Holzhammer;
    }
    // A style that is neither a distance nor a Holzhammer style leaves both tallies untouched.
    return ScoreKind::None;
}

} // namespace vj
