// Locator routines: positions, distances and bearings, the special cases of distanceBearing, checkLocator.
#include "qrb_exact.h"
#include "vjqrb.h"

#include <QtTest>
#include <cmath>

using namespace vj::qrb;

// Qt Test runs each private slot as one test, and each *_data slot fills the table of rows that
// the slot with the same name reads with QFETCH, running it once per row.
class TestQrb : public QObject {
    Q_OBJECT
private slots:
    void positions_data();
    void positions();
    void distances_data();
    void distances();
    void wholeNumberDistances();
    void specialCases();
    void paddedOrShortTextsHaveNoDistance();
    void shortOwnLocator();
    void locatorCheck_data();
    void locatorCheck();
    void everyTextHasADefinedResult();
    void estimateNeverChangesTheResult();
    void locatorNumbers();
};

void TestQrb::positions_data()
{
    QTest::addColumn<QString>("loc");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("lat");
    // The expected position is the centre of the subsquare, traced for JN58TD: longitude -180 +
    // 9×20 (J) + 5×2 + 19/12 (T) + 1/24 = 11.625, and latitude -90 + 13×10 (N) + 8 + 3/24 (D) +
    // 1/48.
    QTest::newRow("JN58TD") << "JN58TD" << 11.625 << 48.0 + 1.0 / 8 + 1.0 / 48;
    QTest::newRow("JO62QM") << "JO62QM" << 13.375 << 52.0 + 12.0 / 24 + 1.0 / 48;
    // The lowest locator lies half a subsquare from the south-west corner of the grid, and RR99XX
    // lies the same distance from the north-east corner.
    QTest::newRow("AA00AA") << "AA00AA" << -180.0 + 1.0 / 24 << -90.0 + 1.0 / 48;
    QTest::newRow("RR99XX") << "RR99XX" << 180.0 - 1.0 / 24 << 90.0 - 1.0 / 48;
    // locatorPosition takes lower case as upper case, even though checkLocator rejects the same
    // text.
    QTest::newRow("lower case") << "jo62qm" << 13.375 << 52.0 + 12.0 / 24 + 1.0 / 48;
}

void TestQrb::positions()
{
    QFETCH(QString, loc);
    QFETCH(double, lon);
    QFETCH(double, lat);
    double gotLon = 0, gotLat = 0;
    locatorPosition(loc, gotLon, gotLat);
    // The tolerance of 1e-12 only allows for rounding, and 17 significant digits show the full
    // double when the check fails.
    QVERIFY2(qAbs(gotLon - lon) < 1e-12, qPrintable(QString::number(gotLon, 'g', 17)));
    QVERIFY2(qAbs(gotLat - lat) < 1e-12, qPrintable(QString::number(gotLat, 'g', 17)));
}

void TestQrb::distances_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("other");
    QTest::addColumn<int>("km");
    QTest::addColumn<double>("dist");
    QTest::addColumn<double>("deg");
    QTest::addColumn<double>("degTol");
    QTest::newRow("JN58TD-JO62QM") << "JN58TD"
                                   << "JO62QM" << 503 << 502.0669 << 13.6535 << 1e-4;
    // Swapping the two ends keeps the distance, but the bearing back is 195.0017 and not 13.6535 +
    // 180, because a great-circle course turns along its path.
    QTest::newRow("JO62QM-JN58TD") << "JO62QM"
                                   << "JN58TD" << 503 << 502.0669 << 195.0017 << 1e-4;
    QTest::newRow("north") << "JO62QM"
                           << "JO62QN" << 5 << 4.6333 << 0.0 << 0.01;
    // A tolerance of 0.0 means the bearing must come out as exactly 180, with no rounding allowed.
    QTest::newRow("south") << "JO62QM"
                           << "JO62QL" << 5 << 4.6333 << 180.0 << 0.0;
    QTest::newRow("east") << "JO62QM"
                          << "JO62RM" << 6 << 5.6385 << 89.967 << 1e-3;
    QTest::newRow("west") << "JO62QM"
                          << "JO62PM" << 6 << 5.6385 << 270.033 << 1e-3;
    // Each row keeps the whole km above the computed distance: 111.19999 gives 112, 1111.99999
    // gives 1112, and even the exact 5560.0 gives 5561.
    QTest::newRow("JO63QM") << "JO62QM"
                            << "JO63QM" << 112 << 111.19999 << 0.0 << 0.0;
    QTest::newRow("JP62QM") << "JO62QM"
                            << "JP62QM" << 1112 << 1111.99999 << 0.0 << 0.0;
    QTest::newRow("JJ62QM") << "JO62QM"
                            << "JJ62QM" << 5561 << 5560.0 << 180.0 << 0.0;
    QTest::newRow("corners") << "AA00AA"
                             << "RR99XX" << 20012 << 20011.3666 << 359.958 << 1e-3;
    // Both ends lie 180 deg of longitude apart, so the course runs over the pole, and the bearing
    // is exactly 0 in one direction and exactly 360 in the other.
    QTest::newRow("minus 180") << "MI34MS"
                               << "DN34MN" << 15643 << 15642.1333 << 0.0 << 0.0;
    QTest::newRow("plus 180") << "DN34MN"
                              << "MI34MS" << 15643 << 15642.1333 << 360.0 << 0.0;
}

