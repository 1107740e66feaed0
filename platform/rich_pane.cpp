#include "rich_pane.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace vj::RichPane {

namespace {
// The block state that marks the tail.
constexpr int TailState = 0x7461696C;

QTextCharFormat formatOf(const Style &style)
{
    QTextCharFormat f;
    f.setForeground(style.color);
    f.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    if (style.pointSize > 0) f.setFontPointSize(style.pointSize);
    return f;
}

bool sameStyle(const Style &a, const Style &b)
{
    return a.color == b.color && a.bold == b.bold && a.pointSize == b.pointSize;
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
    // Following new lines shows where they begin: a long last line would leave the view scrolled to its end,
    // where the lines before it are cut or out of sight.
    pane->horizontalScrollBar()->setValue(pane->horizontalScrollBar()->minimum());
}

constexpr const char *MaxLinesProperty = "vjMaxLines";

int maxLinesOf(const QTextDocument *doc)
{
    return doc->property(MaxLinesProperty).toInt();
}

// Removes the first lines of the pane. An edit of its own: Qt lays out again every line an edit spans, so a cut
// in one edit with lines added at the end would lay out every line the pane keeps, where alone it only moves them.
void dropTop(QTextDocument *doc, int lines)
{
    QTextCursor c(doc);
    c.beginEditBlock();
    c.setPosition(doc->findBlockByNumber(lines).position(), QTextCursor::KeepAnchor);
    c.removeSelectedText();
    c.endEditBlock();
}

// Drops the oldest lines once the pane holds more than it keeps.
void cutTop(QTextDocument *doc, int max)
{
    if (max > 0 && doc->blockCount() > max) dropTop(doc, doc->blockCount() - keptAfterCut(max));
}

// Text that makes more than one block of one line: such a line goes in at once, so every queued line is a block.
bool breaksBlocks(const QString &text)
{
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == u'\n' || u == u'\r' || (u >= 0x2029 && (u == 0x2029 || u == 0xFDD0 || u == 0xFDD1))) return true;
    }
    return false;
}

// Edits held for the event loop. The pane as they would leave it is the document without its tail and its first
// m_dropTop lines, then m_lines, then the tail. Only its size is followed, so a cut comes exactly where it would
// have come edit by edit, and lines it drops are never inserted.
class Queue : public QObject {
public:
    explicit Queue(QTextEdit *pane) : QObject(pane->document()), m_pane(pane)
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &Queue::run);
        // A pane cleared from outside drops what was meant for it before.
        connect(pane->document(), &QTextDocument::contentsChange, this, [this] {
            if (m_flushing) return;
            if (m_pane->document()->isEmpty())
                reset();
            else
                m_dropTop = qMin(m_dropTop, documentLines());
        });
    }

    static Queue *of(const QTextEdit *pane, bool create)
    {
        QTextDocument *doc = pane->document();
        auto *q = dynamic_cast<Queue *>(doc->property(QueueProperty).value<QObject *>());
        if (!q && create) {
            q = new Queue(const_cast<QTextEdit *>(pane));
            doc->setProperty(QueueProperty, QVariant::fromValue<QObject *>(q));
        }
        return q;
    }
    static void flush(const QTextEdit *pane)
    {
        if (Queue *q = of(pane, false)) q->run();
    }

    // Whether an edit can wait: the pane holds two lines at least all the way (so every line and the tail are
    // blocks of their own), and a cut keeps three.
    bool canWait(const QList<Line> &lines, const QString &tail = {}) const
    {
        const int max = maxLinesOf(m_pane->document());
        if (max > 0 && keptAfterCut(max) < 3) return false;
        if (lineCount() < 2 || breaksBlocks(tail)) return false;
        return std::none_of(lines.begin(), lines.end(), [](const Line &l) { return breaksBlocks(l.text); });
    }

    void addLines(const QList<Line> &lines)
    {
        const int max = maxLinesOf(m_pane->document());
        const qsizetype first = max > 0 && lines.size() > max ? lines.size() - keptAfterCut(max) : 0;
        m_lines.append(lines.mid(first));
        cut(lineCount() + hasTail());
        schedule();
    }
    void setTail(const QString &text, const Style &style)
    {
        m_tailSet = true;
        m_tail = {true, text, formatOf(style)};
        cut(lineCount() + 1);
        schedule();
    }
    void clearTail()
    {
        if (!hasTail()) return;
        m_tailSet = true;
        m_tail = {};
        schedule();
    }
    bool hasTail() const { return m_tailSet ? m_tail.shown : realTail(); }
    QString tailText() const
    {
        if (m_tailSet) return m_tail.text;
        return realTail() ? m_pane->document()->lastBlock().text() : QString();
    }

    // Brings the pane up to date.
    void run()
    {
        m_timer.stop();
        if (!m_tailSet && m_dropTop == 0 && m_lines.isEmpty()) return;
        m_flushing = true;
        QTextDocument *doc = m_pane->document();
        // Every line there was goes: a stand-in carries the format the next line takes over from the line before
        // it, then goes too, as the first line of a cut does.
        const bool standIn = m_dropTop > 0 && m_dropTop >= documentLines();
        if (m_dropTop > 0 && !standIn) dropTop(doc, int(m_dropTop));
        QTextCursor c(doc);
        c.beginEditBlock();
        const Tail real = takeTail(c);
        if (standIn) {
            c.movePosition(QTextCursor::End);
            const QTextCharFormat carry = m_carry ? formatOf(*m_carry) : c.charFormat();
            c.setPosition(0, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            c.insertText(QStringLiteral(" "), carry);
        }
        c.movePosition(QTextCursor::End);
        const Style *last = nullptr;
        QTextCharFormat format;
        for (const Line &line : std::as_const(m_lines)) {
            if (!last || !sameStyle(*last, line.style)) format = formatOf(line.style);
            last = &line.style;
            c.insertBlock();
            c.insertText(line.text, format);
        }
        putTail(c, m_tailSet ? m_tail : real);
        c.endEditBlock();
        if (standIn) dropTop(doc, 1);
        reset();
        m_flushing = false;
        showEnd(m_pane);
        m_lastRun.start();
    }

private:
    static constexpr const char *QueueProperty = "vjQueue";
    static constexpr qint64 RunGapMs = 50;

    bool realTail() const { return m_pane->document()->lastBlock().userState() == TailState; }
    qsizetype documentLines() const
    {
        const QTextDocument *doc = m_pane->document();
        return doc->isEmpty() ? 0 : doc->blockCount() - (realTail() ? 1 : 0);
    }
    qsizetype lineCount() const { return documentLines() - m_dropTop + m_lines.size(); }
    // The cut the pane makes once it holds more blocks than it keeps: from the document first, then from the
    // queued lines, which are never inserted.
    void cut(qsizetype blocks)
    {
        const int max = maxLinesOf(m_pane->document());
        if (max <= 0 || blocks <= max) return;
        qsizetype n = blocks - keptAfterCut(max);
        const qsizetype fromDocument = qMin(n, documentLines() - m_dropTop);
        m_dropTop += fromDocument;
        n -= fromDocument;
        for (qsizetype i = n - 1; i >= 0; --i)
            if (!m_lines[i].text.isEmpty()) {
                m_carry = m_lines[i].style;
                break;
            }
        m_lines.remove(0, n);
    }
    // At the next pass of the event loop, but while reads keep coming no sooner than a while after the last
    // time: lines a later cut drops are then never laid out, and the window gets its share of the loop.
    void schedule()
    {
        if (m_timer.isActive()) return;
        const qint64 since = m_lastRun.isValid() ? m_lastRun.elapsed() : RunGapMs;
        m_timer.start(int(qMax<qint64>(0, RunGapMs - since)));
    }
    void reset()
    {
        m_timer.stop();
        m_dropTop = 0;
        m_lines.clear();
        m_tailSet = false;
        m_tail = {};
        m_carry.reset();
    }

    QTextEdit *m_pane;
    QTimer m_timer;
    QElapsedTimer m_lastRun;
    qsizetype m_dropTop = 0;
    QList<Line> m_lines;
    bool m_tailSet = false; // m_tail replaces the document's tail
    Tail m_tail;
    std::optional<Style> m_carry; // the style of the last dropped queued line with text
    bool m_flushing = false;
};

