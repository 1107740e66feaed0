// The rich-text pane helpers: lines of their own, empty lines, colours and bold ranges.
#include "rich_pane.h"

#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

namespace {
QTextCharFormat formatAt(QTextEdit &pane, int pos)
{
    QTextCursor c(pane.document());
    c.setPosition(pos + 1); // the format of the character before the cursor
    return c.charFormat();
}
} // namespace

class RichPaneTest : public QObject {
    Q_OBJECT
private slots:
    void colourValuesHaveRedInTheLowByte()
    {
        QCOMPARE(vj::RichPane::colorOf(0x0000FF), QColor(255, 0, 0));
        QCOMPARE(vj::RichPane::colorOf(0x4FA601), QColor(1, 166, 79));
        QCOMPARE(vj::RichPane::colorOf(0xD7FFFF), QColor(255, 255, 215));
    }

    void linesOfTheirOwnAndEmptyLines()
    {
        QTextEdit pane;
        vj::RichPane::appendLine(&pane, "connection started", {0x0000FF});
        vj::RichPane::appendLine(&pane, "");
        vj::RichPane::appendLine(&pane, "");
        const int at = vj::RichPane::appendLine(&pane, "DX de", {0x4FA601});
        vj::RichPane::appendText(&pane, " tail");
        QCOMPARE(vj::RichPane::lines(&pane), QStringList({"connection started", "", "", "DX de tail"}));
        QCOMPARE(formatAt(pane, 0).foreground().color(), QColor(255, 0, 0));
        QCOMPARE(formatAt(pane, at).foreground().color(), QColor(1, 166, 79));
        QCOMPARE(formatAt(pane, at + 6).foreground().color(), QColor(0, 0, 0));
        QCOMPARE(pane.textCursor().position(), pane.document()->characterCount() - 1); // caret at the end
    }

    void boldAndSizedText()
    {
        QTextEdit pane;
        vj::RichPane::appendLine(&pane, "info", {0x800080, true, 10});
        QTextCharFormat f = formatAt(pane, 0);
        QCOMPARE(f.fontWeight(), int(QFont::Bold));
        QCOMPARE(f.fontPointSize(), 10.0);
        QCOMPARE(f.foreground().color(), QColor(128, 0, 128));
    }

    void rangesChangeOnlyTheirCharacters()
    {
        QTextEdit pane;
        vj::RichPane::appendLine(&pane, "first");
        const int at = vj::RichPane::appendLine(&pane, "DL1ABC: hello");
        vj::RichPane::boldRange(&pane, at, 6);
        vj::RichPane::colorRange(&pane, at + 8, 5, 0xC30082);
        QCOMPARE(formatAt(pane, at).fontWeight(), int(QFont::Bold));
        QCOMPARE(formatAt(pane, at + 5).fontWeight(), int(QFont::Bold));
        QCOMPARE(formatAt(pane, at + 6).fontWeight(), int(QFont::Normal));
        QCOMPARE(formatAt(pane, at + 7).foreground().color(), QColor(0, 0, 0));
        QCOMPARE(formatAt(pane, at + 8).foreground().color(), QColor(130, 0, 195));
        QCOMPARE(formatAt(pane, 0).fontWeight(), int(QFont::Normal));
    }
};

QTEST_MAIN(RichPaneTest)
#include "tst_rich_pane.moc"
