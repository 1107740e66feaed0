#include "transfer_wait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace vj {

void TransferStop::request()
{
    const std::lock_guard lock(m_mutex);
    m_requested = true;
    if (m_wake) m_wake();
}

void TransferStop::setWake(std::function<void()> wake)
{
    const std::lock_guard lock(m_mutex);
    m_wake = std::move(wake);
}

namespace {

struct Wait {
    QString what;
    TransferStop stop;
    std::atomic<bool> done{false};
    std::atomic<bool> progressed{false};
    bool due = false; // waited long enough to be shown
};

// A transfer in the background: its worker, and what runs when it has ended.
struct Job {
    quint64 id = 0;
    TransferStop stop;
    std::thread worker;
    QPointer<QObject> context;
    std::function<void()> finished;
    QMetaObject::Connection gone; // the context's destruction stops the job
};

struct WaitingLoop {
    QEventLoop *loop;
    bool woken = false; // quit by us to look at its condition again, not by the application ending
};

// All but g_running and the ended signal belong to the main thread.
WaitPresenter *g_presenter = nullptr;
std::vector<Wait *> g_waits;        // oldest first
std::vector<WaitingLoop *> g_loops; // the waiting loops, outermost first
std::vector<std::unique_ptr<Job>> g_jobs;
std::atomic<int> g_running{0}; // waited-for transfers whose worker has not ended
bool g_shown = false;
bool g_closing = false;
std::vector<std::pair<QPointer<QObject>, std::function<void()>>> g_after;
QObject *g_wakeTarget = nullptr; // lives on the main thread; workers post to it
thread_local Wait *t_wait = nullptr;

// A worker has ended: how a waiting thread that takes no events any more learns of it.
std::mutex g_endedMutex;
std::condition_variable g_ended;

void signalEnded()
{
    const std::lock_guard lock(g_endedMutex);
    g_ended.notify_all();
}

// Every waiting loop looks at its condition again; the outer ones do so once control is back with them.
void wakeLoops()
{
    for (WaitingLoop *l : g_loops) {
        l->woken = true;
        l->loop->quit();
    }
}

void postWake()
{
    if (g_wakeTarget) QMetaObject::invokeMethod(g_wakeTarget, &wakeLoops, Qt::QueuedConnection);
}

// The newest wait that is due gets the indicator; none left hides it.
void refreshIndicator()
{
    Wait *shown = nullptr;
    for (Wait *w : g_waits)
        if (w->due && !w->done) shown = w;
    if (g_presenter) {
        if (shown)
            g_presenter->showWaiting(shown->what, [shown] { shown->stop.request(); });
        else if (g_shown)
            g_presenter->hideWaiting();
    }
    const bool changed = g_shown != (shown != nullptr);
    g_shown = shown != nullptr;
    // The loops take user input only while the indicator is there to take it.
    if (changed) wakeLoops();
}

void stopJob(Job &job)
{
    job.stop.request();
    if (job.worker.joinable()) job.worker.join();
}

// Waits until ready() while the event loop runs. Once the application is ending, the loops return at once:
// every transfer is asked to stop and the worker's end is waited for without taking events.
void spinUntil(const std::function<bool()> &ready, Wait *wait, const std::function<void()> &progressed)
{
    while (!ready()) {
        QEventLoop loop;
        WaitingLoop entry{&loop};
        g_loops.push_back(&entry);
        // Input that arrives before the indicator shows is kept for later, not lost.
        loop.exec(g_shown ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        g_loops.erase(std::find(g_loops.begin(), g_loops.end(), &entry));
        if (!entry.woken) {
            stopAllTransfers();
            std::unique_lock lock(g_endedMutex);
            while (!ready())
                g_ended.wait_for(lock, std::chrono::milliseconds(50));
            return;
        }
        if (wait && progressed && wait->progressed.exchange(false)) progressed();
    }
}

void afterLastWait()
{
    for (auto &[context, f] : std::exchange(g_after, {}))
        if (context) QTimer::singleShot(0, context.data(), f);
}

QObject *wakeTarget(QCoreApplication *app)
{
    if (!g_wakeTarget) {
        g_wakeTarget = new QObject(app);
        // Before the application's objects go, no worker may be left to post to them.
        qAddPostRoutine([] {
            stopAllTransfers();
            g_wakeTarget = nullptr;
        });
    }
    return g_wakeTarget;
}

std::unique_ptr<Job> takeJob(quint64 id)
{
    const auto it = std::find_if(g_jobs.begin(), g_jobs.end(), [id](const auto &j) { return j->id == id; });
    if (it == g_jobs.end()) return nullptr;
    std::unique_ptr<Job> job = std::move(*it);
    g_jobs.erase(it);
    QObject::disconnect(job->gone);
    return job;
}

// On the main thread, once the job's worker has ended (or the job is to end now).
void endJob(quint64 id, bool deliver)
{
    std::unique_ptr<Job> job = takeJob(id);
    if (!job) return; // stopped already
    stopJob(*job);
    if (deliver && job->context && job->finished) job->finished();
}

} // namespace

void setWaitPresenter(WaitPresenter *presenter)
{
    g_presenter = presenter;
}

void notifyProgress()
{
    if (t_wait && !t_wait->progressed.exchange(true)) postWake();
}

bool requestWaiting()
{
    return !g_waits.empty();
}

bool deferWhileWaiting(QObject *context, const std::function<void()> &f)
{
    if (g_waits.empty()) return false;
    const bool queued =
        std::any_of(g_after.begin(), g_after.end(), [context](const auto &a) { return a.first == context; });
    if (!queued) g_after.emplace_back(context, f);
    return true;
}

void runInBackground(QObject *context, const std::function<void(TransferStop &)> &transfer,
                     const std::function<void()> &finished)
{
    static quint64 lastId = 0;
    if (g_closing) return;
    QObject *target = wakeTarget(QCoreApplication::instance());
    auto job = std::make_unique<Job>();
    const quint64 id = job->id = ++lastId;
    job->context = context;
    job->finished = finished;
    job->gone = QObject::connect(context, &QObject::destroyed, target, [id] { endJob(id, false); });
    job->worker = std::thread([id, transfer, stop = &job->stop, target] {
        transfer(*stop);
        QMetaObject::invokeMethod(
            target, [id] { endJob(id, true); }, Qt::QueuedConnection);
        signalEnded();
    });
    g_jobs.push_back(std::move(job));
}

void cancelWaits()
{
    for (Wait *w : g_waits)
        w->stop.request();
}

void stopAllTransfers()
{
    cancelWaits();
    for (auto &job : std::exchange(g_jobs, {})) {
        QObject::disconnect(job->gone);
        stopJob(*job);
    }
}

void closingBegins()
{
    g_closing = true;
    cancelWaits();
}

void closingEnds()
{
    g_closing = false;
}

void waitForTransfer(const QString &what, const std::function<void(TransferStop &)> &transfer,
                     const std::function<void()> &progressed)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        TransferStop never;
        transfer(never);
        if (progressed) progressed();
        return;
    }
    if (g_closing) {
        TransferStop stopped;
        stopped.request();
        transfer(stopped);
        if (progressed) progressed();
        return;
    }
    wakeTarget(app);
    if (g_waits.empty() && g_presenter) g_presenter->holdInput(true);
    Wait wait;
    wait.what = what;
    g_waits.push_back(&wait);
    QTimer showTimer;
    showTimer.setSingleShot(true);
    QObject::connect(&showTimer, &QTimer::timeout, [&wait] {
        wait.due = true;
        refreshIndicator();
    });
    showTimer.start(WAIT_SHOWN_AFTER_MS);

    // A request asked for by a timer or other event while another one waits goes once that one has ended.
    spinUntil([] { return g_running.load() == 0; }, nullptr, {});
    ++g_running;
    std::thread worker([&] {
        t_wait = &wait;
        transfer(wait.stop);
        t_wait = nullptr;
        wait.done = true;
        --g_running;
        postWake();
        signalEnded();
    });
    spinUntil([&wait] { return wait.done.load(); }, &wait, progressed);
    worker.join();
    showTimer.stop();

    g_waits.erase(std::find(g_waits.begin(), g_waits.end(), &wait));
    refreshIndicator();
    if (progressed) progressed();
    if (g_waits.empty()) {
        if (g_presenter) g_presenter->holdInput(false);
        afterLastWait();
    }
    wakeLoops(); // a request waiting its turn may go now
}

} // namespace vj
