/*
 * Fills a ClusterAccount from the key=value lines of a config file. Keys are matched without
 * regard to case, and each value is cut to its field's width.
 */
#include "cluster_settings.h"

#include "text.h"
#include "text_file.h"

namespace vj {

void applyClusterConfig(ClusterAccount &account, const QStringList &lines)
{
    struct Key {
        QLatin1String prefix;
        QString ClusterAccount::*field;
        int width;
    };
    static const Key keys[] = {
        {QLatin1String("pkr_ip="), &ClusterAccount::host, 30},
        {QLatin1String("pkr_port="), &ClusterAccount::port, 5},
        {QLatin1String("pkr_user="), &ClusterAccount::call, 15},
    };
    for (const QString &raw : lines) {
        const QString line = trimCtl(raw);
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QString lower = asciiLower(line);
        for (const Key &k : keys)
            if (lower.startsWith(k.prefix)) {
                // The value comes from the original line, so its case survives. For example,
                // "PKR_PORT=7300 " gives "7300 ", which is trimmed to 7300 and cut to at most 5
                // characters.
                account.*k.field = cutChars(trimCtl(line.mid(k.prefix.size())), k.width);
                break;
            }
    }
}

void readClusterConfig(ClusterAccount &account, const QString &path)
{
    applyClusterConfig(account, readTextLines(path).lines);
}

} // namespace vj
