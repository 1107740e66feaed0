// Small helpers for building the windows in code: named widgets at fixed places, upper-case input.
#pragma once

#include <QRect>
#include <QString>
#include <QValidator>
#include <QWidget>

#include "widget_factory.h"

namespace vj {

// Turns typed letters into upper case, as the entry fields with upper-case input do.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// Background colour of an edit or combo box (the error colour of a refused field, or the default).
void setFieldColour(QWidget *w, const QColor &c);
void resetFieldColour(QWidget *w);
bool hasFieldColour(const QWidget *w, const QColor &c);
// Font colour of an edit (worked-before marking of the call field).
void setFontColour(QWidget *w, const QColor &c);

} // namespace vj