int insert(QTextEdit *pane, const QList<Line> &lines, bool ownLine)
{
    Queue::flush(pane);
    QTextDocument *doc = pane->document();
    const int max = maxLinesOf(doc);
    const qsizetype first = max > 0 && lines.size() > max ? lines.size() - keptAfterCut(max) : 0;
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
    const int before = doc->characterCount();
    cutTop(doc, max);
    showEnd(pane);
    return start < 0 ? start : qMax(0, start - (before - doc->characterCount()));
}

void mergeRange(QTextEdit *pane, int start, int length, const QTextCharFormat &f)
{
    Queue::flush(pane);
    QTextCursor c(pane->document());
    c.setPosition(start);
    c.setPosition(start + length, QTextCursor::KeepAnchor);
    c.mergeCharFormat(f);
}
} // namespace

void limitLines(QTextEdit *pane, int maxLines)
{
    pane->document()->setProperty(MaxLinesProperty, maxLines);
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

void queueLines(QTextEdit *pane, const QList<Line> &lines)
{
    if (lines.isEmpty()) return;
    Queue *q = Queue::of(pane, true);
    if (q->canWait(lines))
        q->addLines(lines);
    else
        insert(pane, lines, true);
}

void setTail(QTextEdit *pane, const QString &text, const Style &style)
{
    Queue *q = Queue::of(pane, true);
    if (q->canWait({}, text)) {
        q->setTail(text, style);
        return;
    }
    q->run();
    QTextCursor c(pane->document());
    c.beginEditBlock();
    takeTail(c);
    putTail(c, {true, text, formatOf(style)});
    c.endEditBlock();
    cutTop(pane->document(), maxLinesOf(pane->document()));
    showEnd(pane);
}

void clearTail(QTextEdit *pane)
{
    Queue *q = Queue::of(pane, true);
    if (q->canWait({})) {
        q->clearTail();
        return;
    }
    q->run();
    if (!hasTail(pane)) return;
    QTextCursor c(pane->document());
    c.beginEditBlock();
    takeTail(c);
    c.endEditBlock();
}

bool hasTail(const QTextEdit *pane)
{
    if (const Queue *q = Queue::of(pane, false)) return q->hasTail();
    return pane->document()->lastBlock().userState() == TailState;
}

QString tailText(const QTextEdit *pane)
{
    if (const Queue *q = Queue::of(pane, false)) return q->tailText();
    return hasTail(pane) ? pane->document()->lastBlock().text() : QString();
}

void colorRange(QTextEdit *pane, int start, int length, const QColor &color)
{
    QTextCharFormat f;
    f.setForeground(color);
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
    Queue::flush(pane);
    QStringList out;
    if (pane->document()->isEmpty()) return out;
    for (QTextBlock b = pane->document()->begin(); b.isValid(); b = b.next())
        out.append(b.text());
    return out;
}

} // namespace vj::RichPane
