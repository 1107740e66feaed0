// Scores of a log: counted records, best distance, squares, the average, the Holzhammer rows and points.
#include "scoring.h"
#include "vjqrb.h"

#include <QtTest>

using namespace vj;

namespace {

// Builds a record with just six fields set; the defaults give a call, a date, 144.300 MHz and an
// empty serial, so each test passes only the fields it varies.
LogRecord rec(const QString &myLoc, const QString &loc, const QString &call = "DL1ABC",
              const QString &date = "20240601", const QString &mhz = "144.300", const QString &serial = QString())
{
    LogRecord r;
    r[F_MYLOCATOR] = myLoc;
    r[F_LOCATOR] = loc;
    r[F_CALL] = call;
    r[F_DATE] = date;
    r[F_MHZ] = mhz;
    r[F_SERIAL] = serial;
    return r;
}

// A record with both locators empty, as the Holzhammer tests read only call, frequency and serial;
// the default serial "1950" is worth 3 points per points_data.
LogRecord hhc(const QString &call, const QString &mhz, const QString &serial = "1950")
{
    return rec(QString(), QString(), call, "20240601", mhz, serial);
}

// Locator pairs with a known whole-km distance.
LogRecord ofKm(int km)
{
    // The whole-km values are what the tests expect for these pairs; the same locator on both
    // sides counts as 1 km, as the "one" row of average_data shows.
    switch (km) {
    case 1:
        return rec("JO62QM", "JO62QM");
    case 4:
        return rec("KP29AA", "KP29BA");
    case 5:
        return rec("JO62QM", "JO62QL");
    case 6:
        return rec("JO62QM", "JO62PM");
    case 10:
        return rec("JO62QM", "JO62QK");
    }
    // qFatal aborts the whole run, so an average_data row may use only 1, 4, 5, 6 or 10 km.
    qFatal("no pair for %d km", km);
}

// Distinct squares: JO00 .. JO99, then JP00 ...
QString square(int i)
{
    // 'A' + 14 is 'O', so i below 100 gives JO, 100 to 199 JP and 200 to 299 JQ, with the tens and
    // units digits after. Example: i = 123 gives "JP23AA".
    return QString("J%1%2%3AA").arg(QChar('A' + 14 + i / 100)).arg(i / 10 % 10).arg(i % 10);
}

} // namespace

class TestScoring : public QObject {
    Q_OBJECT
private slots:
    void nothingCounts();
    void counting_data();
    void counting();
    void eachRecordFromItsOwnLocator();
    void distanceBelongsToItsPair();
    void bestDistanceKeepsEarlier();
    void squares();
    void manySquares();
    void average_data();
    void average();
    void datesAndFrequency();

    void points_data();
    void points();
    void hhcRows();
    void hhcCalls();
    void hhcKhz();
    void hhcManyCalls();
};

void TestScoring::nothingCounts()
{
    // Each record lacks a valid pair: no worked locator, no own locator, or a five-character one.
    // None counts, so every total is zero and every text empty.
    const ScoreResult s = computeScore({rec("JO62QM", ""), rec("", "JO62QM"), rec("JO62Q", "JN58TD")});
    QVERIFY(!s.writeLabels);
    QCOMPARE(s.contactCount, 0);
    QCOMPARE(s.totalKm, 0);
    QCOMPARE(s.squareCount, 0);
    QCOMPARE(s.squareScore, 0);
    // "000" is expected when no record counts, even though these records carry 144.300, and
    // equally for an empty log.
    QCOMPARE(s.firstFrequency, QString("000"));
    QVERIFY(s.firstDate.isEmpty() && s.lastDate.isEmpty() && s.bestCall.isEmpty());
    QVERIFY(s.totalText.isEmpty() && s.averageText.isEmpty() && s.squareText.isEmpty());
    QVERIFY(computeScore({}).firstFrequency == "000");
}

// Only six characters with upper-case letters and digits in their places count; a blank, lower
// case, a letter where a digit belongs or a missing character on either locator rejects the
// record.
void TestScoring::counting_data()
{
    QTest::addColumn<QString>("myLoc");
    QTest::addColumn<QString>("loc");
    QTest::addColumn<bool>("counts");
    QTest::newRow("valid") << "JN58TD"
                           << "JO62QM" << true;
    QTest::newRow("blank and five") << "JN58TD"
                                    << " JO62Q" << false;
    QTest::newRow("blank after") << "JN58TD"
                                 << "JO62QM " << false;
    QTest::newRow("blank before own") << " JN58TD"
                                      << "JO62QM" << false;
    QTest::newRow("lower subsquare") << "JN58TD"
                                     << "JO62qm" << false;
    QTest::newRow("own lower case") << "jn58td"
                                    << "JO62QM" << false;
    QTest::newRow("bad character") << "JN58TD"
                                   << "JO6AQM" << false;
    QTest::newRow("five") << "JN58TD"
                          << "JO62Q" << false;
}

