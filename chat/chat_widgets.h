// Building the chat windows in code: named widgets at fixed places.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

namespace vj::chat {

template <typename W> W *makeWidget(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *w = new W(parent);
    w->setObjectName(name);
    w->setGeometry(geometry);
    return w;
}

} // namespace vj::chat
