// tcpProbe: whether a host accepts a plain TCP connection on a port; nothing is sent.
#pragma once

#include <QString>

namespace vj {

// True when the connection was made (it is closed at once). Every failure (name, refused, unreachable,
// time-out) gives false.
bool tcpProbe(const QString &host, quint16 port, int timeoutMs = 8000);

} // namespace vj
