// Received text made fit for a pane: UTF-8 decoded across reads, lines assembled across reads, control
// characters removed. Every case is also fed split at every byte.
#include "received_text.h"

#include <QtTest>

namespace {
// U+FFFD, the character the decoder is expected to put in place of invalid input.
const QChar Bad(0xFFFD);

// Feeds bytes to one decoder in pieces cut at ascending offsets. For example, cuts {2, 5} on 7
// bytes give [0,2), [2,5) and [5,7). The final flush gives out a sequence still open at the end.
QString decodeSplit(const QByteArray &bytes, const QList<qsizetype> &cuts)
{
    vj::Utf8Decoder d;
    QString out;
    qsizetype from = 0;
    for (qsizetype cut : cuts) {
        out += d.decode(bytes.mid(from, cut - from));
        from = cut;
    }
    out += d.decode(bytes.mid(from));
    return out + d.flush();
}

struct Assembled {
    QStringList lines;
    QString tail;
};

// Feeds the pieces in order to one assembler and collects every finished line. tail is whatever
// remains unfinished after the last piece.
Assembled assemble(const QStringList &pieces)
{
    vj::LineAssembler a;
    Assembled out;
    for (const QString &p : pieces)
        out.lines += a.feed(p);
    out.tail = a.tail();
    return out;
}

// The prompt "Go>", perhaps with a blank after it.
qsizetype goPrompt(QStringView text)
{
    // The longer form is tried first, so "Go> x" gives 4 and "Go>x" gives 3. A result of 0 means
    // no prompt.
    return text.startsWith(u"Go> ") ? 4 : text.startsWith(u"Go>") ? 3 : 0;
}
} // namespace

class ReceivedTextTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives bytes and the text expected after decode and flush. The rows expect one
    // U+FFFD for a sequence cut short, but one per byte for overlong forms, surrogates and values
    // above U+10FFFF.
    void decodesUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("DX de DL1ABC\r\n") << QString("DX de DL1ABC\r\n");
        QTest::newRow("two, three and four bytes") << QByteArray("Gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x93\xbb")
                                                   << QString("Grüß € ") + QString::fromUcs4(U"\U0001F4FB");
        QTest::newRow("Latin-1 byte before a line end keeps the line end")
            << QByteArray("gr\xe4\r\nDX de") << QString("gr") + Bad + "\r\nDX de";
        QTest::newRow("lead byte before a lead byte")
            << QByteArray("\xc3\xc3\xa4") << QString(Bad) + QString::fromUtf8("\xc3\xa4");
        // The literal is split so that "A" is not read as another hex digit of \x82.
        QTest::newRow("three-byte sequence cut short") << QByteArray("\xe2\x82"
                                                                     "A")
                                                       << QString(Bad) + "A";
        QTest::newRow("four-byte sequence cut short before a percent")
            << QByteArray("\xf0\x9f\x93%") << QString(Bad) + "%";
        // Split for the same reason, since "b" is a hex digit.
        QTest::newRow("lone continuation bytes") << QByteArray("a\x80\xbf"
                                                               "b")
                                                 << "a" + QString(2, Bad) + "b";
        QTest::newRow("overlong forms") << QByteArray("\xc0\xaf\xe0\x80\xaf") << QString(5, Bad);
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80"
                                                 "x")
                                   << QString(3, Bad) + "x";
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80\xf5") << QString(5, Bad);
        // 0xFF never occurs in UTF-8 and gives one U+FFFD, while the next four bytes are the
        // highest valid code point.
        QTest::newRow("telnet's doubled 255 and the highest code point")
            << QByteArray("\xff\xf4\x8f\xbf\xbf") << QString(Bad) + QString::fromUcs4(U"\U0010FFFF");
        QTest::newRow("sequence open at the end of the stream") << QByteArray("abc\xe2\x82") << "abc" + QString(Bad);
    }
    // Checks the whole input, every single cut, every pair of cuts and a cut at every byte; a == b
    // gives an empty middle piece. For 5 bytes that is 4 single cuts and 10 pairs, and each must
    // match the unsplit result.
    void decodesUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeSplit(bytes, {}), text);
        for (qsizetype cut = 1; cut < bytes.size(); ++cut)
            QCOMPARE(decodeSplit(bytes, {cut}), text);
        for (qsizetype a = 1; a < bytes.size(); ++a)
            for (qsizetype b = a; b < bytes.size(); ++b)
                QCOMPARE(decodeSplit(bytes, {a, b}), text);
        QList<qsizetype> everyByte;
        for (qsizetype cut = 1; cut < bytes.size(); ++cut)
            everyByte << cut;
        QCOMPARE(decodeSplit(bytes, everyByte), text);
    }

    // decode gives out only complete characters. The lead byte C3 waits as carry until BC
    // completes it as ü, and flush then has nothing left.
    void carryIsHeldUntilTheNextRead()
    {
        vj::Utf8Decoder d;
        QCOMPARE(d.decode("Gr\xc3"), QString("Gr"));
        QVERIFY(d.hasCarry());
        QCOMPARE(d.decode("\xbc"), QString("ü"));
        QVERIFY(!d.hasCarry());
        QCOMPARE(d.flush(), QString());
    }

    // Tab survives, while C0 controls, DEL and C1 controls go. Escape sequences go whole, whether
    // CSI, charset, ESC 7, or OSC ended by BEL or ESC \, and so does one left incomplete at the
    // end.
    void stripsControls_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain text untouched") << "DX de DL1ABC: 14062.0 x01r 100%"
                                              << "DX de DL1ABC: 14062.0 x01r 100%";
        QTest::newRow("tab kept") << "a\tb"
                                  << "a\tb";
        QTest::newRow("NUL, BEL, backspace, form feed, DEL")
            << QString("a") + QChar(0) + "b\a\bc\fd" + QChar(0x7F) << "abcd";
        QTest::newRow("C1 controls") << QString("a") + QChar(0x85) + QChar(0x9B) + "b"
                                     << "ab";
        QTest::newRow("colour sequences") << "\x1b[1;31mDL1ABC\x1b[0m chat>"
                                          << "DL1ABC chat>";
        // "7" is a separate literal so that it is not read as a hex digit of \x1b.
        QTest::newRow("cursor and charset sequences") << "\x1b[2J\x1b[H\x1b(Bhello\x1b"
                                                         "7"
                                                      << "hello";
        QTest::newRow("window title string") << "\x1b]0;title\ahere \x1b]2;x\x1b\\now"
                                             << "here now";
        QTest::newRow("escape at the end") << "text\x1b"
                                           << "text";
        QTest::newRow("escape cut inside its parameters") << "text\x1b[3"
                                                          << "text";
    }
    void stripsControls()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(vj::stripControls(text), shown);
    }

    // CR LF and LF CR each count as one line end, but two ends of the same kind make two. For
    // example, "a\r\rb" gives "a" and then an empty line.
    void assemblesLines_data()
    {
        QTest::addColumn<QString>("stream");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("tail");
        QTest::newRow("CR LF") << "abc\r\ndef\r\n" << QStringList{"abc", "def"} << "";
        QTest::newRow("LF CR, rest kept as tail") << "abc\n\rdef" << QStringList{"abc"} << "def";
        QTest::newRow("lone CR and lone LF end lines") << "a\rb\nc\r\n" << QStringList{"a", "b", "c"} << "";
        QTest::newRow("two ends of the same kind are two ends")
            << "a\r\rb\n\nc" << QStringList{"a", "", "b", ""} << "c";
        QTest::newRow("empty lines between pairs") << "a\r\n\r\n\r\nb\n\r\n\rc\r\n"
                                                   << QStringList{"a", "", "", "b", "", "c"} << "";
        QTest::newRow("percent is text") << "solar flux up 10%\r\n100%%\r\n"
                                         << QStringList{"solar flux up 10%", "100%%"} << "";
        QTest::newRow("a prompt stays the tail") << "NATTER chat\r\nLogin: " << QStringList{"NATTER chat"} << "Login: ";
        QTest::newRow("CR NUL is a bare CR") << QString("a\r") + QChar(0) + "\nb" << QStringList{"a"} << "b";
        QTest::newRow("controls removed from lines and tail")
            << "\x1b[31mDX de\a\r\n\x1b[1mlogin: " << QStringList{"DX de"} << "login: ";
    }
    // Each row runs three ways: as one feed, split in two at every position including both ends,
    // and one character per feed. All three must give the same lines and tail.
    void assemblesLines()
    {
        QFETCH(QString, stream);
        QFETCH(QStringList, lines);
        QFETCH(QString, tail);
        const Assembled whole = assemble({stream});
        QCOMPARE(whole.lines, lines);
        QCOMPARE(whole.tail, tail);
        for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
            const Assembled split = assemble({stream.left(cut), stream.mid(cut)});
            QCOMPARE(split.lines, lines);
            QCOMPARE(split.tail, tail);
        }
        QStringList chars;
        for (QChar c : stream)
            chars << QString(c);
        const Assembled single = assemble(chars);
        QCOMPARE(single.lines, lines);
        QCOMPARE(single.tail, tail);
    }

    // The tail is readable before its line ends. A CR ends the line at once, the LF that follows
    // completes the pair without giving a line, and a second LF ends an empty line.
    void tailGrowsUntilItsLineEnds()
    {
        vj::LineAssembler a;
        QCOMPARE(a.feed("0815Z DL2XYZ Gr"), QStringList());
        QCOMPARE(a.tail(), QString("0815Z DL2XYZ Gr"));
        QCOMPARE(a.feed("üße aus"), QStringList());
        QCOMPARE(a.tail(), QString("0815Z DL2XYZ Grüße aus"));
        QCOMPARE(a.feed(" München\r"), QStringList{"0815Z DL2XYZ Grüße aus München"});
        QVERIFY(!a.hasTail());
        QCOMPARE(a.feed("\n"), QStringList()); // the rest of the CR LF pair
        QCOMPARE(a.feed("\n"), QStringList{""});
    }

    // Input of twice the limit plus 5 characters, with no line end, gives two lines of exactly the
    // limit and leaves the 5 extra characters as the tail.
    void endlessLineIsCut()
    {
        vj::LineAssembler a;
        const QString flood(vj::LineAssembler::MaxLineLength * 2 + 5, 'x');
        const QStringList lines = a.feed(flood);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.first().size(), vj::LineAssembler::MaxLineLength);
        QCOMPARE(a.tail(), QString(5, 'x'));
    }

    // The limit counts shown text: a line of the limit or a multiple of it gives no empty line after it, and an
    // escape sequence is never cut, also when it is split between reads.
    void lineAtTheLimit_data()
    {
        QTest::addColumn<QString>("stream");
        QTest::addColumn<QStringList>("lines");
        const qsizetype max = vj::LineAssembler::MaxLineLength;
        QTest::newRow("exactly the limit") << QString(max, 'a') + "\r\nb\r\n" << QStringList{QString(max, 'a'), "b"};
        QTest::newRow("twice the limit") << QString(2 * max, 'a') + "\n\r"
                                         << QStringList{QString(max, 'a'), QString(max, 'a')};
        // The escape sequence starting at max - 1 is removed whole, so the shown "r" fills the
        // line to the limit and "ed" starts the next line.
        QTest::newRow("escape sequence at the cut") << QString(max - 1, 'a') + "\x1b[1;31mred\x1b[0m\r\n"
                                                    << QStringList{QString(max - 1, 'a') + "r", "ed"};
        // Fifty copies of ESC[0m and BEL add no shown text, so "b" still fits on the line.
        QTest::newRow("controls do not count") << QString(max - 1, 'a') + QString("\x1b[0m\a").repeated(50) + "b\r\n"
                                               << QStringList{QString(max - 1, 'a') + "b"};
    }
    void lineAtTheLimit()
    {
        QFETCH(QString, stream);
        QFETCH(QStringList, lines);
        const qsizetype max = vj::LineAssembler::MaxLineLength;
        // The cuts cluster around the limit. The tail is always empty because every row ends with
        // a line end.
        for (qsizetype cut : {qsizetype(0), max - 1, max, max + 1, max + 2, max + 4, stream.size() - 1}) {
            const Assembled split = assemble({stream.left(cut), stream.mid(cut)});
            QCOMPARE(split.lines, lines);
            QCOMPARE(split.tail, QString());
        }
    }

    // A line is given out as it came. A prompt the forms recognise that stood at the end of a read ends as a line
    // of its own before the next character that makes it none; a message behind a prompt is cut off its line
    // however it comes. standsAt: the reads that end where the prompt stands, and what they give.
    void promptEndsAsALineOfItsOwn_data()
    {
        QTest::addColumn<QString>("stream");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QList<int>>("standsAt");
        QTest::addColumn<QStringList>("standingLines");
        QTest::addColumn<QString>("standingTail");
        // standsAt lists the cut positions where the first read ends just after the prompt. For
        // example, cutting "Go> next\r\n" at 3 or 4 gives "Go> " and "next" instead of "Go> next";
        // at 3 the blank that follows is still joined to the prompt.
        QTest::newRow("text after the prompt")
            << "Go> next\r\n"
            << QStringList{"Go> next"} << "" << QList<int>{3, 4} << QStringList{"Go> ", "next"} << "";
        QTest::newRow("prompt without its blank")
            << "Go>next" << QStringList{} << "Go>next" << QList<int>{3} << QStringList{"Go>"} << "next";
        QTest::newRow("the prompt's own line end")
            << "Go> \r\nx" << QStringList{"Go> "} << "x" << QList<int>{} << QStringList{} << "";
        // Cuts 3 to 8 fall on the prompt, its blank or inside the escape sequence, which adds no
        // text, so at each of them the prompt still stands at the end of the read.
        QTest::newRow("an escape sequence is no text") << "Go> \x1b[1mnext" << QStringList{} << "Go> next"
                                                       << QList<int>{3, 4, 5, 6, 7, 8} << QStringList{"Go> "} << "next";
        QTest::newRow("a message behind the prompt")
            << "Go> MSG here\r\n"
            << QStringList{"Go> ", "MSG here"} << "" << QList<int>{} << QStringList{} << "";
        // goPrompt does not match "Hi>", so the message stays on its line.
        QTest::newRow("a message behind a prompt of no known form")
            << "Hi> MSG here\r\n"
            << QStringList{"Hi> MSG here"} << "" << QList<int>{} << QStringList{} << "";
        // "Go>Go> " matches only the three-character form, because "Go>G" is not "Go> ", so "Go>"
        // becomes a line of its own.
        QTest::newRow("prompts in a row before a message")
            << "Go> Go>Go> MSG here\r\n"
            << QStringList{"Go> ", "Go>", "Go> ", "MSG here"} << "" << QList<int>{} << QStringList{} << "";
        QTest::newRow("prompts in a row before other text")
            << "Go> Go> next\r\n"
            << QStringList{"Go> ", "Go> next"} << "" << QList<int>{7, 8} << QStringList{"Go> ", "Go> ", "next"} << "";
        QTest::newRow("not at the start") << "a Go> b\r\n"
                                          << QStringList{"a Go> b"} << "" << QList<int>{} << QStringList{} << "";
    }
    // A fresh assembler is used for every cut. When a tail remains, endTail hands it out as a
    // line, and the CR LF that follows then ends an empty line instead of being taken as the rest
    // of it.
    void promptEndsAsALineOfItsOwn()
    {
        QFETCH(QString, stream);
        QFETCH(QStringList, lines);
        QFETCH(QString, tail);
        QFETCH(QList<int>, standsAt);
        QFETCH(QStringList, standingLines);
        QFETCH(QString, standingTail);
        // The first member gives the prompt's length and the second tells whether the text behind
        // the prompt is a message.
        const vj::PromptForms forms{goPrompt, [](QStringView l) { return l.startsWith(u"MSG"); }};
        for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
            const bool stands = standsAt.contains(int(cut));
            const QString &expectedTail = stands ? standingTail : tail;
            vj::LineAssembler a(forms);
            QStringList got = a.feed(stream.left(cut));
            got += a.feed(stream.mid(cut));
            QCOMPARE(got, stands ? standingLines : lines);
            QCOMPARE(a.tail(), expectedTail);
            if (!expectedTail.isEmpty()) {
                QCOMPARE(a.endTail(), QStringList{expectedTail}); // as if its line end had come
                QCOMPARE(a.feed("\r\n"), QStringList{""});
            }
        }
    }

    // A send ends the tail only when it is a prompt; a line still arriving stays open.
    void onlyAPromptEndsBeforeItsLineEnd()
    {
        // nullptr: with no message form, no message is cut off behind a prompt.
        const vj::PromptForms forms{goPrompt, nullptr};
        vj::LineAssembler a(forms);
        QCOMPARE(a.feed("DX de DL2XYZ: 14062.0 x0"), QStringList{});
        // endPrompt gives nothing while the tail is not a prompt and leaves the tail in place.
        // After "Go> " it gives out the prompt and clears the tail.
        QCOMPARE(a.endPrompt(), QStringList{});
        QCOMPARE(a.feed("4s\r\nGo> "), QStringList{"DX de DL2XYZ: 14062.0 x04s"});
        QVERIFY(a.tailIsPrompt());
        QCOMPARE(a.endPrompt(), QStringList{"Go> "});
        QVERIFY(!a.hasTail());
    }

    // The limit counts the line that is left once the prompts before it are cut off; a prompt that stays on its
    // line counts with it.
    void limitCountsTheLineBehindThePrompts_data()
    {
        QTest::addColumn<QString>("stream");
        QTest::addColumn<QStringList>("lines");
        const qsizetype max = vj::LineAssembler::MaxLineLength;
        // "MSG" plus max - 3 characters makes a message of exactly the limit.
        const QString message = "MSG" + QString(max - 3, 'm');
        // The prompts cut off in front of the message do not count toward the limit. Text other
        // than a message stays on its prompt's line, and "Go> " uses four characters of the limit
        // there, leaving room for max - 4 x's.
        QTest::newRow("a message of the limit") << "Go> Go> " + message + "\r\n"
                                                << QStringList{"Go> ", "Go> ", message};
        QTest::newRow("one more") << "Go> " + message + "z\r\n" << QStringList{"Go> ", message, "z"};
        QTest::newRow("other text stays with its prompt")
            << "Go> Go> " + QString(max, 'x') + "\r\n"
            << QStringList{"Go> ", "Go> " + QString(max - 4, 'x'), "xxxx"};
    }
    void limitCountsTheLineBehindThePrompts()
    {
        QFETCH(QString, stream);
        QFETCH(QStringList, lines);
        // For every cut, the same lines must come out and no tail may remain.
        for (qsizetype cut : {qsizetype(0), qsizetype(2), qsizetype(6), qsizetype(9), stream.size() - 3}) {
            vj::LineAssembler a({goPrompt, [](QStringView l) { return l.startsWith(u"MSG"); }});
            QStringList got = a.feed(stream.left(cut));
            got += a.feed(stream.mid(cut));
            QCOMPARE(got, lines);
            QVERIFY(!a.hasTail());
        }
    }

    // A character outside the 16-bit range is two halves in a string; the cut falls before it, not inside.
    void endlessLineIsCutBetweenCharacters_data()
    {
        QTest::addColumn<int>("split"); // where the feed is cut in two, 0: one feed
        QTest::newRow("one feed") << 0;
        // The character starts at MaxLineLength - 1, so a split at MaxLineLength falls between its
        // two halves.
        QTest::newRow("halves in two feeds") << vj::LineAssembler::MaxLineLength;
    }
    void endlessLineIsCutBetweenCharacters()
    {
        QFETCH(int, split);
        const QString radio = QString::fromUtf8("\xf0\x9f\x93\xbb");
        const QString flood = QString(vj::LineAssembler::MaxLineLength - 1, 'x') + radio + "yz";
        vj::LineAssembler a;
        QStringList lines = a.feed(split ? flood.left(split) : flood);
        if (split) lines += a.feed(flood.mid(split));
        // The line stops at max - 1 characters rather than separating the pair, so the whole
        // character goes to the tail with "yz".
        QCOMPARE(lines, QStringList{QString(vj::LineAssembler::MaxLineLength - 1, 'x')});
        QCOMPARE(a.tail(), radio + "yz");
    }
};

// Builds main on QCoreApplication, with no GUI application object.
QTEST_GUILESS_MAIN(ReceivedTextTest)
#include "tst_received_text.moc"