void TestQrb::distances()
{
    QFETCH(QString, own);
    QFETCH(QString, other);
    QFETCH(int, km);
    QFETCH(double, dist);
    QFETCH(double, deg);
    QFETCH(double, degTol);
    const DistanceBearing measured = distanceBearing(own, other);
    QCOMPARE(measured.km, km);
    QVERIFY2(qAbs(measured.bearing - deg) <= degTol, qPrintable(QString::number(measured.bearing, 'g', 17)));

    // This recomputes the same pair from the raw positions, so that the unrounded distance can be
    // checked to 1e-4 and its bearing compared bit for bit with the one distanceBearing returned.
    double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0, r = 0, f = 0;
    locatorPosition(own, lon1, lat1);
    locatorPosition(other, lon2, lat2);
    distanceAndBearing(r, f, lon1, lat1, lon2, lat2);
    QVERIFY2(qAbs(r - dist) < 1e-4, qPrintable(QString::number(r, 'g', 17)));
    QCOMPARE(f, measured.bearing);
}

// Along one meridian 1.25 deg is 139 km exactly: the last bit decides which side of the whole number the
// computed distance falls, and the whole-km rule turns that into the result.
void TestQrb::wholeNumberDistances()
{
    double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0, r = 0, f = 0;
    locatorPosition("JO62QM", lon1, lat1);
    locatorPosition("JP62QM", lon2, lat2);
    distanceAndBearing(r, f, lon1, lat1, lon2, lat2);
    // JP62QM lies 10 deg north, and the computed distance must fall just below 1112, inside 1e-4,
    // and never reach 1112 itself.
    QVERIFY2(r < 1112 && r > 1111.9999, qPrintable(QString::number(r, 'g', 17)));

    locatorPosition("JJ62QM", lon2, lat2);
    distanceAndBearing(r, f, lon1, lat1, lon2, lat2);
    QCOMPARE(r, 5560.0); // 5559.5 goes to the even 5560, so distanceBearing gives 5561
}

void TestQrb::specialCases()
{
    const struct {
        const char *loc;
        int km;
    } cases[] = {{"JO62Q", 0}, {"JO62QM ", 0}, {"", 0}, {"JO62QM", 1}, {"jo62qm", 1}, {"Jo62qM", 1}};
    for (const auto &c : cases) {
        // The valid pair is checked again on each pass, so each special case is followed by a
        // normal call that must still give 503 km and a bearing above 195.
        QCOMPARE(distanceBearing("JO62QM", "JN58TD").km, 503);
        QVERIFY(distanceBearing("JO62QM", "JN58TD").bearing > 195);
        QCOMPARE(distanceBearing("JO62QM", c.loc).km, c.km);
        QCOMPARE(distanceBearing("JO62QM", c.loc).bearing, 0.0);
    }
}

void TestQrb::paddedOrShortTextsHaveNoDistance()
{
    QCOMPARE(distanceBearing("JN58TD", "JO62Q").km, 0);
    // A leading blank makes the other text unusable for a distance, even though checkLocator trims
    // that blank away.
    QCOMPARE(distanceBearing("JN58TD", " JO62QM").km, 0);
    QCOMPARE(distanceBearing("JN58TD", "JO62QM").km, 503);
    QVERIFY(qAbs(distanceBearing("JN58TD", "JO62QM").bearing - 13.6535) < 1e-4);
}

