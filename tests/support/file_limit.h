// A "full disk" without root: runs a piece of a test in a forked child whose files may grow to a given size
// only. SIGXFSZ is ignored there, so a write past the limit fails (EFBIG) the way a write on a full disk does.
#pragma once

#include <QByteArray>
#include <functional>
#include <optional>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// The text body returns comes back from the child; nullopt when the child did not end normally. Files the
// child changed are there for the parent to check.
inline std::optional<QByteArray> inChildWithFileLimit(qint64 limit, const std::function<QByteArray()> &body)
{
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    fflush(stdout);
    fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        close(fds[0]);
        signal(SIGXFSZ, SIG_IGN);
        rlimit rl;
        getrlimit(RLIMIT_FSIZE, &rl);
        rl.rlim_cur = rlim_t(limit);
        setrlimit(RLIMIT_FSIZE, &rl);
        const QByteArray out = body();
        for (qsizetype done = 0; done < out.size();) {
            const ssize_t n = write(fds[1], out.constData() + done, size_t(out.size() - done));
            if (n <= 0) _exit(2);
            done += n;
        }
        _exit(0);
    }
    close(fds[1]);
    QByteArray out;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}
