#include "wait_indicator.h"

#include "ui_helpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

namespace {
bool isUserInput(const QEvent *e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::ShortcutOverride:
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
        return true;
    default:
        return false;
    }
}

// The widget whose window the window system talks to through handle.
QWidget *widgetOf(QObject *receiver)
{
    if (auto *w = qobject_cast<QWidget *>(receiver)) return w;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->windowHandle() && top->windowHandle() == receiver) return top;
    return nullptr;
}
// A window closed while the box was up was not the last one then; once the box is gone, it may be.
void closeOrQuit(QWidget *window)
{
    if (window->isVisible()) {
        window->close();
        return;
    }
    if (!QGuiApplication::quitOnLastWindowClosed()) return;
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->testAttribute(Qt::WA_QuitOnClose)) return;
    QCoreApplication::quit();
}
} // namespace

WaitIndicator::WaitIndicator()
{
    setObjectName("WaitIndicator");
    setWindowTitle("Please wait");
    // Not modal to the window system: a key typed while the box comes up, before it has the keyboard, would be
    // dropped on the way to a window the box blocks. The held-input filter keeps the rest of the program still.
    setWindowModality(Qt::NonModal);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(360, 100);
    waitText = vj::makeWidget<QLabel>(this, "WaitText", QRect(16, 12, 328, 40));
    waitText->setWordWrap(true);
    cancelButton = vj::makeWidget<QPushButton>(this, "WaitCancel", QRect(140, 60, 80, 27));
    cancelButton->setText("Cancel");
    connect(cancelButton, &QPushButton::clicked, this, &WaitIndicator::cancelWait);
}

void WaitIndicator::showWaiting(const QString &what, const std::function<void()> &cancel)
{
    m_cancel = cancel;
    waitText->setText(what + " ...");
    if (isVisible()) return;
    QWidget *active = QApplication::activeWindow();
    m_activeBefore = active != this ? active : nullptr;
    show();
}

void WaitIndicator::hideWaiting()
{
    m_cancel = nullptr;
    const bool hadKeyboard = isActiveWindow();
    hide();
    // The window the box took the keyboard from gets it back, as the operator left it.
    if (hadKeyboard && m_activeBefore && m_activeBefore->isVisible()) m_activeBefore->activateWindow();
}

void WaitIndicator::holdInput(bool on)
{
    if (!on) {
        // Played back once the handler that waited has returned, as a program that blocked would have read
        // them from the window system's queue; input that comes first has them played back before it.
        if (m_held.empty())
            endHold();
        else
            QTimer::singleShot(0, this, &WaitIndicator::replayHeldInput);
        return;
    }
    // A wait begun while keys of the one before are still held keeps their control when no window is active.
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() != this)
        m_focus = focus;
    else if (!m_holding)
        m_focus = nullptr;
    if (m_holding) return; // still holding keys from the wait before
    m_holding = true;
    qApp->installEventFilter(this);
}

bool WaitIndicator::isOwn(QObject *receiver) const
{
    const QWidget *w = widgetOf(receiver);
    return w && w->window() == this;
}

// Escape alone works the box while it is up: an operator typing ahead presses Space and Enter for the entry line.
bool WaitIndicator::worksTheBox(QObject *receiver, const QEvent *event) const
{
    if (!isVisible() || !isOwn(receiver)) return false;
    if (event->type() == QEvent::InputMethod) return false;
    return static_cast<const QKeyEvent *>(event)->key() == Qt::Key_Escape;
}

// A modal window that is not where the keys were typed (a message box the wait ended in) shows: the keys wait
// until it is closed, never to answer a box the operator has not seen.
bool WaitIndicator::blocked(const QWidget *typedFor) const
{
    const QWidget *modal = QApplication::activeModalWidget();
    if (!modal || modal == this) return false;
    return !typedFor || typedFor->window() != modal;
}

// Input goes its way: the held keys are being played back and no request waits.
bool WaitIndicator::passes() const
{
    return m_replaying > 0 && !vj::requestWaiting();
}

