// Start-up of the main window: defaults, the configuration files, the start-up style and the layout per style.
#include "controls.h"
#include "file_limit.h"
#include "main_window.h"
#include "main_window_user.h"
#include "message_box.h"
#include "open_windows.h"
#include "platform_keys.h"
#include "process.h"
#include "test_station.h"
#include "vj_windows.h"

#include "activation_dialog.h"
#include "chat_window.h"
#include "cluster_window.h"
#include "startup_dialog.h"
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {
// Config > Quick Startup Configuration on the shown main window, answered by `act`; a restart the dialog asks
// for is noted (and refused, so this process goes on).
bool quickStartUp(const std::function<void()> &act)
{
    // Sticky flag: once any process call asks to run in place it stays true, because later calls
    // are or-ed into it rather than replacing it.
    bool restart = false;
    // The hook is set before the menu item fires, so a start the dialog asks for reaches this
    // lambda; every call gets a text answer back instead of going through.
    vj::setProcessHook([&](const vj::ProcessCall &c) -> std::optional<QString> {
        restart = restart || c.inPlace;
        return QString("not in a test");
    });
    // After act has run, a dialog it left open is rejected, so the helper never ends with the
    // start-up dialog still showing.
    user::whenShown(startupDialog(), [act] {
        act();
        if (startupDialog()->isVisible()) startupDialog()->reject();
    });
    control<QAction>(mainWindow(), "MenuItem55")->trigger();
    // The hook is cleared right after the trigger because the lambda holds a reference to the
    // local restart, which no longer exists once this function returns.
    vj::setProcessHook({});
    return restart;
}

// The Style menu's items in the order of the styles' numbers (1 to 6).
QList<QAction *> styleActions()
{
    // The list index is the style number minus one: MenuItem8, 9 and 10 are styles 1 to 3,
    // MenuItem35 is 4, and MenuItem41 and 42 are 5 and 6.
    return {control<QAction>(mainWindow(), "MenuItem8"),  control<QAction>(mainWindow(), "MenuItem9"),
            control<QAction>(mainWindow(), "MenuItem10"), control<QAction>(mainWindow(), "MenuItem35"),
            control<QAction>(mainWindow(), "MenuItem41"), control<QAction>(mainWindow(), "MenuItem42")};
}
} // namespace

