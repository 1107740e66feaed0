// Waiting for a network transfer without freezing the program: the transfer runs on a worker thread while the
// calling thread keeps its event loop going (timers tick, windows paint) and holds the user's input back, until
// the transfer has ended. The caller still gets its result before it goes on. Transfers nobody waits for (a
// timer's) run in the background instead.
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
    // On when the first wait begins, off once the last one has ended: meanwhile user input that is not the
    // indicator's is held back (keys kept for later, clicks dropped).
    virtual void holdInput(bool on) = 0;
};
void setWaitPresenter(WaitPresenter *presenter);

inline constexpr int WAIT_SHOWN_AFTER_MS = 500;

// Runs transfer on a worker thread and returns when it has ended. transfer polls stop (or is woken through it)
// and ends at once when asked to. A request that starts while another one waits (from a timer, say) waits for
// that one to end first. Off the main thread, or without an application, the transfer runs right here. When the
// application is told to end meanwhile (QCoreApplication::exit or quit), every transfer is stopped at once and
// this returns without taking events any more.
// progressed, when given, runs on the calling thread whenever the transfer calls notifyProgress and once at
// the end.
void waitForTransfer(const QString &what, const std::function<void(TransferStop &)> &transfer,
                     const std::function<void()> &progressed = {});
// For a transfer running under waitForTransfer: the waiting thread should call its progressed soon.
void notifyProgress();

// Runs transfer on a worker thread of its own, with no indicator and no input held; finished runs on the main
// thread once it has ended, unless context is gone by then. Destroying context stops the transfer and waits for
// its end. Needs an application and the main thread.
void runInBackground(QObject *context, const std::function<void(TransferStop &)> &transfer,
                     const std::function<void()> &finished);

// Asks every transfer that is waited for to stop (the user closed a window meanwhile, say).
void cancelWaits();
// Stops every transfer, waited for or in the background, and waits for the background ones to end: the program
// is ending.
void stopAllTransfers();
// The program's closing steps begin: every transfer waited for is stopped at once, and until they end a request
// ends as cancelled without being sent or waited for (a background one does not start), so nothing on the way
// out waits for the network.
void closingBegins();
void closingEnds();

// True while a request waits on the main thread.
bool requestWaiting();
// When a request waits: f runs once no request waits any more (in the event loop, while context lives) and
// true is returned; a second call for the same context before then adds nothing. Otherwise false, and f is
// not run.
bool deferWhileWaiting(QObject *context, const std::function<void()> &f);

} // namespace vj
