// The radio's values as the entry line takes them: the MHz box text of a frequency, the frequency of a typed
// or picked text, the Mode list item of a hamlib mode, and the state line.
#include "rig_values.h"

#include <QtTest>

using namespace vj;

// Data-driven checks of the pure conversions between radio values and entry-line text; each test
// pairs a _data table with a slot that fetches one row and compares a single call's result.
class RigValuesTest : public QObject {
    Q_OBJECT
private slots:
    // MHz text always keeps three decimals and kHz text none, and both truncate rather than round,
    // so a frequency never shows as the next kHz or band up.
    void frequencyText_data()
    {
        QTest::addColumn<qint64>("hz");
        QTest::addColumn<bool>("khz");
        QTest::addColumn<QString>("text");
        QTest::newRow("20 m") << qint64(14285000) << false << "14.285";
        QTest::newRow("20 m kHz") << qint64(14285000) << true << "14285";
        // Truncation example: 14285999 Hz is 14285.999 kHz, and the dropped .999 gives "14.285",
        // not "14.286".
        QTest::newRow("Hz below the kHz cut") << qint64(14285999) << false << "14.285";
        QTest::newRow("never the next band up") << qint64(7999999) << false << "7.999";
        QTest::newRow("160 m leading digit") << qint64(1840000) << false << "1.840";
        QTest::newRow("2 m") << qint64(144300000) << false << "144.300";
        QTest::newRow("2 m kHz") << qint64(144300000) << true << "144300";
        // At 10368100000 the value is above the 32-bit range, which is why the column is qint64.
        QTest::newRow("3 cm") << qint64(10368100000) << false << "10368.100";
        QTest::newRow("whole MHz") << qint64(50000000) << false << "50.000";
        // Below 1 MHz a leading zero stands before the point: 475500 Hz is "0.475".
        QTest::newRow("below 1 MHz") << qint64(475500) << false << "0.475";
        QTest::newRow("below 1 MHz kHz") << qint64(475500) << true << "475";
        // Zero and negative frequencies give empty text in either unit.
        QTest::newRow("no frequency") << qint64(0) << false << "";
        QTest::newRow("negative") << qint64(-5) << true << "";
    }
    void frequencyText()
    {
        QFETCH(qint64, hz);
        QFETCH(bool, khz);
        QFETCH(QString, text);
        QCOMPARE(rigFrequencyText(hz, khz ? FrequencyUnit::kHz : FrequencyUnit::MHz), text);
    }

