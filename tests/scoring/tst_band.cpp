// Band of a frequency: every range at its edges, the unreadable texts, the kHz conversion.
#include "band.h"

#include <QtTest>

using vj::GetBand;

class TestBand : public QObject {
    Q_OBJECT
private slots:
    void rangeEdges_data();
    void rangeEdges();
    void mhz_data();
    void mhz();
    void khz_data();
    void khz();
};

void TestBand::rangeEdges_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("below");
    QTest::addColumn<QString>("band");
    const struct {
        const char *name;
        int from, below;
    } table[] = {
        {"160M", 1, 2},
        {"80M", 3, 4},
        {"60M", 5, 6},
        {"40M", 7, 8},
        {"30M", 10, 11},
        {"20M", 14, 15},
        {"17M", 18, 19},
        {"15M", 21, 22},
        {"12M", 24, 25},
        {"10M", 28, 30},
        {"6M", 50, 54},
        {"4M", 70, 71},
        {"2M", 144, 148},
        {"1.25M", 222, 224},
        {"70CM", 420, 440},
        {"33CM", 902, 928},
        {"23CM", 1250, 1300},
        {"13CM", 2300, 2450},
        {"9CM", 3300, 3500},
        {"6CM", 5650, 5925},
        {"3CM", 10000, 10500},
        {"1.25CM", 24000, 24250},
        {"6MM", 47000, 47200},
        {"4MM", 75500, 81000},
        {"2.5MM", 119980, 120020},
        {"2MM", 142000, 149000},
        {"1MM", 241000, 250000},
    };
    for (const auto &r : table)
        QTest::newRow(r.name) << r.from << r.below << QString(r.name);
}

// No two ranges touch, so just outside a range there is no band at all.
void TestBand::rangeEdges()
{
    QFETCH(int, from);
    QFETCH(int, below);
    QFETCH(QString, band);
    QCOMPARE(GetBand(QString::number(from), false), band);
    QCOMPARE(GetBand(QString::number(from) + ".000", false), band);
    QCOMPARE(GetBand(QString::number(below - 1) + ".999", false), band);
    QCOMPARE(GetBand(QString::number(below), false), QString("?"));
    QCOMPARE(GetBand(QString::number(from - 1) + ".999", false), QString("?"));
    QCOMPARE(GetBand(QString::number(from) + "000", true), band);
    QCOMPARE(GetBand(QString::number(below) + "000", true), QString("?"));
}

void TestBand::mhz_data()
{
    QTest::addColumn<QString>("freq");
    QTest::addColumn<QString>("band");
    const char *rows[][2] = {
        {"1.840", "160M"},
        {"2.5", "?"},
        {"3.573", "80M"},
        {"14.200", "20M"},
        {"28.5", "10M"},
        {"29.999", "10M"},
        {"30.1", "?"},
        {"50", "6M"},
        {"53.9", "6M"},
        {"54.1", "?"},
        {"70.2", "4M"},
        {"144.300", "2M"},
        {"148.0", "?"},
        {"223.5", "1.25M"},
        {"224.1", "?"},
        {"432.100", "70CM"},
        {"1296.200", "23CM"},
        {"10368.100", "3CM"},
        {"119980", "2.5MM"},
        {"144", "2M"},
        {"144.0", "2M"},
        {"14,200", "?"},
        {"", "?"},
        {".144", "?"},
        {"144.3.1", "2M"},
        {"abc", "?"},
        {"14a.2", "?"},
        {" 14.200", "?"},
        {"0", "?"},
        {"-144", "?"},
        {"99999999999999999999", "?"},
    };
    for (const auto &r : rows)
        QTest::newRow(*r[0] ? r[0] : "empty") << QString(r[0]) << QString(r[1]);
}

void TestBand::mhz()
{
    QFETCH(QString, freq);
    QFETCH(QString, band);
    QCOMPARE(GetBand(freq, false), band);
}

void TestBand::khz_data()
{
    QTest::addColumn<QString>("freq");
    QTest::addColumn<QString>("band");
    const char *rows[][2] = {
        {"1840", "160M"}, {"14200", "20M"}, {"144300", "2M"},   {"14074.5", "?"},  {"500", "?"},
        {"", "?"},        {"3573", "80M"},  {"432100", "70CM"}, {"144.300", "2M"}, {"14.200", "20M"},
    };
    for (const auto &r : rows)
        QTest::newRow(*r[0] ? r[0] : "empty") << QString(r[0]) << QString(r[1]);
}

void TestBand::khz()
{
    QFETCH(QString, freq);
    QFETCH(QString, band);
    QCOMPARE(GetBand(freq, true), band);
}

QTEST_APPLESS_MAIN(TestBand)
#include "tst_band.moc"
