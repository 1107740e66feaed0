// The running score of an open log: records appended are taken into the totals only while those belong to the
// log as it was before the append; otherwise the log is scored anew.
#include "log_record.h"
#include "log_score.h"
#include "test_station.h"

#include <QFile>
#include <QTest>

using namespace vj;

Q_DECLARE_METATYPE(vj::EntryStyle)
Q_DECLARE_METATYPE(vj::ScoreKind)

namespace {

// A log line from JO62QM on 144.300 MHz.
QByteArray line(int qso, const char *call, const char *locator, const char *serial)
{
    return QByteArray::number(qso) + ",20240601,1200,DL1ABC,,,,,,JO62QM," + call + ",59,59," + serial + "," + locator +
           ",144.300,SSB,,\r\n";
}

// What a test needs of a score: contacts and km, or the 2 m row's QSOs and points.
QPair<int, int> summary(const LogScore &s, ScoreKind kind)
{
    if (kind == ScoreKind::Holzhammer) return {s.holzhammerRows()[1].qso, s.holzhammerRows()[1].points};
    return {s.distances().contactCount, s.distances().totalKm};
}

} // namespace

class TestLogScore : public QObject {
    Q_OBJECT
private slots:
    void appended_data();
    void appended();
    void holzhammerCountedAnew();
};

void TestLogScore::appended_data()
{
    QTest::addColumn<EntryStyle>("style");
    QTest::addColumn<bool>("scoredBefore");
    QTest::addColumn<bool>("editedBetween"); // the log changed after it was scored, before the append
    QTest::addColumn<bool>("logWasClosed");  // the revision before the append is that of no open log
    QTest::addColumn<int>("from");           // where the caller says the new records start
    QTest::addColumn<ScoreKind>("kind");
    QTest::addColumn<int>("count"); // contacts, or QSOs of the 2 m row
    QTest::addColumn<int>("total"); // km, or points of the 2 m row

    // The log: 5 km and 10 km (serials worth 3 and 2 points); appended: 6 km (1 point). The edit makes the first
    // contact 10 km and 1 point.
    const auto d = EntryStyle::Default, h = EntryStyle::Holzhammer;
    QTest::newRow("distances: the totals take the new record")
        << d << true << false << false << 2 << ScoreKind::Distances << 3 << 21;
    QTest::newRow("distances: rows before from are not read again")
        << d << true << false << false << 3 << ScoreKind::Distances << 2 << 15;
    QTest::newRow("distances: edited between, scored anew")
        << d << true << true << false << 2 << ScoreKind::Distances << 3 << 26;
    QTest::newRow("distances: never scored, scored anew")
        << d << false << false << false << 3 << ScoreKind::Distances << 3 << 21;
    QTest::newRow("distances: no log before, scored anew")
        << d << false << false << true << 3 << ScoreKind::Distances << 3 << 21;
    QTest::newRow("locator and serial scores distances")
        << EntryStyle::LocatorSerial << true << false << false << 2 << ScoreKind::Distances << 3 << 21;
    QTest::newRow("holzhammer: the rows take the new record")
        << h << true << false << false << 2 << ScoreKind::Holzhammer << 3 << 6;
    QTest::newRow("holzhammer: rows before from are not read again")
        << h << true << false << false << 3 << ScoreKind::Holzhammer << 2 << 5;
    QTest::newRow("holzhammer: edited between, counted anew")
        << h << true << true << false << 2 << ScoreKind::Holzhammer << 3 << 4;
    QTest::newRow("holzhammer: never scored, counted anew")
        << h << false << false << false << 3 << ScoreKind::Holzhammer << 3 << 6;
    QTest::newRow("holzhammer with locator")
        << EntryStyle::HolzhammerLocator << true << false << false << 2 << ScoreKind::Holzhammer << 3 << 6;
    QTest::newRow("no score: the totals stay")
        << EntryStyle::WithoutLocator << true << false << false << 2 << ScoreKind::None << 2 << 15;
}

void TestLogScore::appended()
{
    QFETCH(EntryStyle, style);
    QFETCH(bool, scoredBefore);
    QFETCH(bool, editedBetween);
    QFETCH(bool, logWasClosed);
    QFETCH(int, from);
    QFETCH(ScoreKind, kind);
    QFETCH(int, count);
    QFETCH(int, total);

    TestStation station;
    station.writeBytes("log/a.csv", QByteArray(LOG_SCHEMA_LINE) + "\r\n" + line(1, "DL1AAA", "JO62QL", "1950") +
                                        line(2, "DL1BBB", "JO62QK", "12-HHC"));
    CsvDataset log(logFields());
    log.setFileName(station.path("log/a.csv"));
    QVERIFY(!log.open());
    LogScore score;
    if (scoredBefore) {
        score.scoreDistances(log);
        score.scoreHolzhammer(log, FrequencyUnit::MHz);
    }
    if (editedBetween) {
        log.setValue(0, F_LOCATOR, "JO62QK");
        log.setValue(0, F_SERIAL, "2500");
    }
    const quint64 revisionBefore = logWasClosed ? 0 : log.revision();
    const QByteArray appended = line(3, "DL1CCC", "JO62PM", "2500");
    QFile file(log.fileName());
    QVERIFY(file.open(QIODevice::Append));
    QCOMPARE(file.write(appended), appended.size());
    file.close();
    QCOMPARE(log.appendBytes(appended), 1);

    QCOMPARE(score.scoreAppended(log, from, revisionBefore, style, FrequencyUnit::MHz), kind);
    QCOMPARE(summary(score, kind), qMakePair(count, total));
}

// Unlike the distances, the rows are counted anew every time: the frequency unit may have changed since.
void TestLogScore::holzhammerCountedAnew()
{
    TestStation station;
    QByteArray bytes = QByteArray(LOG_SCHEMA_LINE) + "\r\n" + line(1, "DL1AAA", "", "1950");
    bytes.replace("144.300", "144300");
    station.writeBytes("log/a.csv", bytes);
    CsvDataset log(logFields());
    log.setFileName(station.path("log/a.csv"));
    QVERIFY(!log.open());
    LogScore score;
    QVERIFY(score.scoreHolzhammer(log, FrequencyUnit::kHz)[1].counted);
    QVERIFY(!score.scoreHolzhammer(log, FrequencyUnit::MHz)[1].counted);
    QVERIFY(!score.holzhammerRows()[1].counted);
}

QTEST_GUILESS_MAIN(TestLogScore)
#include "tst_log_score.moc"
