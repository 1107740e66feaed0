// The open log over real files: the number a stored contact gets, the bytes the open dataset may take, the
// header beside the log, and writes that fail part-way.
#include "file_limit.h"
#include "open_log.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
const QByteArray SCHEMA = QByteArray(vj::LOG_SCHEMA_LINE) + "\r\n";
const QString RECORD = "20240305,1530,DL0XYZ,DLFF-0001,,,,,JO31AB,DL2AA,59,59,,JN58TD,7.155,SSB,\"\",\"\"";

QByteArray record(const QByteArray &qso)
{
    return qso + ",20240305,1500,DL0XYZ,DLFF-0001,,,,,JO31AB,OK1AA,599,599,,JO60AA,7.010,CW,,\r\n";
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile f(path);
    QVERIFY(f.open(mode));
    QCOMPARE(f.write(bytes), bytes.size());
}
} // namespace

class OpenLogTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_folder = m_dir->path() + "/";
    }

    // The number follows the file's lines; only bytes appended to the very file the dataset reads are handed back for
    // it to take, so the dataset never holds a line another program wrote meanwhile twice or not at all.
    void storeNumbersFromTheFile_data()
    {
        QTest::addColumn<bool>("read");
        QTest::addColumn<bool>("otherProgram");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("taken");
        QTest::newRow("dataset reads the file") << true << false << 3 << true;
        QTest::newRow("another program appended meanwhile") << true << true << 4 << false;
        QTest::newRow("dataset not open") << false << false << 3 << false;
    }
    void storeNumbersFromTheFile()
    {
        QFETCH(bool, read);
        QFETCH(bool, otherProgram);
        QFETCH(int, number);
        QFETCH(bool, taken);
        const QString path = m_folder + "act.csv";
        const QByteArray before = SCHEMA + record("1") + record("2");
        writeAll(path, before);
        vj::OpenLog log(m_folder);
        log.makeCurrent("act.csv");
        QCOMPARE(log.journalFileName(), QString("act.log"));
        if (read) QVERIFY(log.reread().opened);
        if (otherProgram) writeAll(path, record("3"), QIODevice::Append);

        const vj::OpenLog::Stored stored = log.store(RECORD);
        QCOMPARE(stored.error, std::nullopt);
        const QString line = QString::number(number) + "," + RECORD;
        QCOMPARE(stored.line, line);
        QCOMPARE(log.qsoNumber(), number);
        QVERIFY(readAll(path).endsWith("\r\n" + line.toUtf8() + "\r\n"));
        QCOMPARE(stored.appended, taken ? line.toUtf8() + "\r\n" : QByteArray());

        const std::optional<int> from = log.takeAppended(stored.appended);
        QCOMPARE(from.has_value(), taken);
        if (taken) {
            QCOMPARE(*from, 2);
            QCOMPARE(log.dataset().recordCount(), 3);
            QVERIFY(log.dataset().matchesFile());
            QCOMPARE(log.lastRecord()[vj::F_CALL], QString("DL2AA"));
        }
    }

    // The counter after opening: the number after the last record's, or a fresh count when that is no number.
    void numbersFromTheLastRecord_data()
    {
        QTest::addColumn<QByteArray>("records");
        QTest::addColumn<QString>("next");
        QTest::addColumn<int>("qso");
        QTest::newRow("no records") << QByteArray() << "001" << 0;
        QTest::newRow("whole number") << record("7") + record("12") << "013" << 12;
        QTest::newRow("no number") << record("7") + record("x") << "001" << 2;
    }
    void numbersFromTheLastRecord()
    {
        QFETCH(QByteArray, records);
        QFETCH(QString, next);
        QFETCH(int, qso);
        writeAll(m_folder + "act.csv", SCHEMA + records);
        vj::OpenLog log(m_folder);
        QVERIFY(!log.reread().opened);
        log.setFileName("act.csv");
        QVERIFY(log.reread().opened);
        QCOMPARE(log.nextNumberFromLastRecord(), next);
        log.countFromLastRecord();
        QCOMPARE(log.qsoNumber(), qso);
    }

    // The header goes through a temporary file: a write cut short keeps the old header whole, and a header that
    // already says the same is not written at all.
    void headerRewrite()
    {
        vj::OpenLog log(m_folder);
        const QString header = m_folder + "act.hdr";
        QCOMPARE(log.readHeader("act.csv").error, QString("Unable to open file \"%1\"").arg(header));
        log.makeCurrent("act.csv");
        vj::LogHeader h;
        h.activation.myCall = "DL0XYZ";
        h.activation.locator = "JO31AB";
        h.style = 3;
        QCOMPARE(log.writeHeader(h), std::nullopt);
        const QByteArray written = readAll(header);
        QCOMPARE(written, QByteArray("mycall=DL0XYZ\r\nopcall=\r\nref1  =\r\nref2  =\r\nref3  =\r\nref4  =\r\n"
                                     "ref5  =\r\nloca  =JO31AB\r\nstyle =3\r\n"));
        const vj::OpenLog::HeaderReading back = log.readHeader("act.csv");
        QCOMPARE(back.error, std::nullopt);
        QCOMPARE(back.header.myCall, QString("DL0XYZ"));
        QCOMPARE(back.header.style, 3);

        const auto seen = inChildWithFileLimit(written.size() - 10, [&] {
            const bool sameWritten = !log.writeHeader(h);
            h.activation.operatorCall = "OP1CALL";
            const bool changedWritten = !log.writeHeader(h);
            return QByteArray(sameWritten ? "same" : "-") + (changedWritten ? "changed" : "-");
        });
        QCOMPARE(seen.value_or("child failed"), QByteArray("same-"));
        QCOMPARE(readAll(header), written);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"act.hdr"});
    }

    // A log that another program left with an open quote is repaired before the contact is appended; when that
    // rewrite cannot be finished, nothing is appended and the file stays as it was.
    void failedRepairLeavesTheFileWhole()
    {
        const QString path = m_folder + "act.csv";
        const QByteArray before =
            SCHEMA + "1,20240305,1500,DL0XYZ,DLFF-0001,,,,,JO31AB,OK1AA,599,599,,JO60AA,7.010,CW,\"open,\r\n";
        writeAll(path, before);
        vj::OpenLog log(m_folder);
        log.makeCurrent("act.csv");
        const auto seen = inChildWithFileLimit(before.size() - 10, [&] {
            const vj::OpenLog::Stored stored = log.store(RECORD);
            return (stored.error.value_or("-") + "|" + stored.line + "|" + QString::number(stored.closedQuotes.size()))
                .toUtf8();
        });
        QVERIFY(seen);
        QVERIFY2(seen->endsWith("||0") && seen->contains("File too large"), seen->constData());
        QCOMPARE(readAll(path), before);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"act.csv"});

        const vj::OpenLog::Stored stored = log.store(RECORD);
        QCOMPARE(stored.error, std::nullopt);
        QCOMPARE(stored.closedQuotes, QVector<int>{2});
        QCOMPARE(readAll(path), before.chopped(2) + "\",\r\n2," + RECORD.toUtf8() + "\r\n");
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

QTEST_GUILESS_MAIN(OpenLogTest)
#include "tst_open_log.moc"
