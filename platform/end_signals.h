// SIGTERM, SIGINT and SIGHUP (logout, shutdown, Ctrl+C in a terminal) end the program through its own closing
// steps: the handler only writes a byte to a socket pair, and the main thread's event loop reads it and runs
// `end`.
#pragma once

#include <functional>

namespace vj {

// Call once, on the main thread, with an application running.
void endOnSignals(const std::function<void()> &end);

} // namespace vj
