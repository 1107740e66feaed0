/*
 * Reduces a call sign to its home part by trimming a trailing marker and a portable suffix, then
 * taking the text after the first slash.
 */
#include "holzhammer_numbers.h"

namespace vj {

QString unportable(const QString &call)
{
    QString s = call;
    const qsizetype len = call.size();
    if (len >= 1 && s[len - 1] == '#') s.truncate(len - 1);
    if (len >= 2 && len - 2 < s.size() && s[len - 2] == '/') s.truncate(len - 2);
    const qsizetype slash = s.indexOf('/');
    if (slash >= 0) s = s.mid(slash + 1, 10);
    return s;
}

} // namespace vj
