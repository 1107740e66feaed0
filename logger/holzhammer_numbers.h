// Holzhammer contest numbers: the home call of a portable call sign.
#pragma once

#include <QString>

namespace vj {

// Drops a "#" ending and a one-character suffix ("/P"), then keeps at most 10 characters after the first "/"
// (OE/DL1ABC gives DL1ABC). The suffix test looks at the length of the text as passed in.
QString unportable(const QString &call);

} // namespace vj
