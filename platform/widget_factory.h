// Building windows in code: a named child widget at a fixed place.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

namespace vj {

// Creates a child widget with its objectName and geometry.
template <typename W> W *makeWidget(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *w = new W(parent);
    w->setObjectName(name);
    w->setGeometry(geometry);
    return w;
}

} // namespace vj
