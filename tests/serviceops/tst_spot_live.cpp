// The spot and live text dialogs of the real main window, typed into with keys, against the loopback PKR server:
// a spot whose typed fields would break its line is refused at the field, DX and Reference hold what the dialog
// shows, and the live text and the spot go to the whole service address with the whole account.
#include "controls.h"
#include "dialog_runs.h"
#include "live_text_dialog.h"
#include "main_window.h"
#include "message_box.h"
#include "open_windows.h"
#include "pkr_server.h"
#include "platform_keys.h"
#include "service.h"
#include "spot_dialog.h"
#include "test_station.h"
#include "vj_windows.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// The spot the loopback log's last contact proposes, sent with the "&PKR" button.
QString spotQuery(const QString &dx, const QString &ref, const QString &info, const QString &user = "user1",
                  const QString &password = "pw")
{
    // Builds the query expected for a spot. The own call DL0XYZ, frequency 14062, mode CW and a
    // "[mrt] " prefix on the info are fixed here. Only DX, reference, info and the account vary.
    // The whole comma-separated line is percent-encoded as the single value of s, so a comma or
    // quote typed into a field would split or end a field of that line. Example:
    // spotQuery("F5XYZ", "", "JN18") encodes 1,DL0XYZ,F5XYZ,,14062,CW,"[mrt] JN18",user1,pw.
    return "s=" + vj::percentEncode("1,DL0XYZ," + dx + "," + ref + ",14062,CW,\"[mrt] " + info + "\"," + user + "," +
                                    password);
}
} // namespace

// One loopback server is shared by every test. It is reset before each test and again after the
// log is opened, so the requests a test reads are only those its dialog sent.
class SpotLiveTest : public QObject {
    Q_OBJECT
    PkrServer m_server;

    // A station whose service is the loopback server (at base), with the log act.csv open in a shown window.
    struct Station : TestStation {
        Station(const QString &base, const QString &user, const QString &password, const QString &webHost)
        {
            // The service base, account and web host come from the constructor, so a test can
            // point the program at a long folder or account without changing the server.
            writeLines("cfg/global.cfg", {"first=0", "pkr=" + base, "pkruser=" + user, "pkrpswd=" + password,
                                          "webhost=" + webHost, "freq=mhz", "live=no"});
            writeLines("cfg/modes.cfg", {"CW", "SSB", "FT8"});
            QFile f(testData("serviceops/act.csv"));
            // If the test data cannot be read, no log is written, and the Button2 check in
            // openShown is where the test then stops.
            if (f.open(QIODevice::ReadOnly)) writeBytes("log/act.csv", f.readAll());
            // The header's mycall is the DL0XYZ that spotQuery expects as the spotter.
            writeLines("log/act.hdr", {"mycall=DL0XYZ", "opcall=", "ref1  =DLFF-0001",
                                       "ref2  =", "ref3  =", "ref4  =", "ref5  =", "loca  =JO31AB", "style =1"});
        }
    };

    void openShown(const Station &st)
    {
        mainWindow()->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow()));
        // The file dialog is in test mode, so MenuItem2 takes this path instead of waiting for a
        // user.
        vj::FileDialog::setNextFileName(st.path("log/act.csv"));
        control<QAction>(mainWindow(), "MenuItem2")->trigger();
        QVERIFY(control<QPushButton>(mainWindow(), "Button2")->isEnabled());
        // Opening the log may itself reach the server; clearing here keeps those requests out of
        // the counts the tests compare.
        m_server.reset();
    }

    void spotWhileShown(const std::function<void()> &act)
    {
        // whileShown opens the spot dialog by clicking Button2, runs act while it is shown, and
        // reports whether both succeeded. QVERIFY only records a failure and returns from this
        // helper, so the calling test carries on after it.
        QVERIFY(whileShown(spotDialog(), act,
                           [] { QTest::mouseClick(control<QPushButton>(mainWindow(), "Button2"), Qt::LeftButton); }));
    }

