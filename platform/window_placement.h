// Window placements as they are stored between runs: the frame's left and top, the client area's width and
// height; restored where the window can be seen.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <optional>

class QWidget;

namespace vj {

// The placement of a window as it is stored.
QRect placementOf(const QWidget *window);

// The placement to use on screens of the given geometries: the stored one exactly while a piece of it that can be
// grabbed lies on a screen, else moved (size kept) onto the nearest screen's available area.
QRect placementOnScreens(const QRect &stored, const QList<QRect> &screens, const QList<QRect> &available);

// Puts a window at a stored placement on the screens there are; a size that is not positive keeps the window's.
void placeWindow(QWidget *window, QRect stored);

// A failed write of a window's own state (cfg/windows.ini) in a box of that window, as every window says it.
void reportWindowStateError(QWidget *window, const std::optional<QString> &error);

} // namespace vj
