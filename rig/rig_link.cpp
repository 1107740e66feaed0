#include "rig_link.h"

#include <QElapsedTimer>
#include <QTimer>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>

#include <hamlib/rig.h>

namespace vj {

namespace {

// hamlib writes its own trace to stderr unless told not to; and a radio behind a socket that went away must
// give an error, not end the program with SIGPIPE.
void prepareHamlib()
{
    static std::once_flag once;
    std::call_once(once, [] {
        rig_set_debug(RIG_DEBUG_NONE);
        std::signal(SIGPIPE, SIG_IGN);
    });
}

// Why rig_open failed: the system's reason where it left one, else hamlib's.
RigState openFailure(int rc, int err)
{
    switch (err) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return RigState::NoDevice;
    case EACCES:
    case EPERM:
    case EBUSY:
        return RigState::NoAccess;
    case ECONNREFUSED:
        return RigState::Refused;
    default:
        break;
    }
    return rc == -RIG_ECONF || rc == -RIG_EINVAL ? RigState::Refused : RigState::NoAnswer;
}

// Errors that say only that the radio lacks the call; the link itself is fine.
bool notSupported(int rc)
{
    return rc == -RIG_ENAVAIL || rc == -RIG_ENIMPL;
}

void setConf(RIG *rig, const char *name, const QByteArray &value)
{
    const token_t token = rig_token_lookup(rig, name);
    if (token != RIG_CONF_END) rig_set_conf(rig, token, value.constData());
}

} // namespace

// Lives on the link's thread; every hamlib call is made here.
class RigWorker : public QObject {
    Q_OBJECT
public:
    explicit RigWorker(const RigSettings &settings) : m_settings(settings) {}
    ~RigWorker() override { closeRig(); }

    void start()
    {
        prepareHamlib();
        m_timer = new QTimer(this);
        m_timer->setInterval(RigLink::pollMs);
        connect(m_timer, &QTimer::timeout, this, &RigWorker::poll);
        report({RigState::Opening, 0, QString(), m_settings.port});
        openRig();
        m_timer->start();
    }

    void tune(qint64 hz)
    {
        if (!m_rig || hz <= 0) return;
        const int rc = rig_set_freq(m_rig, RIG_VFO_CURR, freq_t(hz));
        if (rc != RIG_OK && !notSupported(rc)) lost(rc);
    }

signals:
    void status(const vj::RigStatus &status);

private:
    void report(const RigStatus &s)
    {
        m_last = s;
        emit status(s);
    }

    bool interrupted() const { return QThread::currentThread()->isInterruptionRequested(); }

    void openRig()
    {
        m_sinceOpen.start();
        RIG *rig = rig_init(rig_model_t(m_settings.model));
        if (!rig) {
            report({RigState::UnknownModel, 0, QString(), QString::number(m_settings.model)});
            return;
        }
        if (!m_settings.port.isEmpty()) setConf(rig, "rig_pathname", m_settings.port.toLocal8Bit());
        if (m_settings.speed > 0) setConf(rig, "serial_speed", QByteArray::number(m_settings.speed));
        // Short waits: a radio that is off costs the thread a second, and ending the program no longer.
        setConf(rig, "timeout", "500");
        setConf(rig, "retry", "1");
        errno = 0;
        const int rc = rig_open(rig);
        const int err = errno;
        if (rc != RIG_OK) {
            rig_cleanup(rig);
            const QString why = err ? QString::fromLocal8Bit(std::strerror(err)) : QString::fromLatin1(rigerror(rc));
            report({openFailure(rc, err), 0, QString(), why.trimmed()});
            return;
        }
        // The radio's port is ours alone: no program started from vj (an editor, a new vj) inherits it.
        if (rig->state.rigport.fd >= 0) fcntl(rig->state.rigport.fd, F_SETFD, FD_CLOEXEC);
        m_rig = rig;
        poll();
    }

    void closeRig()
    {
        if (!m_rig) return;
        rig_close(m_rig);
        rig_cleanup(m_rig);
        m_rig = nullptr;
    }

    void lost(int rc)
    {
        closeRig();
        report({RigState::NoAnswer, 0, QString(), QString::fromLatin1(rigerror(rc)).trimmed()});
    }

    void poll()
    {
        if (interrupted()) return;
        if (!m_rig) {
            if (m_last.state != RigState::UnknownModel && m_sinceOpen.elapsed() >= RigLink::reopenMs) openRig();
            return;
        }
        freq_t freq = 0;
        int rc = rig_get_freq(m_rig, RIG_VFO_CURR, &freq);
        if (rc != RIG_OK) return lost(rc);
        if (interrupted()) return;
        rmode_t mode = RIG_MODE_NONE;
        pbwidth_t width = 0;
        rc = rig_get_mode(m_rig, RIG_VFO_CURR, &mode, &width);
        if (rc != RIG_OK && !notSupported(rc)) return lost(rc);
        const QString name =
            rc == RIG_OK && mode != RIG_MODE_NONE ? QString::fromLatin1(rig_strrmode(mode)) : QString();
        report({RigState::Connected, qint64(freq + 0.5), name, QString()});
    }

    RigSettings m_settings;
    RIG *m_rig = nullptr;
    QTimer *m_timer = nullptr;
    QElapsedTimer m_sinceOpen;
    RigStatus m_last;
};

RigLink::RigLink(const RigSettings &settings, QObject *parent) : QObject(parent)
{
    // hamlib switches LC_NUMERIC to "C" around its calls and back with a name that its own switch has freed
    // (a use after free inside setlocale); with "C" set here, on the main thread before the worker starts, the
    // name it keeps is the C library's static one. vj formats no number through the C locale.
    std::setlocale(LC_NUMERIC, "C");
    qRegisterMetaType<vj::RigStatus>();
    auto *worker = new RigWorker(settings);
    worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::started, worker, &RigWorker::start);
    connect(&m_thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &RigWorker::status, this, &RigLink::status, Qt::QueuedConnection);
    connect(this, &RigLink::tuneRequested, worker, &RigWorker::tune, Qt::QueuedConnection);
    m_thread.setObjectName("rig");
    m_thread.start();
}

RigLink::~RigLink()
{
    m_thread.requestInterruption();
    m_thread.quit();
    m_thread.wait();
}

void RigLink::tune(qint64 hz)
{
    emit tuneRequested(hz);
}

} // namespace vj

#include "rig_link.moc"
