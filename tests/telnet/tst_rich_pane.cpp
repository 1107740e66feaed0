// The rich-text pane helpers: lines of their own, empty lines, colours and bold ranges, lines queued for the
// event loop.
#include "pane_picture.h"
#include "rich_pane.h"

#include <QRandomGenerator>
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

// A node's traffic, read by read: batches of lines in a few styles, empty ones among them, now and then a line
// still arriving (the tail), ended or dropped, and rarely a text that holds a line break of its own.
struct Read {
    QList<vj::RichPane::Line> lines;
    enum { Keep, Set, Clear } tail = Keep;
    QString tailText;
};
QList<Read> traffic(quint32 seed, int reads, int longest, int emptyShare)
{
    QRandomGenerator rng(seed);
    const vj::RichPane::Style styles[] = {
        {}, {QColor(0xFF, 0x00, 0x00)}, {QColor(0x80, 0x00, 0x80), true, 10}, {QColor(0x01, 0xA6, 0x4F), true, 12}};
    QList<Read> out;
    int n = 0;
    for (int r = 0; r < reads; ++r) {
        Read read;
        const int count = rng.bounded(longest + 1);
        for (int i = 0; i < count; ++i, ++n) {
            const int kind = rng.bounded(20);
            const QString text = kind < emptyShare                    ? QString()
                                 : kind == 19 && rng.bounded(10) == 0 ? "two\nlines"
                                                                      : QString("line %1").arg(n);
            read.lines.append({text, styles[rng.bounded(4)]});
        }
        const int tail = rng.bounded(6);
        read.tail = tail < 2 ? Read::Set : tail == 2 ? Read::Clear : Read::Keep;
        read.tailText = rng.bounded(8) == 0 ? QString() : QString("arriving %1").arg(r);
        out << read;
    }
    return out;
}
void apply(QTextEdit &pane, const Read &read, bool queued)
{
    if (queued)
        vj::RichPane::queueLines(&pane, read.lines);
    else
        vj::RichPane::appendLines(&pane, read.lines);
    if (read.tail == Read::Set) vj::RichPane::setTail(&pane, read.tailText, {QColor(0xFF, 0x00, 0x00)});
    if (read.tail == Read::Clear) vj::RichPane::clearTail(&pane);
    if (!queued) vj::RichPane::lines(&pane); // read by read: each read is in the pane before the next one
}
} // namespace

class RichPaneTest : public QObject {
    Q_OBJECT
private slots:
    void linesOfTheirOwnAndEmptyLines()
    {
        QTextEdit pane;
        vj::RichPane::appendLine(&pane, "connection started", {QColor(0xFF, 0x00, 0x00)});
        vj::RichPane::appendLine(&pane, "");
        vj::RichPane::appendLine(&pane, "");
        const int at = vj::RichPane::appendLine(&pane, "DX de", {QColor(0x01, 0xA6, 0x4F)});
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
        vj::RichPane::appendLine(&pane, "info", {QColor(0x80, 0x00, 0x80), true, 10});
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
        vj::RichPane::colorRange(&pane, at + 8, 5, QColor(0x82, 0x00, 0xC3));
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
        const int at = vj::RichPane::appendLines(&pane, {{"red", {QColor(0xFF, 0x00, 0x00)}},
                                                         {"", {}},
                                                         {"bold", {QColor(0x80, 0x00, 0x80), true, 12}},
                                                         {"plain", {}}});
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
        QVERIFY(kept.size() <= vj::RichPane::MaxLines);
        QVERIFY(kept.size() >= vj::RichPane::keptAfterCut(vj::RichPane::MaxLines));
        QCOMPARE(kept.first(), QString("spot %1").arg(total - kept.size()));
        QCOMPARE(kept.last(), QString("spot %1").arg(total - 1));
        // Cleared and filled again, the bound still holds.
        pane.clear();
        vj::RichPane::appendLines(&pane, burst);
        QVERIFY(vj::RichPane::lines(&pane).size() <= vj::RichPane::MaxLines);
        QCOMPARE(vj::RichPane::lines(&pane).last(), QString("spot %1").arg(total - 1));
    }

    // The position a full pane returns still points at the new line after its top was cut.
    void positionAfterTheTopIsCut()
    {
        QTextEdit pane;
        vj::RichPane::limitLines(&pane, 10);
        for (int i = 0; i < 10; ++i)
            vj::RichPane::appendLine(&pane, QString("line %1").arg(i));
        const int at = vj::RichPane::appendLine(&pane, "DL1ABC: hello");
        QCOMPARE(vj::RichPane::lines(&pane).size(), vj::RichPane::keptAfterCut(10));
        vj::RichPane::boldRange(&pane, at, 6);
        QCOMPARE(pane.toPlainText().mid(at, 6), QString("DL1ABC"));
        QCOMPARE(formatAt(pane, at).fontWeight(), int(QFont::Bold));
    }

