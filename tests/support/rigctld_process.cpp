/*
 * Runs rigctld as a child process on a port fixed when the object is built, and talks to the dummy
 * rig by starting a separate rigctl process for each set or query. The constructor learns a free
 * port from a probe server that releases it on return, so every start uses the same m_port. start
 * polls with connection attempts until one succeeds. freeze and thaw send SIGSTOP and SIGCONT, and
 * stop thaws before it kills.
 */
#include "rigctld_process.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <csignal>

RigctldProcess::RigctldProcess()
{
    QTcpServer probe;
    // m_port stays 0 if the probe cannot listen.
    if (probe.listen(QHostAddress::LocalHost, 0)) m_port = probe.serverPort();
}

RigctldProcess::~RigctldProcess()
{
    stop();
}

bool RigctldProcess::start()
{
    const QString program = QStandardPaths::findExecutable("rigctld");
    if (program.isEmpty()) {
        m_error = "rigctld not found (Debian package libhamlib-utils; scripts/deps.sh installs it)";
        return false;
    }
    // Merged channels let readAll below report what rigctld printed on its error output as well.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // -T and -t give the listen address and port.
    m_process.start(program, {"-m", "1", "-T", "127.0.0.1", "-t", QString::number(m_port)});
    if (!m_process.waitForStarted(10000)) {
        m_error = "rigctld does not start: " + m_process.errorString();
        return false;
    }
    // Ready once it takes a connection; a restart may find the port still held for a moment.
    const QDeadlineTimer deadline(20000);
    // Each round gives up if rigctld has ended, otherwise tries to connect for up to 500 ms and
    // then pauses 50 ms.
    while (!deadline.hasExpired()) {
        if (m_process.state() != QProcess::Running) {
            m_error = "rigctld ended: " + QString::fromLocal8Bit(m_process.readAll());
            return false;
        }
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_port);
        if (probe.waitForConnected(500)) return true;
        QThread::msleep(50);
    }
    m_error = "rigctld takes no connection on port " + QString::number(m_port);
    return false;
}

void RigctldProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning) return;
    thaw();
    m_process.kill();
    m_process.waitForFinished(10000);
}

void RigctldProcess::freeze()
{
    // A signal is sent only while the process runs, so no signal goes to a pid that is no longer
    // this child's.
    if (m_process.state() == QProcess::Running) ::kill(pid_t(m_process.processId()), SIGSTOP);
}

void RigctldProcess::thaw()
{
    if (m_process.state() == QProcess::Running) ::kill(pid_t(m_process.processId()), SIGCONT);
}

std::optional<QString> RigctldProcess::rigctl(const QStringList &arguments)
{
    QProcess p;
    // If rigctl is not installed, findExecutable gives an empty program, the start fails, and the
    // wait below returns false.
    p.start(QStandardPaths::findExecutable("rigctl"), QStringList{"-m", "2", "-r", address()} + arguments);
    // A timeout, a crash or a non-zero exit all give nullopt. The kill and wait leave no rigctl
    // running.
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished();
        return std::nullopt;
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

bool RigctldProcess::setFrequency(qint64 hz)
{
    return rigctl({"F", QString::number(hz)}).has_value();
}

bool RigctldProcess::setMode(const QString &mode)
{
    // The third argument is the passband value that rigctl's M command takes.
    return rigctl({"M", mode, "0"}).has_value();
}

qint64 RigctldProcess::frequency()
{
    const std::optional<QString> out = rigctl({"f"});
    // Only the first line of output is read. For example, "14074000\n" gives 14074000, and
    // unparsable output also gives 0.
    return out ? out->trimmed().section('\n', 0, 0).toLongLong() : 0;
}