void TestScoring::counting()
{
    QFETCH(QString, myLoc);
    QFETCH(QString, loc);
    QFETCH(bool, counts);
    const ScoreResult s = computeScore({rec(myLoc, loc)});
    QCOMPARE(s.contactCount, counts ? 1 : 0);
    QCOMPARE(s.squareCount, counts ? 1 : 0);
    QCOMPARE(s.writeLabels, counts);
    // Every counting row pairs JN58TD with JO62QM, which the tests expect to be 503 km apart.
    QCOMPARE(s.totalKm, counts ? 503 : 0);
}

void TestScoring::eachRecordFromItsOwnLocator()
{
    const ScoreResult s =
        computeScore({rec("JN58TD", "JO62QM", "DL1AAA"), rec("JO62QM", "JO62QL", "DL2BBB"), rec("JO62QM", "JN58TD")});
    QCOMPARE(s.contactCount, 3);
    QCOMPARE(s.totalKm, 503 + 5 + 503);
    QCOMPARE(s.bestKm, 503);
    QCOMPARE(s.bestCall, QString("DL1AAA"));
    QCOMPARE(s.bestLocator, QString("JO62QM"));
    // 503 + 5 + 503 = 1011 km over 3 contacts gives 337 km/qso; the worked squares are JO62 and
    // JN58, two squares at 500 each giving 1000.
    QCOMPARE(s.totalText, QString("1011 km"));
    QCOMPARE(s.averageText, QString("337 km/qso"));
    QCOMPARE(s.squareText, QString("1000 PKRC"));
}

// The same worked locators from two own ones in turn, and the way back: each record has the distance of its own
// pair, as distanceBearing gives it.
void TestScoring::distanceBelongsToItsPair()
{
    // 3 own by 5 worked locators, twice over, makes 30 records, among them KP20LE worked from
    // itself and every pair repeated.
    const QString owns[] = {"JN58TD", "JO62QM", "KP20LE"};
    const QString others[] = {"JO62QM", "JN58TD", "JO62QL", "IO91WM", "KP20LE"};
    QVector<LogRecord> log;
    qint32 total = 0;
    for (int round = 0; round < 2; ++round) {
        for (const QString &other : others) {
            for (const QString &own : owns) {
                log.append(rec(own, other));
                // The expected total is summed from qrb::distanceBearing pair by pair, so it
                // checks that computeScore uses each record's own pair rather than a fixed figure.
                total += qrb::distanceBearing(own, other).km;
            }
        }
    }
    const ScoreResult s = computeScore(log);
    QCOMPARE(s.contactCount, 30);
    QCOMPARE(s.totalKm, total);
}

void TestScoring::bestDistanceKeepsEarlier()
{
    const ScoreResult s = computeScore(
        {rec("JO62QM", "JO62QL", "SHORT"), rec("JO62QM", "JN58TD", "FIRST"), rec("JN58TD", "JO62QM", "SECOND")});
    QCOMPARE(s.bestKm, 503);
    QCOMPARE(s.bestCall, QString("FIRST"));
    QCOMPARE(s.bestLocator, QString("JN58TD"));
}

void TestScoring::squares()
{
    // JO31AA and JO31KL share their first four characters and score as one square of 500.
    QVector<LogRecord> log{rec("JO62QM", "JO31AA"), rec("JO62QM", "JO31KL")};
    QCOMPARE(computeScore(log).squareScore, 500);
    QCOMPARE(computeScore(log).squareCount, 1);
    // JO32 is a second square, raising the score to 1000.
    log.append(rec("JO62QM", "JO32AA"));
    const ScoreResult s = computeScore(log);
    QCOMPARE(s.squareScore, 1000);
    QCOMPARE(s.squareCount, 2);
    QCOMPARE(s.squareText, QString("1000 PKRC"));
    // A record that does not count brings no square.
    log.append(rec("JO62Q", "JO33AA"));
    QCOMPARE(computeScore(log).squareCount, 2);
}

// More squares than the old list held, and more than a byte counts: each one still scores.
void TestScoring::manySquares()
{
    QVector<LogRecord> log;
    for (int i = 0; i < 300; ++i)
        log.append(rec("JN58TD", square(i)));
    // A repeat of square 299 adds a contact but no square, so 301 contacts give 300 squares and
    // 300 × 500 = 150000.
    log.append(rec("JN58TD", square(299)));
    const ScoreResult s = computeScore(log);
    QCOMPARE(s.contactCount, 301);
    QCOMPARE(s.squareCount, 300);
    QCOMPARE(s.squareScore, 150000);
}

