#include "rich_pane.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace vj::RichPane {

namespace {
QTextCharFormat formatOf(const Style &style)
{
    QTextCharFormat f;
    f.setForeground(colorOf(style.color));
    f.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    if (style.pointSize > 0) f.setFontPointSize(style.pointSize);
    return f;
}

int insertAtEnd(QTextEdit *pane, const QString &text, const Style &style, bool ownLine)
{
    QTextCursor c(pane->document());
    c.movePosition(QTextCursor::End);
    if (ownLine && !pane->document()->isEmpty()) c.insertBlock();
    const int start = c.position();
    c.insertText(text, formatOf(style));
    pane->setTextCursor(c);
    pane->ensureCursorVisible();
    return start;
}

void mergeRange(QTextEdit *pane, int start, int length, const QTextCharFormat &f)
{
    QTextCursor c(pane->document());
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    c.mergeCharFormat(f);
}
} // namespace

QColor colorOf(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

int appendText(QTextEdit *pane, const QString &text, const Style &style)
{
    return insertAtEnd(pane, text, style, false);
}

int appendLine(QTextEdit *pane, const QString &text, const Style &style)
{
    return insertAtEnd(pane, text, style, true);
}

void colorRange(QTextEdit *pane, int start, int length, quint32 bgr)
{
    QTextCharFormat f;
    f.setForeground(colorOf(bgr));
    mergeRange(pane, start, length, f);
}

void boldRange(QTextEdit *pane, int start, int length, bool bold)
{
    QTextCharFormat f;
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    mergeRange(pane, start, length, f);
}

QStringList lines(const QTextEdit *pane)
{
    QStringList out;
    if (pane->document()->isEmpty()) return out;
    for (QTextBlock b = pane->document()->begin(); b.isValid(); b = b.next())
        out.append(b.text());
    return out;
}

} // namespace vj::RichPane
