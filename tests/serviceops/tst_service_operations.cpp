// The spot proposal of the service operations, without the window: what the last contact gives, what stays from
// the previous proposal while no log gives it, and the account and address as the settings hold them when asked.
#include "service_operations.h"

#include <QtTest>

Q_DECLARE_METATYPE(std::optional<vj::LogRecord>)

namespace {
vj::LogRecord contact(const QString &call, const QString &mhz, const QString &locator, const QString &reference,
                      const QString &mode)
{
    vj::LogRecord r;
    r[vj::F_CALL] = call;
    r[vj::F_MHZ] = mhz;
    r[vj::F_LOCATOR] = locator;
    r[vj::F_REFERENCE] = reference;
    r[vj::F_MODE] = mode;
    return r;
}

// call, khz, info, reference, mode, actualKhz, actualMode
QStringList recordPart(const SpotProposal &p)
{
    return {p.call, p.khz, p.info, p.reference, p.mode, p.actualKhz, p.actualMode};
}
} // namespace

class ServiceOperationsTest : public QObject {
    Q_OBJECT
private slots:
    void spotProposal_data()
    {
        QTest::addColumn<bool>("kHzUnit");
        QTest::addColumn<std::optional<vj::LogRecord>>("last");
        QTest::addColumn<QString>("frequency"); // the entry line's boxes
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no log open: the modes of the previous proposal stay")
            << false << std::optional<vj::LogRecord>() << QString() << QString()
            << QStringList{"", "", "", "", "CW", "", "SSB"};
        QTest::newRow("log without contacts") << false << std::optional<vj::LogRecord>(vj::LogRecord()) << "7.032"
                                              << "FT8" << QStringList{"", "", "", "", "", "7032", "FT8"};
        QTest::newRow("last contact, cut to the widths")
            << false
            << std::optional<vj::LogRecord>(
                   contact("DL1ABC/P/LONGCALL", "14.2855", "JO62QM", "DLFF-0002/WITHMORE", "SSB"))
            << "7.0325"
            << "OLIVIA-8-250"
            << QStringList{"DL1ABC/P/LONGCA", "14286", "JO62QM", "DLFF-0002/WITHM", "SSB", "7033", "OLIVIA-8-2"};
        QTest::newRow("kHz, a frequency that is no number kept")
            << true << std::optional<vj::LogRecord>(contact("DL1ABC", "14285.5", "", "", "CW")) << "seven"
            << "CW" << QStringList{"DL1ABC", "14286", "", "", "CW", "seven", "CW"};
    }
    void spotProposal()
    {
        QFETCH(bool, kHzUnit);
        QFETCH(std::optional<vj::LogRecord>, last);
        QFETCH(QString, frequency);
        QFETCH(QString, mode);
        QFETCH(QStringList, expected);
        vj::MainSettings settings;
        QStringList shown;
        ServiceOperations ops(settings, nullptr, {[&](const QString &t) { shown << t; }, [] {}});
        // Set after the operations were made, as the configuration is read after the window's creation.
        settings.serviceUrl = "http://127.0.0.1:9/pkr/";
        settings.serviceUser = "user1";
        settings.servicePassword = "se&cret";
        settings.frequencyUnit = kHzUnit ? vj::FrequencyUnit::kHz : vj::FrequencyUnit::MHz;

        SpotProposal previous;
        for (QString *v : {&previous.call, &previous.khz, &previous.info, &previous.reference, &previous.actualKhz})
            *v = "old";
        previous.mode = "CW";
        previous.actualMode = "SSB";
        SpotContext context{last, frequency, mode, "DL0XYZ", "DLFF-0001", "DA/BW-001", "DLFF-0009", "JO31AB"};
        const SpotProposal p = ops.spotProposal(previous, context);

        QCOMPARE(recordPart(p), expected);
        QCOMPARE((QStringList{p.myCall, p.myReference, p.selfSpotInfo}),
                 (QStringList{"DL0XYZ", "DLFF-0001", "DA/BW-001 DLFF-0009 JO31AB"}));
        QCOMPARE((QStringList{p.url, p.user, p.password}),
                 (QStringList{"http://127.0.0.1:9/pkr/", "user1", "se&cret"}));
        QVERIFY(shown.isEmpty());
    }
};

QTEST_GUILESS_MAIN(ServiceOperationsTest)
#include "tst_service_operations.moc"