// Each slot builds its own TestStation before VjWindows, so the windows read the configuration
// files that slot wrote and nothing carries over from an earlier slot.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function, so both test modes are on in each slot however
    // the slots are ordered.
    void init()
    {
        vj::MessageBox::setTestMode(true);
        vj::FileDialog::setTestMode(true);
    }

    void noConfigFolder()
    {
        // The station is built with false here, unlike the other slots; every default checked
        // below is what the windows show in that case.
        TestStation st(false);
        VjWindows w;
        QCOMPARE(mainWindow()->windowTitle(), QString("VJ Marten Activator Log v1.0.1.0"));
        QCOMPARE(mainWindow()->currentStyle(), vj::EntryStyle::Default);
        QVERIFY(control<QAction>(mainWindow(), "MenuItem8")->isChecked());
        // MenuItem28 is the item that global.cfg's live=no leaves unchecked in
        // profileCannotSwitchLiveBackOn; here it is checked along with the "upload ok" panel.
        QVERIFY(control<QAction>(mainWindow(), "MenuItem28")->isChecked());
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Upload), QString("upload ok"));
        // The message panel reports the thesaurus file it could not find.
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString("Thesaurus File pkr.ths not found"));
        QCOMPARE(control<QLabel>(mainWindow(), "Label6")->text(), QString("MHz"));
        QCOMPARE(control<QLabel>(mainWindow(), "Label17")->text(), QString("QSO 001"));
        QCOMPARE(control<QLabel>(mainWindow(), "Label18")->text(), QString("001"));
        // Both report edits start at 59.
        QCOMPARE(control<QLineEdit>(mainWindow(), "Edit2")->text(), QString("59"));
        QCOMPARE(control<QLineEdit>(mainWindow(), "Edit3")->text(), QString("59"));
        QVERIFY(!control<QPushButton>(mainWindow(), "Button1")->isEnabled());
        QVERIFY(!control<QMenu>(mainWindow(), "MenuItem11")->isEnabled());
        QVERIFY(!control<QMenu>(mainWindow(), "MenuItem57")->menuAction()->isVisible());
        QStringList bands;
        for (int i = 0; i < control<QComboBox>(mainWindow(), "ComboBox2")->count(); ++i)
            bands << control<QComboBox>(mainWindow(), "ComboBox2")->itemText(i);
        // With no bands.cfg, the band box holds this built-in list.
        QCOMPARE(bands, QStringList({"5", "7", "10", "14", "144", "432", "1296"}));
        // The windows are built but not yet shown, and the activation dialog exists while staying
        // hidden.
        QVERIFY(mainWindow()->isHidden());
        QVERIFY(activationDialog() && activationDialog()->isHidden());
        // Only the main window ends the program when it is closed.
        QVERIFY(mainWindow()->testAttribute(Qt::WA_QuitOnClose));
        QVERIFY(!chatWindow()->testAttribute(Qt::WA_QuitOnClose));
        QVERIFY(!clusterWindow()->testAttribute(Qt::WA_QuitOnClose));
    }

    void profileCannotSwitchLiveBackOn()
    {
        TestStation st;
        // global.cfg turns live off; the profile it points to then tries to turn it back on and to
        // override other keys.
        st.writeLines("cfg/global.cfg", {"[global]", "live=no", "log=y", "dupe=2"});
        // The profile name is padded with spaces; the expected profileFile shows that it is
        // trimmed before use.
        st.writeLines("cfg/cfg.cfg", {"  other.cfg  "});
        st.writeLines("cfg/other.cfg", {"live=yes", "log=n", "dupe=0", "pkr=http://127.0.0.1:1/", "freq=kHz"});
        VjWindows w;
        QCOMPARE(mainWindow()->mainSettings().profileFile, QString("other.cfg"));
        // Live stays off despite the profile's live=yes, while log=n, pkr and freq from the
        // profile do win, as the journal, URL and unit checks show.
        QVERIFY(!control<QAction>(mainWindow(), "MenuItem28")->isChecked());
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Upload), QString("no upload"));
        QVERIFY(!mainWindow()->mainSettings().journalOn);
        QCOMPARE(mainWindow()->mainSettings().duplicateRule, vj::DuplicateRule::SameBandAndMode);
        QCOMPARE(mainWindow()->mainSettings().serviceUrl, QString("http://127.0.0.1:1/"));
        QCOMPARE(control<QLabel>(mainWindow(), "Label6")->text(), QString("kHz"));
    }

    void emptyProfileName()
    {
        TestStation st;
        // A blank first line in cfg.cfg gives no profile name, so pkr.cfg is never read even
        // though it exists and names a URL.
        st.writeLines("cfg/cfg.cfg", {""});
        st.writeLines("cfg/pkr.cfg", {"pkr=http://from-default-profile/"});
        VjWindows w;
        QCOMPARE(mainWindow()->mainSettings().profileFile, QString());
        QCOMPARE(mainWindow()->mainSettings().serviceUrl, QString());
    }

    void contestMode()
    {
        TestStation st;
        // hhc=1 turns on contest mode; style=H picks the Holzhammer entry style.
        st.writeLines("cfg/global.cfg", {"hhc=1", "style=H"});
        VjWindows w;
        QCOMPARE(mainWindow()->windowTitle(), QString("VJ Marten Holzhammer-Contest Log v1.0.1.0"));
        QCOMPARE(mainWindow()->currentStyle(), vj::EntryStyle::Holzhammer);
        // In contest mode both the Style and Live menus are hidden, and live is left unchecked.
        QVERIFY(!control<QMenu>(mainWindow(), "StyleMenu")->menuAction()->isVisible());
        QVERIFY(!control<QMenu>(mainWindow(), "LiveMenu")->menuAction()->isVisible());
        QVERIFY(!control<QAction>(mainWindow(), "MenuItem28")->isChecked());
        QVERIFY(control<QLineEdit>(mainWindow(), "Edit8")->isHidden());
        QCOMPARE(control<QLineEdit>(mainWindow(), "Edit7")->width(), 220);
        // With Edit8 hidden, the counter label moves to the left edge of Button1 and Edit7 widens
        // to 220.
        QCOMPARE(control<QLabel>(mainWindow(), "Label17")->x(), control<QPushButton>(mainWindow(), "Button1")->x());
    }

    void startupStyle_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("style");
        // Only upper-case L and H select styles 6 and 5; lower-case falls back to 1. A digit n
        // selects style n+1, for example "3" gives 4, and "0" or an empty value gives 1.
        QTest::newRow("L") << "L" << 6;
        QTest::newRow("H") << "H" << 5;
        QTest::newRow("h") << "h" << 1;
        QTest::newRow("l") << "l" << 1;
        QTest::newRow("3") << "3" << 4;
        QTest::newRow("2") << "2" << 3;
        QTest::newRow("1") << "1" << 2;
        QTest::newRow("0") << "0" << 1;
        QTest::newRow("empty") << "" << 1;
    }
    void startupStyle()
    {
        QFETCH(QString, value);
        QFETCH(int, style);
        TestStation st;
        st.writeLines("cfg/global.cfg", {"style=" + value});
        VjWindows w;
        QCOMPARE(int(mainWindow()->currentStyle()), style);
        const QList<QAction *> items = styleActions();
        // Exactly one style item is checked, at index style-1; for "3", items[3] (MenuItem35) is
        // checked and the other five are not.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(items[i]->isChecked(), i + 1 == style);
    }

    void modesAndBands()
    {
        TestStation st;
        // The unit is written in lower case, yet bands are still scaled by 1000 as for kHz.
        st.writeLines("cfg/global.cfg", {"freq=khz"});
        // Modes are trimmed, and a blank line stays in the list as an empty entry.
        st.writeLines("cfg/modes.cfg", {" CW ", "", "FT8"});
        // A leading "#" drops a line, but " #21" starts with a space and is kept as "#21000";
        // 144.3 becomes 144300; the 22-digit entry is cut to 20 characters and is not scaled.
        st.writeLines("cfg/bands.cfg", {"7", "#14", " #21", "144.3", "1234567890123456789012"});
        VjWindows w;
        QStringList modes, bands;
        for (int i = 0; i < control<QComboBox>(mainWindow(), "ComboBox1")->count(); ++i)
            modes << control<QComboBox>(mainWindow(), "ComboBox1")->itemText(i);
        for (int i = 0; i < control<QComboBox>(mainWindow(), "ComboBox2")->count(); ++i)
            bands << control<QComboBox>(mainWindow(), "ComboBox2")->itemText(i);
        QCOMPARE(modes, QStringList({"CW", "", "FT8"}));
        QCOMPARE(bands, QStringList({"7000", "#21000", "144300", "12345678901234567890"}));
    }

    void styleThreeSwitchesBandFileForTheRun()
    {
        user::Station st;
        st.writeLines("cfg/bands.cfg", {"7", "14"});
        st.writeLines("cfg/bands_vhf.cfg", {"144", "432"});
        VjWindows w;
        QVERIFY(user::showMain());
        QCOMPARE(control<QComboBox>(mainWindow(), "ComboBox2")->count(), 2);
        QCOMPARE(control<QComboBox>(mainWindow(), "ComboBox2")->itemText(0), QString("7"));
        // Style 3 (MenuItem10) loads bands_vhf.cfg in place of bands.cfg.
        control<QAction>(mainWindow(), "MenuItem10")->trigger();
        QCOMPARE(control<QComboBox>(mainWindow(), "ComboBox2")->itemText(0), QString("144"));
        // Going back to style 1 moves the check mark but keeps the VHF bands for the rest of the
        // run.
        control<QAction>(mainWindow(), "MenuItem8")->trigger();
        QCOMPARE(control<QComboBox>(mainWindow(), "ComboBox2")->itemText(0), QString("144"));
        QVERIFY(control<QAction>(mainWindow(), "MenuItem8")->isChecked());
        QVERIFY(!control<QAction>(mainWindow(), "MenuItem10")->isChecked());
    }

    void positions_data()
    {
        QTest::addColumn<int>("style");
        // Each row lists the expected x of seven fields, with -1 meaning hidden; in every row the
        // counter shares the wkd Ref edit's left edge.
        QTest::addColumn<QList<int>>("lefts"); // serial, locator, MHz, mode, remarks, wkd Ref, counter (-1 hidden)
        QTest::newRow("1") << 1 << QList<int>{-1, 204, 268, 356, 424, 640, 640};
        QTest::newRow("2") << 2 << QList<int>{-1, -1, 204, 292, 360, 576, 576};
        QTest::newRow("3") << 3 << QList<int>{204, 256, 320, 408, 476, 692, 692};
        QTest::newRow("4") << 4 << QList<int>{204, -1, 256, 344, 412, 628, 628};
        QTest::newRow("5") << 5 << QList<int>{204, -1, 282, 370, 438, 616, 616};
        QTest::newRow("6") << 6 << QList<int>{204, 282, 346, 434, 502, 680, 680};
    }
    void positions()
    {
        QFETCH(int, style);
        QFETCH(QList<int>, lefts);
        user::Station st;
        VjWindows w;
        QVERIFY(user::showMain());
        // From another style first, so the row shows what its own item lays out.
        styleActions().at(style == 6 ? 0 : 5)->trigger();
        styleActions().at(style - 1)->trigger();
        QVERIFY(styleActions().at(style - 1)->isChecked());
        // The order of the array matches the columns of lefts.
        QWidget *fields[7] = {
            control<QLineEdit>(mainWindow(), "Edit12"),    control<QLineEdit>(mainWindow(), "Edit4"),
            control<QComboBox>(mainWindow(), "ComboBox2"), control<QComboBox>(mainWindow(), "ComboBox1"),
            control<QLineEdit>(mainWindow(), "Edit7"),     control<QLineEdit>(mainWindow(), "Edit8"),
            control<QLabel>(mainWindow(), "Label17")};
        for (int i = 0; i < 7; ++i) {
            if (lefts[i] < 0) {
                // The object name is given as the failure message, so a failing row shows which
                // field was wrong.
                QVERIFY2(fields[i]->isHidden(), qPrintable(fields[i]->objectName()));
            } else {
                QVERIFY2(!fields[i]->isHidden(), qPrintable(fields[i]->objectName()));
                QCOMPARE(fields[i]->x(), lefts[i]);
            }
        }
        // Styles 5 and 6 are the HH styles: Label13 reads "HH-No." and the StringGrid2 grid is
        // shown.
        const bool hh = style >= 5;
        QCOMPARE(control<QLabel>(mainWindow(), "Label13")->text(), QString(hh ? "HH-No." : "Serial"));
        QCOMPARE(control<QTableWidget>(mainWindow(), "StringGrid2")->isHidden(), !hh);
        // Label14 is shown or hidden together with Edit4, the locator field.
        QCOMPARE(control<QLabel>(mainWindow(), "Label14")->isHidden(),
                 control<QLineEdit>(mainWindow(), "Edit4")->isHidden());
    }

    void holzhammerGridHeadings()
    {
        user::Station st;
        VjWindows w;
        QVERIFY(user::showMain());
        // Style 6 (MenuItem42) brings up the four-row grid and narrows Edit7 to 170.
        control<QAction>(mainWindow(), "MenuItem42")->trigger();
        QCOMPARE(control<QTableWidget>(mainWindow(), "StringGrid2")->rowCount(), 4);
        QCOMPARE(control<QTableWidget>(mainWindow(), "StringGrid2")->item(0, 3)->text(), QString("Pts"));
        QCOMPARE(control<QTableWidget>(mainWindow(), "StringGrid2")->item(3, 0)->text(), QString("432"));
        QCOMPARE(control<QLineEdit>(mainWindow(), "Edit7")->width(), 170);
        control<QAction>(mainWindow(), "MenuItem8")->trigger();
        // Back in style 1, Edit7 returns to 208 and the grid is hidden again.
        QCOMPARE(control<QLineEdit>(mainWindow(), "Edit7")->width(), 208);
        QVERIFY(control<QTableWidget>(mainWindow(), "StringGrid2")->isHidden());
    }

    // "OK" on a full disk: global.cfg stays whole, the error is shown, the dialog stays open and no restart
    // follows.
    void quickStartUpOnAFullDisk()
    {
        TestStation st;
        QStringList cfg{"[global]", "first=0"};
        // 150 extra lines make the file large enough that the limit, set 100 bytes below its size,
        // is hit while it is being rewritten.
        for (int i = 0; i < 150; ++i)
            cfg << QString("note%1=a line the user wrote").arg(i);
        st.writeLines("cfg/global.cfg", cfg);
        // This snapshot is compared byte for byte with the file after the child process has ended.
        const QByteArray before = st.readBytes("cfg/global.cfg");
        VjWindows w;
        QVERIFY(user::showMain());
        std::optional<QByteArray> seen;
        QByteArray afterChild;
        const bool restart = quickStartUp([&] {
            QTest::mouseClick(control<QLineEdit>(startupDialog(), "Edit1"), Qt::LeftButton);
            keys::type(startupDialog(), "OE2XYZ");
            // Clearing the list first means the child reports only the messages the click itself
            // raised.
            vj::MessageBox::clearShown();
            // Only the click runs on the full disk, in a child process.
            seen = inChildWithFileLimit(before.size() - 100, [&] {
                QTest::mouseClick(control<QPushButton>(startupDialog(), "Button1"), Qt::LeftButton);
                return (QStringList{startupDialog()->isVisible() ? "open" : "closed"} + vj::MessageBox::shownTexts())
                    .join('\n')
                    .toUtf8();
            });
            // The file is read back in the parent, after the limited child has finished.
            afterChild = st.readBytes("cfg/global.cfg");
        });
        QVERIFY(!restart);
        QVERIFY(seen);
        const QStringList child = QString::fromUtf8(*seen).split('\n');
        QCOMPARE(child.at(0), QString("open"));
        // Exactly one message: the file error.
        QCOMPARE(child.size(), 2);
        QVERIFY2(child.at(1).startsWith("File handling error occurred. Details: EInOutError\\"), seen->constData());
        QVERIFY2(child.at(1).contains("global.cfg") && child.at(1).contains("File too large"), seen->constData());
        QCOMPARE(afterChild, before);
    }

    // global.cfg holds the passwords: made for its owner only, and a mode the user chose stays.
    void globalCfgForItsOwnerOnly()
    {
        TestStation st;
        VjWindows w;
        // A first run: the dialog opens by itself once the window is shown.
        bool restart = false;
        vj::setProcessHook([&](const vj::ProcessCall &c) -> std::optional<QString> {
            restart = restart || c.inPlace;
            return QString("not in a test");
        });
        user::whenShown(startupDialog(), [] {
            QTest::mouseClick(control<QLineEdit>(startupDialog(), "Edit2"), Qt::LeftButton);
            keys::type(startupDialog(), "secret");
            QTest::mouseClick(control<QPushButton>(startupDialog(), "Button1"), Qt::LeftButton);
        });
        mainWindow()->show();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
        // QTRY_VERIFY keeps processing events until the dialog's OK leads to an in-place start.
        QTRY_VERIFY(restart);
        vj::setProcessHook({});
        // The password is written as its own line with CRLF line ends.
        QVERIFY(st.readBytes("cfg/global.cfg").contains("\r\npkrpswd=secret\r\n"));
        const auto mode = [&] {
            // The User bits are masked out, so only the owner, group and other bits are compared.
            return QFile(st.path("cfg/global.cfg")).permissions() &
                   ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
        };
        // The file is created readable and writable by its owner alone.
        QCOMPARE(mode(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const auto chosen = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(st.path("cfg/global.cfg"), chosen));
        // Rewriting global.cfg through the dialog's Button2 keeps the group read bit the user
        // added.
        quickStartUp([] { QTest::mouseClick(control<QPushButton>(startupDialog(), "Button2"), Qt::LeftButton); });
        QCOMPARE(mode(), chosen);
    }
};

// QTEST_MAIN builds the QApplication that the windows and QTest need, then runs every slot.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
