// Building windows in code: a named child widget at a fixed place.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

namespace vj {

// Tab and Shift+Tab leave a multi-line box for the next or previous control, as they leave a one-line field;
// otherwise a dialog's controls after the box cannot be reached by keyboard. No box takes tab characters.
template <typename Box> Box *tabLeavesBox(Box *box)
{
    box->setTabChangesFocus(true);
    return box;
}

// A pane of received text: read-only, so a key typed while it holds the focus never mixes into the text the
// window appends; selecting, copying and scrolling stay. Left by Tab like any multi-line box.
template <typename Box> Box *receivedTextPane(Box *pane)
{
    pane->setReadOnly(true);
    return tabLeavesBox(pane);
}

// Creates a child widget with its objectName and geometry; a multi-line box is left by Tab.
template <typename W> W *makeWidget(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *w = new W(parent);
    w->setObjectName(name);
    w->setGeometry(geometry);
    if constexpr (requires { w->setTabChangesFocus(true); }) tabLeavesBox(w);
    return w;
}

} // namespace vj