// Callers pass six characters; a shorter own locator counts its missing characters as "A" or "0".
void TestQrb::shortOwnLocator()
{
    QCOMPARE(distanceBearing("JO62", "JO62AA").km, 1);
    // JO62AB is one subsquare, 1/24 deg, north of JO62AA: 111.2/24 = 4.63 km, which gives 5.
    QCOMPARE(distanceBearing("JO62", "JO62AB").km, 5);
    QCOMPARE(distanceBearing("", "AA00AA").km, 1);
    // Only the first six characters of a longer own text count, so this is a locator to itself and
    // gives 1 km.
    QCOMPARE(distanceBearing("JO62QMXYZ", "JO62QM").km, 1);
}

void TestQrb::locatorCheck_data()
{
    QTest::addColumn<QString>("loc");
    QTest::addColumn<QString>("result");
    QTest::newRow("valid") << "JO62QM"
                           << "!";
    // Blanks and control characters at both ends are trimmed before the length is checked.
    QTest::newRow("blanks around") << " JO62QM "
                                   << "!";
    QTest::newRow("control chars around") << "\tJO62QM\r\n"
                                          << "!";
    QTest::newRow("corners low") << "AA00AA"
                                 << "!";
    QTest::newRow("corners high") << "RR99XX"
                                  << "!";
    // A wrong length gives an empty result and not an error text.
    QTest::newRow("five") << "JO62Q"
                          << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("seven") << "JO62QMA"
                           << "";
    // Letters are named by their place in the text (char 1, 2, 5, 6) and digits by their order
    // (num 1, 2). The blank here is the second digit.
    QTest::newRow("inner blank") << "JO6 QM"
                                 << "error in locator (num 2 out of bounds)";
    // Only the first bad place is reported, and lower case fails at once at char 1.
    QTest::newRow("lower case") << "jo62qm"
                                << "error in locator (char 1 out of bounds)";
    QTest::newRow("char 2") << "JS62QM"
                            << "error in locator (char 2 out of bounds)";
    QTest::newRow("num 1") << "JOA2QM"
                           << "error in locator (num 1 out of bounds)";
    QTest::newRow("num 2") << "JO6AQM"
                           << "error in locator (num 2 out of bounds)";
    QTest::newRow("lower subsquare") << "JO62qm"
                                     << "error in locator (char 5 out of bounds)";
    QTest::newRow("char 5") << "JO62YM"
                            << "error in locator (char 5 out of bounds)";
    QTest::newRow("char 6") << "JO62QY"
                            << "error in locator (char 6 out of bounds)";
    QTest::newRow("below A") << "@O62QM"
                             << "error in locator (char 1 out of bounds)";
    // S lies past R, the 18th and last field letter.
    QTest::newRow("char 1 S") << "SO62QM"
                              << "error in locator (char 1 out of bounds)";
    QTest::newRow("non-ASCII") << QString::fromUtf8("JO62QÄ") << "error in locator (char 6 out of bounds)";
}

void TestQrb::locatorCheck()
{
    QFETCH(QString, loc);
    QFETCH(QString, result);
    QCOMPARE(checkLocator(loc), result);
}

// Any character in any position, for the own and the other text: a distance of at least 0 and a bearing from 0 to
// 360, never a NaN (a position 360 deg away from the own one gave 0/0).
void TestQrb::everyTextHasADefinedResult()
{
    // '\\' comes 27 letters after 'A', so its field starts 27×20 = 540 deg east of -180. That is
    // 360 deg past J, the same meridian, so the result is a locator to itself.
    QCOMPARE(distanceBearing("JO62QM", "\\O62QM").km, 1);
    QCOMPARE(distanceBearing("JO62QM", "\\O62QM").bearing, 0.0);
    // This covers 4 own texts × 6 places × 256 character codes, which is 6144 pairs, and each must
    // give km ≥ 0 and a bearing from 0 to 360.
    for (const QString own : {"JO62QM", "\\O62QM", "AA00AA", "RR99XX"}) {
        for (int pos = 0; pos < 6; ++pos) {
            for (int code = 0; code < 256; ++code) {
                QString other = "JO62QM";
                other[pos] = QChar(code);
                const auto [km, deg] = distanceBearing(own, other);
                QVERIFY2(
                    km >= 0 && deg >= 0 && deg <= 360,
                    qPrintable(QString("%1 to code %2 at %3: %4 km, %5").arg(own).arg(code).arg(pos).arg(km).arg(deg)));
            }
        }
    }
}

