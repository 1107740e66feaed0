// Text helpers and whole-file reading and writing.
#include "test_station.h"
#include "text.h"
#include "text_file.h"

#include <QtTest>

class TextTest : public QObject {
    Q_OBJECT
private slots:
    // Every character up to code 32, CR and LF included, is trimmed from both ends. U+00A0 is not
    // trimmed, and a string made only of such characters becomes empty.
    void trimCtl_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("blanks") << "  a b  "
                                << "a b";
        QTest::newRow("controls") << QString("\t\r\n\x01x\x1f ") << "x";
        QTest::newRow("nbsp stays") << QString(QChar(0xA0)) + "x" << QString(QChar(0xA0)) + "x";
        QTest::newRow("only controls") << "\t \r"
                                       << "";
    }
    void trimCtl()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(vj::trimCtl(in), out);
    }

    // The result is cut to at most width UTF-8 bytes without splitting a character. For example,
    // "Aä" takes 1 + 2 = 3 bytes, so width 2 leaves only "A". In "A€B", "A€" already needs 4
    // bytes, so width 3 also gives "A". The 4-byte emoji needs width 5 to stay next to "A".
    void cutBytes_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("out");
        QTest::newRow("ascii") << "ABCDEF" << 4 << "ABCD";
        QTest::newRow("short") << "AB" << 4 << "AB";
        QTest::newRow("umlaut whole") << "Aä" << 3 << "Aä";
        QTest::newRow("umlaut not split") << "Aä" << 2 << "A";
        QTest::newRow("euro not split") << "A€B" << 3 << "A";
        QTest::newRow("emoji not split") << QString("A") + QString::fromUtf8("\xF0\x9F\x98\x80") << 4 << "A";
        QTest::newRow("emoji whole") << QString("A") + QString::fromUtf8("\xF0\x9F\x98\x80") << 5
                                     << QString("A") + QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("zero") << "A" << 0 << "";
    }
    void cutBytes()
    {
        QFETCH(QString, in);
        QFETCH(int, width);
        QFETCH(QString, out);
        QCOMPARE(vj::cutBytes(in, width), out);
        // For every row the cut fits within the width, with a negative width counted as 0.
        QVERIFY(vj::byteLength(vj::cutBytes(in, width)) <= qMax(width, 0));
        // byteLength must match the size of the UTF-8 encoding.
        QCOMPARE(vj::byteLength(in), int(in.toUtf8().size()));
    }

    // cutChars counts code points, not UTF-16 units: with 2, the emoji (two units) and ä are kept
    // and b is dropped.
    void cutCharsCountsCodePoints()
    {
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        QCOMPARE(vj::cutChars(emoji + "äb", 2), emoji + "ä");
        QCOMPARE(vj::cutChars(emoji + "b", 1), emoji);
        QCOMPARE(vj::cutChars("abc", 5), "abc");
        QCOMPARE(vj::cutChars("abc", 0), "");
    }

    // from is a 0-based code-point index and n a code-point count, where -1 means up to the end. A
    // start past the end gives an empty result, and a count past the end gives the shorter tail.
    void midCharsCountsCodePoints_data()
    {
        const QString e = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("part");
        // The two emoji are two characters but four UTF-16 units, so index 2 is "a" and "ab" comes
        // back.
        QTest::newRow("after pairs") << e + e + "abc" << 2 << 2 << "ab";
        QTest::newRow("pairs whole") << "a" + e + e + "b" << 1 << 2 << e + e;
        QTest::newRow("to the end") << e + "abc" << 1 << -1 << "abc";
        QTest::newRow("past the end") << "abc" << 5 << 2 << "";
        QTest::newRow("short tail") << "abc" << 2 << 5 << "c";
        QTest::newRow("none") << e + "abc" << 0 << 0 << "";
    }
    void midCharsCountsCodePoints()
    {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, n);
        // QTEST compares the result directly with the row's "part" column.
        QTEST(vj::midChars(text, from, n), "part");
    }

    // The text is padded with spaces to width UTF-8 bytes and is never cut. For example, "Öl"
    // takes 3 bytes, so two spaces bring it to 5.
    void padToBytes_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("out");
        QTest::newRow("pads") << "AB" << 5 << "AB   ";
        QTest::newRow("exact") << "ABCDE" << 5 << "ABCDE";
        QTest::newRow("never cuts") << "ABCDEFG" << 5 << "ABCDEFG";
        QTest::newRow("bytes") << "Öl" << 5 << "Öl  ";
        QTest::newRow("empty") << "" << 2 << "  ";
    }
    void padToBytes()
    {
        QFETCH(QString, in);
        QFETCH(int, width);
        QFETCH(QString, out);
        QCOMPARE(vj::padToBytes(in, width), out);
    }

    // Only A–Z and a–z change case. Umlauts and ß stay as they are.
    void asciiCaseOnly()
    {
        QCOMPARE(vj::asciiUpper("dl1abc/p äöü ß"), "DL1ABC/P äöü ß");
        QCOMPARE(vj::asciiLower("LIVE=NO ÄÖ"), "live=no ÄÖ");
    }

    // The number is zero-padded to at least three digits. 1000 already has four, so it stays
    // whole.
    void nextNumberText_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("out");
        QTest::newRow("0") << 0 << "000";
        QTest::newRow("7") << 7 << "007";
        QTest::newRow("42") << 42 << "042";
        QTest::newRow("999") << 999 << "999";
        QTest::newRow("1000") << 1000 << "1000";
    }
    void nextNumberText()
    {
        QFETCH(int, n);
        QFETCH(QString, out);
        QCOMPARE(vj::nextNumberText(n), out);
    }

    // On failure the fallback of -1 comes back and ok is false. Leading blanks and tabs are
    // accepted but trailing ones are not, a '+' or '-' sign is allowed, and only ASCII decimal
    // digits count. Values outside int fail, while the exact int limits are accepted.
    void toIntOr_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "12" << true << 12;
        QTest::newRow("leading zeros") << "0042" << true << 42;
        QTest::newRow("minus") << "-5" << true << -5;
        QTest::newRow("plus") << "+5" << true << 5;
        QTest::newRow("leading blank") << " 12" << true << 12;
        QTest::newRow("leading tab") << "\t12" << true << 12;
        QTest::newRow("trailing blank") << "12 " << false << -1;
        QTest::newRow("empty") << "" << false << -1;
        QTest::newRow("sign only") << "-" << false << -1;
        QTest::newRow("hex refused") << "$1A" << false << -1;
        QTest::newRow("0x refused") << "0x1A" << false << -1;
        QTest::newRow("letters") << "12A" << false << -1;
        QTest::newRow("decimal point") << "1.5" << false << -1;
        QTest::newRow("max") << "2147483647" << true << 2147483647;
        QTest::newRow("min") << "-2147483648" << true << int(-2147483648LL);
        QTest::newRow("overflow") << "2147483648" << false << -1;
        QTest::newRow("long overflow") << "99999999999999999999" << false << -1;
        QTest::newRow("arabic digits refused") << QString::fromUtf8("\xD9\xA1") << false << -1;
    }
    void toIntOr()
    {
        QFETCH(QString, in);
        QFETCH(bool, ok);
        QFETCH(int, value);
        // gotOk starts as the opposite of the expected flag, so a toIntOr that never sets the flag
        // fails this check.
        bool gotOk = !ok;
        QCOMPARE(vj::toIntOr(in, -1, &gotOk), value);
        QCOMPARE(gotOk, ok);
    }

    // Lines may end in CRLF or LF. A last line without an end is still returned, and a final line
    // end adds no extra line, so "a\r\n\r\nb\r\n\r\n" gives four lines with the last one empty. A
    // UTF-8 byte order mark is dropped, and each invalid byte becomes one U+FFFD.
    void readTextLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("lf") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("no last line end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("empty lines kept") << QByteArray("a\r\n\r\nb\r\n\r\n") << QStringList{"a", "", "b", ""};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("bom dropped") << QByteArray("\xEF\xBB\xBFpkr=x\r\n") << QStringList{"pkr=x"};
        QTest::newRow("bad bytes replaced")
            << QByteArray("a\xFF\xFE"
                          "b\r\n\xC3\r\nc")
            << QStringList{QString("a") + QChar(0xFFFD) + QChar(0xFFFD) + "b", QString(QChar(0xFFFD)), "c"};
        QTest::newRow("utf8") << QByteArray("Grüße\r\n") << QStringList{"Grüße"};
    }
    void readTextLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        TestStation st;
        st.writeBytes("f.txt", bytes);
        // exists, error and lines are checked separately, because a missing file and an unreadable
        // file differ only in these fields.
        const vj::TextFileResult r = vj::readTextLines(st.path("f.txt"));
        QVERIFY(r.exists);
        QVERIFY(r.error.isEmpty());
        QCOMPARE(r.lines, lines);
    }

    // A missing file gives exists false with no error and no lines, so it can be read as an empty
    // file.
    void readMissingFileIsNoError()
    {
        TestStation st;
        const vj::TextFileResult r = vj::readTextLines(st.path("none.txt"));
        QVERIFY(!r.exists);
        QVERIFY(r.error.isEmpty());
        QVERIFY(r.lines.isEmpty());
    }

    // A folder counts as existing, but reading it sets an error.
    void readUnreadableFileReportsError()
    {
        TestStation st;
        // A folder exists but cannot be read as a file.
        const vj::TextFileResult r = vj::readTextLines(st.path("cfg"));
        QVERIFY(r.exists);
        QVERIFY(!r.error.isEmpty());
    }

    // A falsy result means success. Every line, the last one included, ends in CRLF. Append adds
    // lines after the existing content and creates a missing file. writeWholeFile writes the bytes
    // unchanged, without turning "\n" into CRLF.
    void writeAndAppendUseCrLf()
    {
        TestStation st;
        QVERIFY(!vj::writeTextLines(st.path("f.txt"), {"eins", "zwei ä"}));
        QCOMPARE(st.readBytes("f.txt"), QByteArray("eins\r\nzwei ä\r\n"));
        QVERIFY(!vj::appendTextLines(st.path("f.txt"), {"drei", ""}));
        QCOMPARE(st.readBytes("f.txt"), QByteArray("eins\r\nzwei ä\r\ndrei\r\n\r\n"));
        QVERIFY(!vj::appendTextLines(st.path("new.txt"), {"x"}));
        QCOMPARE(st.readBytes("new.txt"), QByteArray("x\r\n"));
        QVERIFY(!vj::writeWholeFile(st.path("raw.bin"), QByteArray("a\nb")));
        QCOMPARE(st.readBytes("raw.bin"), QByteArray("a\nb"));
    }

    void failedWritesKeepTheOldFile()
    {
        TestStation st;
        st.writeBytes("blocker", "old\r\n");
        // The parent of these paths is a file, so nothing can be created there (even as root).
        const QString bad = st.path("blocker/x.txt");
        const auto e1 = vj::writeTextLines(bad, {"new"});
        QVERIFY(e1);
        // The error text names the path that failed.
        QVERIFY(e1->contains("blocker"));
        // Append and writeWholeFile also report an error for this path.
        QVERIFY(vj::appendTextLines(bad, {"new"}));
        QVERIFY(vj::writeWholeFile(bad, "new"));
        QCOMPARE(st.readBytes("blocker"), QByteArray("old\r\n"));
        // Replacing a folder by a file fails and leaves the folder alone.
        QVERIFY(vj::writeTextLines(st.path("log"), {"new"}));
        // The folder still exists after the failed write.
        QVERIFY(QFileInfo(st.path("log")).isDir());
    }
};

QTEST_GUILESS_MAIN(TextTest)
#include "tst_text.moc"
