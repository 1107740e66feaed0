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
    setWindowModality(Qt::ApplicationModal);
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
    if (!isVisible()) show();
}

void WaitIndicator::hideWaiting()
{
    m_cancel = nullptr;
    hide();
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
    if (m_holding) return; // still holding keys from the wait before
    m_holding = true;
    QWidget *focus = QApplication::focusWidget();
    m_focus = focus && focus->window() != this ? focus : nullptr;
    qApp->installEventFilter(this);
}

bool WaitIndicator::isOwn(QObject *receiver) const
{
    const QWidget *w = widgetOf(receiver);
    return w && w->window() == this;
}

// Escape, and Enter or Space on Cancel: the keys that work the box while it is up.
bool WaitIndicator::worksTheBox(QObject *receiver, const QEvent *event) const
{
    if (!isVisible() || !isOwn(receiver)) return false;
    if (event->type() == QEvent::InputMethod) return false;
    switch (static_cast<const QKeyEvent *>(event)->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return true;
    default:
        return false;
    }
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
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        if (passes() || worksTheBox(receiver, event)) return false;
        m_held.emplace_back(event->clone());
        return true;
    case QEvent::ShortcutOverride:
        if (passes() || worksTheBox(receiver, event)) return false;
        // Taken as an override, the key comes as a key press, which is kept; no shortcut fires meanwhile.
        event->accept();
        return true;
    case QEvent::Shortcut:
        return !passes() && !isOwn(receiver);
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

// The control that had the keyboard before the wait, or the one its window has given it to since; a dialog
// that came up in the meantime takes the keys, as it would have from the window system.
QWidget *WaitIndicator::keyTarget() const
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal == this) modal = nullptr;
    if (m_focus && m_focus->window()->isVisible() && (!modal || m_focus->window() == modal)) {
        QWidget *now = m_focus->window()->focusWidget();
        return now ? now : m_focus.data();
    }
    if (modal) return modal->focusWidget() ? modal->focusWidget() : modal;
    return QApplication::focusWidget();
}

void WaitIndicator::replayHeldInput()
{
    if (!m_holding || m_replaying > 0 || vj::requestWaiting()) return;
    ++m_replaying;
    // The keys were typed for the control that had the keyboard; the window may have given it elsewhere since.
    if (!m_held.empty() && m_focus && m_focus->isVisible() && m_focus->isEnabled() &&
        (!QApplication::activeModalWidget() || QApplication::activeModalWidget() == m_focus->window()))
        m_focus->setFocus(Qt::OtherFocusReason);
    // A key played back may start another wait; the keys after it wait for that one's end, here.
    while (!m_held.empty()) {
        std::unique_ptr<QEvent> e = std::move(m_held.front());
        m_held.pop_front();
        if (QWidget *to = keyTarget()) {
            e->setAccepted(true);
            QCoreApplication::sendEvent(to, e.get());
        }
    }
    --m_replaying;
    endHold();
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
