// RichPane: appending coloured and bold text to a rich-text pane (QTextEdit), and colouring ranges of it.
// A pane can keep a bounded number of lines and show a growing last line (the tail of a line still arriving).
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QTextEdit;

namespace vj::RichPane {

struct Style {
    QColor color = Qt::black;
    bool bold = false;
    int pointSize = 0; // 0: the pane's own size
};

struct Line {
    QString text;
    Style style;
};

// Lines a pane keeps at most once limitLines is set. When it passes them, the oldest lines are dropped from the
// top down to a tenth fewer: each cut makes the document shift every line it keeps, so it is done seldom.
constexpr int MaxLines = 10000;
constexpr int keptAfterCut(int maxLines)
{
    return maxLines - maxLines / 10;
}
void limitLines(QTextEdit *pane, int maxLines = MaxLines);

// Inserts the text at the end of the pane (before a tail); returns the position where it starts.
int appendText(QTextEdit *pane, const QString &text, const Style &style = {});
// The same, on a line of its own: a pane that holds text gets a line break first, so an empty text adds an
// empty line. The newest text is scrolled into view, at the left edge of the pane (every update of a pane does so;
// between updates a user's own scrolling stands).
int appendLine(QTextEdit *pane, const QString &text, const Style &style = {});
// Appends every line, each on a line of its own, in one edit with one scroll at the end: a burst of lines costs
// one layout, and of a burst longer than the pane keeps only the lines it keeps are inserted. Returns where the
// first inserted line starts.
int appendLines(QTextEdit *pane, const QList<Line> &lines);
// The same lines, in the pane once control is back in the event loop (while reads keep coming, every 50 ms at
// most): the reads in between become one edit and one layout, and lines the pane would drop again before then
// are never inserted. The pane ends exactly as appendLines read by read would leave it; everything here that
// reads or changes the pane brings it up to date first.
void queueLines(QTextEdit *pane, const QList<Line> &lines);

// The growing last line: each call replaces it, clearTail removes it. Lines appended while it is shown go in
// before it, so it stays the last line. Both join the queued lines.
void setTail(QTextEdit *pane, const QString &text, const Style &style = {});
void clearTail(QTextEdit *pane);
bool hasTail(const QTextEdit *pane);
QString tailText(const QTextEdit *pane);

// Ranges are character positions of the pane's text (as appendText returns them).
void colorRange(QTextEdit *pane, int start, int length, const QColor &color);
void boldRange(QTextEdit *pane, int start, int length, bool bold = true);

// The lines of the pane as plain text.
QStringList lines(const QTextEdit *pane);

} // namespace vj::RichPane
