// Whole-file writes and appends when the disk fills: the old bytes stay, the error names file and reason.
#include "file_limit.h"
#include "ini_file.h"
#include "test_station.h"
#include "text_file.h"

#include <QDir>
#include <QtTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Builds count CRLF-ended lines, each being its index right-justified with 'x' to width, so
// "lines(2, 3)" gives "xx0\r\nxx1\r\n" and every line is width + 2 bytes while the index fits.
QByteArray lines(int count, int width)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += QByteArray::number(i).rightJustified(width, 'x') + "\r\n";
    return out;
}

// The mode expected for files written with vj::OWNER_ONLY, read and write for the owner only.
QFileDevice::Permissions ownerOnly()
{
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

// The permission bits as the file system keeps them (ReadUser and friends mirror the owner's bits).
QFileDevice::Permissions modeOf(const QString &path)
{
    // Masking keeps only the nine owner, group and other bits, so two modes compare equal exactly
    // when the file system modes match.
    return QFile(path).permissions() & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
}
} // namespace

// Each slot sets up a fresh TestStation, so no test sees files left by another.
class FileWritesTest : public QObject {
    Q_OBJECT
private slots:
    void rewriteOnAFullDiskKeepsTheOldFile_data()
    {
        // The limit is the value passed to inChildWithFileLimit and always stays below the size of
        // the bytes to write.
        QTest::addColumn<int>("limit");
        QTest::addColumn<QByteArray>("bytes");
        // Below Qt's write buffer only the final flush can notice the full disk.
        QTest::newRow("small file, flush fails") << 4096 << lines(200, 22);
        // This row writes 20000 × 24 = 480000 bytes against a 4096 limit.
        QTest::newRow("large file, a write fails") << 4096 << lines(20000, 22);
        // This row writes 100 × 24 = 2400 bytes against a limit of 1234.
        QTest::newRow("full at an odd size") << 1234 << lines(100, 22);
    }
    void rewriteOnAFullDiskKeepsTheOldFile()
    {
        QFETCH(int, limit);
        QFETCH(QByteArray, bytes);
        TestStation st;
        // The old file is 50 × 12 = 600 bytes, under every row's limit, so only the new content
        // can hit it.
        const QByteArray old = lines(50, 10);
        st.writeBytes("log/act.csv", old);
        const QString path = st.path("log/act.csv");
        // The lambda turns the optional error into UTF-8 bytes, which are empty when the write
        // succeeded.
        const auto error =
            inChildWithFileLimit(limit, [&] { return vj::writeWholeFile(path, bytes).value_or(QString()).toUtf8(); });
        QVERIFY(error);
        QVERIFY2(error->contains("act.csv"), error->constData());
        QVERIFY2(error->contains("File too large"), error->constData());
        QCOMPARE(st.readBytes("log/act.csv"), old);
        // No temporary file is left beside it.
        QCOMPARE(QDir(st.path("log")).entryList(QDir::Files), QStringList{"act.csv"});
        // Without the limit the same write goes through.
        QVERIFY(!vj::writeWholeFile(path, bytes));
        // The retry must replace the file completely, not merge with the old bytes.
        QCOMPARE(st.readBytes("log/act.csv"), bytes);
    }

    void appendOnAFullDiskIsCutBack_data()
    {
        // When endOpenLine is set, appendBytes is expected to close an unterminated last line
        // before appending.
        QTest::addColumn<bool>("endOpenLine");
        QTest::addColumn<QByteArray>("old");
        QTest::newRow("log line") << true << lines(40, 20);
        // This row's old file ends in "41,open" with no line end.
        QTest::newRow("log line after an open last line") << true << QByteArray(lines(40, 20) + "41,open");
        QTest::newRow("journal lines") << false << lines(40, 20);
    }
    void appendOnAFullDiskIsCutBack()
    {
        QFETCH(bool, endOpenLine);
        QFETCH(QByteArray, old);
        TestStation st;
        st.writeBytes("log/act.log", old);
        const QString path = st.path("log/act.log");
        const QByteArray line = QByteArray(300, 'y') + "\r\n";
        // The limit leaves 100 bytes of room for a 302-byte line, so the append cannot fit and the
        // file must be cut back to exactly the old bytes.
        const auto error = inChildWithFileLimit(old.size() + 100, [&] {
            return vj::appendBytes(path, line, true, endOpenLine).error.value_or(QString()).toUtf8();
        });
        QVERIFY(error);
        QVERIFY2(error->contains("act.log") && error->contains("File too large"), error->constData());
        QCOMPARE(st.readBytes("log/act.log"), old);

        const vj::AppendResult ok = vj::appendBytes(path, line, true, endOpenLine);
        QVERIFY(!ok.error);
        // A CRLF is expected only when endOpenLine is set and the old bytes lack a trailing '\n'.
        // In the open-line row, 304 bytes are added; the other rows add only the 302-byte line.
        const QByteArray expected = old + (old.endsWith('\n') || !endOpenLine ? QByteArray() : "\r\n") + line;
        QCOMPARE(st.readBytes("log/act.log"), expected);
        // The written field must hold exactly what landed in the file after the old bytes,
        // including any added CRLF.
        QCOMPARE(ok.written, expected.mid(old.size()));
    }

