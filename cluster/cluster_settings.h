// The cluster window's account from cfg/global.cfg: node host, port and login call.
#pragma once

#include <QString>
#include <QStringList>

namespace vj {

struct ClusterAccount {
    QString host; // at most 30 characters
    QString port; // at most 5
    QString call; // login call, at most 15
};

// Applies the lines of global.cfg in order: a later line of a key wins, an absent key leaves its field alone.
void applyClusterConfig(ClusterAccount &account, const QStringList &lines);
// Reads the file; a missing file reads nothing, a read error ends the reading with what was read so far.
void readClusterConfig(ClusterAccount &account, const QString &path);

} // namespace vj
