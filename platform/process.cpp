#include "process.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace vj {

std::optional<QString> startAndWait(const QString &program, const QStringList &arguments)
{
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
    QProcess p;
    p.setProgram(QCoreApplication::applicationFilePath());
    p.setWorkingDirectory(QDir::currentPath());
    if (!p.startDetached()) return p.program() + QStringLiteral(": ") + p.errorString();
    return std::nullopt;
}

} // namespace vj
