#include "window_placement.h"

#include "message_box.h"
#include "text_file.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <limits>

namespace vj {

void reportWindowStateError(QWidget *window, const std::optional<QString> &error)
{
    if (error)
        MessageBox::show(window, fileWriteErrorText(*error), window->windowTitle(), QMessageBox::Ok,
                         QMessageBox::Critical);
}

namespace {

// The least part of a window that still lets the operator grab it.
constexpr int GRAB_WIDTH = 32;
constexpr int GRAB_HEIGHT = 16;

bool canBeSeen(const QRect &r, const QRect &screen)
{
    const QRect part = r.intersected(screen);
    return part.width() >= qMin(GRAB_WIDTH, r.width()) && part.height() >= qMin(GRAB_HEIGHT, r.height());
}

qint64 distanceSquared(const QRect &r, const QRect &screen)
{
    const qint64 dx = std::max({qint64(0), qint64(screen.left()) - r.right(), qint64(r.left()) - screen.right()});
    const qint64 dy = std::max({qint64(0), qint64(screen.top()) - r.bottom(), qint64(r.top()) - screen.bottom()});
    return dx * dx + dy * dy;
}

// Moves r into the area along each axis; a window larger than the area starts at its left or top.
QRect movedInto(QRect r, const QRect &area)
{
    const int x = qMax(area.left(), qMin(r.left(), area.right() + 1 - r.width()));
    const int y = qMax(area.top(), qMin(r.top(), area.bottom() + 1 - r.height()));
    r.moveTo(x, y);
    return r;
}

// Properties of a placed window: the placement restored, and where the platform put it once shown.
constexpr char ASKED[] = "vjPlacementAsked";
constexpr char PLACED[] = "vjPlacementPlaced";

// Notes where the window stands after each move the platform makes while showing it, up to its first paint; a
// move by the program itself ends the watch and the note.
class PlacementWatch : public QObject {
public:
    explicit PlacementWatch(QWidget *window) : QObject(window), m_window(window) { window->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window) {
            const QEvent::Type t = event->type();
            if ((t == QEvent::Move || t == QEvent::Resize) && event->spontaneous()) {
                m_window->setProperty(PLACED, QRect(m_window->pos(), m_window->size()));
            } else if (t == QEvent::Move || t == QEvent::Resize) {
                m_window->setProperty(PLACED, QRect());
                stop();
            } else if (t == QEvent::Paint) {
                stop();
            }
        }
        return false;
    }

private:
    void stop()
    {
        m_window->removeEventFilter(this);
        deleteLater();
    }
    QWidget *m_window;
};

} // namespace

QRect placementOf(const QWidget *window)
{
    const QRect now(window->pos(), window->size());
    const QRect placed = window->property(PLACED).toRect();
    return placed.isValid() && now == placed ? window->property(ASKED).toRect() : now;
}

QRect placementOnScreens(const QRect &stored, const QList<QRect> &screens, const QList<QRect> &available)
{
    if (screens.isEmpty()) return stored;
    qsizetype nearest = 0;
    qint64 best = std::numeric_limits<qint64>::max();
    for (qsizetype i = 0; i < screens.size(); ++i) {
        if (canBeSeen(stored, screens[i])) return stored;
        const qint64 d = distanceSquared(stored, screens[i]);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return movedInto(stored, nearest < available.size() ? available[nearest] : screens[nearest]);
}

void placeWindow(QWidget *window, QRect stored)
{
    if (stored.width() <= 0 || stored.height() <= 0) stored.setSize(window->size());
    QList<QRect> screens, available;
    for (const QScreen *s : QGuiApplication::screens()) {
        screens << s->geometry();
        available << s->availableGeometry();
    }
    const QRect r = placementOnScreens(stored, screens, available);
    window->resize(r.size());
    window->move(r.topLeft());
    // Showing hands the platform the client rectangle, which it may nudge (the offscreen platform keeps a client
    // top below 2 px off the screen's edge). What it made of the placement is noted once the window is shown, so
    // the placement written back is the stored one while nobody has moved the window since: no drift run by run.
    window->setProperty(ASKED, QRect(r.topLeft(), window->size())); // a fixed-size window keeps its size
    window->setProperty(PLACED, QRect(window->pos(), window->size()));
    new PlacementWatch(window);
}

} // namespace vj
