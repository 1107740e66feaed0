// The configuration and tool windows through the real main window: the quick start-up dialog, the profile
// dialog, the editor and restart (through the process seam), the help and tool windows, the Window menu, the
// windows reopened at start and the open flags written at exit.
#include "chat_window.h"
#include "cluster_window.h"
#include "control_keys_window.h"
#include "controls.h"
#include "info_dialog.h"
#include "ini_file.h"
#include "log_record.h"
#include "main_window.h"
#include "main_window_user.h"
#include "message_box.h"
#include "open_windows.h"
#include "partial_check_window.h"
#include "pkr_server.h"
#include "platform_keys.h"
#include "process.h"
#include "profile_dialog.h"
#include "program_folder.h"
#include "startup_dialog.h"
#include "test_station.h"
#include "ui_helpers.h"
#include "vhf_spots_window.h"
#include "vj_windows.h"
#include "window_placement.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace {
// Runs a modal dialog opened by open(), with act inside its event loop; a dialog still open then is rejected.
void answerModal(QDialog *dialog, const std::function<void()> &act, const std::function<void()> &open)
{
    // The zero timer fires only once an event loop runs, which is the modal loop open() starts, so
    // act runs with the dialog up; with the dialog as context the call is dropped if the dialog is
    // gone.
    QTimer::singleShot(0, dialog, [dialog, act] {
        act();
        // Rejecting ends the modal loop, so open() returns and the test goes on instead of waiting
        // on a dialog act left open.
        if (dialog->isVisible()) dialog->reject();
    });
    open();
}

// Near the left edge: check and radio buttons take clicks on their indicator and text only.
void click(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

void clickCell(QTableWidget *grid, int row, bool twice = false)
{
    // Column 0 locates the row; the click goes to the viewport, which takes an item view's mouse
    // events.
    const QPoint at = grid->visualItemRect(grid->item(row, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    // With twice, the single click comes first and the double click follows at the same point.
    if (twice) QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// Picks an item of a list box as a user does with the keyboard: a click puts the cursor on it (and opens its
// list, which Escape closes again), then Down steps from no choice to the item.
void pickItem(QComboBox *box, int index)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_VERIFY(box->view()->isVisible());
    keys::click(box->view(), Qt::Key_Escape);
    QTRY_VERIFY(!box->view()->isVisible());
    // Once the popup is closed, focus must be back on the box, or the Down presses would go
    // elsewhere.
    QTRY_COMPARE(box->window()->focusWidget(), box);
    // From currentIndex, which is -1 with no choice, index 0 takes one Down press and index 3
    // takes four.
    for (int i = box->currentIndex(); i < index; ++i)
        keys::click(box, Qt::Key_Down);
    QCOMPARE(box->currentIndex(), index);
}

// Shared by two _data slots, so each runs once with the service host answering and once without.
void reachabilityRows()
{
    QTest::addColumn<bool>("reachable");
    QTest::newRow("reachable") << true;
    QTest::newRow("unreachable") << false;
}

// The service's web host: the loopback server, or a port on which nothing listens.
QString webHostLine(const PkrServer &server, bool reachable)
{
    // Both lines point at loopback, so the outcome depends only on whether something listens on
    // the port.
    return reachable ? "webhost=" + server.webHost() : QString("webhost=127.0.0.1:%1").arg(closedLoopbackPort());
}

// A log of the station's own call and the locator, without contacts yet.
void writeLog(const TestStation &st, const QString &name, const QString &locator)
{
    st.writeLines("log/" + name + ".csv", {vj::LOG_SCHEMA_LINE});
    // The spaces before "=" stay in the file; the locator is still read, as
    // serviceWindowsNeedTheHost shows.
    st.writeLines("log/" + name + ".hdr", {"mycall=DL0XX", "loca  =" + locator});
}

QStringList cells(const QTableWidget *grid)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->item(r, 0)->text() + "|" + grid->item(r, 1)->text();
    return out;
}
} // namespace

// Each test builds a VjWindows and reaches the windows through accessors such as mainWindow();
// init puts a hook in front of every process start, so nothing is really started except in
// restartChild.
class ConfigWindowsTest : public QObject {
    Q_OBJECT

    QList<vj::ProcessCall> m_calls;
    // What the hook answers: empty for a start that worked, a message for one that failed.
    std::optional<QString> m_processAnswer;
    int m_started = 0; // new instances that did start

    // The program itself again, with the arguments it was started with.
    vj::ProcessCall restartCall() const
    {
        // arguments() begins with the program path, so mid(1) keeps only the arguments; true marks
        // the call as in place, as a restart is and an editor start is not.
        return {QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1), true};
    }
    int restarts() const
    {
        // Counts in-place calls whether or not they started, so a failed restart counts too.
        return int(std::count_if(m_calls.begin(), m_calls.end(), [](const auto &c) { return c.inPlace; }));
    }

    // Runs fn inside the application's event loop, as the program runs its handlers. Returns the loop's code:
    // 0 when the program ended the loop (a restart), 7 when fn returned without restarting.
    int inEventLoop(const std::function<void()> &fn)
    {
        QTimer::singleShot(0, qApp, [this, fn] {
            // Comparing the count before and after tells whether fn started a new instance; if it
            // did, the program is left to end the loop itself.
            const int before = m_started;
            fn();
            if (m_started == before) QCoreApplication::exit(7);
        });
        QTimer guard; // a restart that does not end the loop fails instead of hanging
        guard.setSingleShot(true);
        // 9 tells the guard's ending apart from the 0 and 7 above.
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(9); });
        guard.start(5000);
        // Blocks until one of them calls exit; its code is the return value.
        return QCoreApplication::exec();
    }

    // A first run: the main window shown, its activation offers the quick start-up dialog, answered by `act` (a
    // dialog still open then is rejected). The loop's code as inEventLoop gives it.
    int firstRunAnswered(const std::function<void()> &act)
    {
        bool answered = false;
        // Registered before the window is shown, so the handler is in place when the activation
        // opens the dialog.
        user::whenShown(startupDialog(), [&answered, act] {
            act();
            if (startupDialog()->isVisible()) startupDialog()->reject();
            // Set last, so the wait below ends only after act and any reject are done.
            answered = true;
        });
        return inEventLoop([&answered] {
            mainWindow()->show();
            // qWaitFor processes events while it waits, which lets the activation open the dialog
            // inside fn; it gives up after its default timeout.
            QTest::qWaitFor([&answered] { return answered; });
        });
    }

