#include "transfer_wait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <algorithm>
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

// All but g_running belong to the main thread.
WaitPresenter *g_presenter = nullptr;
std::vector<Wait *> g_waits;       // oldest first
std::vector<QEventLoop *> g_loops; // the waiting loops, outermost first
std::atomic<int> g_running{0};     // transfers whose worker has not ended
bool g_shown = false;
std::vector<std::pair<QPointer<QObject>, std::function<void()>>> g_after;
QObject *g_wakeTarget = nullptr; // lives on the main thread; workers post to it
thread_local Wait *t_wait = nullptr;

// Every waiting loop looks at its condition again; the outer ones do so once control is back with them.
void wakeLoops()
{
    for (QEventLoop *loop : g_loops)
        loop->quit();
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

// While a request waits, input goes to the indicator only: no second operation can start.
class InputHold : public QObject {
public:
    bool eventFilter(QObject *receiver, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::Drop:
            return !(g_presenter && g_presenter->takesInput(receiver));
        case QEvent::Close:
            // Closing a window is the user's only when the window system asks for it.
            return e->spontaneous() && !(g_presenter && g_presenter->takesInput(receiver));
        default:
            return false;
        }
    }
};
InputHold *g_hold = nullptr;

void spinUntil(const std::function<bool()> &ready, Wait *wait, const std::function<void()> &progressed)
{
    while (!ready()) {
        QEventLoop loop;
        g_loops.push_back(&loop);
        // Input that arrives before the indicator shows is kept for later, not lost.
        loop.exec(g_shown ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        g_loops.erase(std::find(g_loops.begin(), g_loops.end(), &loop));
        if (wait && progressed && wait->progressed.exchange(false)) progressed();
    }
}

void afterLastWait()
{
    for (auto &[context, f] : std::exchange(g_after, {}))
        if (context) QTimer::singleShot(0, context.data(), f);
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
    if (!g_wakeTarget) g_wakeTarget = new QObject(app);
    if (g_waits.empty()) {
        g_hold = new InputHold;
        app->installEventFilter(g_hold);
    }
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
    });
    spinUntil([&wait] { return wait.done.load(); }, &wait, progressed);
    worker.join();
    showTimer.stop();

    g_waits.erase(std::find(g_waits.begin(), g_waits.end(), &wait));
    refreshIndicator();
    if (progressed) progressed();
    if (g_waits.empty()) {
        app->removeEventFilter(g_hold);
        delete std::exchange(g_hold, nullptr);
        afterLastWait();
    }
    wakeLoops(); // a request waiting its turn may go now
}

} // namespace vj
