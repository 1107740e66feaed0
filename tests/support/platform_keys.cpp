/*
 * Sends synthetic key and mouse events through QTest to the top-level QWindow of a widget rather
 * than to the widget itself, so Qt routes each one to the focus widget as it would real input.
 * Every call resolves that window through handleOf. type builds each key from keyOf plus the
 * character's text, and retype combines a click, a wait for focus, Ctrl+A, Delete and typing.
 */
#include "platform_keys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace keys {

namespace {

// A null widget, or a window without a native handle because it was never shown, ends the whole
// test run.
QWindow *handleOf(QWidget *w)
{
    QWindow *h = w ? w->window()->windowHandle() : nullptr;
    if (!h) qFatal("keys: the window is not shown");
    return h;
}

// The key a character comes from: printable ASCII has its own key code (letters as capitals).
Qt::Key keyOf(QChar c)
{
    // For example, 'a' becomes 0x41, which is Qt::Key_A, because Qt's codes for printable ASCII
    // equal the upper-case character. 'ü' or a control character gives Key_unknown but still
    // carries its text.
    const char16_t u = c.toUpper().unicode();
    return (u >= 0x20 && u < 0x7F) ? Qt::Key(u) : Qt::Key_unknown;
}

} // namespace

void press(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyPress(handleOf(window), key, modifiers);
}

void release(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyRelease(handleOf(window), key, modifiers);
}

void click(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(handleOf(window), key, modifiers);
}

void ctrl(QWidget *window, Qt::Key key)
{
    click(window, key, Qt::ControlModifier);
}

void type(QWidget *window, const QString &text)
{
    QWindow *h = handleOf(window);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane travels as one key with both halves as its text.
        const qsizetype n = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString one = text.mid(i, n);
        QTest::sendKeyEvent(QTest::Press, h, keyOf(text.at(i)), one, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, h, keyOf(text.at(i)), one, Qt::NoModifier);
        // This skips the low half already sent. A high half at the very end of the text has n = 1
        // and goes out alone.
        i += n - 1;
    }
}

bool retype(QWidget *field, const QString &text)
{
    QWidget *target = field;
    // An editable combo box takes the click on its line edit, and a QPlainTextEdit takes it on its
    // viewport.
    if (auto *box = qobject_cast<QComboBox *>(field); box && box->lineEdit()) target = box->lineEdit();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(field)) target = memo->viewport();
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, target->height() / 2));
    // Focus is checked against the field itself within qWaitFor's default timeout. Selecting,
    // deleting and typing happen even when the check fails.
    const bool focused = QTest::qWaitFor([field] { return field->window()->focusWidget() == field; });
    ctrl(field, Qt::Key_A);
    click(field, Qt::Key_Delete);
    type(field, text);
    return focused;
}

} // namespace keys
