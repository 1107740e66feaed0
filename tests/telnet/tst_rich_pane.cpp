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

    void batchKeepsOrderAndStyles()
    {
        QTextEdit pane;
        vj::RichPane::appendLine(&pane, "first");
        const int at = vj::RichPane::appendLines(
            &pane, {{"red", {0x0000FF}}, {"", {}}, {"bold", {0x800080, true, 12}}, {"plain", {}}});
        QCOMPARE(vj::RichPane::lines(&pane), QStringList({"first", "red", "", "bold", "plain"}));
        QCOMPARE(formatAt(pane, at).foreground().color(), QColor(255, 0, 0));
        const int bold = at + 5;
        QCOMPARE(formatAt(pane, bold).fontWeight(), int(QFont::Bold));
        QCOMPARE(formatAt(pane, bold).fontPointSize(), 12.0);
        QCOMPARE(formatAt(pane, bold + 5).fontWeight(), int(QFont::Normal));
        QCOMPARE(pane.textCursor().position(), pane.document()->characterCount() - 1);
        QCOMPARE(vj::RichPane::appendLines(&pane, {}), -1);
    }

    void paneKeepsTheLastLines_data()
    {
        QTest::addColumn<bool>("batch");
        QTest::newRow("one by one") << false;
        QTest::newRow("one batch") << true;
    }
    void paneKeepsTheLastLines()
    {
        QFETCH(bool, batch);
        QTextEdit pane;
        vj::RichPane::limitLines(&pane);
        const int total = vj::RichPane::MaxLines + 250;
        QList<vj::RichPane::Line> burst;
        for (int i = 0; i < total; ++i) {
            const QString text = QString("spot %1").arg(i);
            burst.append({text, {}});
            if (!batch) vj::RichPane::appendLine(&pane, text);
        }
        if (batch) vj::RichPane::appendLines(&pane, burst);
        const QStringList kept = vj::RichPane::lines(&pane);
        QCOMPARE(kept.size(), vj::RichPane::MaxLines);
        QCOMPARE(kept.first(), QString("spot 250"));
        QCOMPARE(kept.last(), QString("spot %1").arg(total - 1));
        // Cleared and filled again, the bound still holds.
        pane.clear();
        vj::RichPane::appendLines(&pane, burst);
        QCOMPARE(vj::RichPane::lines(&pane).size(), vj::RichPane::MaxLines);
    }

    void tailStaysTheLastLine()
    {
        QTextEdit pane;
        vj::RichPane::appendLine(&pane, "connected", {0x0000FF});
        vj::RichPane::setTail(&pane, "0815Z DL2XYZ Gr");
        QVERIFY(vj::RichPane::hasTail(&pane));
        QCOMPARE(vj::RichPane::lines(&pane), QStringList({"connected", "0815Z DL2XYZ Gr"}));
        vj::RichPane::setTail(&pane, "0815Z DL2XYZ Grüße");
        vj::RichPane::appendLine(&pane, "/show user", {0xC30082});
        vj::RichPane::appendLines(&pane, {{"a", {}}, {"b", {}}});
        QCOMPARE(vj::RichPane::lines(&pane), QStringList({"connected", "/show user", "a", "b", "0815Z DL2XYZ Grüße"}));
        QCOMPARE(formatAt(pane, 10).foreground().color(), QColor(130, 0, 195));
        vj::RichPane::clearTail(&pane);
        QVERIFY(!vj::RichPane::hasTail(&pane));
        vj::RichPane::appendLine(&pane, "0815Z DL2XYZ Grüße aus München");
        QCOMPARE(vj::RichPane::lines(&pane),
                 QStringList({"connected", "/show user", "a", "b", "0815Z DL2XYZ Grüße aus München"}));

        QTextEdit alone; // a tail in an empty pane, then taken away again
        vj::RichPane::setTail(&alone, "Login: ");
        QCOMPARE(vj::RichPane::lines(&alone), QStringList({"Login: "}));
        vj::RichPane::appendLine(&alone, "DL1ABC");
        QCOMPARE(vj::RichPane::lines(&alone), QStringList({"DL1ABC", "Login: "}));
        vj::RichPane::clearTail(&alone);
        QCOMPARE(vj::RichPane::lines(&alone), QStringList({"DL1ABC"}));
        alone.clear();
        QVERIFY(!vj::RichPane::hasTail(&alone));
    }
};

QTEST_MAIN(RichPaneTest)
#include "tst_rich_pane.moc"
