#include "process.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace vj {

namespace {
ProcessHook &hook()
{
    static ProcessHook h;
    return h;
}

// The arguments this process was started with, its name as given first; Qt's list lacks the options it took.
QList<QByteArray> startArguments()
{
    QFile cmdline(QStringLiteral("/proc/self/cmdline"));
    if (cmdline.open(QIODevice::ReadOnly)) {
        QByteArray all = cmdline.readAll();
        if (all.endsWith('\0')) all.chop(1);
        if (!all.isEmpty()) return all.split('\0');
    }
    QList<QByteArray> out;
    for (const QString &a : QCoreApplication::arguments())
        out << a.toLocal8Bit();
    return out;
}

// Sockets, pipes and files of this process (the end-signal pair, libcurl's and Qt's connections, the display's)
// are closed by the exec instead of leaking into the new program. Marked only, so they still work here when the
// exec fails.
void closeOnExecAboveStandard()
{
    if (DIR *fds = ::opendir("/proc/self/fd")) {
        const int own = ::dirfd(fds);
        while (const dirent *e = ::readdir(fds)) {
            char *end = nullptr;
            const long fd = std::strtol(e->d_name, &end, 10);
            if (end == e->d_name || *end != '\0' || fd <= 2 || fd == own) continue;
            const int flags = ::fcntl(int(fd), F_GETFD);
            if (flags >= 0) ::fcntl(int(fd), F_SETFD, flags | FD_CLOEXEC);
        }
        ::closedir(fds);
        return;
    }
    rlimit limit{};
    const rlim_t top =
        ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY ? limit.rlim_cur : rlim_t(65536);
    for (int fd = 3; rlim_t(fd) < top; ++fd) {
        const int flags = ::fcntl(fd, F_GETFD);
        if (flags >= 0) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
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
    QList<QByteArray> arguments = startArguments();
    if (arguments.isEmpty()) arguments << QFile::encodeName(program);
    if (hook()) {
        QStringList given;
        for (const QByteArray &a : arguments.mid(1))
            given << QString::fromLocal8Bit(a);
        return hook()({program, given, true});
    }
    const QByteArray path = QFile::encodeName(program);
    std::vector<char *> argv;
    for (QByteArray &a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    closeOnExecAboveStandard();
    // A mask is inherited by the new program; it would not see the signals that end it.
    sigset_t none;
    sigemptyset(&none);
    ::pthread_sigmask(SIG_SETMASK, &none, nullptr);
    ::execv(path.constData(), argv.data());
    const int error = errno;
    return program + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

void endProcessNow()
{
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace vj
