// Starting other programs: the external editor (waited for) and a new instance of this program; ending this one.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vj {

// Starts the program with its arguments and waits until it ends; error text when it could not start.
std::optional<QString> startAndWait(const QString &program, const QStringList &arguments);
// Starts a new instance of this program in the same working folder; error text when it could not start.
std::optional<QString> restartSelf();
// Ends this process at once with code 0, its output flushed: no window's closing steps run.
[[noreturn]] void endProcessNow();

// Test seam: while a hook is set, both calls above hand it what they would start instead of starting it, and
// return what it returns. An empty hook restores real starts.
struct ProcessCall {
    QString program;
    QStringList arguments;
    bool detached = false; // true for restartSelf
};
using ProcessHook = std::function<std::optional<QString>(const ProcessCall &)>;
void setProcessHook(ProcessHook hook);

} // namespace vj
