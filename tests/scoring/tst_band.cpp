// Band of a frequency: the band plan as logged frequencies (first and last inside each band, the neighbours
// just outside), the unreadable texts, the kHz conversion, and what must hold for every whole MHz.
#include "band.h"

#include <QtTest>

using vj::bandName;
using vj::FrequencyUnit;

// Qt Test runs each private slot as a test; a slot whose name ends in _data fills a table, and the
// slot of the same name without the suffix then runs once per row.
class TestBand : public QObject {
    Q_OBJECT
private slots:
    void bandPlan_data();
    void bandPlan();
    void mhz_data();
    void mhz();
    void khz_data();
    void khz();
    void everyWholeMhz();
};

// The band plan written out as the frequencies an operator logs, in MHz: for each band its lowest frequency,
// one inside, its highest, and the frequencies just outside.
void TestBand::bandPlan_data()
{
    // Column names and types must match the QFETCH calls in bandPlan, which read a row's values by
    // name.
    QTest::addColumn<QString>("freq");
    QTest::addColumn<QString>("band");
    // Rows rise in frequency; each band has its lowest value, sometimes one inside, its highest to
    // three decimals and the value just above. Whole texts such as "1", "4" and "21" sit beside
    // three-decimal ones, so both forms must read alike. Example: "3.999" expects 80M and "4"
    // expects "?", the name expected when no band matches.
    const char *rows[][2] = {
        {"0.999", "?"},        {"1", "160M"},           {"1.840", "160M"},
        {"1.999", "160M"},     {"2.000", "?"},          {"2.999", "?"},
        {"3.000", "80M"},      {"3.999", "80M"},        {"4", "?"},
        {"4.999", "?"},        {"5.000", "60M"},        {"5.354", "60M"},
        {"6.000", "?"},        {"6.999", "?"},          {"7", "40M"},
        {"7.999", "40M"},      {"8.000", "?"},          {"9.999", "?"},
        {"10.000", "30M"},     {"10.999", "30M"},       {"11.000", "?"},
        {"13.999", "?"},       {"14.000", "20M"},       {"14.999", "20M"},
        {"15", "?"},           {"17.999", "?"},         {"18.068", "17M"},
        {"18.999", "17M"},     {"19.000", "?"},         {"20.999", "?"},
        {"21", "15M"},         {"21.999", "15M"},       {"22.000", "?"},
        {"23.999", "?"},       {"24.000", "12M"},       {"24.999", "12M"},
        {"25.000", "?"},       {"27.999", "?"},         {"28.000", "10M"},
        {"29.000", "10M"},     {"29.999", "10M"},       {"30.000", "?"},
        {"49.999", "?"},       {"50.000", "6M"},        {"52.000", "6M"},
        {"53.999", "6M"},      {"54.000", "?"},         {"69.999", "?"},
        {"70.000", "4M"},      {"70.999", "4M"},        {"71.000", "?"},
        {"143.999", "?"},      {"144.000", "2M"},       {"145.500", "2M"},
        {"147.999", "2M"},     {"148.000", "?"},        {"221.999", "?"},
        {"222.000", "1.25M"},  {"223.999", "1.25M"},    {"224.000", "?"},
        {"419.999", "?"},      {"420.000", "70CM"},     {"439.999", "70CM"},
        {"440.000", "?"},      {"901.999", "?"},        {"902.000", "33CM"},
        {"927.999", "33CM"},   {"928.000", "?"},        {"1249.999", "?"},
        {"1250.000", "23CM"},  {"1299.999", "23CM"},    {"1300.000", "?"},
        {"2299.999", "?"},     {"2300.000", "13CM"},    {"2320.200", "13CM"},
        {"2449.999", "13CM"},  {"2450.000", "?"},       {"3299.999", "?"},
        {"3300.000", "9CM"},   {"3499.999", "9CM"},     {"3500.000", "?"},
        {"5649.999", "?"},     {"5650.000", "6CM"},     {"5760.100", "6CM"},
        {"5924.999", "6CM"},   {"5925.000", "?"},       {"9999.999", "?"},
        {"10000.000", "3CM"},  {"10499.999", "3CM"},    {"10500.000", "?"},
        {"23999.999", "?"},    {"24000.000", "1.25CM"}, {"24249.999", "1.25CM"},
        {"24250.000", "?"},    {"46999.999", "?"},      {"47000.000", "6MM"},
        {"47199.999", "6MM"},  {"47200.000", "?"},      {"75499.999", "?"},
        {"75500.000", "4MM"},  {"80999.999", "4MM"},    {"81000.000", "?"},
        {"119979.999", "?"},   {"119980.000", "2.5MM"}, {"120019.999", "2.5MM"},
        {"120020.000", "?"},   {"141999.999", "?"},     {"142000.000", "2MM"},
        {"148999.999", "2MM"}, {"149000.000", "?"},     {"240999.999", "?"},
        {"241000.000", "1MM"}, {"249999.999", "1MM"},   {"250000.000", "?"},
    };
    // The frequency text also names the row, so a failure is reported by the frequency that caused
    // it.
    for (const auto &r : rows)
        QTest::newRow(r[0]) << QString(r[0]) << QString(r[1]);
}