    void appendNamesTheFile()
    {
        TestStation st;
        // The failed append must name the file and must not leave the file behind.
        const auto missing = vj::appendBytes(st.path("log/gone.csv"), "x\r\n", true, true);
        QVERIFY(missing.error && missing.error->contains("gone.csv"));
        QVERIFY(!st.exists("log/gone.csv"));
        // A file in place of the folder cannot be opened, not even by root.
        st.writeBytes("log/blocker", "a\r\n");
        // The path runs through a regular file, so the error has to carry the path from that
        // component on. The blocker's bytes must stay untouched.
        const auto blocked = vj::appendBytes(st.path("log/blocker/act.log"), "x\r\n", false, false);
        QVERIFY(blocked.error);
        QVERIFY2(blocked.error->contains("blocker/act.log"), qPrintable(*blocked.error));
        QCOMPARE(st.readBytes("log/blocker"), QByteArray("a\r\n"));
    }

    void newFilesTakeTheModeOldFilesKeepTheirs()
    {
        TestStation st;
        const QString fresh = st.path("cfg/fresh.cfg");
        // A newly created file gets the owner-only mode it is given.
        QVERIFY(!vj::writeTextLines(fresh, {"pkrpswd=x"}, vj::OWNER_ONLY));
        QCOMPARE(modeOf(fresh), ownerOnly());
        // A file the user opened up (or closed further) keeps the mode on every rewrite.
        st.writeBytes("cfg/old.cfg", "a=1\r\n");
        const QString old = st.path("cfg/old.cfg");
        const auto userMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(old, userMode));
        // Rewriting an existing file keeps its read-for-group mode, even though vj::OWNER_ONLY is
        // passed.
        QVERIFY(!vj::writeTextLines(old, {"a=2"}, vj::OWNER_ONLY));
        QCOMPARE(modeOf(old), userMode);

        // The mode is checked both after the write that creates the file and after a later
        // rewrite.
        vj::IniFile ini(st.path("cfg/global.cfg"), vj::OWNER_ONLY);
        QVERIFY(!ini.writeString("global", "pkrpswd", "geheim"));
        QCOMPARE(modeOf(ini.path()), ownerOnly());
        QVERIFY(!ini.writeString("global", "first", "0"));
        QCOMPARE(modeOf(ini.path()), ownerOnly());
    }

    void iniWriteOnAFullDiskKeepsTheFile()
    {
        TestStation st;
        QByteArray old = "[global]\r\n";
        for (int i = 0; i < 100; ++i)
            old += "key" + QByteArray::number(i) + "=value\r\n";
        st.writeBytes("cfg/global.cfg", old);
        const QString path = st.path("cfg/global.cfg");
        // The limit equals the old size, so any growth from the 200-character value exceeds it.
        const auto error = inChildWithFileLimit(old.size(), [&] {
            vj::IniFile ini(path);
            return ini.writeString("global", "pkrpswd", QString(200, 'p')).value_or(QString()).toUtf8();
        });
        QVERIFY(error && error->contains("global.cfg"));
        QCOMPARE(st.readBytes("cfg/global.cfg"), old);
    }

    // The buffer is the file's size, not the next power of two; a file that holds more than its size said (a
    // pipe says nothing) is still read whole.
    void readsWholeFilesIntoTheirSize()
    {
        TestStation st;
        // The file is 30000 × 22 + 14 = 660014 bytes, ending in an unterminated line.
        const QByteArray file = lines(30000, 20) + "open last line";
        st.writeBytes("log/big.csv", file);
        const vj::RawFileResult r = vj::readWholeFile(st.path("log/big.csv"));
        QVERIFY(r.exists);
        QCOMPARE(r.error, QString());
        QCOMPARE(r.bytes, file);
        // The buffer may exceed the file by at most 64 bytes.
        QVERIFY2(r.bytes.capacity() <= file.size() + 64, qPrintable(QString::number(r.bytes.capacity())));

        const QByteArray piped = lines(20000, 30);
        const QString fifo = st.path("log/pipe");
        // A FIFO reports no size, so readWholeFile must read until end of file.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // The child's open for writing blocks until the parent opens the FIFO for reading. The
        // child leaves through _exit so it skips the test framework's shutdown.
        const pid_t child = ::fork();
        if (child == 0) {
            QFile out(fifo);
            const bool ok = out.open(QIODevice::WriteOnly) && out.write(piped) == piped.size() && out.flush();
            ::_exit(ok ? 0 : 1);
        }
        const vj::RawFileResult p = vj::readWholeFile(fifo);
        int status = -1;
        ::waitpid(child, &status, 0);
        // A status of 0 means the child exited normally with code 0, so every byte was written and
        // flushed.
        QCOMPARE(status, 0);
        QCOMPARE(p.error, QString());
        QCOMPARE(p.bytes.size(), piped.size());
        QCOMPARE(p.bytes, piped);
    }

    void countsLinesAsTheyAreSplit_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The rows cover empty input, an unterminated last line, empty lines, and a CR that is not
        // followed by LF.
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one open line") << QByteArray("a");
        QTest::newRow("crlf lines") << QByteArray("a\r\nb\r\n");
        QTest::newRow("last line open") << QByteArray("a\r\nb");
        QTest::newRow("empty lines") << QByteArray("\r\n\n\r\n");
        QTest::newRow("lone cr is no line end") << QByteArray("a\rb\r\n");
    }
    void countsLinesAsTheyAreSplit()
    {
        QFETCH(QByteArray, bytes);
        // For each input, countRawLines must agree with the number of pieces splitRawLines
        // produces.
        QCOMPARE(vj::countRawLines(bytes), vj::splitRawLines(bytes).size());
    }
};

// Gives the test a main function without a GUI application object.
QTEST_GUILESS_MAIN(FileWritesTest)
#include "tst_file_writes.moc"