bool WaitIndicator::eventFilter(QObject *receiver, QEvent *event)
{
    if (!vj::requestWaiting() && m_replaying == 0 && isUserInput(event)) {
        replayHeldInput();
        return false;
    }
    switch (event->type()) {
    case QEvent::Hide:
        // A box that kept the held keys back may be the one closing.
        if (!m_held.empty() && widgetOf(receiver) && widgetOf(receiver)->isWindow())
            QTimer::singleShot(0, this, &WaitIndicator::replayHeldInput);
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        if (passes() || worksTheBox(receiver, event)) return false;
        m_held.push_back({typedFor(receiver), std::unique_ptr<QEvent>(event->clone())});
        return true;
    case QEvent::ShortcutOverride:
        if (passes() || worksTheBox(receiver, event)) return false;
        // Taken as an override, the key comes as a key press, which is kept; no shortcut fires meanwhile.
        event->accept();
        return true;
    case QEvent::Shortcut:
        return vj::requestWaiting() && !isOwn(receiver);
    case QEvent::Close:
        // A window the window system asks to close ends the wait and closes once it is over.
        if (!event->spontaneous() || passes() || isOwn(receiver) || !vj::requestWaiting()) return false;
        if (QWidget *w = widgetOf(receiver); w && !m_closing.contains(w->window())) m_closing.append(w->window());
        vj::cancelWaits();
        // Not closed yet: whoever asked (the window system, the application closing all windows) sees that.
        event->ignore();
        return true;
    default:
        // A click cannot be played back safely: it lands on whatever is there by then.
        return isUserInput(event) && !passes() && !isOwn(receiver);
    }
}

// The control that had the keyboard when the wait began; when none had it (no window was active), the control
// the window system gives the key to.
QWidget *WaitIndicator::typedFor(QObject *receiver) const
{
    if (m_focus) return m_focus;
    QWidget *w = widgetOf(receiver);
    if (!w || w->window() == this) return nullptr;
    return w->window()->focusWidget() ? w->window()->focusWidget() : w;
}

// The control that had the keyboard before the wait, or the one its window has given it to since; keys typed for
// a window that has gone go where the keyboard is now.
QWidget *WaitIndicator::keyTarget(QWidget *typedFor) const
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal == this) modal = nullptr;
    if (typedFor && typedFor->window()->isVisible() && (!modal || typedFor->window() == modal)) {
        QWidget *now = typedFor->window()->focusWidget();
        return now ? now : typedFor;
    }
    if (modal) return modal->focusWidget() ? modal->focusWidget() : modal;
    return QApplication::focusWidget();
}

void WaitIndicator::replayHeldInput()
{
    if (!m_holding || m_replaying > 0 || vj::requestWaiting()) return;
    ++m_replaying;
    // A key played back may start another wait; the keys after it wait for that one's end, here.
    QWidget *focused = nullptr;
    while (!m_held.empty() && !blocked(m_held.front().typedFor)) {
        Held h = std::move(m_held.front());
        m_held.pop_front();
        // The keys were typed for the control that had the keyboard; the window may have given it elsewhere since.
        if (QWidget *w = h.typedFor; w && w != focused && w->isVisible() && w->isEnabled()) {
            w->setFocus(Qt::OtherFocusReason);
            focused = w;
        }
        if (QWidget *to = keyTarget(h.typedFor)) {
            h.event->setAccepted(true);
            QCoreApplication::sendEvent(to, h.event.get());
        }
    }
    --m_replaying;
    if (m_held.empty()) endHold();
}

void WaitIndicator::endHold()
{
    qApp->removeEventFilter(this);
    m_holding = false;
    m_focus = nullptr;
    for (const QPointer<QWidget> &w : std::exchange(m_closing, {}))
        if (w) QTimer::singleShot(0, w, [w] { closeOrQuit(w); });
}

void WaitIndicator::reject()
{
    cancelWait();
    // Out of the way at once, so a program closing all its windows finds none left open.
    QDialog::reject();
}

void WaitIndicator::cancelWait()
{
    if (m_cancel) std::exchange(m_cancel, nullptr)();
}