    // Parsing accepts a comma as the decimal point, trims blanks, allows a bare leading or
    // trailing point, and cuts any digits finer than 1 Hz; any rejected text is an empty optional.
    void frequencyOfText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("khz");
        QTest::addColumn<qint64>("hz"); // 0: no frequency
        QTest::newRow("MHz three decimals") << "14.285" << false << qint64(14285000);
        QTest::newRow("MHz band item") << "14" << false << qint64(14000000);
        QTest::newRow("MHz comma") << "7,155" << false << qint64(7155000);
        QTest::newRow("MHz to the Hz") << "144.300125" << false << qint64(144300125);
        // 144.3001259 MHz is 144300125.9 Hz; the .9 is dropped, not rounded up.
        QTest::newRow("MHz beyond the Hz dropped") << "144.3001259" << false << qint64(144300125);
        QTest::newRow("MHz blanks") << " 3.573 " << false << qint64(3573000);
        QTest::newRow("MHz point in front") << ".5" << false << qint64(500000);
        QTest::newRow("MHz trailing point") << "7." << false << qint64(7000000);
        QTest::newRow("microwave") << "10368.1" << false << qint64(10368100000);
        QTest::newRow("kHz whole") << "14285" << true << qint64(14285000);
        // In kHz a fraction is allowed too: 14285.5 kHz is 14285500 Hz.
        QTest::newRow("kHz fraction") << "14285.5" << true << qint64(14285500);
        QTest::newRow("kHz band item") << "7000" << true << qint64(7000000);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("point alone") << "." << false << qint64(0);
        // A typed zero counts as no frequency, the same as text that does not parse.
        QTest::newRow("zero") << "0.000" << false << qint64(0);
        QTest::newRow("letters") << "14.2a" << false << qint64(0);
        QTest::newRow("two points") << "1407.4.5" << true << qint64(0);
        QTest::newRow("sign") << "-14" << false << qint64(0);
        // 12345678901 MHz is refused rather than overflowing the Hz value.
        QTest::newRow("absurdly large") << "12345678901" << false << qint64(0);
    }
    void frequencyOfText()
    {
        QFETCH(QString, text);
        QFETCH(bool, khz);
        QFETCH(qint64, hz);
        const std::optional<qint64> got = frequencyHzFromText(text, khz ? FrequencyUnit::kHz : FrequencyUnit::MHz);
        QCOMPARE(got.value_or(0), hz);
    }

    // A hamlib mode maps to an item of the given Mode list; reversed or narrow variants fold onto
    // their base mode, USB and LSB onto SSB, and a mode with no matching item gives none.
    void modeItem_data()
    {
        QTest::addColumn<QString>("rigMode");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("item"); // empty: none
        const QStringList plain{"CW", "SSB", "FM"};
        const QStringList many{"CW", "SSB", "FM", "AM", "RTTY", "PSK", "DATA", "C4FM", "DSTAR"};
        QTest::newRow("USB") << "USB" << plain << "SSB";
        QTest::newRow("LSB") << "LSB" << plain << "SSB";
        QTest::newRow("CW") << "CW" << plain << "CW";
        QTest::newRow("CWR") << "CWR" << plain << "CW";
        QTest::newRow("FM") << "FM" << plain << "FM";
        QTest::newRow("FMN") << "FMN" << plain << "FM";
        QTest::newRow("WFM") << "WFM" << plain << "FM";
        QTest::newRow("AM lacking") << "AM" << plain << "";
        QTest::newRow("AM") << "AM" << many << "AM";
        QTest::newRow("AMS") << "AMS" << many << "AM";
        QTest::newRow("RTTY") << "RTTY" << many << "RTTY";
        QTest::newRow("RTTYR") << "RTTYR" << many << "RTTY";
        QTest::newRow("RTTY lacking") << "RTTY" << plain << "";
        QTest::newRow("PKTUSB as DATA") << "PKTUSB" << many << "DATA";
        // With no DATA item, PKTUSB falls back to PKT; it never falls to SSB, as the plain rows
        // show.
        QTest::newRow("PKTUSB as PKT") << "PKTUSB" << QStringList{"SSB", "PKT"} << "PKT";
        // An item that matches the mode's own name is preferred even when DATA comes earlier in
        // the list.
        QTest::newRow("PKTUSB by its own name first") << "PKTUSB" << QStringList{"DATA", "PKTUSB"} << "PKTUSB";
        QTest::newRow("PKTUSB not SSB") << "PKTUSB" << plain << "";
        QTest::newRow("PSKR") << "PSKR" << many << "PSK";
        QTest::newRow("C4FM by name") << "C4FM" << many << "C4FM";
        QTest::newRow("C4FM not FM") << "C4FM" << plain << "";
        QTest::newRow("D-STAR") << "D-STAR" << many << "DSTAR";
        // Matching ignores case, but the result is the list's item as written.
        QTest::newRow("list case kept") << "USB" << QStringList{"cw", "ssb"} << "ssb";
        // An empty list item never matches, even for an empty mode.
        QTest::newRow("empty item is no match") << "" << QStringList{"", "SSB"} << "";
        QTest::newRow("unknown") << "IQ" << many << "";
        QTest::newRow("empty list") << "USB" << QStringList{} << "";
    }
    void modeItem()
    {
        QFETCH(QString, rigMode);
        QFETCH(QStringList, items);
        QFETCH(QString, item);
        // value_or(QString()) turns "no item" into the empty text that the item column uses for
        // none.
        QCOMPARE(rigModeItem(rigMode, items).value_or(QString()), item);
    }

    // The state line always starts with "Rig: "; when connected it shows frequency, unit and mode,
    // and every other state names the port.
    void stateText_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("khz");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<QString>("text");
        const int connected = int(RigState::Connected);
        // The status frequency 14285600 Hz truncates to 14.285, as rigFrequencyText does.
        QTest::newRow("connected") << connected << "USB" << false << false << "Rig: 14.285 MHz USB";
        QTest::newRow("connected kHz") << connected << "USB" << true << false << "Rig: 14285 kHz USB";
        QTest::newRow("no mode told") << connected << "" << false << false << "Rig: 14.285 MHz";
        // The "not in the Mode list" note appears only when the missing flag is set and a mode is
        // told.
        QTest::newRow("mode not listed") << connected << "PKTUSB" << false << true
                                         << "Rig: 14.285 MHz PKTUSB (not in the Mode list)";
        QTest::newRow("opening") << int(RigState::Opening) << "" << false << false << "Rig: opening /dev/ttyACM0";
        QTest::newRow("no device") << int(RigState::NoDevice) << "" << false << false
                                   << "Rig: no such device /dev/ttyACM0";
        QTest::newRow("no access") << int(RigState::NoAccess) << "" << false << false
                                   << "Rig: no access to /dev/ttyACM0";
        QTest::newRow("refused") << int(RigState::Refused) << "" << false << false << "Rig: refused by /dev/ttyACM0";
        QTest::newRow("no answer") << int(RigState::NoAnswer) << "" << false << false
                                   << "Rig: no answer on /dev/ttyACM0, trying again";
    }
    void stateText()
    {
        QFETCH(int, state);
        QFETCH(QString, mode);
        QFETCH(bool, khz);
        QFETCH(bool, missing);
        QFETCH(QString, text);
        // Every row uses the same frequency, so only state, mode, unit and the missing flag vary.
        const RigStatus s{RigState(state), 14285600, mode, QString()};
        QCOMPARE(rigStateText(s, khz ? FrequencyUnit::kHz : FrequencyUnit::MHz, "/dev/ttyACM0", missing), text);
    }
};

// The tested functions take and return plain values, so a non-GUI application is enough to run
// them.
QTEST_GUILESS_MAIN(RigValuesTest)
#include "tst_rig_values.moc"