namespace {

// This maps i from 0 to 575 onto the subsquare letters, first i / 24 and then i % 24. For example,
// 40 gives "BQ".
QString subsquare(const char *square, int i)
{
    return QString(square) + QChar('A' + i / 24) + QChar('A' + i % 24);
}

} // namespace

// Every subsquare of one square to every subsquare of another: neighbours, whole-number distances along the
// meridian, the antipodes, both poles and across them, and the date line. Each result is the exact one, and the
// bearing too.
void TestQrb::estimateNeverChangesTheResult()
{
    const char *const squares[][2] = {
        {"JO62", "JO62"}, {"JO62", "JO63"}, {"JO62", "JO72"}, {"JO62", "JP62"}, {"JO62", "JJ62"},
        {"JO62", "AD67"}, {"RR99", "RR99"}, {"RR99", "IR99"}, {"AA00", "JA00"}, {"AR99", "RR99"},
    };
    // This counts the pairs whose exact distance lies within 1e-3 of a whole km, where an estimate
    // is most likely to round the wrong way.
    int nearWholeKm = 0;
    for (const auto &[ownSquare, otherSquare] : squares) {
        for (int i = 0; i < 576; ++i) {
            const QString own = subsquare(ownSquare, i);
            // One DistanceFrom is built for each own locator and reused for all 576 others, so its
            // km result is tested just as repeated calls would use it.
            const DistanceFrom from(own);
            for (int j = 0; j < 576; ++j) {
                const QString other = subsquare(otherSquare, j);
                double r = 0, f = 0;
                const int km = exactKm(own, other, r, f);
                nearWholeKm += std::abs(r - std::round(r)) < 1e-3;
                const DistanceBearing measured = distanceBearing(own, other);
                // Both distanceBearing and DistanceFrom must agree with the km from exactKm for
                // each of the 10 × 576 × 576 pairs.
                if (measured.km != km || from.km(other) != km)
                    QFAIL(qPrintable(QString("%1-%2: %3 km, estimated %4 and %5")
                                         .arg(own, other)
                                         .arg(km)
                                         .arg(measured.km)
                                         .arg(from.km(other))));
                // The bearing is compared exactly, but only for every eighth other subsquare.
                if (j % 8 == 0 && measured.bearing != f)
                    QFAIL(
                        qPrintable(QString("%1-%2: bearing %3, was %4").arg(own, other).arg(measured.bearing).arg(f)));
            }
        }
    }
    // The grid reaches the pairs the estimate cannot decide.
    QVERIFY2(nearWholeKm > 1000, qPrintable(QString::number(nearWholeKm)));

    // These are the fixed pairs from the earlier tests, each checked against exactKm through both
    // paths and with a freshly built DistanceFrom.
    const QString table[][2] = {{"JN58TD", "JO62QM"}, {"JO62QM", "JP62QM"}, {"JO62QM", "JJ62QM"},
                                {"AA00AA", "RR99XX"}, {"MI34MS", "DN34MN"}, {"DN34MN", "MI34MS"},
                                {"JO62QM", "AD67HM"}, {"AA00AA", "AA00AB"}, {"RR99XX", "AR99AX"}};
    for (const auto &[own, other] : table) {
        double r = 0, f = 0;
        const int km = exactKm(own, other, r, f);
        QCOMPARE(distanceBearing(own, other).km, km);
        QCOMPARE(distanceBearing(own, other).bearing, f);
        QCOMPARE(DistanceFrom(own).km(other), km);
    }
}

void TestQrb::locatorNumbers()
{
    // The last character changes fastest, so the numbers run from 0 for AA00AA up to 18 × 18 × 100
    // × 576 − 1 for RR99XX.
    QCOMPARE(locatorNumber(u"AA00AA"), 0);
    QCOMPARE(locatorNumber(u"AA00AB"), 1);
    QCOMPARE(locatorNumber(u"RR99XX"), 18 * 18 * 100 * 576 - 1);
    QVERIFY(locatorNumber(u"JO62QM") != locatorNumber(u"JO62QN"));
    // Valid exactly where checkLocator says "!" for a text of six characters.
    for (const QString l : {"JO62QM", "jo62qm", "JO62Q", "JO62QM ", " JO62Q", "JS62QM", "JO6AQM", "JO62YM", "JO62QY"})
        QCOMPARE(locatorNumber(l) >= 0, l.size() == 6 && checkLocator(l) == "!");
}

// No QApplication is created, because none of these tests needs one.
QTEST_APPLESS_MAIN(TestQrb)
#include "tst_qrb.moc"
