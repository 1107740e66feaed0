// INI files: lookups without regard to case, whole-file writes that keep the other lines.
#include "ini_file.h"
#include "test_station.h"

#include <QtTest>

namespace {
// Every line ends in CRLF. Two key lines come before any section header, followed by a blank line.
// [Global] holds a ';' line, a key with a trailing space, a value that itself contains '=', a line
// of spaces only and a '#' line that contains '='. [natter] follows with no blank line before it.
// The reads rows and the expected bytes of the write test both depend on this exact layout.
const QByteArray kFile = "pkr=https://example.org/\r\n"
                         "editor = mousepad\r\n"
                         "\r\n"
                         "[Global]\r\n"
                         "; account\r\n"
                         "PKRUser = oe1abc \r\n"
                         "pkrpswd=a=b\r\n"
                         "   \r\n"
                         "# a comment = not a key\r\n"
                         "[natter]\r\n"
                         "active=y\r\n";
} // namespace

// Each test writes its own input bytes through a TestStation before it builds an IniFile, so the
// file each test sees is set up by that test.
class IniFileTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a section, a key and the expected value. "(none)" is the default handed to
    // readString, so a row that expects it means the key must not be found, and reads() then also
    // expects valueExists to be false.
    void reads_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Both names differ in case from the file's "[Global]" and "PKRUser", and the blank after
        // oe1abc in the file must be trimmed away.
        QTest::newRow("case of section and key") << "GLOBAL"
                                                 << "pkruser"
                                                 << "oe1abc";
        // The line "pkrpswd=a=b" splits at its first '=', which gives the key pkrpswd and the
        // value "a=b".
        QTest::newRow("value after the first =") << "global"
                                                 << "PKRPSWD"
                                                 << "a=b";
        // The '#' line contains an '=', yet it still yields no key, so the lookup falls back to
        // the default.
        QTest::newRow("comment is no key") << "global"
                                           << "# a comment"
                                           << "(none)";
        // "pkr" appears only above the first header, so it is not part of Global even though
        // Global is the first section.
        QTest::newRow("lines before a section belong to none") << "global"
                                                               << "pkr"
                                                               << "(none)";
        QTest::newRow("other section") << "Natter"
                                       << "ACTIVE"
                                       << "y";
        // The file has no [DXSpider] header, so any key asked for there returns the default.
        QTest::newRow("missing section") << "DXSpider"
                                         << "active"
                                         << "(none)";
    }
    // One row checks readString and valueExists together: valueExists must be true exactly when
    // the value read is not the default marker.
    void reads()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        TestStation st;
        st.writeBytes("cfg/global.cfg", kFile);
        // The read methods are called on a const object.
        const vj::IniFile ini(st.path("cfg/global.cfg"));
        QCOMPARE(ini.readString(section, key, "(none)"), value);
        QCOMPARE(ini.valueExists(section, key), value != "(none)");
    }

    void sectionsKeysAndNumbers()
    {
        TestStation st;
        // top holds a plain number, Left has blanks around -3, width is not numeric, and [lastlog]
        // has no keys at all.
        st.writeBytes("cfg/windows.ini", "[Main]\r\ntop=12\r\nLeft= -3 \r\nwidth=abc\r\n[lastlog]\r\n");
        const vj::IniFile ini(st.path("cfg/windows.ini"));
        QCOMPARE(ini.readInteger("main", "top", 99), 12);
        // The blanks in " -3 " are trimmed before the text is parsed, which gives -3.
        QCOMPARE(ini.readInteger("main", "left", 99), -3);
        // "abc" does not parse as a number, so the default 99 comes back, the same result as for
        // the missing height key on the next line.
        QCOMPARE(ini.readInteger("main", "width", 99), 99);
        QCOMPARE(ini.readInteger("main", "height", 99), 99);
        // Keys are listed in file order and in the file's own spelling ("Left"), even though the
        // section is named in upper case.
        QCOMPARE(ini.readSection("MAIN"), (QStringList{"top", "Left", "width"}));
        // A header with no keys still counts as a section, and its name is matched without regard
        // to case.
        QVERIFY(ini.sectionExists("LastLog"));
        QVERIFY(!ini.sectionExists("natter"));
        // A missing file reads as if it were empty: the default comes back.
        QCOMPARE(vj::IniFile(st.path("cfg/none.ini")).readString("main", "top", "d"), "d");
    }

    void writeKeepsEveryOtherLine()
    {
        TestStation st;
        st.writeBytes("cfg/global.cfg", kFile);
        vj::IniFile ini(st.path("cfg/global.cfg"));
        // A return of std::nullopt means the write succeeded. The existing line keeps the file's
        // spelling "PKRUser" and is rewritten as key=value with no blanks around '='.
        QCOMPARE(ini.writeString("global", "pkruser", "OE2XYZ"), std::nullopt); // keeps place and case
        // The new key lands after the last line of Global, which is the '#' line, and before the
        // empty line that now precedes [natter].
        QCOMPARE(ini.writeString("GLOBAL", "first", "0"), std::nullopt);        // new key: end of section
        // A section that does not exist is appended at the end of the file with its header spelled
        // as passed.
        QCOMPARE(ini.writeInteger("DXSpider", "top", 40), std::nullopt);        // new section: end of file
        // In the expected bytes, the empty line and the spaces-only line are gone. A single empty
        // line now stands before each header except the first: the original had one before
        // [Global] and none before [natter], and the result is the reverse.
        QCOMPARE(st.readBytes("cfg/global.cfg"), QByteArray("pkr=https://example.org/\r\n"
                                                            "editor = mousepad\r\n"
                                                            "[Global]\r\n"
                                                            "; account\r\n"
                                                            "PKRUser=OE2XYZ\r\n"
                                                            "pkrpswd=a=b\r\n"
                                                            "# a comment = not a key\r\n"
                                                            "first=0\r\n"
                                                            "\r\n"
                                                            "[natter]\r\n"
                                                            "active=y\r\n"
                                                            "\r\n"
                                                            "[DXSpider]\r\n"
                                                            "top=40\r\n"));
        // Another object on the same file sees the writes at once.
        QCOMPARE(vj::IniFile(st.path("cfg/global.cfg")).readString("dxspider", "TOP"), "40");
    }

    void writeKeepsBytesThatAreNotUtf8()
    {
        TestStation st;
        // On its own the byte \xFC is not valid UTF-8.
        st.writeBytes("cfg/w.ini", "[a]\r\nname=M\xFCller\r\n");
        QCOMPARE(vj::IniFile(st.path("cfg/w.ini")).writeString("a", "x", "1"), std::nullopt);
        // The rewrite puts the \xFC byte back unchanged. readTextLines, by contrast, turns such
        // bytes into U+FFFD.
        QCOMPARE(st.readBytes("cfg/w.ini"), QByteArray("[a]\r\nname=M\xFCller\r\nx=1\r\n"));
    }

    void valueStaysOnItsLine_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        // The value carries line breaks that would add a [Main] header and a top key. The stored
        // form has CR and LF removed, so all of that stays text inside log1, and Main's top keeps
        // its value of 10.
        QTest::newRow("CR LF") << "act\r\n[Main]\r\ntop=-30000"
                               << "act[Main]top=-30000";
        QTest::newRow("LF") << "a\nb"
                            << "ab";
        QTest::newRow("CR") << "a\rb"
                            << "ab";
        // A value made of a line break alone is stored as an empty value.
        QTest::newRow("only a break") << "\n"
                                      << "";
    }
    void valueStaysOnItsLine()
    {
        QFETCH(QString, value);
        QFETCH(QString, stored);
        TestStation st;
        st.writeBytes("cfg/windows.ini", "[lastlog]\r\nlog1=old\r\n[Main]\r\ntop=10\r\n");
        vj::IniFile ini(st.path("cfg/windows.ini"));
        QCOMPARE(ini.writeString("lastlog", "log1", value), std::nullopt);
        QCOMPARE(ini.readString("lastlog", "log1"), stored);
        QCOMPARE(ini.readString("Main", "top"), "10");
        // log1 remains the only key in lastlog, so no line break leaked a new key into the
        // section.
        QCOMPARE(ini.readSection("lastlog"), QStringList{"log1"});
        // The rewrite places an empty line before [Main], as it does before every header after the
        // first.
        QCOMPARE(st.readBytes("cfg/windows.ini"),
                 "[lastlog]\r\nlog1=" + stored.toUtf8() + "\r\n\r\n[Main]\r\ntop=10\r\n");
    }

    // The trimming rules: spaces, tabs and every other character up to code 32 go from both ends of a line, a key
    // and a value when they are read, and from the other lines when a write rewrites the file; nothing else is
    // trimmed, and nothing inside is touched.
    void trimming_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("spaces around key and value") << QByteArray("  top = 12  ") << "top"
                                                     << "12";
        QTest::newRow("tabs") << QByteArray("\ttop\t=\t12\t") << "top"
                              << "12";
        // \x01 and \x1F are below code 32, so they are trimmed from both ends of the key and of
        // the value, together with the spaces around 12.
        QTest::newRow("control characters") << QByteArray("\x01top\x1F=\x02 12 \x1F") << "top"
                                            << "12";
        QTest::newRow("inner blanks stay") << QByteArray("my key = a \t b ") << "my key"
                                           << "a \t b";
        QTest::newRow("empty value") << QByteArray("top=   ") << "top"
                                     << "";
        // The two-byte UTF-8 form of U+00A0 is above code 32, so it stays at both ends of the
        // value.
        QTest::newRow("no-break space is text") << QByteArray("top=\xC2\xA0"
                                                              "12\xC2\xA0")
                                                << "top"
                                                << "\u00A0"
                                                   "12\u00A0";
        // Code 127 lies above the trimmed range, so it stays.
        QTest::newRow("code 127 is text") << QByteArray("top=\x7F"
                                                        "12")
                                          << "top"
                                          << "\x7F"
                                             "12";
    }
    void trimming()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, key);
        QFETCH(QString, value);
        TestStation st;
        // The row's raw line is wrapped in a section [a], and the read below names that section as
        // "A".
        st.writeBytes("cfg/w.ini", "[a]\r\n" + line + "\r\n");
        vj::IniFile ini(st.path("cfg/w.ini"));
        QCOMPARE(ini.readString("A", key, "(none)"), value);
        // A write stores the value as given, blanks and all, under the key as the file spells it; reading trims.
        QCOMPARE(ini.writeString("a", key, " \t" + value + "\x01 "), std::nullopt);
        QCOMPARE(ini.readString("a", key, "(none)"), value);
        // The written line is the key, then '=', then the value exactly as passed, including the
        // leading " \t" and the trailing "\x01 ".
        QCOMPARE(st.readBytes("cfg/w.ini"), "[a]\r\n" + key.toUtf8() + "= \t" + value.toUtf8() + "\x01 \r\n");
    }

    // A line is kept by a rewrite without the blanks at its ends; lines of blanks only are dropped.
    void rewriteTrimsTheOtherLines()
    {
        TestStation st;
        // The input has a header with blanks around it, a ';' line with leading spaces and a
        // trailing \x01, a line of only space and tab, "x = 1 " with inner blanks, and a line
        // holding only \x1F.
        st.writeBytes("cfg/w.ini", " \t[a] \r\n  ; note \x01\r\n \t \r\nx = 1 \r\n\x1F\r\n");
        QCOMPARE(vj::IniFile(st.path("cfg/w.ini")).writeString("a", "y", "2"), std::nullopt);
        // The \x1F line is dropped like any other blank line, since every character in it is below
        // code 32. The inner blanks of "x = 1" stay.
        QCOMPARE(st.readBytes("cfg/w.ini"), QByteArray("[a]\r\n; note\r\nx = 1\r\ny=2\r\n"));
    }

    void eraseSection()
    {
        TestStation st;
        st.writeBytes("cfg/w.ini", "[a]\r\nx=1\r\n[B]\r\ny=2\r\n[c]\r\nz=3\r\n");
        vj::IniFile ini(st.path("cfg/w.ini"));
        // The name "b" matches the header "[B]" without regard to case, and the header goes
        // together with its key y.
        QCOMPARE(ini.eraseSection("b"), std::nullopt);
        // [c] now gets the empty line that is placed before every header after the first.
        QCOMPARE(st.readBytes("cfg/w.ini"), QByteArray("[a]\r\nx=1\r\n\r\n[c]\r\nz=3\r\n"));
        // Erasing a section from a missing file counts as success, and the next check shows that
        // no file is created.
        QCOMPARE(vj::IniFile(st.path("cfg/none.ini")).eraseSection("b"), std::nullopt);
        QVERIFY(!st.exists("cfg/none.ini"));
    }

    void writeCreatesTheFolder()
    {
        TestStation st(false);
        vj::IniFile ini(st.path("cfg/global.cfg"));
        // The cfg folder must come into being for this write to succeed.
        QCOMPARE(ini.writeString("global", "first", "0"), std::nullopt);
        // A new file holds only the new section, with no empty line before its first header.
        QCOMPARE(st.readBytes("cfg/global.cfg"), QByteArray("[global]\r\nfirst=0\r\n"));
    }

    void failedWriteReportsAndKeepsTheFile()
    {
        TestStation st;
        st.writeBytes("somefile", "keep me\r\n");
        // The parent is a file: neither the folder nor the file can be made, even as root.
        const auto error = vj::IniFile(st.path("somefile/x.ini")).writeString("a", "b", "c");
        QVERIFY(error);
        // The error text names the path that failed.
        QVERIFY2(error->contains("somefile"), qPrintable(*error));
        QCOMPARE(st.readBytes("somefile"), QByteArray("keep me\r\n"));

        // A file that cannot be read is never replaced.
        QVERIFY(vj::IniFile(st.path("cfg")).writeString("a", "b", "c"));
        QVERIFY(QFileInfo(st.path("cfg")).isDir());
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, as none of these tests shows a
// widget.
QTEST_GUILESS_MAIN(IniFileTest)
#include "tst_ini_file.moc"
