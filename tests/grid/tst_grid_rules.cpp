// The rules of a grid edit without windows: the line a corrected contact is sent as, and the columns shown
// after the grid was left.
#include "config_grid.h"

#include <QtTest>

// Checks pure grid functions from config_grid with no window; the macro at the end runs the slots
// without a GUI application.
class GridRulesTest : public QObject {
    Q_OBJECT
private slots:
    void correctedRecordLine()
    {
        vj::LogRecord r;
        // Nineteen values; the loop reads one per field, so the list must hold at least
        // LOG_FIELD_COUNT entries.
        const QStringList values{"12",     "20240305", "1500",   "DL0XYZ",          "DLFF-0001", "DA/BW-001", "",
                                 "",       "",         "JO31AB", "OK1AA",           "59",        "57",        "007",
                                 "JO60AA", "7.010",    "CW",     "say \"hi\", & #", ""};
        for (int i = 0; i < vj::LOG_FIELD_COUNT; ++i)
            r[i] = values[i];
        // Plain and empty values are joined as they stand; the next-to-last value is quoted with
        // its quotes doubled, and the last, though empty, is written as a quoted empty pair.
        QCOMPARE(vj::correctedRecordLine(r),
                 QString("12,20240305,1500,DL0XYZ,DLFF-0001,DA/BW-001,,,,JO31AB,OK1AA,59,57,"
                         "007,JO60AA,7.010,CW,\"say \"\"hi\"\", & #\",\"\""));
    }

    void hiddenColumnsAfterExit_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("serialHidden");
        QTest::addColumn<bool>("locatorHidden");
        QTest::newRow("1") << 1 << true << false;
        QTest::newRow("2") << 2 << true << true;
        QTest::newRow("3") << 3 << false << false;
        QTest::newRow("4") << 4 << false << true;
        QTest::newRow("5") << 5 << false << true;
        QTest::newRow("6") << 6 << false << true;
    }
    void hiddenColumnsAfterExit()
    {
        QFETCH(int, style);
        QFETCH(bool, serialHidden);
        QFETCH(bool, locatorHidden);
        const QList<int> hidden = vj::hiddenColumnsAfterGridExit(vj::EntryStyle(style));
        for (int c = 0; c < vj::LOG_FIELD_COUNT; ++c) {
            // The own-station columns F_MYCALL to F_MYLOCATOR are hidden in every style; serial
            // and locator only as the row says, and no other column.
            const bool expected = (c >= vj::F_MYCALL && c <= vj::F_MYLOCATOR) || (c == vj::F_SERIAL && serialHidden) ||
                                  (c == vj::F_LOCATOR && locatorHidden);
            QCOMPARE(hidden.contains(c), expected);
        }
    }
};

QTEST_GUILESS_MAIN(GridRulesTest)
#include "tst_grid_rules.moc"