private slots:
    void initTestCase()
    {
        bypassProxies();
        QVERIFY(m_server.start());
        // Both test modes keep message boxes and file dialogs from blocking the event loop.
        vj::MessageBox::setTestMode(true);
        vj::FileDialog::setTestMode(true);
    }
    void init()
    {
        m_server.reset();
        // Clears the message boxes recorded as shown during the previous test.
        vj::MessageBox::clearShown();
    }

    void spotRefusesWhatBreaksItsLine_data()
    {
        QTest::addColumn<QString>("field"); // objectName of the field typed into
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("fixed"); // typed again in its place
        QTest::newRow("comma in DX") << "Edit1"
                                     << "F5,XYZ"
                                     << "DX: a comma cannot be sent in a spot"
                                     << "F5XYZ";
        QTest::newRow("comma alone in DX") << "Edit1"
                                           << ","
                                           << "DX: a comma cannot be sent in a spot"
                                           << "F5XYZ";
        QTest::newRow("comma in Reference") << "Edit4"
                                            << "DLFF-0002,"
                                            << "Reference: a comma cannot be sent in a spot"
                                            << "DLFF-0002";
        // The Mode combo gets the same check as the text fields; its fix "CW" equals the proposed
        // mode, so spotQuery needs no mode argument.
        QTest::newRow("comma in Mode") << "ComboBox1"
                                       << "CW,599"
                                       << "Mode: a comma cannot be sent in a spot"
                                       << "CW";
        // The fix drops the quotes rather than escaping them, because inside the quoted info a
        // quote would end the field.
        QTest::newRow("double quote in Info") << "Edit3"
                                              << "JN18 \"big\" signal"
                                              << "Info: a double quote cannot be sent in a spot"
                                              << "JN18 big signal";
    }
    // Refused with the field named and the focus on it; nothing is sent and the buttons stay. Corrected, the
    // spot goes out as always, with every other field as it was proposed.
    void spotRefusesWhatBreaksItsLine()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, fixed);
        Station st(m_server.baseUrl(), "user1", "pw", m_server.webHost());
        VjWindows w;
        openShown(st);
        QStringList panels;
        bool focusOnField = false, buttonsStay = false;
        spotWhileShown([&] {
            QWidget *target = spotDialog()->findChild<QWidget *>(field);
            QVERIFY(target);
            QVERIFY(keys::retype(target, typed));
            // The first click with the refused text must fill the panel with the message while
            // sending nothing. That is checked inside act, before the fix is typed.
            QTest::mouseClick(control<QPushButton>(spotDialog(), "Button1"), Qt::LeftButton);
            panels << spotDialog()->panelText();
            focusOnField = spotDialog()->focusWidget() == target;
            buttonsStay = control<QPushButton>(spotDialog(), "Button1")->isEnabled() &&
                          control<QPushButton>(spotDialog(), "Button5")->text() == "C&ancel";
            QVERIFY(m_server.requests().isEmpty());
            QVERIFY(keys::retype(target, fixed));
            QTest::mouseClick(control<QPushButton>(spotDialog(), "Button1"), Qt::LeftButton);
            // Button1 turns disabled once the spot has been sent; QTRY waits for that, since the
            // reply arrives asynchronously.
            QTRY_VERIFY(!control<QPushButton>(spotDialog(), "Button1")->isEnabled());
            panels << spotDialog()->panelText();
        });
        QCOMPARE(panels, QStringList({message, "Spot stored"}));
        QVERIFY(focusOnField);
        QVERIFY(buttonsStay);
        const QList<ReceivedRequest> got = m_server.requests();
        QCOMPARE(got.size(), 1);
        // Only the refused field differs from the proposal. For example, the "comma in Reference"
        // row expects spotQuery("F5XYZ", "DLFF-0002", "JN18"). The DX rows fix DX to the proposed
        // F5XYZ, so DX is F5XYZ in every row.
        const QString info = field == "Edit3" ? fixed : "JN18";
        QCOMPARE(got[0].query, spotQuery("F5XYZ", field == "Edit4" ? fixed : "", info));
    }

    // What cannot break the line is sent as it stands: blanks, and commas inside the quoted info.
    void spotSendsTheRestAsTyped()
    {
        Station st(m_server.baseUrl(), "user1", "pw", m_server.webHost());
        VjWindows w;
        openShown(st);
        spotWhileShown([&] {
            QVERIFY(keys::retype(control<QLineEdit>(spotDialog(), "Edit4"), " ref 1 "));
            QVERIFY(keys::retype(control<QLineEdit>(spotDialog(), "Edit3"), "a, b; 'c' "));
            QTest::mouseClick(control<QPushButton>(spotDialog(), "Button1"), Qt::LeftButton);
            QTRY_VERIFY(!control<QPushButton>(spotDialog(), "Button1")->isEnabled());
        });
        const QList<ReceivedRequest> got = m_server.requests();
        QCOMPARE(got.size(), 1);
        // Leading, inner and trailing blanks in the reference are not trimmed, and the comma,
        // semicolon and apostrophes in the info pass unchanged inside its quotes.
        QCOMPARE(got[0].query, spotQuery("F5XYZ", " ref 1 ", "a, b; 'c' "));
    }

    void spotCutsDxAndReference_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("DX") << "Edit1";
        QTest::newRow("Reference") << "Edit4";
    }
    // A long DX or Reference is held to the 15 characters the dialog is given for it, also when typed.
    void spotCutsDxAndReference()
    {
        QFETCH(QString, field);
        Station st(m_server.baseUrl(), "user1", "pw", m_server.webHost());
        VjWindows w;
        openShown(st);
        // 500 characters are typed; the expected text is the first 15, "OE" followed by 13 X.
        const QString typed = "OE" + QString(498, 'X');
        QString held;
        spotWhileShown([&] {
            auto *edit = spotDialog()->findChild<QLineEdit *>(field);
            QVERIFY(keys::retype(edit, typed));
            held = edit->text();
            QTest::mouseClick(control<QPushButton>(spotDialog(), "Button1"), Qt::LeftButton);
            QTRY_VERIFY(!control<QPushButton>(spotDialog(), "Button1")->isEnabled());
        });
        const QString cut = typed.left(15);
        QCOMPARE(held, cut);
        const QList<ReceivedRequest> got = m_server.requests();
        QCOMPARE(got.size(), 1);
        // Only the typed field is cut; the other keeps its proposed value.
        QCOMPARE(got[0].query, field == "Edit1" ? spotQuery(cut, "", "JN18") : spotQuery("F5XYZ", cut, "JN18"));
    }

    void wholeAddressAndAccount_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("live text") << "livetext";
        QTest::newRow("spot") << "spot";
    }
    // A base URL, user and password well over 100 characters reach the service whole.
    void wholeAddressAndAccount()
    {
        QFETCH(QString, which);
        // The folder alone is 1 + 60 + 1 + 60 + 5 = 127 characters, so the base passes the
        // 100-character check whatever the origin is.
        const QString folder = "/" + QString(60, 'f') + "/" + QString(60, 'g') + "/pkr/";
        const QString base = m_server.origin() + folder;
        const QString user = QString(110, 'u') + "1";
        // Without encoding, "&end=1" in the password would read as a query parameter of its own.
        // The expected query encodes it, which shows the password arrived whole.
        const QString password = QString(110, 'p') + "&end=1";
        QVERIFY(base.size() > 100);
        Station st(base, user, password, m_server.webHost());
        VjWindows w;
        openShown(st);
        if (which == "livetext") {
            QString panel;
            QVERIFY(whileShown(
                liveTextDialog(),
                [&] {
                    // Clicking the memo's viewport gives it focus, so the typed keys go into the
                    // memo.
                    QTest::mouseClick(control<QPlainTextEdit>(liveTextDialog(), "Memo1")->viewport(), Qt::LeftButton);
                    keys::type(liveTextDialog(), "QRV now");
                    QTest::mouseClick(control<QPushButton>(liveTextDialog(), "Button1"), Qt::LeftButton);
                    QTRY_VERIFY(!control<QPushButton>(liveTextDialog(), "Button1")->isEnabled());
                    panel = liveTextDialog()->panelText();
                },
                [] { control<QAction>(mainWindow(), "MenuItem27")->trigger(); }));
            QCOMPARE(panel, QString("Live text stored"));
        } else {
            spotWhileShown([&] {
                QTest::mouseClick(control<QPushButton>(spotDialog(), "Button1"), Qt::LeftButton);
                QTRY_VERIFY(!control<QPushButton>(spotDialog(), "Button1")->isEnabled());
            });
        }
        const QList<ReceivedRequest> got = m_server.requests();
        QCOMPARE(got.size(), 1);
        // The request path is the whole 127-character folder plus the script name, so no part of
        // the base was cut.
        QCOMPARE(got[0].path, folder + (which == "livetext" ? "rxlivetxt.php" : "rxvjspot.php"));
        // The live text encodes each of t, u and p separately, whereas a spot encodes its whole
        // line as s. The space in "QRV now" becomes %20.
        QCOMPARE(got[0].query, which == "livetext"
                                   ? "t=QRV%20now&u=" + vj::percentEncode(user) + "&p=" + vj::percentEncode(password)
                                   : spotQuery("F5XYZ", "", "JN18", user, password));
    }
};

// Generates main, which runs every private slot as a test and each _data slot's rows through its
// matching test.
QTEST_MAIN(SpotLiveTest)
#include "tst_spot_live.moc"
