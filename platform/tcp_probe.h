// tcpProbe: whether a host accepts a plain TCP connection on a port; nothing is sent.
#pragma once

#include <QString>

namespace vj {

// True when the connection was made (it is closed at once). Every failure (name, refused, unreachable,
// time-out, cancelled while waiting) gives false. what names the wait for the wait indicator.
bool tcpProbe(const QString &host, quint16 port, int timeoutMs = 3000, const QString &what = {});

} // namespace vj
