// WaitIndicator: the modal box that names the request the program waits for, with Cancel; shown once a wait
// takes longer than a moment. While a request waits it holds the user's input back: keys are kept and reach the
// control that had the keyboard once the wait is over, in the order typed; clicks elsewhere are dropped. Only
// Escape and a click on Cancel work the box: typed ahead, Space and Enter are entry keys like any other. A box
// that comes up after the wait (an error, say) never takes the held keys: they wait until it is closed.
#pragma once

#include "transfer_wait.h"

#include <QDialog>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <deque>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;

class WaitIndicator : public QDialog, public vj::WaitPresenter {
    Q_OBJECT
public:
    WaitIndicator();

    void showWaiting(const QString &what, const std::function<void()> &cancel) override;
    void hideWaiting() override;
    void holdInput(bool on) override;

    void reject() override; // Escape and the window's close button cancel too

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override;

private:
    QLabel *waitText = nullptr;
    QPushButton *cancelButton = nullptr;
    void cancelWait();
    bool isOwn(QObject *receiver) const;
    bool worksTheBox(QObject *receiver, const QEvent *event) const;
    bool passes() const;
    bool blocked(const QWidget *typedFor) const;
    QWidget *typedFor(QObject *receiver) const;
    QWidget *keyTarget(QWidget *typedFor) const;
    void replayHeldInput();
    void endHold();
    std::function<void()> m_cancel;

    bool m_holding = false; // the application's input goes through eventFilter
    int m_replaying = 0;
    struct Held {
        QPointer<QWidget> typedFor; // had the keyboard when the wait began
        std::unique_ptr<QEvent> event;
    };
    QPointer<QWidget> m_focus;          // had the keyboard when the latest wait began
    QPointer<QWidget> m_activeBefore;   // the active window when the box came up
    std::deque<Held> m_held;            // keys and text input, oldest first
    QList<QPointer<QWidget>> m_closing; // windows the window system asked to close meanwhile
};