void TestBand::bandPlan()
{
    QFETCH(QString, freq);
    QFETCH(QString, band);
    QCOMPARE(bandName(freq, FrequencyUnit::MHz), band);
}

void TestBand::mhz_data()
{
    QTest::addColumn<QString>("freq");
    QTest::addColumn<QString>("band");
    // These rows also fix how odd text reads: a comma, letters, a leading blank, a leading point,
    // a minus sign, zero and a twenty-digit number all expect "?", while "144.3.1" still expects
    // 2M, as if read up to its second point.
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
    // An empty frequency cannot serve as its own row name, so that row is called "empty".
    for (const auto &r : rows)
        QTest::newRow(*r[0] ? r[0] : "empty") << QString(r[0]) << QString(r[1]);
}

void TestBand::mhz()
{
    QFETCH(QString, freq);
    QFETCH(QString, band);
    QCOMPARE(bandName(freq, FrequencyUnit::MHz), band);
}

void TestBand::khz_data()
{
    QTest::addColumn<QString>("freq");
    QTest::addColumn<QString>("band");
    // In kHz "1840" is 1.840 MHz and so 160M, and "500" is 0.5 MHz, below every band. Texts with a
    // point match reading the digits without it: "14.200" as 14200 kHz gives 20M, and "14074.5" as
    // 140745 kHz, i.e. 140.745 MHz, lies between 4M and 2M and gives "?".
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
    QCOMPARE(bandName(freq, FrequencyUnit::kHz), band);
}

// Only the whole MHz count, and a kHz log names the same band as a MHz log of the same frequency.
void TestBand::everyWholeMhz()
{
    // Runs past 250000, the edge of the last band in the plan. N MHz must name the same band as
    // N.999 MHz and as N999 and N000 kHz, so no band edge falls inside a whole MHz. Example: "3",
    // "3.999", "3999" kHz and "3000" kHz must all give 80M.
    for (int mhz = 0; mhz <= 260000; ++mhz) {
        const QString whole = QString::number(mhz);
        const QString band = bandName(whole, FrequencyUnit::MHz);
        // QFAIL ends the slot at the first mismatch and reports the whole MHz and the band it
        // named.
        if (band != bandName(whole + ".999", FrequencyUnit::MHz) ||
            band != bandName(whole + "999", FrequencyUnit::kHz) || band != bandName(whole + "000", FrequencyUnit::kHz))
            QFAIL(qPrintable(whole + " MHz: " + band));
    }
}

// Generates a main that runs the slots without creating a Qt application object.
QTEST_APPLESS_MAIN(TestBand)
#include "tst_band.moc"
