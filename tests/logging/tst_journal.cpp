// The entry journal: snapshot columns, header, stamp, repeat suppression, cuts and the grid-edit pair.
#include "clock.h"
#include "journal.h"
#include "test_station.h"

#include <QtTest>

using vj::JournalFields;
Q_DECLARE_METATYPE(JournalFields)

namespace {
const QDateTime T(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::UTC);
const QString STAMP = "05-Mar-2024 07:08:09 ";
} // namespace

class JournalTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void snapshotColumns_data()
    {
        QTest::addColumn<JournalFields>("fields");
        QTest::addColumn<QString>("snapshot");
        QTest::newRow("usual") << JournalFields{"DL1ABC", "59",    "57",        "007", "JO31AB",
                                                "SSB",    "144.3", "DLFF-0001", "nice"}
                               << "DL1ABC         59  57  007       JO31AB  SSB       144.3 DLFF-0001 nice";
        QTest::newRow("empty") << JournalFields{"G4X", "", "", "", "", "", "", "", ""}
                               << "G4X" + QString(12 + 4 + 4 + 10 + 8 + 10 + 6 + 10, ' ');
        // A 20-character call is never cut: the later columns move right by 5.
        QTest::newRow("long call") << JournalFields{"ABCDEFGHIJKLMNOPQRST", "59", "", "", "", "", "", "", "r"}
                                   << "ABCDEFGHIJKLMNOPQRST59  " + QString(4 + 10 + 8 + 10 + 6 + 10, ' ') + "r";
        // Widths count bytes: "Ä" is two.
        QTest::newRow("utf-8") << JournalFields{"ÄÄÄÄÄÄÄ", "", "", "", "", "", "", "", ""}
                               << "ÄÄÄÄÄÄÄ" + QString(1 + 52, ' ');
    }
    void snapshotColumns()
    {
        QFETCH(JournalFields, fields);
        QFETCH(QString, snapshot);
        QCOMPARE(vj::journalSnapshot(fields), snapshot);
    }

    void headerAndStamp()
    {
        QCOMPARE(vj::journalHeaderLine(),
                 "Logging Time              Call           RST RST Serial    Loc     Mode      "
                 "QRG   wkd Ref   Remarks");
        QCOMPARE(vj::journalStamp(T), STAMP);
        // The tag starts in column 22 and the snapshot in column 27, under "Call".
        const QString line = vj::entryJournalLines(STAMP, "add", "DL1ABC").first();
        QCOMPARE(line, "05-Mar-2024 07:08:09 add: DL1ABC");
        QCOMPARE(line.indexOf("DL1ABC"), vj::journalHeaderLine().indexOf("Call"));
    }

    void entrySteps()
    {
        const JournalFields f{"DL1ABC", "59", "59", "", "", "SSB", "7", "", ""};
        const auto first = vj::entryJournalStep(f, "add", QString(), T);
        QVERIFY(first);
        QCOMPARE(first->lines, QStringList{STAMP.left(20) + " add: " + vj::journalSnapshot(f)});
        QCOMPARE(first->nextSnapshot, vj::journalSnapshot(f));
        // Moving between fields without a change writes once.
        QVERIFY(!vj::entryJournalStep(f, "add", first->nextSnapshot, T));
        // A logged contact is always written, then the next "add" writes even the same snapshot again.
        const auto logged = vj::entryJournalStep(f, "log", first->nextSnapshot, T);
        QVERIFY(logged);
        QCOMPARE(logged->lines, (QStringList{STAMP.left(20) + " log: " + vj::journalSnapshot(f), QString()}));
        QCOMPARE(logged->nextSnapshot, QString());
        QVERIFY(vj::entryJournalStep(f, "add", logged->nextSnapshot, T));
        // Nothing to note while call, locator and serial are all empty.
        QVERIFY(!vj::entryJournalStep({"", "59", "59", "", "", "SSB", "7", "REF", "text"}, "log", QString(), T));
        QVERIFY(vj::entryJournalStep({"", "", "", "", "J", "", "", "", ""}, "add", QString(), T));
        QVERIFY(vj::entryJournalStep({"", "", "", "1", "", "", "", "", ""}, "add", QString(), T));
    }

    void longSnapshotCuts()
    {
        const JournalFields row{"DL1ABC", "59", "59", "", "", "SSB", "7", "", QString(200, 'x')};
        const QString whole = vj::journalSnapshot(row);
        const auto step = vj::entryJournalStep(row, "add", QString(), T);
        QCOMPARE(step->lines.first(), STAMP.left(20) + " add: " + whole.left(150));
        QCOMPARE(step->nextSnapshot, whole.left(150));
        // The grid pair: "b4 : " holds the stored (cut) text, "edt: " the whole new row; the cut texts never
        // equal the whole row, so every completion writes.
        const auto grid = vj::gridJournalStep(row, whole.left(150), whole.left(150), T);
        QCOMPARE(grid.lines, (QStringList{STAMP + "b4 : " + whole.left(150), STAMP + "edt: " + whole, QString()}));
        QCOMPARE(grid.lastEditSnapshot, whole.left(150));
    }

    void gridSteps_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("lastEdit");
        QTest::addColumn<bool>("written");
        const QString row = vj::journalSnapshot({"DL1ABC", "59", "59", "", "", "CW", "7", "", ""});
        QTest::newRow("changed") << "before"
                                 << "older" << true;
        QTest::newRow("restored to the entered value") << row << "older" << false;
        QTest::newRow("same as the last edit") << "before" << row << false;
    }
    void gridSteps()
    {
        QFETCH(QString, entered);
        QFETCH(QString, lastEdit);
        QFETCH(bool, written);
        const JournalFields f{"DL1ABC", "59", "59", "", "", "CW", "7", "", ""};
        const auto step = vj::gridJournalStep(f, entered, lastEdit, T);
        QCOMPARE(!step.lines.isEmpty(), written);
        QCOMPARE(step.lastEditSnapshot, vj::journalSnapshot(f));
    }

    void appendWritesHeaderOnce()
    {
        TestStation station;
        const QString path = station.path("log/act.log");
        QVERIFY(!vj::appendJournal(path, {"one"}));
        QVERIFY(!vj::appendJournal(path, {"two", ""}));
        QCOMPARE(station.readBytes("log/act.log"), (vj::journalHeaderLine() + "\r\none\r\ntwo\r\n\r\n").toUtf8());
    }

    void appendFailsOnUnwritablePath()
    {
        TestStation station;
        QDir(station.path("log")).mkpath("act.log"); // a folder where the journal should be
        QVERIFY(vj::appendJournal(station.path("log/act.log"), {"one"}));
        QVERIFY(vj::appendJournal(station.path("nofolder/act.log"), {"one"}));
    }
};

QTEST_GUILESS_MAIN(JournalTest)
#include "tst_journal.moc"
