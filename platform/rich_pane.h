// RichPane: appending coloured and bold text to a rich-text pane (QTextEdit), and colouring ranges of it.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QTextEdit;

namespace vj::RichPane {

// A colour value with red in the low byte and blue in the high byte ($0000FF is red).
QColor colorOf(quint32 bgr);

struct Style {
    quint32 color = 0x000000;
    bool bold = false;
    int pointSize = 0; // 0: the pane's own size
};

// Inserts the text at the end of the pane; returns the position where it starts.
int appendText(QTextEdit *pane, const QString &text, const Style &style = {});
// The same, on a line of its own: a pane that holds text gets a line break first, so an empty text adds an
// empty line. The newest text is scrolled into view.
int appendLine(QTextEdit *pane, const QString &text, const Style &style = {});

// Ranges are character positions of the pane's text (as appendText returns them).
void colorRange(QTextEdit *pane, int start, int length, quint32 bgr);
void boldRange(QTextEdit *pane, int start, int length, bool bold = true);

// The lines of the pane as plain text.
QStringList lines(const QTextEdit *pane);

} // namespace vj::RichPane
