#include "ui_helpers.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPalette>

namespace vj {

void keepFieldsSingleLine(QWidget *window)
{
    for (QLineEdit *e : window->findChildren<QLineEdit *>()) {
        const QValidator *own = e->validator();
        // A spin box keeps its own validator in its edit line.
        if (dynamic_cast<const UpperCaseValidator *>(own) || dynamic_cast<const SingleLineValidator *>(own) ||
            qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
            continue;
        e->setValidator(new SingleLineValidator(own, e));
    }
}

void setFieldColour(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setProperty("vjFieldColour", c);
}

void resetFieldColour(QWidget *w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QPalette().color(QPalette::Base));
    w->setPalette(p);
    w->setProperty("vjFieldColour", QVariant());
}

bool hasFieldColour(const QWidget *w, const QColor &c)
{
    const QVariant v = w->property("vjFieldColour");
    return v.isValid() && v.value<QColor>() == c;
}

void setFontColour(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

} // namespace vj