void TestScoring::average_data()
{
    QTest::addColumn<QList<int>>("kms");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("avg");
    // Halves in the expected averages go to the even whole number: 7/2 = 3.5 gives 4, 5/2 = 2.5
    // gives 2, 11/2 = 5.5 gives 6, 9/2 = 4.5 gives 4, 10/4 = 2.5 gives 2; 8/3 and 12/3 give 3 and
    // 4.
    QTest::newRow("7 over 2") << QList<int>{6, 1} << "7 km"
                              << "4 km/qso";
    QTest::newRow("5 over 2") << QList<int>{4, 1} << "5 km"
                              << "2 km/qso";
    QTest::newRow("11 over 2") << QList<int>{5, 6} << "11 km"
                               << "6 km/qso";
    QTest::newRow("9 over 2") << QList<int>{5, 4} << "9 km"
                              << "4 km/qso";
    QTest::newRow("8 over 3") << QList<int>{6, 1, 1} << "8 km"
                              << "3 km/qso";
    QTest::newRow("12 over 3") << QList<int>{10, 1, 1} << "12 km"
                               << "4 km/qso";
    QTest::newRow("10 over 4") << QList<int>{4, 4, 1, 1} << "10 km"
                               << "2 km/qso";
    QTest::newRow("one") << QList<int>{1} << "1 km"
                         << "1 km/qso";
}

void TestScoring::average()
{
    QFETCH(QList<int>, kms);
    QFETCH(QString, total);
    QFETCH(QString, avg);
    QVector<LogRecord> log;
    for (int km : kms)
        log.append(ofKm(km));
    log.insert(1, rec("JO62QM", "jo62qm")); // not counted: neither in the total nor in the divisor
    const ScoreResult s = computeScore(log);
    QVERIFY(s.writeLabels);
    QCOMPARE(s.totalText, total);
    QCOMPARE(s.averageText, avg);
}

void TestScoring::datesAndFrequency()
{
    // X has a five-character locator and C no worked locator, so only A and B count and the dates
    // and frequency come from them.
    const ScoreResult s = computeScore({
        rec("JO62QM", "JO62Q", "X", "20240530", "50.100"),
        rec("JO62QM", "JN58TD", "A", "20240601X", "144.300000000000000000123"),
        rec("JO62QM", "JO62QL", "B", "20240602", "432.100"),
        rec("JO62QM", "", "C", "20240603", "1296.200"),
    });
    // The expected date is the first eight characters of A's "20240601X", and the frequency the
    // first twenty of A's long text.
    QCOMPARE(s.firstDate, QString("20240601"));
    QCOMPARE(s.lastDate, QString("20240602"));
    QCOMPARE(s.firstFrequency, QString("144.3000000000000000"));
    QCOMPARE(s.contactCount, 2);
}

void TestScoring::points_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("points");
    const struct {
        const char *serial;
        int points;
    } rows[] = {
        {"1950", 3}, {"2000-HHC", 3}, {"2", 3},   {"1901", 3}, {"2098", 3},  {"12-HHC", 2}, {"-HHC", 2},  {"HHC", 2},
        {"hhc", 1},  {"2100", 1},     {"500", 1}, {"99", 1},   {"0815", 1},  {"19", 1},     {"1", 1},     {"2099", 0},
        {"1900", 0}, {"0", 0},        {"", 0},    {"-5", 0},   {" 1950", 0}, {"A", 1},      {"20990", 1}, {"19000", 3},
    };
    for (const auto &r : rows)
        QTest::newRow(*r.serial ? r.serial : "empty") << QString(r.serial) << r.points;
    // Characters outside ASCII compare above every ASCII one, as their UTF-8 bytes do.
    QTest::newRow("non-ASCII above") << QString::fromUtf8("Ä") << 1;
    // "19Ä" sorts above "1900" and below "2099", so it gives 3, while "20Ä" and "2099Ä" sort above
    // "2099" and give 1.
    QTest::newRow("19 then non-ASCII") << QString::fromUtf8("19Ä") << 3;
    QTest::newRow("20 then non-ASCII") << QString::fromUtf8("20Ä") << 1;
    QTest::newRow("0 then non-ASCII") << QString::fromUtf8("0Ä") << 1;
    // A character outside the BMP, a surrogate pair in QString, still sorts above ASCII, so the
    // result matches "19Ä".
    QTest::newRow("19 then outside the BMP") << QString::fromUtf8("19\U0001F600") << 3;
    QTest::newRow("2099 then non-ASCII") << QString::fromUtf8("2099Ä") << 1;
}

