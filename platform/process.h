// Starting other programs: the external editor (waited for); replacing this program by itself anew; ending it.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vj {

// Starts the program with its arguments and waits until it ends; error text when it could not start.
std::optional<QString> startAndWait(const QString &program, const QStringList &arguments);
// Replaces this process by this program started anew, with the arguments, environment and working folder it has,
// so it keeps its process id, terminal, display and whoever waits for it. Nothing of this process that is not
// standard input, output or error reaches the new one. Returns only when that could not be done: the error text.
std::optional<QString> restartSelf();
// Ends this process at once with code 0, its output flushed: no window's closing steps run.
[[noreturn]] void endProcessNow();

// Test seam: while a hook is set, both calls above hand it what they would start instead of starting it, and
// return what it returns. An empty hook restores real starts.
struct ProcessCall {
    QString program;
    QStringList arguments;
    bool inPlace = false; // true for restartSelf
};
using ProcessHook = std::function<std::optional<QString>(const ProcessCall &)>;
void setProcessHook(ProcessHook hook);

} // namespace vj
