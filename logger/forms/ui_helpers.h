// Small helpers for building the windows in code: named widgets at fixed places, upper-case input, one-line fields.
#pragma once

#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QValidator>
#include <QWidget>

#include "text.h"
#include "widget_factory.h"

class QStatusBar;

namespace vj {

// A status bar panel. Its text() stays the whole text; a text wider than the panel is painted cut with "…" and
// is then the panel's tooltip as a whole, so the reason at the end of a long message can still be read.
class StatusPanel : public QLabel {
public:
    using QLabel::QLabel;
    void setText(const QString &text);
    void clear() { setText(QString()); }
    // The text as painted: on one line, cut with "…" when wider than the panel.
    QString shownText() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateToolTip();
};

// Adds a panel to the bar: `width` pixels wide, or 0 for the last panel, which takes the rest of the bar.
StatusPanel *addStatusPanel(QStatusBar *bar, const QString &name, int width = 0);

// Turns typed letters into upper case, as the entry fields with upper-case input do; a pasted line break or tab
// becomes a blank, as in every one-line field.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = controlsAsBlanks(input).toUpper();
        return Acceptable;
    }
};

// A one-line field holds no line break or tab: a pasted one becomes a blank, then the field's own validator, if
// it has one, judges the text (a field of digits refuses such a paste whole). Typed keys never bring one.
class SingleLineValidator : public QValidator {
public:
    SingleLineValidator(const QValidator *own, QObject *parent) : QValidator(parent), m_own(own) {}
    State validate(QString &input, int &pos) const override
    {
        input = controlsAsBlanks(input); // one blank for one character: the cursor stays where it was
        return m_own ? m_own->validate(input, pos) : Acceptable;
    }
    void fixup(QString &input) const override
    {
        if (m_own) m_own->fixup(input);
    }

private:
    QPointer<const QValidator> m_own;
};
// Every one-line field of the window, edit lines of combo boxes included, gets the rule above.
void keepFieldsSingleLine(QWidget *window);

// The background of a refused entry field, in the main window and its dialogs alike.
inline const QColor entryErrorColour(0xF1, 0x80, 0x70);

// Background colour of an edit or combo box (the error colour of a refused field, or the default).
void setFieldColour(QWidget *w, const QColor &c);
void resetFieldColour(QWidget *w);
bool hasFieldColour(const QWidget *w, const QColor &c);
// A refused field takes the keyboard with its whole text selected: what is typed next replaces it.
void focusWithTextSelected(QWidget *field);
// Font colour of an edit (worked-before marking of the call field).
void setFontColour(QWidget *w, const QColor &c);

} // namespace vj
