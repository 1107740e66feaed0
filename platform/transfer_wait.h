// Waiting for a network transfer without freezing the program: the transfer runs on a worker thread while the
// calling thread keeps its event loop going (timers tick, windows paint) and takes no user input, until the
// transfer has ended. The caller still gets its result before it goes on.
#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <mutex>

class QObject;

namespace vj {

// The waiting side asks a transfer to stop; the transfer wakes at once and ends.
class TransferStop {
public:
    bool requested() const { return m_requested.load(); }
    void request();
    // How the running transfer is woken; cleared (empty) before the transfer lets go of what it wakes.
    void setWake(std::function<void()> wake);

private:
    std::atomic<bool> m_requested{false};
    std::mutex m_mutex;
    std::function<void()> m_wake;
};

// What the windows show for a wait that takes longer than WAIT_SHOWN_AFTER_MS: the text names what is waited
// for, cancel stops it. Set once by the windows; without it waits are not shown (logic tests).
class WaitPresenter {
public:
    virtual ~WaitPresenter() = default;
    virtual void showWaiting(const QString &what, const std::function<void()> &cancel) = 0;
    virtual void hideWaiting() = 0;
    // Whether user input to this object belongs to the indicator; all other input is held back while waiting.
    virtual bool takesInput(QObject *receiver) const = 0;
};
void setWaitPresenter(WaitPresenter *presenter);

inline constexpr int WAIT_SHOWN_AFTER_MS = 500;

// Runs transfer on a worker thread and returns when it has ended. transfer polls stop (or is woken through it)
// and ends at once when asked to. A request that starts while another one waits (from a timer, say) waits for
// that one to end first. Off the main thread, or without an application, the transfer runs right here.
// progressed, when given, runs on the calling thread whenever the transfer calls notifyProgress and once at
// the end.
void waitForTransfer(const QString &what, const std::function<void(TransferStop &)> &transfer,
                     const std::function<void()> &progressed = {});
// For a transfer running under waitForTransfer: the waiting thread should call its progressed soon.
void notifyProgress();

// True while a request waits on the main thread.
bool requestWaiting();
// When a request waits: f runs once no request waits any more (in the event loop, while context lives) and
// true is returned; a second call for the same context before then adds nothing. Otherwise false, and f is
// not run.
bool deferWhileWaiting(QObject *context, const std::function<void()> &f);

} // namespace vj
