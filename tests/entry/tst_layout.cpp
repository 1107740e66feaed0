// What the operator sees at the designed sizes: the log grid's columns hold their titles and values, the
// activation dialog's captions stand clear of each other. Each window is also saved as a PNG (in $VJ_SCREENSHOTS,
// else the temporary folder's vj-layout) to look at.
#include "activation_dialog.h"
#include "config_grid.h"
#include "controls.h"
#include "grid_columns.h"
#include "log_record.h"
#include "main_window.h"
#include "main_window_user.h"
#include "message_box.h"
#include "open_windows.h"
#include "platform_keys.h"
#include "test_station.h"
#include "ui_helpers.h"
#include "vj_windows.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QtTest>
#include <memory>

namespace {

// The room a label's text takes, wrapped within the label's width where the label wraps.
QRect textRect(const QLabel *l)
{
    // Without word wrap the label needs one line: the text's advance for width and the font's
    // height for height.
    const QFontMetrics fm(l->font());
    // For a wrapping label the width is held at the label's own and the 1000-pixel height is only
    // an upper bound, so the returned height is what the wrapped lines need.
    if (l->wordWrap()) return fm.boundingRect(QRect(0, 0, l->width(), 1000), Qt::TextWordWrap, l->text());
    return QRect(0, 0, fm.horizontalAdvance(l->text()), fm.height());
}

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    // This runs before every test function, so each one starts with both dialog classes in test
    // mode.
    void init()
    {
        vj::MessageBox::setTestMode(true);
        vj::FileDialog::setTestMode(true);
    }

    void columnWidths_data()
    {
        QTest::addColumn<QList<int>>("minimums");
        QTest::addColumn<QList<bool>>("hidden");
        QTest::addColumn<int>("available");
        QTest::addColumn<QList<int>>("widths");
        // 400 split 1:1:2 gives 100, 100 and 200, and all of these are above the 10-pixel
        // minimums.
        QTest::newRow("room for all") << QList<int>{10, 10, 10} << QList<bool>{false, false, false} << 400
                                      << QList<int>{100, 100, 200};
        // The first column's share of 100 is below its minimum, so it keeps 150. The other 250 is
        // split 1:2 into 83.3 and 166.7, which are truncated to 83 and 166.
        QTest::newRow("one held at its minimum")
            << QList<int>{150, 10, 10} << QList<bool>{false, false, false} << 400 << QList<int>{150, 83, 166};
        // The hidden column gets 0, and the 300 goes 1:2 between the two visible columns.
        QTest::newRow("hidden gets nothing")
            << QList<int>{10, 10, 10} << QList<bool>{false, true, false} << 300 << QList<int>{100, 0, 200};
        // When the minimums add up to more than the room, each column still gets its minimum and
        // the total passes the 300 available.
        QTest::newRow("minimums wider than the room")
            << QList<int>{200, 200, 200} << QList<bool>{false, false, false} << 300 << QList<int>{200, 200, 200};
    }
    void columnWidths()
    {
        QFETCH(QList<int>, minimums);
        QFETCH(QList<bool>, hidden);
        QFETCH(int, available);
        QTEST(vj::gridColumnWidths({1, 1, 2}, minimums, hidden, available), "widths");
    }

    void gridColumnsHoldTitlesAndValues_data()
    {
        QTest::addColumn<int>("style");
        // One row per header style, 1 to 6, so every style's set of columns is checked.
        for (int style = 1; style <= 6; ++style)
            QTest::addRow("style %d", style) << style;
    }
    void gridColumnsHoldTitlesAndValues()
    {
        QFETCH(int, style);
        user::Station st({"live=no"});
        // Each record holds long values, such as a portable call, a long serial and quoted
        // remarks, so every column has something wide to hold.
        st.writeLines("log/act.csv", {vj::LOG_SCHEMA_LINE,
                                      "998,20241231,2359,DL0XX,DA/BB-001,,,,,JN58TD,DL1ABC/P,599,599,0042-HHC,JO62QM,"
                                      "1296.200,SSB,\"nice\",\"DLFF-0001\"",
                                      "999,20241231,2359,DL0XX,DA/BB-001,,,,,JN58TD,OE1AAA,59,59,123,JN88EF,144.300,"
                                      "FM,\"\",\"OE/WI-001\""});
        st.writeLines("log/act.hdr", {"mycall=DL0XX", "loca  =JN58TD", "style =" + QString::number(style)});
        VjWindows w;
        QVERIFY(user::showAndOpenLog(st.path("log/act.csv")));
        QTableView *grid = control<QTableView>(mainWindow(), "DBGrid1");
        // The grid's size is checked before its columns, because the column widths depend on the
        // room the grid gives them.
        QCOMPARE(grid->size(), QSize(700, 200));
        // The shot is saved before the columns are checked, so a failing layout still leaves its
        // picture.
        saveShot(mainWindow(), QString("main-window-style-%1").arg(style));
        verifyColumnsWhole(grid);
        mainWindow()->close();
    }

