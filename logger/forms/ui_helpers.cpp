/*
 * Helpers shared by the main window and its dialogs for one-line input, field colours, focus and
 * status bar panels. keepFieldsSingleLine wraps each line edit's own validator in a
 * SingleLineValidator. Field colours go into the palette and also into a dynamic property, so
 * hasFieldColour reads the property back instead of comparing palettes. StatusPanel keeps its
 * whole text, paints an elided single-line form and puts the whole text into its tooltip whenever
 * the two differ.
 */
#include "ui_helpers.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QStatusBar>
#include <QStyle>
#include <QTextDocument>

namespace vj {

void keepFieldsSingleLine(QWidget *window)
{
    for (QLineEdit *e : window->findChildren<QLineEdit *>()) {
        // The field's current validator becomes the inner one that judges the text after control
        // characters become blanks.
        const QValidator *own = e->validator();
        // A spin box keeps its own validator in its edit line.
        if (dynamic_cast<const UpperCaseValidator *>(own) || dynamic_cast<const SingleLineValidator *>(own) ||
            qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
            continue;
        // Fields already wrapped are skipped above, so a second call never nests wrappers; the
        // edit owns the new validator.
        e->setValidator(new SingleLineValidator(own, e));
    }
}

void setFieldColour(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    // The property records the colour set here; resetFieldColour stores an invalid QVariant, for
    // which hasFieldColour returns false.
    w->setProperty("vjFieldColour", c);
}

void resetFieldColour(QWidget *w)
{
    QPalette p = w->palette();
    // The default Base colour is taken from a freshly built QPalette, the application's default.
    p.setColor(QPalette::Base, QPalette().color(QPalette::Base));
    w->setPalette(p);
    w->setProperty("vjFieldColour", QVariant());
}

bool hasFieldColour(const QWidget *w, const QColor &c)
{
    const QVariant v = w->property("vjFieldColour");
    return v.isValid() && v.value<QColor>() == c;
}

void focusWithTextSelected(QWidget *field)
{
    field->setFocus();
    // A combo box without an edit line only takes focus; nothing is selected.
    if (auto *box = qobject_cast<QComboBox *>(field)) {
        if (box->lineEdit()) box->lineEdit()->selectAll();
    } else if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        edit->selectAll();
    }
}

void setFontColour(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

void StatusPanel::setText(const QString &text)
{
    QLabel::setText(text);
    updateToolTip();
}

QString StatusPanel::shownText() const
{
    QString line = text();
    // CR LF pairs are replaced first so each pair becomes one blank, not two.
    line.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace('\n', ' ').replace('\r', ' ');
    // A width below zero is clamped to 0 before eliding.
    return fontMetrics().elidedText(line, Qt::ElideRight, qMax(0, contentsRect().width()));
}

// Small, so a long text never widens the panel or the window: it is cut instead.
QSize StatusPanel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

void StatusPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    // shownText is painted rather than text, so the panel shows the single-line, cut form.
    style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shownText(), foregroundRole());
}

void StatusPanel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // A new width can change whether the text is cut, so the tooltip is worked out again.
    updateToolTip();
}

void StatusPanel::updateToolTip()
{
    const QString t = text();
    // A message that looks like markup (a server's reply, say) is shown as the characters it holds.
    if (shownText() == t)
        setToolTip(QString());
    else
        setToolTip(Qt::mightBeRichText(t) ? "<qt>" + t.toHtmlEscaped() + "</qt>" : t);
}

StatusPanel *addStatusPanel(QStatusBar *bar, const QString &name, int width)
{
    bar->setSizeGripEnabled(false);
    auto *panel = new StatusPanel(bar);
    panel->setObjectName(name);
    // Plain text format keeps markup in a message from being rendered in the panel.
    panel->setTextFormat(Qt::PlainText);
    // A positive width gives a fixed panel with no stretch; 0 gives stretch 1, so that panel takes
    // the rest of the bar.
    if (width > 0) {
        panel->setFixedWidth(width);
        bar->addWidget(panel);
    } else {
        bar->addWidget(panel, 1);
    }
    return panel;
}

} // namespace vj
