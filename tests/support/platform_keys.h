// Keys as the window system delivers them: every press goes to the focus widget of the window, every release
// to whichever widget holds the focus once the press has been handled. A filter on the wrong widget (a combo
// box's inner line edit, say) sees none of them, as with a real keyboard.
#pragma once

#include <QString>
#include <Qt>

class QWidget;

namespace keys {

// `window` is the window or any widget in it; the window must be shown.
void press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void release(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void click(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Ctrl held around the key: the Ctrl key's own press, the key, then the Ctrl key's release.
void ctrl(QWidget *window, Qt::Key key);
// Each character pressed and released as a key of its own.
void type(QWidget *window, const QString &text);
// Puts text in place of what the field holds, as a user does: a click into it (on a combo box, its edit line
// takes the click), Ctrl+A, Delete, then the text typed. False when the field did not take the focus.
bool retype(QWidget *field, const QString &text);

} // namespace keys