private slots:
    void init()
    {
        // Message and file boxes go into test mode, and the shown texts are emptied so each test
        // sees only its own.
        vj::MessageBox::setTestMode(true);
        vj::MessageBox::clearShown();
        vj::FileDialog::setTestMode(true);
        m_calls.clear();
        m_processAnswer.reset();
        m_started = 0;
        vj::setProcessHook([this](const vj::ProcessCall &c) {
            m_calls << c;
            // Only in-place starts the hook lets succeed count as started, so a failing restart
            // leaves m_started unchanged and inEventLoop returns 7.
            if (c.inPlace && !m_processAnswer) ++m_started;
            return m_processAnswer;
        });
    }
    // An empty hook lets process starts through again, as restartChild relies on.
    void cleanup() { vj::setProcessHook({}); }

    // ---- quick start-up dialog ----

    void startUpOnANewInstallationRestarts()
    {
        TestStation st;
        VjWindows w;
        const int loop = firstRunAnswered([] {
            // Four styles are offered and none is chosen on a new installation.
            QCOMPARE(control<QComboBox>(startupDialog(), "ComboBox1")->count(), 4);
            QCOMPARE(control<QComboBox>(startupDialog(), "ComboBox1")->currentIndex(), -1);
            QVERIFY(keys::retype(control<QLineEdit>(startupDialog(), "Edit1"), "OE2XYZ"));
            QVERIFY(keys::retype(control<QLineEdit>(startupDialog(), "Edit2"), "pa ss"));
            QVERIFY(keys::retype(control<QLineEdit>(startupDialog(), "Edit3"), "OE2XYZ-1"));
            QVERIFY(keys::retype(control<QLineEdit>(startupDialog(), "Edit4"), "oe2xyz"));
            QVERIFY(keys::retype(control<QLineEdit>(startupDialog(), "Edit5"), "chat#1"));
            click(control<QRadioButton>(startupDialog(), "RadioButton1"));
            click(control<QCheckBox>(startupDialog(), "CheckBox1"));
            click(control<QRadioButton>(startupDialog(), "RadioButton4"));
            // From no choice, one Down picks index 0, written as style=0.
            pickItem(control<QComboBox>(startupDialog(), "ComboBox1"), 0);
            click(control<QPushButton>(startupDialog(), "Button1"));
        });
        // 0: the program ended the loop itself by restarting.
        QCOMPARE(loop, 0);
        QCOMPARE(startupDialog()->result(), int(QDialog::Accepted));
        // The file gets a [global] header and the keys in startUpWrites order, with RadioButton1
        // as freq=MHz, CheckBox1 as live=yes and RadioButton4 as dupe=1.
        QCOMPARE(st.readBytes("cfg/global.cfg"),
                 QByteArray("[global]\r\npkruser=OE2XYZ\r\npkrpswd=pa ss\r\n"
                            "pkr_user=OE2XYZ-1\r\nntr_user=oe2xyz\r\nntr_pswd=chat#1\r\n"
                            "freq=MHz\r\nlive=yes\r\ndupe=1\r\nstyle=0\r\nfirst=0\r\n"));
        // Exactly one call: the program itself, with its own arguments, in place.
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls[0].program, restartCall().program);
        QCOMPARE(m_calls[0].arguments, restartCall().arguments);
        QVERIFY(m_calls[0].inPlace);
    }

    // The file's values fill the dialog; what the dialog does not know stays where it is.
    void startUpKeepsWhatItDoesNotKnow()
    {
        TestStation st;
        // Keys before the section, a blank line, an upper-case [GLOBAL] with an inexact freq=khz
        // and an unknown log=y, then another section.
        st.writeLines("cfg/global.cfg", {"pkr=http://127.0.0.1:1/", "editor = mousepad", "", "[GLOBAL]", "PkrUser=DL1X",
                                         "freq=khz", "live=yes", "dupe=2", "log=y", "", "[natter]", "top=5"});
        VjWindows w;
        const int loop = firstRunAnswered([] {
            QCOMPARE(control<QLineEdit>(startupDialog(), "Edit1")->text(), QString("DL1X"));
            // "khz" is not an exact value, so neither frequency button is set; dupe=2 sets
            // RadioButton5.
            QVERIFY(!control<QRadioButton>(startupDialog(), "RadioButton1")->isChecked());
            QVERIFY(!control<QRadioButton>(startupDialog(), "RadioButton2")->isChecked());
            QVERIFY(control<QCheckBox>(startupDialog(), "CheckBox1")->isChecked());
            QVERIFY(control<QRadioButton>(startupDialog(), "RadioButton5")->isChecked());
            QCOMPARE(control<QComboBox>(startupDialog(), "ComboBox1")->currentIndex(), -1);
            click(control<QPushButton>(startupDialog(), "Button1"));
        });
        QCOMPARE(loop, 0);
        // The lines before the section, the unknown log=y, the inexact freq=khz and the [natter]
        // section are kept; the missing keys are appended at the section's end, freq is not added
        // since none was chosen, and the blank line before [GLOBAL] is not written back while the
        // one before [natter] is.
        QCOMPARE(st.readBytes("cfg/global.cfg"),
                 QByteArray("pkr=http://127.0.0.1:1/\r\neditor = mousepad\r\n[GLOBAL]\r\nPkrUser=DL1X\r\nfreq=khz\r\n"
                            "live=yes\r\ndupe=2\r\nlog=y\r\npkrpswd=\r\npkr_user=\r\nntr_user=\r\nntr_pswd=\r\n"
                            "style=-\r\nfirst=0\r\n\r\n[natter]\r\ntop=5\r\n"));
    }

    void startUpChoices_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("freq");
        QTest::addColumn<QByteArray>("dupe");
        // An empty cell means the key must be absent: freq is written only with a frequency button
        // chosen, dupe only with a duplicate button.
        QTest::newRow("none") << "RadioButton3" << QByteArray() << QByteArray("dupe=0\r\n");
        QTest::newRow("by band") << "RadioButton4" << QByteArray() << QByteArray("dupe=1\r\n");
        QTest::newRow("by band and mode") << "RadioButton5" << QByteArray() << QByteArray("dupe=2\r\n");
        QTest::newRow("kHz") << "RadioButton2" << QByteArray("freq=kHz\r\n") << QByteArray();
    }
    void startUpChoices()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, freq);
        QFETCH(QByteArray, dupe);
        TestStation st;
        VjWindows w;
        const int loop = firstRunAnswered([button] {
            click(startupDialog()->findChild<QRadioButton *>(button));
            // Four Down presses from no choice reach index 3, written as style=3.
            pickItem(control<QComboBox>(startupDialog(), "ComboBox1"), 3);
            click(control<QPushButton>(startupDialog(), "Button1"));
        });
        QCOMPARE(loop, 0);
        QCOMPARE(st.readBytes("cfg/global.cfg"),
                 "[global]\r\npkruser=\r\npkrpswd=\r\npkr_user=\r\nntr_user=\r\nntr_pswd=\r\n" + freq + "live=no\r\n" +
                     dupe + "style=3\r\nfirst=0\r\n");
    }

    // The first activation of a first run offers the dialog once; Cancel only ends the first run.
    void firstRunCancel()
    {
        TestStation st;
        // first=1 makes this a first run; the pkruser line shows the rest of the file is kept.
        st.writeLines("cfg/global.cfg", {"[global]", "first=1", "pkruser=OE2XYZ"});
        VjWindows w;
        QVERIFY(mainWindow()->mainSettings().firstRun);
        int offered = 0;
        QTimer poll;
        // Polling every 10 ms counts each showing of the dialog and cancels it with Button2.
        connect(&poll, &QTimer::timeout, [&] {
            if (!startupDialog()->isVisible()) return;
            ++offered;
            click(control<QPushButton>(startupDialog(), "Button2"));
        });
        poll.start(10);
        mainWindow()->show();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
        QTRY_COMPARE(offered, 1);
        // A later activation offers nothing: another window is made the active one, then the main window again.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
        // Time for a second offer to show, which the poll would count.
        QTest::qWait(50);
        QCOMPARE(offered, 1);
        QVERIFY(!mainWindow()->mainSettings().firstRun);
        // Cancel writes only first=0, in place of first=1, and leaves the rest as it was.
        QCOMPARE(st.readBytes("cfg/global.cfg"), QByteArray("[global]\r\nfirst=0\r\npkruser=OE2XYZ\r\n"));
        QCOMPARE(startupDialog()->result(), int(QDialog::Rejected));
        // Cancel starts no restart and no other process.
        QVERIFY(m_calls.isEmpty());
        mainWindow()->hide();
    }

    void startUpWriteFailureKeepsTheDialogOpen()
    {
        TestStation st;
        // A folder where the file should be makes the write fail.
        QVERIFY(QDir(st.path("cfg")).mkdir("global.cfg"));
        VjWindows w;
        bool stillOpen = false;
        // 7: the loop ended without a restart.
        QCOMPARE(firstRunAnswered([&] {
                     click(control<QPushButton>(startupDialog(), "Button1"));
                     // Read before firstRunAnswered rejects the dialog; the Rejected result
                     // checked below comes from that reject.
                     stillOpen = startupDialog()->isVisible();
                 }),
                 7);
        QVERIFY(stillOpen);
        QCOMPARE(startupDialog()->result(), int(QDialog::Rejected));
        // The message starts with this fixed text; the backslash is doubled in the C++ literal.
        QVERIFY(vj::MessageBox::lastText().startsWith("File handling error occurred. Details: EInOutError\\"));
        QVERIFY(m_calls.isEmpty());
    }

    void showPasswordTwice()
    {
        TestStation st;
        VjWindows w;
        bool checked = false;
        firstRunAnswered([&checked] {
            QCOMPARE(control<QLineEdit>(startupDialog(), "Edit2")->echoMode(), QLineEdit::Password);
            // Button3 switches both password fields, Edit2 and Edit5, and its own label.
            click(control<QPushButton>(startupDialog(), "Button3"));
            QCOMPARE(control<QPushButton>(startupDialog(), "Button3")->text(), QString("Hide Password"));
            QCOMPARE(control<QLineEdit>(startupDialog(), "Edit2")->echoMode(), QLineEdit::Normal);
            QCOMPARE(control<QLineEdit>(startupDialog(), "Edit5")->echoMode(), QLineEdit::Normal);
            click(control<QPushButton>(startupDialog(), "Button3"));
            QCOMPARE(control<QPushButton>(startupDialog(), "Button3")->text(), QString("Show Password"));
            QCOMPARE(control<QLineEdit>(startupDialog(), "Edit2")->echoMode(), QLineEdit::Password);
            QCOMPARE(control<QLineEdit>(startupDialog(), "Edit5")->echoMode(), QLineEdit::Password);
            checked = true;
        });
        // firstRunAnswered's code is not checked here, so this flag proves the checks in the
        // handler ran.
        QVERIFY(checked);
    }

    // ---- service profiles, editor, restart ----

    void profileSelectRestarts_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("click and Select") << false;
        QTest::newRow("double-click") << true;
    }
    void profileSelectRestarts()
    {
        QFETCH(bool, doubleClick);
        user::Station st;
        st.writeLines("cfg/pkr.cfg", {"# the PKR server", "pkr=http://a/"});
        st.writeLines("cfg/pkr2.cfg", {" # test server ", "pkr=http://b/"});
        VjWindows w;
        QVERIFY(user::showMain());
        const int loop = inEventLoop([doubleClick] {
            // act is armed before MenuItem37 opens the profile dialog modally.
            answerModal(
                profileDialog(),
                [doubleClick] {
                    // The title names the profile in use, pkr.cfg.
                    QCOMPARE(profileDialog()->windowTitle(), QString("Load Configuration File [pkr.cfg]"));
                    // The descriptions are trimmed, as listProfiles gives them; row 1 is pkr2.cfg.
                    QCOMPARE(cells(control<QTableWidget>(profileDialog(), "StringGrid1")),
                             QStringList({"pkr.cfg|# the PKR server", "pkr2.cfg|# test server"}));
                    QCOMPARE(control<QTableWidget>(profileDialog(), "StringGrid1")->columnWidth(0), 100);
                    QCOMPARE(control<QTableWidget>(profileDialog(), "StringGrid1")->columnWidth(1), 520);
                    clickCell(control<QTableWidget>(profileDialog(), "StringGrid1"), 1, doubleClick);
                    // A double click selects and restarts at once, so neither the status text nor
                    // Select applies.
                    if (doubleClick) return;
                    QCOMPARE(control<QLabel>(profileDialog(), "StatusBar1Panel0")->text(),
                             QString("Selected: pkr2.cfg # test server"));
                    click(control<QPushButton>(profileDialog(), "Button1"));
                },
                [] { control<QAction>(mainWindow(), "MenuItem37")->trigger(); });
        });
        QCOMPARE(loop, 0);
        // The choice is written before the restart.
        QCOMPARE(st.readBytes("cfg/cfg.cfg"), QByteArray("pkr2.cfg\r\n"));
        // Exactly one restart, in either row.
        QCOMPARE(restarts(), 1);
    }

    void profileWithoutChoice()
    {
        user::Station st;
        st.writeLines("cfg/pkr.cfg", {"# the PKR server"});
        st.writeLines("cfg/cfg.cfg", {"pkr.cfg"});
        VjWindows w;
        QVERIFY(user::showMain());
        // Select with no row chosen writes nothing.
        answerModal(
            profileDialog(), [] { click(control<QPushButton>(profileDialog(), "Button1")); },
            [] { control<QAction>(mainWindow(), "MenuItem37")->trigger(); });
        // cfg.cfg keeps its content.
        QCOMPARE(st.readBytes("cfg/cfg.cfg"), QByteArray("pkr.cfg\r\n"));
        answerModal(
            profileDialog(),
            [] {
                clickCell(control<QTableWidget>(profileDialog(), "StringGrid1"), 0);
                // Button2 after choosing a row also leaves cfg.cfg as it was and starts nothing.
                click(control<QPushButton>(profileDialog(), "Button2"));
            },
            [] { control<QAction>(mainWindow(), "MenuItem37")->trigger(); });
        QCOMPARE(st.readBytes("cfg/cfg.cfg"), QByteArray("pkr.cfg\r\n"));
        QVERIFY(m_calls.isEmpty());
    }

    void profileEditShowsTheListAnew()
    {
        // An editor path with a space in it.
        user::Station st({"editor=/opt/my editor"});
        st.writeLines("cfg/pkr.cfg", {"# one"});
        VjWindows w;
        QVERIFY(user::showMain());
        answerModal(
            profileDialog(),
            [this, &st] {
                click(control<QPushButton>(profileDialog(), "Button3")); // nothing chosen: nothing started
                QVERIFY(m_calls.isEmpty());
                clickCell(control<QTableWidget>(profileDialog(), "StringGrid1"), 0);
                st.writeLines("cfg/pkr.cfg", {"# edited"}); // what the editor would do
                click(control<QPushButton>(profileDialog(), "Button3"));
                QCOMPARE(m_calls.size(), 1);
                QCOMPARE(m_calls[0].program, QString("/opt/my editor"));
                // The editor gets the chosen profile's full path in native separators and is not
                // an in-place start.
                QCOMPARE(m_calls[0].arguments, QStringList({QDir::toNativeSeparators(st.path("cfg/pkr.cfg"))}));
                QVERIFY(!m_calls[0].inPlace);
                QVERIFY(profileDialog()->isVisible());
                // After the editor call the list is read again and shows the edited description.
                QCOMPARE(cells(control<QTableWidget>(profileDialog(), "StringGrid1")),
                         QStringList({"pkr.cfg|# edited"}));
                QVERIFY(profileDialog()->chosenFile().isEmpty());
                click(control<QPushButton>(profileDialog(), "Button1")); // the choice went with the rebuild
            },
            [] { control<QAction>(mainWindow(), "MenuItem37")->trigger(); });
        // Select with the choice gone writes no cfg.cfg at all.
        QVERIFY(!st.exists("cfg/cfg.cfg"));
        QCOMPARE(restarts(), 0);
    }

    void editorMenuItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");
        // The key says Bands_VHF.cfg, yet the file given to the editor is bands_vhf.cfg.
        QTest::newRow("QRGs") << "MenuItem16"
                              << "bands_vhf.cfg";
        QTest::newRow("Modes") << "MenuItem17"
                               << "modes.cfg";
        // This item opens the profile named in cfg.cfg, not a fixed file.
        QTest::newRow("PKR") << "MenuItem18"
                             << "other.cfg";
        QTest::newRow("Edit Global Config") << "MenuItem43"
                                            << "global.cfg";
    }
    void editorMenuItems()
    {
        QFETCH(QString, item);
        QFETCH(QString, file);
        user::Station st({"editor=/usr/bin/ed", "bands=Bands_VHF.cfg"});
        st.writeLines("cfg/cfg.cfg", {"other.cfg"});
        VjWindows w;
        QVERIFY(user::showMain());
        mainWindow()->findChild<QAction *>(item)->trigger();
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls[0].program, QString("/usr/bin/ed"));
        QCOMPARE(m_calls[0].arguments, QStringList({QDir::toNativeSeparators(st.path("cfg/" + file))}));
        // A working editor start shows no message.
        QVERIFY(vj::MessageBox::shownTexts().isEmpty());
    }

    void editorMissingOrBroken()
    {
        user::Station st;
        {
            // This first VjWindows ends with its block, before the second is made.
            VjWindows w;
            QVERIFY(user::showMain());
            // With no editor key nothing is started and a message says so.
            control<QAction>(mainWindow(), "MenuItem43")->trigger();
            QVERIFY(m_calls.isEmpty());
            QVERIFY(vj::MessageBox::lastText().startsWith("No text editor configured"));
        }
        st.writeLines("cfg/global.cfg", {"first=0", "editor=/no/such/editor"});
        VjWindows w;
        QVERIFY(user::showMain());
        // The hook's text stands for the failed start and is shown after the fixed prefix.
        m_processAnswer = QString("/no/such/editor: No such file or directory");
        control<QAction>(mainWindow(), "MenuItem43")->trigger();
        QCOMPARE(vj::MessageBox::lastText(),
                 QString("The editor cannot be started: /no/such/editor: No such file or directory"));
    }

    // The restart starts the new instance and ends the event loop; one that cannot start leaves this one running.
    void restart_data()
    {
        QTest::addColumn<bool>("starts");
        QTest::newRow("starts") << true;
        QTest::newRow("cannot start") << false;
    }
    void restart()
    {
        QFETCH(bool, starts);
        user::Station st;
        VjWindows w;
        QVERIFY(user::showMain());
        // A text from the hook makes the restart fail.
        if (!starts) m_processAnswer = QString("vj: permission denied");
        // 0 when the program ended the loop for the new instance, 7 when it went on running.
        QCOMPARE(inEventLoop([] { control<QAction>(mainWindow(), "B_ReRun")->trigger(); }), starts ? 0 : 7);
        // The restart was tried in both rows.
        QCOMPARE(restarts(), 1);
        // Only the failing start shows a message.
        QCOMPARE(vj::MessageBox::shownTexts().isEmpty(), starts);
    }

    // ---- help and tool windows ----

    void controlKeysKeepItsPlace()
    {
        TestStation st;
        st.writeLines("cfg/global.cfg", {"first=0"});
        VjWindows w;
        mainWindow()->show();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
        // MenuItem44 opens the control keys window.
        control<QAction>(mainWindow(), "MenuItem44")->trigger();
        QVERIFY(controlKeysWindow()->isVisible());
        QCOMPARE(controlKeysWindow()->windowTitle(), QString("CTL-Keys"));
        QCOMPARE(controlKeysWindow()->windowsIniPath(), st.path("cfg/windows.ini"));
        QCOMPARE(control<QPlainTextEdit>(controlKeysWindow(), "Memo1")->toPlainText().split('\n'),
                 QStringList({"Enter: log", "Pos1:  jump to wkd call", "", "CTL-L: get locator or callsign from list",
                              "CTL-N: jump to remarks/notes", "CTL-R: jump to references",
                              "CTL-S: check calls for this locator", "CTL-W: wipe input fields", "", "Tab: next Field",
                              "Space: mostly next field"}));
        // The main window's entry field gets the focus back after the window opens.
        QTRY_VERIFY(control<QLineEdit>(mainWindow(), "Edit1")->hasFocus());
        controlKeysWindow()->setGeometry(QRect(40, 50, 310, 250));
        // The expected bytes are built from placementOf, not from the rectangle asked for, so the
        // check holds whatever the window system makes of the request.
        const QRect moved = vj::placementOf(controlKeysWindow());
        // Closing with Button1 writes the placement to the [ctlhelp] section.
        click(control<QPushButton>(controlKeysWindow(), "Button1"));
        QVERIFY(!controlKeysWindow()->isVisible());
        QCOMPARE(st.readBytes("cfg/windows.ini"), QString("[ctlhelp]\r\ntop=%1\r\nleft=%2\r\nheight=%3\r\nwidth=%4\r\n")
                                                      .arg(moved.top())
                                                      .arg(moved.left())
                                                      .arg(moved.height())
                                                      .arg(moved.width())
                                                      .toUtf8());
        // Moved away, then opened again: the window comes back to the stored place.
        controlKeysWindow()->setGeometry(QRect(0, 0, 200, 200));
        control<QAction>(mainWindow(), "MenuItem44")->trigger();
        QCOMPARE(vj::placementOf(controlKeysWindow()), moved);
        controlKeysWindow()->hide();
        mainWindow()->hide();
    }

    void partialCheckIsEmptiedEachTime()
    {
        user::Station st;
        // Only the stored position is taken; the 1 by 1 size is not.
        st.writeLines("cfg/windows.ini", {"[partial]", "top=60", "left=70", "height=1", "width=1"});
        st.writeLines("pkr.ths",
                      {"Call,Locator,Name,Date", "DL1AAA,JO62QM,Ann,20260101", "DL1AAB,JO62QM,Bob,20260101"});
        VjWindows w;
        QVERIFY(user::showMain());
        control<QAction>(mainWindow(), "MenuItem46")->trigger();
        QVERIFY(partialCheckWindow()->isVisible());
        QCOMPARE(partialCheckWindow()->windowsIniPath(), st.path("cfg/windows.ini"));
        QVERIFY(control<QPlainTextEdit>(partialCheckWindow(), "Memo1")->toPlainText().isEmpty());
        // left=70 and top=60 give the position (70, 60).
        QCOMPARE(partialCheckWindow()->pos(), QPoint(70, 60));
        QCOMPARE(partialCheckWindow()->size(), QSize(360, 150)); // the frame keeps its size
        QTRY_VERIFY(control<QLineEdit>(mainWindow(), "Edit1")->hasFocus());
        // Typing into the main window's entry field puts the matches from pkr.ths into the window.
        keys::type(mainWindow(), "DL1AA"); // the matches stand in the window
        QVERIFY2(control<QPlainTextEdit>(partialCheckWindow(), "Memo1")->toPlainText().contains("DL1AAB"),
                 qPrintable(control<QPlainTextEdit>(partialCheckWindow(), "Memo1")->toPlainText()));
        click(control<QPushButton>(partialCheckWindow(), "Button1"));
        QVERIFY(!partialCheckWindow()->isVisible());
        // Closing writes the size the window really has, 360 by 150, over the stored 1 by 1.
        QVERIFY(st.readBytes("cfg/windows.ini")
                    .startsWith("[partial]\r\ntop=60\r\nleft=70\r\nheight=150\r\nwidth=360\r\n"));
        control<QAction>(mainWindow(), "MenuItem46")->trigger();
        // Opened again, the window starts empty.
        QVERIFY(control<QPlainTextEdit>(partialCheckWindow(), "Memo1")->toPlainText().isEmpty());
        partialCheckWindow()->hide();
        mainWindow()->hide();
    }

    void info()
    {
        user::Station st;
        VjWindows w;
        QVERIFY(user::showMain());
        QVERIFY(!mainWindow()->panelText(StatusPanelId::Message).isEmpty()); // the start-up's text, about the thesaurus
        // MenuItem6 opens the info dialog modally.
        answerModal(
            infoDialog(),
            [] {
                // Opening the info dialog clears the message panel.
                QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString());
                QVERIFY(control<QLabel>(infoDialog(), "StaticText1")
                            ->text()
                            .contains("\nVJ Marten Activator Log\nVersion v1.0.1.0, 21-SEP-2019\n"));
                QVERIFY(control<QLabel>(infoDialog(), "StaticText2")
                            ->text()
                            .startsWith("This logging software is suitable for outdoor activators.\n"));
                QVERIFY(!control<QLabel>(infoDialog(), "Image1")->pixmap().isNull());
                click(control<QPushButton>(infoDialog(), "Button1"));
            },
            [] { control<QAction>(mainWindow(), "MenuItem6")->trigger(); });
        QVERIFY(!infoDialog()->isVisible());
    }

    // ---- Window menu ----

    void serviceWindowsNeedTheHost_data() { reachabilityRows(); }
    void serviceWindowsNeedTheHost()
    {
        QFETCH(bool, reachable);
        PkrServer server;
        QVERIFY(server.start());
        TestStation st;
        st.writeLines("cfg/global.cfg", {"first=0", webHostLine(server, reachable)});
        writeLog(st, "jn", "JN58TD");
        writeLog(st, "jo", "JO31AB");
        VjWindows w;
        // The first log's locator is the one the chat window should get.
        QVERIFY(user::showAndOpenLog(st.path("log/jn.csv")));
        QCOMPARE(mainWindow()->logActivation().locator, QString("JN58TD"));
        // Windows and menu items pair up by index.
        QWidget *windows[3] = {vhfSpotsWindow(), clusterWindow(), chatWindow()};
        QAction *items[3] = {control<QAction>(mainWindow(), "MenuItem47"), control<QAction>(mainWindow(), "MenuItem48"),
                             control<QAction>(mainWindow(), "MenuItem49")};
        for (int i = 0; i < 3; ++i) {
            // Emptied each time, so each item's boxes are counted alone: none when reachable,
            // exactly one when not.
            vj::MessageBox::clearShown();
            items[i]->trigger();
            QCOMPARE(windows[i]->isVisible(), reachable);
            QCOMPARE(vj::MessageBox::shownTexts(),
                     reachable ? QStringList() : QStringList({"No Internet Connection to cqPKR"}));
        }
        if (reachable) QCOMPARE(vhfSpotsWindow()->windowsIniPath(), st.path("cfg/windows.ini"));
        // Unreachable, the chat window is never opened, so it has no locator and was not started
        // by the logger.
        QCOMPARE(chatWindow()->state().ownLocator, reachable ? QString("JN58TD") : QString());
        QCOMPARE(chatWindow()->state().startedByLogger, reachable);
        if (!reachable) return;
        user::openLog(st.path("log/jo.csv")); // its locator reaches the chat window only when it is chosen again
        QCOMPARE(mainWindow()->logActivation().locator, QString("JO31AB"));
        QCOMPARE(chatWindow()->state().ownLocator, QString("JN58TD"));
        control<QAction>(mainWindow(), "MenuItem49")->trigger();
        // Triggering the item again passes the new log's locator.
        QCOMPARE(chatWindow()->state().ownLocator, QString("JO31AB"));
        // Hidden so they do not stay open after the test.
        for (QWidget *window : windows)
            window->hide();
    }

    // The cluster window opened from the logger hides its Info item and starts with an empty pane.
    void clusterIsPrepared()
    {
        PkrServer server;
        QVERIFY(server.start());
        TestStation st;
        // The cluster node's port is closed: connecting leaves the window's own lines in the pane.
        st.writeLines("cfg/global.cfg", {"first=0", "webhost=" + server.webHost(), "pkr_ip=127.0.0.1",
                                         "pkr_port=" + QString::number(closedLoopbackPort())});
        VjWindows w;
        QVERIFY(user::showMain());
        // The Info item and the pane belong to the cluster window.
        QAction *info = control<QAction>(clusterWindow(), "InfoMenuItem");
        QTextEdit *pane = control<QTextEdit>(clusterWindow(), "RichMemo1");
        // Something left in the pane from an earlier showing, and the Info item the cluster program has alone.
        control<QAction>(mainWindow(), "MenuItem48")->trigger();
        QVERIFY(QTest::qWaitForWindowActive(clusterWindow()));
        // The cluster window's MenuItem4 makes it try the closed port, filling the pane with its
        // own lines.
        control<QAction>(clusterWindow(), "MenuItem4")->trigger();
        // QTRY_VERIFY waits, since the lines may arrive only after the attempt fails.
        QTRY_VERIFY(!pane->toPlainText().isEmpty());
        clusterWindow()->close();
        // Info is made visible by hand, so the check below shows the logger hides it again.
        info->setVisible(true);
        control<QAction>(mainWindow(), "MenuItem48")->trigger();
        QVERIFY(!info->isVisible());
        // The pane was emptied when the logger opened the window.
        QVERIFY(pane->toPlainText().isEmpty());
        clusterWindow()->hide();
    }

    // ---- placements that can be seen ----

    void placementOnScreens_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("placed");
        // Two screens side by side; the first has a task bar of 40 at its bottom.
        QTest::newRow("on the first") << QRect(30, 40, 400, 300) << QRect(30, 40, 400, 300);
        QTest::newRow("on the second") << QRect(2000, 100, 400, 300) << QRect(2000, 100, 400, 300);
        // One lying across both screens is kept too.
        QTest::newRow("across both") << QRect(1800, 100, 400, 300) << QRect(1800, 100, 400, 300);
        QTest::newRow("negative top, still seen") << QRect(30, -10, 400, 300) << QRect(30, -10, 400, 300);
        // 32 by 16 pixels stay on the first screen at its top-left corner, enough to keep the
        // window where it is.
        QTest::newRow("a corner to grab") << QRect(-368, -284, 400, 300) << QRect(-368, -284, 400, 300);
        // Only 20 by 10 pixels would show, so the window goes to (0, 0).
        QTest::newRow("too little to grab") << QRect(-380, -290, 400, 300) << QRect(0, 0, 400, 300);
        // Past every screen to the right: moved to 3440 = 3840 - 400, its right edge at the second
        // screen's right.
        QTest::newRow("far right") << QRect(5000, 200, 400, 300) << QRect(3440, 200, 400, 300);
        // Below the first screen: moved to 740 = 1040 - 300, its bottom at the task bar's top.
        QTest::newRow("far below the first") << QRect(100, 3000, 400, 300) << QRect(100, 740, 400, 300);
        // Above the second screen: its top goes to 0.
        QTest::newRow("above the second") << QRect(2000, -900, 400, 300) << QRect(2000, 0, 400, 300);
        // Larger than the first screen's free area: put at (0, 0) with its size kept.
        QTest::newRow("larger than the screen") << QRect(-3000, 50, 2500, 1500) << QRect(0, 0, 2500, 1500);
    }
    void placementOnScreens()
    {
        QFETCH(QRect, stored);
        const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1200)};
        // The free areas differ from the screens only by the first's task bar: 1080 - 40 = 1040.
        const QList<QRect> available{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1920, 1200)};
        QTEST(vj::placementOnScreens(stored, screens, available), "placed");
    }

    // The main window comes back where it was, run after run, and onto the screen when it was stored off it.
    void mainWindowPlacementKeptAndSeen()
    {
        TestStation st;
        st.writeLines("cfg/global.cfg", {"first=0"});
        // A negative top is stored, with the window still seen enough to be kept there.
        st.writeLines("cfg/windows.ini", {"[Main]", "top=-10", "left=30", "height=400", "width=700"});
        // Three runs in a row show the stored place does not drift.
        for (int run = 0; run < 3; ++run) {
            VjWindows w;
            mainWindow()->show();
            QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
            QCOMPARE(vj::placementOf(mainWindow()), QRect(30, -10, 700, 400));
            mainWindow()->close();
            const vj::IniFile ini(st.path("cfg/windows.ini"));
            // Closing writes the same top and left back.
            QCOMPARE(ini.readString("Main", "top"), QString("-10"));
            QCOMPARE(ini.readString("Main", "left"), QString("30"));
        }
        // Far off the screens, to the left and below.
        st.writeLines("cfg/windows.ini", {"[Main]", "top=3000", "left=-4000", "height=400", "width=700"});
        VjWindows w;
        mainWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(mainWindow()->size(), QSize(700, 400));
        // bottom() is the last row, so bottom() + 1 - 400 sets the 400-high window flush with the
        // bottom of the free area, at its left edge.
        QCOMPARE(mainWindow()->pos(), QPoint(screen.left(), screen.bottom() + 1 - 400));
        mainWindow()->close();
    }

    // ---- windows reopened at start, open flags at exit ----

    void reopenedAtStart_data() { reachabilityRows(); }
    void reopenedAtStart()
    {
        QFETCH(bool, reachable);
        PkrServer server;
        QVERIFY(server.start());
        TestStation st;
        st.writeLines("cfg/global.cfg", {"first=0", webHostLine(server, reachable)});
        // active=Y for vhfuhf is not the exact y.
        st.writeLines("cfg/windows.ini", {"[ctlhelp]", "active=y", "[partial]", "active=y", "[vhfuhf]", "active=Y",
                                          "[natter]", "active=y", "[DXSpider]", "active=y"});
        VjWindows w;
        mainWindow()->show();
        // The control keys window opens either way.
        QCOMPARE(controlKeysWindow()->isVisible(), true);
        // The partial check and service windows open only when the host answered.
        QCOMPARE(partialCheckWindow()->isVisible(), reachable);
        QCOMPARE(vhfSpotsWindow()->isVisible(), false); // "Y" is not "y"
        QCOMPARE(chatWindow()->isVisible(), reachable);
        QCOMPARE(clusterWindow()->isVisible(), reachable);
        // At start an unreachable host shows no box.
        QVERIFY(vj::MessageBox::shownTexts().isEmpty());

        // At exit every flag is written from what is open: so the unreachable run keeps the others closed.
        mainWindow()->setGeometry(QRect(30, 40, 900, 420));
        const QRect g = vj::placementOf(mainWindow());
        mainWindow()->close();
        // The partial check and service flags follow the host.
        const QByteArray yes = reachable ? "y" : "n";
        // Written at exit: vhfuhf becomes n, sections are separated by blank lines, then the main
        // window's placement and three empty recent-log entries.
        QCOMPARE(st.readBytes("cfg/windows.ini"),
                 QString("[ctlhelp]\r\nactive=y\r\n\r\n[partial]\r\nactive=%1\r\n\r\n[vhfuhf]\r\nactive=n\r\n\r\n"
                         "[natter]\r\nactive=%1\r\n\r\n[DXSpider]\r\nactive=%1\r\n\r\n[Main]\r\ntop=%2\r\nleft=%3\r\n"
                         "height=%4\r\nwidth=%5\r\n\r\n[lastlog]\r\n1=\r\n2=\r\n3=\r\n")
                     .arg(QString(yes))
                     .arg(g.top())
                     .arg(g.left())
                     .arg(g.height())
                     .arg(g.width())
                     .toUtf8());
        // Hidden so they do not stay open after the test.
        for (QWidget *window :
             {static_cast<QWidget *>(controlKeysWindow()), static_cast<QWidget *>(partialCheckWindow()),
              static_cast<QWidget *>(chatWindow()), static_cast<QWidget *>(clusterWindow())})
            window->hide();
    }

    // Reachable at start but not any more: the service windows say so, one box each, and stay closed.
    void reopenedButUnreachableLater()
    {
        PkrServer server;
        QVERIFY(server.start());
        TestStation st;
        st.writeLines("cfg/global.cfg", {"first=0", "webhost=" + server.webHost()});
        st.writeLines("cfg/windows.ini", {"[partial]", "active=y", "[vhfuhf]", "active=y", "[natter]", "active=y",
                                          "[DXSpider]", "active=y"});
        VjWindows w;
        // Reachability is found when the windows are made, before the server stops.
        QVERIFY(mainWindow()->internetReachable());
        // Stopped before the main window shows, so reopening the service windows finds the host
        // gone.
        server.stop();
        mainWindow()->show();
        // The partial check window still opens, since the host answered at start.
        QVERIFY(partialCheckWindow()->isVisible());
        QVERIFY(!vhfSpotsWindow()->isVisible() && !chatWindow()->isVisible() && !clusterWindow()->isVisible());
        // Three identical boxes, none for the partial check window.
        QCOMPARE(vj::MessageBox::shownTexts(), QStringList(3, "No Internet Connection to cqPKR"));
        partialCheckWindow()->hide();
        mainWindow()->hide();
    }

    // A restart replaces the program by itself in the same process: the same id (so a terminal's Ctrl+C and a
    // supervisor still reach it), the same arguments, environment and working folder, and nothing of the old
    // program's open files. Run in a child process, which the restart runs anew.
    void restartInPlace_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("restart VJ") << "restart VJ";
        QTest::newRow("quick start-up OK") << "quick start-up OK";
    }
    void restartInPlace()
    {
        QFETCH(QString, how);
        TestStation st;
        st.writeLines("cfg/global.cfg", {"first=0"});
        // The same test binary runs as a child, with only restartChild as its slot.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The station folder and the way to restart go by environment, which the restart keeps.
        env.insert("VJ_CHILD_STATION", st.path());
        env.insert("VJ_CHILD_HOW", how);
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(st.path());
        // -maxwarnings 1234 is a QtTest option, there to check the arguments survive the restart.
        child.start(QCoreApplication::applicationFilePath(), {"restartChild", "-maxwarnings", "1234"});
        QVERIFY(child.waitForStarted(10000));
        const qint64 pid = child.processId();
        // Killed after a minute so a hung child cannot stall the run.
        if (!child.waitForFinished(60000)) {
            child.kill();
            child.waitForFinished(5000);
        }
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        // On failure the child's output and errors are shown.
        QVERIFY2(child.exitCode() == 0, qPrintable(out + child.readAllStandardError()));
        const QRegularExpressionMatch first = QRegularExpression("first (\\d+)\n").match(out);
        const QRegularExpressionMatch again =
            QRegularExpression("again (\\d+)\ncwd (.*)\nargs (.*)\nheld (.*)\n").match(out);
        QVERIFY2(first.hasMatch() && again.hasMatch(), qPrintable(out));
        // Both instances print the pid the child started with, so the restart kept the process.
        QCOMPARE(first.captured(1).toLongLong(), pid);
        QCOMPARE(again.captured(1).toLongLong(), pid);
        // The current path is printed resolved, so the station path is compared in canonical form.
        QCOMPARE(again.captured(2), QDir(st.path()).canonicalPath());
        // The arguments are printed joined by "|".
        QCOMPARE(again.captured(3), QString("restartChild|-maxwarnings|1234"));
        // The descriptor opened without close-on-exec did not survive into the new instance.
        QCOMPARE(again.captured(4), QString("not open"));
        // The old instance wrote its windows.ini before being replaced.
        QVERIFY(st.readBytes("cfg/windows.ini").contains("[Main]"));
    }
    void restartChild()
    {
        const QString station = qEnvironmentVariable("VJ_CHILD_STATION");
        // Run directly, in the whole list of slots, this slot has nothing to do.
        if (station.isEmpty()) QSKIP("run by restartInPlace in a process of its own");
        // An empty hook lets the restart really happen.
        vj::setProcessHook({});
        vj::setProgramFolder(station);
        QFile marker(station + "/held");
        // The marker exists only once the first instance has written it, so this branch runs in
        // the restarted program.
        if (marker.exists()) {
            // The program anew: what it finds.
            QVERIFY(marker.open(QIODevice::ReadOnly));
            // The marker holds the descriptor number; its /proc link names the file that number
            // has open now, if any.
            const QByteArray held = "/proc/self/fd/" + marker.readAll().trimmed();
            const QString target = QFile::symLinkTarget(QString::fromLatin1(held));
            // "still open" would mean the old descriptor survived the restart.
            std::printf("again %lld\ncwd %s\nargs %s\nheld %s\n", (long long)::getpid(),
                        qPrintable(QDir::currentPath()), qPrintable(QCoreApplication::arguments().mid(1).join('|')),
                        target == marker.fileName() ? "still open" : "not open");
            std::fflush(stdout);
            // Returning passes the slot, so the child ends with code 0.
            return;
        }
        // A file left open without close-on-exec, as libraries leave their sockets.
        QVERIFY(marker.open(QIODevice::WriteOnly));
        // Opened with the plain call, which sets no close-on-exec flag.
        const int held = ::open(QFile::encodeName(marker.fileName()).constData(), O_RDONLY);
        // Above 2, so the number is not one of the standard streams.
        QVERIFY(held > 2);
        marker.write(QByteArray::number(held));
        marker.close();
        // Printed and flushed before the restart, which would drop anything still buffered.
        std::printf("first %lld\n", (long long)::getpid());
        std::fflush(stdout);
        VjWindows w;
        QVERIFY(user::showMain());
        const QString how = qEnvironmentVariable("VJ_CHILD_HOW");
        // Runs once exec below has started the loop.
        QTimer::singleShot(0, [how] {
            if (how == "restart VJ") {
                control<QAction>(mainWindow(), "B_ReRun")->trigger();
            } else {
                user::whenShown(startupDialog(), [] { click(control<QPushButton>(startupDialog(), "Button1")); });
                // MenuItem55 opens the quick start-up dialog, whose OK restarts.
                control<QAction>(mainWindow(), "MenuItem55")->trigger();
            }
        });
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(9); });
        // After 30 s the loop ends with 9, and the slot fails below.
        guard.start(30000);
        QCoreApplication::exec();
        // Reached only if exec returned, which a restart in place never lets happen.
        QFAIL("still the old program");
    }
};

// QTEST_MAIN, unlike the other file's GUI-less main, gives the widgets the application they need.
QTEST_MAIN(ConfigWindowsTest)
#include "tst_config_windows.moc"