    void tailStaysTheLastLine()
    {
        QTextEdit pane;
        vj::RichPane::appendLine(&pane, "connected", {QColor(0xFF, 0x00, 0x00)});
        vj::RichPane::setTail(&pane, "0815Z DL2XYZ Gr");
        QVERIFY(vj::RichPane::hasTail(&pane));
        QCOMPARE(vj::RichPane::lines(&pane), QStringList({"connected", "0815Z DL2XYZ Gr"}));
        vj::RichPane::setTail(&pane, "0815Z DL2XYZ Grüße");
        vj::RichPane::appendLine(&pane, "/show user", {QColor(0x82, 0x00, 0xC3)});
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

    // Reads queued in one pass of the event loop leave the pane exactly as the same reads one by one: the same
    // lines, cut at the same places, in the same formats, with the same tail.
    void queuedReadsEndAsReadByRead_data()
    {
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<int>("longest");
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("emptyShare"); // of 20 lines
        QTest::newRow("unbounded") << 0 << 8 << 1u << 3;
        QTest::newRow("small reads, many cuts") << 20 << 6 << 2u << 3;
        QTest::newRow("reads longer than the pane") << 20 << 45 << 3u << 3;
        QTest::newRow("each read about one cut") << 50 << 12 << 4u << 3;
        QTest::newRow("mostly empty lines") << 20 << 30 << 7u << 14;
        QTest::newRow("the bound of a window") << vj::RichPane::MaxLines << 700 << 5u << 3;
        QTest::newRow("too small to wait") << 2 << 4 << 6u << 3;
    }
    void queuedReadsEndAsReadByRead()
    {
        QFETCH(int, maxLines);
        QFETCH(int, longest);
        QFETCH(quint32, seed);
        QFETCH(int, emptyShare);
        const QList<Read> reads = traffic(seed, 120, longest, emptyShare);
        QTextEdit byRead, queued;
        for (QTextEdit *p : {&byRead, &queued})
            if (maxLines > 0) vj::RichPane::limitLines(p, maxLines);
        // Several passes of the event loop, each with a few reads.
        for (qsizetype r = 0; r < reads.size(); ++r) {
            apply(byRead, reads[r], false);
            apply(queued, reads[r], true);
            QCOMPARE(vj::RichPane::hasTail(&queued), vj::RichPane::hasTail(&byRead));
            QCOMPARE(vj::RichPane::tailText(&queued), vj::RichPane::tailText(&byRead));
            if (r % 17 == 16) QTRY_COMPARE(panePicture(&queued), panePicture(&byRead)); // the event loop runs
        }
        QCOMPARE(vj::RichPane::lines(&queued), vj::RichPane::lines(&byRead));
        QCOMPARE(panePicture(&queued), panePicture(&byRead));
        QCOMPARE(queued.textCursor().position(), queued.document()->characterCount() - 1); // scrolled to the end
    }

    // Whatever reads or changes a pane sees the queued lines first; a pane cleared drops them.
    void queuedLinesAreThereForWhoeverLooks()
    {
        QTextEdit pane;
        vj::RichPane::appendLines(&pane, {{"first", {}}, {"second", {}}});
        vj::RichPane::queueLines(&pane, {{"DL1ABC: hello", {}}});
        vj::RichPane::setTail(&pane, "0815Z DL2");
        QVERIFY(vj::RichPane::hasTail(&pane));
        QCOMPARE(vj::RichPane::tailText(&pane), QString("0815Z DL2"));
        QCOMPARE(pane.document()->blockCount(), 2); // not yet in the document
        const int at = vj::RichPane::appendLine(&pane, "connected", {QColor(0xFF, 0x00, 0x00)});
        QCOMPARE(vj::RichPane::lines(&pane),
                 QStringList({"first", "second", "DL1ABC: hello", "connected", "0815Z DL2"}));
        QCOMPARE(formatAt(pane, at).foreground().color(), QColor(255, 0, 0));

        vj::RichPane::queueLines(&pane, {{"DL1ABC: again", {}}});
        vj::RichPane::boldRange(&pane, 0, 5);
        QCOMPARE(pane.document()->blockCount(), 6);
        QCOMPARE(formatAt(pane, 0).fontWeight(), int(QFont::Bold));

        vj::RichPane::queueLines(&pane, {{"lost", {}}});
        vj::RichPane::clearTail(&pane);
        pane.clear();
        QVERIFY(!vj::RichPane::hasTail(&pane));
        QTest::qWait(200);
        QVERIFY(pane.document()->isEmpty());
    }

    // A burst of reads in one pass reaches the document in one go once the loop runs, and lines the pane would
    // cut before then never reach it.
    void aBurstIsOneEdit()
    {
        QTextEdit pane;
        vj::RichPane::limitLines(&pane, 1000);
        vj::RichPane::appendLines(&pane, {{"connected", {}}, {"welcome", {}}});
        int edits = 0, added = 0;
        connect(pane.document(), &QTextDocument::contentsChange, &pane, [&](int, int, int charsAdded) {
            ++edits;
            added += charsAdded;
        });
        for (int r = 0; r < 400; ++r) {
            QList<vj::RichPane::Line> read;
            for (int i = 0; i < 50; ++i)
                read.append({QString("DX de DL1ABC: spot %1").arg(r * 50 + i), {QColor(0x01, 0xA6, 0x4F)}});
            vj::RichPane::queueLines(&pane, read);
        }
        QCOMPARE(edits, 0);
        QTRY_VERIFY(edits > 0);
        QVERIFY(edits <= 2); // the lines at the end; the cut at the top is an edit of its own
        QCOMPARE(vj::RichPane::lines(&pane).last(), QString("DX de DL1ABC: spot 19999"));
        QVERIFY(added < 2 * pane.document()->characterCount());
    }
};

QTEST_MAIN(RichPaneTest)
#include "tst_rich_pane.moc"
