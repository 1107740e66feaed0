#include "process.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <cstdio>
#include <cstdlib>

namespace vj {

namespace {
ProcessHook &hook()
{
    static ProcessHook h;
    return h;
}
} // namespace

void setProcessHook(ProcessHook h)
{
    hook() = std::move(h);
}

std::optional<QString> startAndWait(const QString &program, const QStringList &arguments)
{
    if (hook()) return hook()({program, arguments, false});
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(program, arguments);
    if (!p.waitForStarted(-1)) return program + QStringLiteral(": ") + p.errorString();
    // The program waits for the editor however long it stays open.
    p.waitForFinished(-1);
    return std::nullopt;
}

std::optional<QString> restartSelf()
{
    const QString program = QCoreApplication::applicationFilePath();
    if (hook()) return hook()({program, {}, true});
    QProcess p;
    p.setProgram(program);
    p.setWorkingDirectory(QDir::currentPath());
    if (!p.startDetached()) return p.program() + QStringLiteral(": ") + p.errorString();
    return std::nullopt;
}

void endProcessNow()
{
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace vj