void TestScoring::points()
{
    QFETCH(QString, serial);
    QFETCH(int, points);
    QCOMPARE(holzhammerPoints(serial), points);
}

void TestScoring::hhcRows()
{
    // Row 0 is 80M, row 1 2M, row 2 70CM; 50.1 MHz, an empty frequency and "xyz" fall in none of
    // them.
    const auto rows = scoreHolzhammerRows({hhc("DL1AAA", "144.300", "1950"), hhc("DL1BBB", "145.5", "12-HHC"),
                                           hhc("DL1CCC", "432.2", "500"), hhc("DL1DDD", "50.1", "1950"),
                                           hhc("DL1EEE", "", "1950"), hhc("DL1FFF", "xyz", "1950")},
                                          FrequencyUnit::MHz);
    QVERIFY(!rows[0].counted); // no 80M contact: the window keeps that row as it was
    QCOMPARE(rows[0].qso, 0);
    QVERIFY(rows[1].counted);
    QCOMPARE(rows[1].qso, 2);
    // The 2M row sums serial 1950 at 3 points and 12-HHC at 2.
    QCOMPARE(rows[1].points, 5);
    QVERIFY(rows[2].counted);
    QCOMPARE(rows[2].qso, 1);
    QCOMPARE(rows[2].points, 1);

    // A 40M contact lands in no row, so no row is marked counted.
    const auto none = scoreHolzhammerRows({hhc("DL1AAA", "7.050")}, FrequencyUnit::MHz);
    QVERIFY(!none[0].counted && !none[1].counted && !none[2].counted);
}

void TestScoring::hhcCalls()
{
    const QString call12 = "DL1ABCDEFGHI";
    const QString call13 = "DL1ABCDEFGHIJ";
    const auto rows = scoreHolzhammerRows(
        {
            hhc("DL1AAA", "3.573", "19"), hhc("DL1AAA", "3.6", "1950"),     // twice on 80M: once, first points
            hhc("dl1aaa", "3.6", "2"),                                      // other case: another call
            hhc("DL1AAA", "144.3", "1900"), hhc("DL1AAA", "432.1", "1950"), // other bands count again
            hhc(call12, "144.3"), hhc(call12, "144.3"),                     // 12 characters match their copy
            hhc(call13, "432.1"), hhc(call13, "432.1"),                     // 13 never do
        },
        FrequencyUnit::MHz);
    // On 80M the repeat of DL1AAA keeps the first serial's 1 point, and lower-case dl1aaa adds 3.
    // On 2M, 1900 gives 0 and the 12-character call counts once for 3. On 70CM, DL1AAA's 3 points
    // and each 13-character record's 3 make 9.
    QCOMPARE(rows[0].qso, 2);
    QCOMPARE(rows[0].points, 1 + 3);
    QCOMPARE(rows[1].qso, 2);
    QCOMPARE(rows[1].points, 0 + 3);
    QCOMPARE(rows[2].qso, 3);
    QCOMPARE(rows[2].points, 9);
}

void TestScoring::hhcKhz()
{
    // In kHz 3573 falls in the 80M row and 144300 in the 2M row.
    const auto rows = scoreHolzhammerRows({hhc("DL1AAA", "3573"), hhc("DL1BBB", "144300"), hhc("DL1CCC", "144.300")},
                                          FrequencyUnit::kHz);
    QCOMPARE(rows[0].qso, 1);
    QCOMPARE(rows[1].qso, 2); // "144.300" reads as 144..300 and still lands on 2M
    QVERIFY(!rows[2].counted);
    // Read as MHz, 144300 lies past every row, so the 2M row stays uncounted.
    QCOMPARE(scoreHolzhammerRows({hhc("DL1BBB", "144300")}, FrequencyUnit::MHz)[1].counted, false);
}

// More distinct calls on one band than the old list held: each still counts.
void TestScoring::hhcManyCalls()
{
    QVector<LogRecord> log;
    // Calls DL0XYZ to DL349XYZ are all distinct; the extra DL0XYZ repeats the first and adds
    // nothing, so 350 contacts at 3 points each make 1050.
    for (int i = 0; i < 350; ++i)
        log.append(hhc(QString("DL%1XYZ").arg(i), "144.3"));
    log.append(hhc("DL0XYZ", "144.3"));
    const auto rows = scoreHolzhammerRows(log, FrequencyUnit::MHz);
    QCOMPARE(rows[1].qso, 350);
    QCOMPARE(rows[1].points, 1050);
}

// Generates a main that runs the slots without creating a Qt application object.
QTEST_APPLESS_MAIN(TestScoring)
#include "tst_scoring.moc"
