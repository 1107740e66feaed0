#include "rich_pane.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace vj::RichPane {

namespace {
// The block state that marks the tail.
constexpr int TailState = 0x7461696C;

QTextCharFormat formatOf(const Style &style)
{
    QTextCharFormat f;
    f.setForeground(colorOf(style.color));
    f.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    if (style.pointSize > 0) f.setFontPointSize(style.pointSize);
    return f;
}

struct Tail {
    bool shown = false;
    QString text;
    QTextCharFormat format;
};

// Removes the tail inside the cursor's edit, so it can go back after what is appended.
Tail takeTail(QTextCursor &c)
{
    QTextDocument *doc = c.document();
    const QTextBlock last = doc->lastBlock();
    if (last.userState() != TailState) return {};
    Tail t{true, last.text(), last.begin().atEnd() ? last.charFormat() : last.begin().fragment().charFormat()};
    c.setPosition(last.previous().isValid() ? last.position() - 1 : last.position());
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    doc->lastBlock().setUserState(-1);
    return t;
}

void putTail(QTextCursor &c, const Tail &t)
{
    if (!t.shown) return;
    c.movePosition(QTextCursor::End);
    if (!c.document()->isEmpty()) c.insertBlock();
    c.insertText(t.text, t.format);
    c.block().setUserState(TailState);
}

void showEnd(QTextEdit *pane)
{
    QTextCursor c(pane->document());
    c.movePosition(QTextCursor::End);
    pane->setTextCursor(c);
    pane->ensureCursorVisible();
}

int insert(QTextEdit *pane, const QList<Line> &lines, bool ownLine)
{
    QTextDocument *doc = pane->document();
    const int max = doc->maximumBlockCount();
    const qsizetype first = max > 0 && lines.size() > max ? lines.size() - max : 0;
    QTextCursor c(doc);
    c.beginEditBlock();
    const Tail tail = takeTail(c);
    c.movePosition(QTextCursor::End);
    bool needBreak = ownLine && !doc->isEmpty();
    int start = -1;
    for (qsizetype i = first; i < lines.size(); ++i) {
        if (needBreak) c.insertBlock();
        needBreak = true;
        if (start < 0) start = c.position();
        c.insertText(lines[i].text, formatOf(lines[i].style));
    }
    putTail(c, tail);
    c.endEditBlock();
    showEnd(pane);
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

void limitLines(QTextEdit *pane, int maxLines)
{
    pane->document()->setMaximumBlockCount(maxLines);
}

int appendText(QTextEdit *pane, const QString &text, const Style &style)
{
    return insert(pane, {{text, style}}, false);
}

int appendLine(QTextEdit *pane, const QString &text, const Style &style)
{
    return insert(pane, {{text, style}}, true);
}

int appendLines(QTextEdit *pane, const QList<Line> &lines)
{
    if (lines.isEmpty()) return -1;
    return insert(pane, lines, true);
}

void setTail(QTextEdit *pane, const QString &text, const Style &style)
{
    QTextCursor c(pane->document());
    c.beginEditBlock();
    takeTail(c);
    putTail(c, {true, text, formatOf(style)});
    c.endEditBlock();
    showEnd(pane);
}

void clearTail(QTextEdit *pane)
{
    if (!hasTail(pane)) return;
    QTextCursor c(pane->document());
    c.beginEditBlock();
    takeTail(c);
    c.endEditBlock();
}

bool hasTail(const QTextEdit *pane)
{
    return pane->document()->lastBlock().userState() == TailState;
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