    // The thesaurus entry takes the rest of the bar and shows whole; a message wider than its panel ends in "…"
    // and is whole in the tooltip and in the panel's text.
    void statusPanelsShowWholeTexts()
    {
        // A 60-character profile name makes the "not found" message wider than the 400-pixel
        // message panel.
        const QString profile = "pkr_" + QString(60, 'x') + ".cfg";
        user::Station st({"live=no"});
        // cfg.cfg names a profile that is not in the station, which raises the missing-profile
        // message checked below.
        st.writeLines("cfg/cfg.cfg", {profile});
        // The thesaurus is copied in so that DL1AAA has a name and locator to show once Call is
        // left.
        QFile::copy(testData("entry/pkr.ths"), st.path("pkr.ths"));
        st.writeLines("log/act.csv", {vj::LOG_SCHEMA_LINE});
        st.writeLines("log/act.hdr", {"mycall=DL0XX", "loca  =JN58TD", "style =1"});
        VjWindows w;
        QVERIFY(user::showMain());
        const auto *message = mainWindow()->findChild<vj::StatusPanel *>("StatusBar1Panel1");
        const auto *entry = mainWindow()->findChild<vj::StatusPanel *>("StatusBar1Panel2");
        QVERIFY(message && entry);

        const QString missing = "profile cfg/" + profile + " not found: global.cfg only";
        QCOMPARE(message->text(), missing);
        QCOMPARE(message->width(), 400);
        QVERIFY(message->shownText().endsWith(QString::fromUtf8("…")));
        QVERIFY(message->fontMetrics().horizontalAdvance(message->shownText()) <= message->contentsRect().width());
        QCOMPARE(message->toolTip(), missing);

        user::openLog(st.path("log/act.csv"));
        QCOMPARE(message->text(), QString("Log File act.csv loaded"));
        QCOMPARE(message->toolTip(), QString());

        user::clickInto(control<QLineEdit>(mainWindow(), "Edit1"));
        keys::type(mainWindow(), "DL1AAA");
        // Tab leaves Call and starts the lookup, and QTRY waits because the entry panel may fill
        // later.
        keys::click(mainWindow(), Qt::Key_Tab);
        QTRY_COMPARE(entry->text(), QString("DL1AAA - Anton - JO31AA"));
        const QStatusBar *bar = mainWindow()->statusBar();
        // The bar's own margin stays right of the last panel, nothing else.
        QVERIFY2(bar->width() - entry->geometry().right() < 16,
                 qPrintable(QString("panel ends at %1 of %2").arg(entry->geometry().right()).arg(bar->width())));
        QCOMPARE(entry->shownText(), entry->text());
        QCOMPARE(entry->toolTip(), QString());
        saveShot(mainWindow(), "main-window-status-bar");
        mainWindow()->close();
    }

    void activationDialogCaptionsStandClear()
    {
        TestStation st;
        ActivationDialog d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        saveShot(&d, "activation-dialog");
        QList<QLabel *> captions;
        // Only labels whose parent is the dialog itself are kept, so every geometry() below is in
        // the same coordinates and can be compared.
        for (QLabel *l : d.findChildren<QLabel *>())
            if (l->isVisible() && !l->text().isEmpty() && l->parentWidget() == &d) captions << l;
        // Requiring at least six captions keeps an empty or unbuilt dialog from passing the loops
        // with nothing to check.
        QVERIFY(captions.size() >= 6);
        for (QLabel *l : captions) {
            const QRect need = textRect(l);
            QVERIFY2(need.width() <= l->width() && need.height() <= l->height(), qPrintable(l->text()));
            // Every pair is tested, each one twice, and a failure names the caption that overlaps.
            for (QLabel *other : captions)
                if (other != l) QVERIFY2(!l->geometry().intersects(other->geometry()), qPrintable(l->text()));
        }
    }
};

QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
