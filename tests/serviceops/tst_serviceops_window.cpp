// The service operations of the real main window against the loopback PKR server: log upload, live info text,
// spot, version check and thesaurus download, each with success, refusal, error status, dead port and an
// unreachable host (a message box and nothing sent).
#include "http_client.h"
#include "live_text_dialog.h"
#include "main_window.h"
#include "message_box.h"
#include "new_log_dialog.h"
#include "pkr_server.h"
#include "service.h"
#include "serviceops.h"
#include "spot_dialog.h"
#include "test_station.h"
#include "upload_dialog.h"
#include "vj_windows.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <functional>

namespace {
const QString PASSWORD = "se&cret=1";
const QByteArray OLD_THS = "Call,Locator,Name,Date\r\nDL1OLD,JO00AA,Old,2019\r\n";

// Runs act inside the dialog's own event loop when trigger shows it; true when it was shown.
bool whileShown(QDialog *dialog, const std::function<void()> &act, const std::function<void()> &trigger)
{
    bool shown = false;
    QTimer::singleShot(0, dialog, [&] {
        if (!dialog->isVisible()) return;
        shown = true;
        act();
        if (dialog->isVisible()) dialog->reject();
    });
    trigger();
    QCoreApplication::processEvents(); // a dialog that never opened leaves its timer behind
    return shown;
}

QString closedBase()
{
    return QString("http://127.0.0.1:%1/pkr/").arg(closedLoopbackPort());
}
} // namespace

class ServiceOpsWindow : public QObject {
    Q_OBJECT
    PkrServer m_server;

    // A station whose service is the loopback server, with the log act.csv open.
    struct Station : TestStation {
        explicit Station(const PkrServer &server)
        {
            configure(server.baseUrl(), PASSWORD, server.webHost(), {"freq=mhz", "live=no"});
            writeLines("cfg/modes.cfg", {"CW", " ssb ", "FT8"});
            writeBytes("log/act.csv", readFixture("serviceops/act.csv"));
            writeLines("log/act.hdr", {"mycall=DL0XYZ", "opcall=", "ref1  =DLFF-0001", "ref2  =DA/BW-001",
                                       "ref3  =", "ref4  =", "ref5  =", "loca  =JO31AB", "style =1"});
            writeBytes("pkr.ths", OLD_THS);
        }
        void configure(const QString &base, const QString &password, const QString &webHost,
                       const QStringList &more) const
        {
            writeLines("cfg/global.cfg",
                       QStringList{"pkr=" + base, "pkruser=user1", "pkrpswd=" + password, "webhost=" + webHost} + more);
        }
        static QByteArray readFixture(const QString &name)
        {
            QFile f(testData(name));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
    };

    void openLog(const Station &st) { Form1->OpenFile(st.path("log/act.csv")); }

    // The next reachability test fails.
    static void makeUnreachable() { Form1->YCFGWEBHOST = "127.0.0.1:" + QString::number(closedLoopbackPort()); }

    // The body of a multipart upload as the file's bytes, checked against the head and tail the client sends.
    static QByteArray uploadedFile(const ReceivedRequest &r, const QString &fileName)
    {
        const QString type = r.headers.value("content-type");
        const QString boundary = type.section("boundary=", 1);
        const QByteArray head = vj::HttpClient::multipartHead(boundary, "upl", fileName);
        const QByteArray tail = vj::HttpClient::multipartTail(boundary);
        if (!type.startsWith("multipart/form-data; boundary=") || !r.body.startsWith(head) || !r.body.endsWith(tail))
            return "not a multipart body";
        return r.body.mid(head.size(), r.body.size() - head.size() - tail.size());
    }

private slots:
    void initTestCase()
    {
        bypassProxies();
        QVERIFY(m_server.start());
        vj::MessageBox::setTestMode(true);
        QLocale::setDefault(QLocale::c());
    }
    void init()
    {
        m_server.reset();
        vj::MessageBox::clearShown();
        XFILENAME.clear();
    }

    // ---- log upload ----

    void upload_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("accepted") << QByteArray("marten upload ok.\r\n") << 200
                                  << "Successfully uploaded!\r\n upload ok";
        QTest::newRow("refused") << QByteArray("wrong password\r\n") << 200
                                 << "Cannot upload file: \r\nwrong password\r\n";
        QTest::newRow("status 500 is judged as a reply")
            << QByteArray("Internal error") << 500 << "Cannot upload file: \r\nInternal error";
        QTest::newRow("accepted with status 404") << QByteArray("marten!") << 404 << "Successfully uploaded!\r\n";
        QTest::newRow("empty reply") << QByteArray() << 200 << "Cannot upload file: \r\n";
    }
    // The upload file holds the account and every record; it is posted as it is and deleted afterwards.
    void upload()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(QString, message);
        Station st(m_server);
        VjWindows w;
        openLog(st);
        m_server.reply("rxvjup.php", reply, status);

        QByteArray written;
        QString caption, panel;
        QFile::Permissions mode;
        const bool shown = whileShown(
            FormUpload,
            [&] {
                written = st.readBytes("tmp/act.upl");
                mode = QFileInfo(st.path("tmp/act.upl")).permissions();
                caption = FormUpload->windowTitle();
                panel = Form1->panelText(1);
                QCOMPARE(FormUpload->pb->value(), 0);
                QTest::mouseClick(FormUpload->bUpload, Qt::LeftButton);
            },
            [] { QTest::mouseClick(Form1->BitBtn2, Qt::LeftButton); });
        QVERIFY(shown);
        const QByteArray expected = Station::readFixture("serviceops/act.upl");
        QCOMPARE(written, expected);
        // It holds the password: readable by its owner only.
        QCOMPARE(mode & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(caption, "Upload to PKR [" + QDir::toNativeSeparators("tmp/") + "act.upl to user1]");
        QCOMPARE(panel, QString("Uploadfile tmp/act.upl created."));
        QCOMPARE(vj::MessageBox::shownTexts(), QStringList{message});
        QVERIFY(!FormUpload->isVisible());
        QVERIFY(!st.exists("tmp/act.upl"));

        const QList<ReceivedRequest> got = m_server.requests();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].method, QString("POST"));
        QCOMPARE(got[0].path, QString("/pkr/rxvjup.php"));
        QCOMPARE(uploadedFile(got[0], "act.upl"), expected);
        // The whole file was read: the bar ends full.
        QCOMPARE(FormUpload->pb->value(), 100);
        QCOMPARE(FormUpload->pb->maximum(), 100);
        const QString size = vj::formatSize(expected.size());
        QCOMPARE(FormUpload->lbProgress->text(), size + "/" + size);
    }

    // Posting fails below HTTP: the error text, never the password; Cancel sends nothing and still cleans up.
    void uploadFailures()
    {
        Station st(m_server);
        VjWindows w;
        openLog(st);
        Form1->YCFGURL = closedBase();
        whileShown(
            FormUpload, [] { QTest::mouseClick(FormUpload->bUpload, Qt::LeftButton); }, [] { Form1->BitBtn2Click(); });
        const QString text = vj::MessageBox::lastText();
        QVERIFY2(text.startsWith("Cannot upload file: \r\n") && text.contains("127.0.0.1"), qPrintable(text));
        QVERIFY(!text.contains("cret"));
        QVERIFY(!st.exists("tmp/act.upl"));

        vj::MessageBox::clearShown();
        Form1->YCFGURL = m_server.baseUrl();
        QVERIFY(whileShown(
            FormUpload, [] { QTest::mouseClick(FormUpload->Button1, Qt::LeftButton); }, [] { Form1->BitBtn2Click(); }));
        QVERIFY(vj::MessageBox::shownTexts().isEmpty());
        QVERIFY(m_server.requests().isEmpty());
        QVERIFY(!st.exists("tmp/act.upl"));
    }

    // No tmp folder: the message in panel 1, the dialog all the same, and the upload cannot send a file.
    void uploadWithoutTmpFolder()
    {
        Station st(m_server);
        QVERIFY(QDir(st.path("tmp")).removeRecursively());
        VjWindows w;
        openLog(st);
        QString panel;
        QVERIFY(whileShown(
            FormUpload,
            [&] {
                panel = Form1->panelText(1);
                QTest::mouseClick(FormUpload->bUpload, Qt::LeftButton);
            },
            [] { Form1->BitBtn2Click(); }));
        QVERIFY2(panel.startsWith("File handling error occurred. Details: EInOutError\\"), qPrintable(panel));
        QVERIFY(vj::MessageBox::lastText().startsWith("Cannot upload file: \r\n"));
        QVERIFY(m_server.requests().isEmpty());
        QVERIFY(!st.exists("tmp"));
    }

    // A log without records posts the two account lines.
    void uploadEmptyLog()
    {
        Station st(m_server);
        st.writeLines("log/empty.csv", {QString::fromLatin1(vj::LOG_SCHEMA_LINE)});
        st.writeLines("log/empty.hdr", {"mycall=DL0XYZ"});
        VjWindows w;
        Form1->OpenFile(st.path("log/empty.csv"));
        whileShown(
            FormUpload, [] { QTest::mouseClick(FormUpload->bUpload, Qt::LeftButton); }, [] { Form1->BitBtn2Click(); });
        const QList<ReceivedRequest> got = m_server.requests();
        QCOMPARE(got.size(), 1);
        QCOMPARE(uploadedFile(got[0], "empty.upl"), "user1\r\n" + PASSWORD.toUtf8() + "\r\n");
    }

    // ---- replies too long to be shown, or to be read ----

    void uploadLongReplies_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message"); // ORIGIN stands for the server
        const QString cut = QString(2000, 'd') + QChar(0x2026);
        QTest::newRow("endless reply") << "endless" << QByteArray()
                                       << "Cannot upload file: \r\nReply larger than 1048576 bytes, not read further "
                                          "(ORIGIN/pkr/rxvjup.php)";
        QTest::newRow("long detail") << "normal"
                                     << "marten" + QByteArray(600000, 'd') + "."
                                     << "Successfully uploaded!\r\n" + cut;
        QTest::newRow("long refusal") << "normal" << QByteArray(900000, 'd') << "Cannot upload file: \r\n" + cut;
    }
    // A reply of any length ends in a message box of a few lines, at once.
    void uploadLongReplies()
    {
        QFETCH(QString, mode);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        Station st(m_server);
        VjWindows w;
        openLog(st);
        if (mode == "endless")
            m_server.setMode("rxvjup.php", mode);
        else
            m_server.reply("rxvjup.php", reply);
        QVERIFY(whileShown(
            FormUpload, [] { QTest::mouseClick(FormUpload->bUpload, Qt::LeftButton); }, [] { Form1->BitBtn2Click(); }));
        QCOMPARE(vj::MessageBox::shownTexts(), QStringList{QString(message).replace("ORIGIN", m_server.origin())});
        QVERIFY(!st.exists("tmp/act.upl"));
    }

    void longRepliesInPanels_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("panel");
        const QString cut = QString(2000, 'y') + QChar(0x2026);
        const QString tooLarge = vj::CONNECTION_PREFIX + "Reply larger than 1048576 bytes, not read further (ORIGIN";
        QTest::newRow("live text, long") << "livetext"
                                         << "long" << cut;
        QTest::newRow("live text, endless") << "livetext"
                                            << "endless" << tooLarge + "/pkr/rxlivetxt.php)";
        QTest::newRow("spot, long") << "spot"
                                    << "long" << cut;
        QTest::newRow("spot, endless") << "spot"
                                       << "endless" << tooLarge + "/pkr/rxvjspot.php)";
        QTest::newRow("version, long line") << "version"
                                            << "long"
                                            << "*** NEW VERSION " + cut + " available, download: ORIGIN/pkr/download/";
        QTest::newRow("version, endless") << "version"
                                          << "endless" << tooLarge + "/pkr//download/win_version.txt)";
    }
    // Only the first 2,000 characters of a reply are shown; a reply beyond 1 MiB is not read on.
    void longRepliesInPanels()
    {
        QFETCH(QString, which);
        QFETCH(QString, mode);
        QFETCH(QString, panel);
        Station st(m_server);
        VjWindows w;
        openLog(st);
        m_server.reset();
        const QString script = which == "livetext" ? "rxlivetxt.php"
                               : which == "spot"   ? "rxvjspot.php"
                                                   : "win_version.txt";
        if (mode == "endless")
            m_server.setMode(script, mode);
        else
            m_server.reply(script, "\r\n" + QByteArray(700000, 'y') + "\r\nsecond line\r\n");
        QString shown;
        if (which == "livetext") {
            QVERIFY(whileShown(
                Form7,
                [&] {
                    QTest::mouseClick(Form7->Button1, Qt::LeftButton);
                    shown = Form7->panelText();
                },
                [] { Form1->MenuItem27->trigger(); }));
        } else if (which == "spot") {
            QVERIFY(whileShown(
                Form8,
                [&] {
                    QTest::mouseClick(Form8->Button1, Qt::LeftButton);
                    shown = Form8->panelText();
                },
                [] { Form1->Button2Click(); }));
        } else {
            // The version file's first line is the long one.
            if (mode != "endless") m_server.reply(script, QByteArray(700000, 'y') + "\r\n1.0.1.0\r\n");
            Form1->CheckVersion();
            shown = Form1->panelText(1);
            QVERIFY(!st.exists("tmp/win_version.txt"));
        }
        QCOMPARE(shown, QString(panel).replace("ORIGIN", m_server.origin()));
    }

    // ---- secrets ----

    // An upload that never finished left the account in tmp: the next start removes it.
    void staleUploadFileRemovedAtStart()
    {
        Station st(m_server);
        st.writeLines("tmp/act.upl", {"user1", PASSWORD});
        st.writeLines("tmp/upl", {"user1", PASSWORD});
        st.writeLines("tmp/notes.txt", {"kept"});
        VjWindows w;
        QVERIFY(!st.exists("tmp/act.upl"));
        QVERIFY(!st.exists("tmp/upl"));
        QVERIFY(st.exists("tmp/notes.txt"));
    }

    // User info in "pkr=" is sent to the service only: neither the spot's address line nor the version text
    // shows it, and the download page has one slash between its parts.
    void shownAddressesHaveNoUserInfo()
    {
        Station st(m_server);
        const QString base = m_server.baseUrl().replace("http://", "http://dl0xyz:" + PASSWORD + "@");
        st.configure(base, PASSWORD, m_server.webHost(), {"live=no"});
        VjWindows w;
        openLog(st);
        m_server.reset();
        m_server.reply("win_version.txt", "1.0.0.9\r\n");
        Form1->CheckVersion();
        QCOMPARE(Form1->panelText(1),
                 "*** NEW VERSION 1.0.0.9 available, download: " + m_server.origin() + "/pkr/download/");
        QVERIFY(whileShown(
            Form8, [] {}, [] { Form1->Button2Click(); }));
        QCOMPARE(Form1->Label16->text(), m_server.baseUrl());
        QCOMPARE(m_server.requests().size(), 1); // the version file was fetched with the user info
    }

    // ---- spot: frequency and address ----

    void spotFrequency_data()
    {
        QTest::addColumn<QString>("unit"); // the "freq=" line
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QString>("box"); // the frequency box now
        QTest::addColumn<QString>("khz");
        QTest::addColumn<QString>("actualKhz");
        QTest::newRow("one decimal") << "freq=mhz"
                                     << "14.2"
                                     << "7,1"
                                     << "14200"
                                     << "7100";
        QTest::newRow("vhf") << "freq=mhz"
                             << "144.3"
                             << "432.2"
                             << "144300"
                             << "432200";
        QTest::newRow("microwave") << "freq=mhz"
                                   << "1296.25"
                                   << "10368.1"
                                   << "1296250"
                                   << "10368100";
        QTest::newRow("no unit means MHz") << "editor=x"
                                           << "7.032"
                                           << "3.5"
                                           << "7032"
                                           << "3500";
        QTest::newRow("kHz") << "freq=khz"
                             << "14285"
                             << "7032.5"
                             << "14285"
                             << "7033";
    }
    // The spot proposes the logged frequency in whole kHz (and the frequency box's for a self-spot) and sends it.
    void spotFrequency()
    {
        QFETCH(QString, unit);
        QFETCH(QString, logged);
        QFETCH(QString, box);
        QFETCH(QString, khz);
        QFETCH(QString, actualKhz);
        Station st(m_server);
        st.configure(m_server.baseUrl(), PASSWORD, m_server.webHost(), {unit, "live=no"});
        QByteArray log = Station::readFixture("serviceops/act.csv");
        log.replace(",14.062,", "," + logged.toUtf8() + ",");
        st.writeBytes("log/act.csv", log);
        VjWindows w;
        openLog(st);
        m_server.reset();
        Form1->ComboBox2->setEditText(box);
        QString proposed, self;
        QVERIFY(whileShown(
            Form8,
            [&] {
                proposed = Form8->Edit2->text();
                QTest::mouseClick(Form8->Button1, Qt::LeftButton);
                QTest::mouseClick(Form8->Button6, Qt::LeftButton);
                self = Form8->Edit2->text();
            },
            [] { Form1->Button2Click(); }));
        QCOMPARE(proposed, khz);
        QCOMPARE(self, actualKhz);
        QCOMPARE(m_server.requests().size(), 1);
        QCOMPARE(m_server.requests()[0].query,
                 "s=" + vj::percentEncode("1,DL0XYZ,F5XYZ,," + khz + ",CW,\"[mrt] JN18\",user1," + PASSWORD));
    }

    // A frequency that is no number is refused with a message; nothing is sent until it is corrected.
    void spotRefusesNoNumber()
    {
        Station st(m_server);
        QByteArray log = Station::readFixture("serviceops/act.csv");
        log.replace(",14.062,", ",14.o62,");
        st.writeBytes("log/act.csv", log);
        VjWindows w;
        openLog(st);
        m_server.reset();
        QStringList panels;
        QVERIFY(whileShown(
            Form8,
            [&] {
                QCOMPARE(Form8->Edit2->text(), QString("14.o62"));
                QTest::mouseClick(Form8->Button3, Qt::LeftButton);
                panels << Form8->panelText();
                QVERIFY(Form8->Button3->isEnabled());
                QCOMPARE(Form8->Button5->text(), QString("C&ancel"));
                QCOMPARE(Form8->focusWidget(), Form8->Edit2);
                Form8->Edit2->selectAll();
                QTest::keyClick(Form8->focusWidget(), Qt::Key_Delete);
                QTest::mouseClick(Form8->Button1, Qt::LeftButton);
                panels << Form8->panelText();
                QVERIFY(m_server.requests().isEmpty());
                QCOMPARE(Form8->focusWidget(), Form8->Edit2);
                QTest::keyClicks(Form8->focusWidget(), "14062");
                QTest::mouseClick(Form8->Button3, Qt::LeftButton);
                panels << Form8->panelText();
            },
            [] { Form1->Button2Click(); }));
        QCOMPARE(panels, (QStringList{"The frequency \"14.o62\" is no number of kHz", "Enter the frequency in kHz",
                                      "Spot stored"}));
        QCOMPARE(m_server.requests().size(), 1);
        QVERIFY(m_server.requests()[0].query.contains(vj::percentEncode(",14062,CW,")));
    }

    // The spot goes to the whole base URL with the whole password, as every other request does.
    void spotUsesWholeBaseAndPassword()
    {
        Station st(m_server);
        const QString base = m_server.origin() + "/a-folder-name-that-makes-the-base-long/pkr/";
        const QString password = QString(60, 'p') + "&end";
        QVERIFY(base.size() > 55);
        st.configure(base, password, m_server.webHost(), {"freq=mhz", "live=no"});
        VjWindows w;
        openLog(st);
        m_server.reset();
        QString panel;
        QVERIFY(whileShown(
            Form8,
            [&] {
                QTest::mouseClick(Form8->Button1, Qt::LeftButton);
                panel = Form8->panelText();
            },
            [] { Form1->Button2Click(); }));
        QCOMPARE(panel, QString("Spot stored"));
        QCOMPARE(Form1->Label16->text(), base);
        const QList<ReceivedRequest> got = m_server.requests();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].path, QString("/a-folder-name-that-makes-the-base-long/pkr/rxvjspot.php"));
        QCOMPARE(got[0].query, "s=" + vj::percentEncode("1,DL0XYZ,F5XYZ,,14062,CW,\"[mrt] JN18\",user1," + password));
    }

    // ---- live upload without a service address ----

    // With "pkr=" empty nothing is asked of anyone: the contact is logged, live upload goes off as after a
    // failure, and panel 1 says what it needs. A corrected contact fares the same.
    void liveUploadWithoutService()
    {
        Station st(m_server);
        st.configure("", PASSWORD, m_server.webHost(), {"freq=mhz"});
        VjWindows w;
        openLog(st);
        QVERIFY(Form1->MenuItem28->isChecked());
        QCOMPARE(Form1->panelText(0), QString("upload ok"));
        m_server.reset();
        QTest::keyClicks(Form1->Edit1, "DL1ABC");
        Form1->Edit2->setText("599");
        Form1->Edit3->setText("599");
        Form1->ComboBox1->setCurrentIndex(0);
        Form1->ComboBox2->setEditText("7.032");
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        QVERIFY(st.readBytes("log/act.csv").contains(",DL1ABC,599,599,,,7.032,CW,"));
        const QString expected =
            "No connection to PKR Server possible. Auto Upload switched off. Details: " + vj::NO_LIVE_SERVICE_TEXT;
        QCOMPARE(Form1->panelText(1), expected);
        QVERIFY(!Form1->MenuItem28->isChecked());
        QCOMPARE(Form1->panelText(0), QString("no upload"));

        Form1->MenuItem28->trigger(); // the host is there: on again
        QVERIFY(Form1->MenuItem28->isChecked());
        Form1->sendCorrectedContact(0);
        QCOMPARE(Form1->panelText(1), expected);
        QVERIFY(!Form1->MenuItem28->isChecked());
        QCOMPARE(Form1->panelText(0), QString("no upload"));
        QVERIFY(m_server.requests().isEmpty());
    }

    // ---- unreachable host: every operation shows the box and sends nothing ----

    void unreachable_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("upload") << "upload";
        QTest::newRow("live text") << "livetext";
        QTest::newRow("spot") << "spot";
        QTest::newRow("version") << "version";
        QTest::newRow("thesaurus") << "thesaurus";
    }
    void unreachable()
    {
        QFETCH(QString, which);
        Station st(m_server);
        VjWindows w;
        openLog(st);
        m_server.reset();
        makeUnreachable();
        bool shown = false;
        if (which == "upload")
            shown = whileShown(
                FormUpload, [] {}, [] { QTest::mouseClick(Form1->BitBtn2, Qt::LeftButton); });
        else if (which == "livetext")
            shown = whileShown(
                Form7, [] {}, [] { Form1->MenuItem27->trigger(); });
        else if (which == "spot")
            shown = whileShown(
                Form8, [] {}, [] { QTest::mouseClick(Form1->Button2, Qt::LeftButton); });
        else if (which == "version")
            Form1->MenuItem54->trigger();
        else
            Form1->MenuItem22->trigger();
        QVERIFY(!shown);
        QCOMPARE(vj::MessageBox::shownTexts(), QStringList{vj::UNREACHABLE_TEXT});
        QCOMPARE(Form1->panelText(1), vj::UNREACHABLE_TEXT);
        QVERIFY(m_server.requests().isEmpty());
        QCOMPARE(QDir(st.path("tmp")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        QCOMPARE(st.readBytes("pkr.ths"), OLD_THS);
    }

    // ---- live info text ----

    void liveText()
    {
        Station st(m_server);
        VjWindows w;
        QString panel, closeCaption;
        bool uploadEnabled = true;
        QVERIFY(whileShown(
            Form7,
            [&] {
                QCOMPARE(Form7->Memo1->toPlainText(), QString());
                QCOMPARE(Form7->Button2->text(), QString("&Cancel"));
                Form7->Memo1->setPlainText("QRV now\nuntil 14z");
                QTest::mouseClick(Form7->Button1, Qt::LeftButton);
                panel = Form7->panelText();
                uploadEnabled = Form7->Button1->isEnabled();
                closeCaption = Form7->Button2->text();
                QTest::mouseClick(Form7->Button2, Qt::LeftButton);
            },
            [] { Form1->MenuItem27->trigger(); }));
        QCOMPARE(panel, QString("Live text stored"));
        QVERIFY(!uploadEnabled);
        QCOMPARE(closeCaption, QString("&Close"));
        QList<ReceivedRequest> got = m_server.requests();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].path, QString("/pkr/rxlivetxt.php"));
        QCOMPARE(got[0].query, "t=QRV%20now%20until%2014z&u=user1&p=" + vj::percentEncode(PASSWORD));

        // Shown again: reset, and an empty memo sends an empty text; an error status goes to the panel.
        m_server.reset();
        m_server.reply("rxlivetxt.php", "nope", 404);
        QVERIFY(whileShown(
            Form7,
            [&] {
                QVERIFY(Form7->Button1->isEnabled());
                QCOMPARE(Form7->Button2->text(), QString("&Cancel"));
                QCOMPARE(Form7->panelText(), QString());
                QTest::mouseClick(Form7->Button1, Qt::LeftButton);
                panel = Form7->panelText();
                uploadEnabled = Form7->Button1->isEnabled();
            },
            [] { Form1->MenuItem27->trigger(); }));
        QVERIFY2(panel.startsWith(vj::CONNECTION_PREFIX) && panel.contains("404"), qPrintable(panel));
        QVERIFY(!panel.contains("cret"));
        QVERIFY(!uploadEnabled);
        got = m_server.requests();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].query, "t=&u=user1&p=" + vj::percentEncode(PASSWORD));

        // A dead port: the same prefix, no password.
        Form1->YCFGURL = closedBase();
        whileShown(
            Form7,
            [&] {
                QTest::mouseClick(Form7->Button1, Qt::LeftButton);
                panel = Form7->panelText();
            },
            [] { Form1->MenuItem27->trigger(); });
        QVERIFY2(panel.startsWith(vj::CONNECTION_PREFIX) && panel.contains("127.0.0.1"), qPrintable(panel));
        QVERIFY(!panel.contains("cret") && !panel.contains("user1"));
    }

    // ---- spot ----

    void spotButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("target");
        QTest::newRow("PKR") << "Button1"
                             << "1";
        QTest::newRow("PKR, SOTA") << "Button2"
                                   << "2";
        QTest::newRow("PKR, SOTA, DXC") << "Button3"
                                        << "3";
        QTest::newRow("DXC") << "Button4"
                             << "4";
    }
    // The proposal from the last contact, each target code, the reply in the panel, then only Close.
    void spotButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, target);
        Station st(m_server);
        VjWindows w;
        openLog(st);
        m_server.reset();
        Form1->ComboBox2->setEditText("7.155");
        Form1->ComboBox1->setEditText("SSB");
        QString after;
        QStringList fields;
        QVERIFY(whileShown(
            Form8,
            [&] {
                fields = QStringList{Form8->Edit1->text(),
                                     Form8->Edit2->text(),
                                     Form8->Edit3->text(),
                                     Form8->Edit4->text(),
                                     Form8->ComboBox1->currentText(),
                                     Form8->windowTitle()};
                QTest::mouseClick(Form8->findChild<QPushButton *>(button), Qt::LeftButton);
                after = Form8->panelText();
                for (auto *s : {Form8->Button1, Form8->Button2, Form8->Button3, Form8->Button4})
                    QVERIFY(!s->isEnabled());
                QCOMPARE(Form8->Button5->text(), QString("&Close"));
            },
            [] { QTest::mouseClick(Form1->Button2, Qt::LeftButton); }));
        QCOMPARE(fields, (QStringList{"F5XYZ", "14062", "JN18", "", "CW", "Send Spot as DL0XYZ"}));
        QCOMPARE(after, QString("Spot stored"));
        QCOMPARE(Form1->Label16->text(), m_server.baseUrl());
        const QList<ReceivedRequest> got = m_server.requests();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].path, QString("/pkr/rxvjspot.php"));
        const QString line = target + ",DL0XYZ,F5XYZ,,14062,CW,\"[mrt] JN18\",user1," + PASSWORD;
        QCOMPARE(got[0].query, "s=" + vj::percentEncode(line));
    }

    // Self-spot values, the mode list of cfg/modes.cfg, an error status, and a second showing re-enabling.
    void selfSpot()
    {
        Station st(m_server);
        VjWindows w;
        openLog(st);
        m_server.reset();
        m_server.reply("rxvjspot.php", "busy", 500);
        Form1->ComboBox2->setEditText("7.155");
        Form1->ComboBox1->setEditText("ssb");
        QStringList items, fields;
        QString panel;
        QVERIFY(whileShown(
            Form8,
            [&] {
                for (int i = 0; i < Form8->ComboBox1->count(); ++i)
                    items << Form8->ComboBox1->itemText(i);
                QTest::mouseClick(Form8->Button6, Qt::LeftButton);
                fields = QStringList{Form8->Edit1->text(), Form8->Edit2->text(), Form8->Edit3->text(),
                                     Form8->Edit4->text(), Form8->ComboBox1->currentText()};
                QTest::mouseClick(Form8->Button1, Qt::LeftButton);
                panel = Form8->panelText();
            },
            [] { Form1->Button2Click(); }));
        QCOMPARE(items, (QStringList{"CW", "ssb", "FT8"}));
        // Cross-references "DA/BW-001 " and " ", the locator after them: the one pass leaves two blanks.
        QCOMPARE(fields, (QStringList{"DL0XYZ", "7155", "DA/BW-001  JO31AB", "DLFF-0001", "SSB"}));
        QVERIFY2(panel.startsWith(vj::CONNECTION_PREFIX) && panel.contains("500"), qPrintable(panel));
        QVERIFY(!panel.contains("cret"));
        QCOMPARE(m_server.requests().size(), 1);
        QCOMPARE(m_server.requests()[0].query,
                 "s=" + vj::percentEncode("1,DL0XYZ,DL0XYZ,DLFF-0001,7155,SSB,\"[mrt] DA/BW-001  JO31AB\",user1," +
                                          PASSWORD));

        // Shown again: the send buttons are back, the panel keeps the last text; a dead port; a key on Cancel
        // closes.
        Form1->YCFGURL = closedBase();
        QVERIFY(whileShown(
            Form8,
            [&] {
                QVERIFY(Form8->Button1->isEnabled() && Form8->Button4->isEnabled());
                QCOMPARE(Form8->Button5->text(), QString("C&ancel"));
                QCOMPARE(Form8->panelText(), panel);
                QTest::mouseClick(Form8->Button4, Qt::LeftButton);
                const QString dead = Form8->panelText();
                QVERIFY2(dead.startsWith(vj::CONNECTION_PREFIX) && dead.contains("127.0.0.1"), qPrintable(dead));
                QVERIFY(!Form8->Button4->isEnabled());
                Form8->Button5->setFocus();
                QTest::keyClick(Form8->Button5, Qt::Key_X);
                QVERIFY(!Form8->isVisible());
            },
            [] { Form1->Button2Click(); }));
    }

    // The log file gone: the proposal is empty, the self-spot values stay.
    void spotWithoutLogFile()
    {
        Station st(m_server);
        VjWindows w;
        openLog(st);
        QVERIFY(QFile::remove(st.path("log/act.csv")));
        QStringList fields;
        QVERIFY(whileShown(
            Form8,
            [&] {
                fields =
                    QStringList{Form8->Edit1->text(), Form8->Edit2->text(), Form8->Edit3->text(), Form8->Edit4->text()};
                QTest::mouseClick(Form8->Button6, Qt::LeftButton);
                fields << Form8->Edit1->text() << Form8->Edit4->text();
            },
            [] { Form1->Button2Click(); }));
        QCOMPARE(fields, (QStringList{"", "", "", "", "DL0XYZ", "DLFF-0001"}));
        QVERIFY(m_server.requests().isEmpty());
    }

    // ---- version check ----

    void version_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("panel"); // the text, or its beginning when it ends in "..."
        const QString page = "/pkr/download/";
        QTest::newRow("up to date") << "normal" << QByteArray("1.0.1.0\r\n2.0\r\n") << 200 << "*** you are up to date";
        QTest::newRow("LF only") << "normal" << QByteArray("1.0.1.0\n") << 200 << "*** you are up to date";
        QTest::newRow("trailing blank") << "normal" << QByteArray("1.0.1.0 \r\n") << 200
                                        << "*** NEW VERSION 1.0.1.0  available, download: http://" + page;
        QTest::newRow("older") << "normal" << QByteArray("1.0.0.9") << 200
                               << "*** NEW VERSION 1.0.0.9 available, download: http://" + page;
        QTest::newRow("empty") << "normal" << QByteArray() << 200
                               << "*** NEW VERSION  available, download: http://" + page;
        QTest::newRow("missing file") << "normal" << QByteArray("Not Found") << 404 << vj::CONNECTION_PREFIX + "...";
        QTest::newRow("not HTTP") << "garbage" << QByteArray() << 200 << vj::CONNECTION_PREFIX + "...";
        QTest::newRow("dropped") << "drop" << QByteArray() << 200 << "ERROR: ...";
    }
    void version()
    {
        QFETCH(QString, mode);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, panel);
        Station st(m_server);
        VjWindows w;
        m_server.reply("win_version.txt", body, status);
        if (mode != "normal") m_server.setMode("win_version.txt", mode);
        Form1->MenuItem54->trigger();
        const QString shown = Form1->panelText(1);
        if (panel.endsWith("..."))
            QVERIFY2(shown.startsWith(panel.chopped(3)), qPrintable(shown));
        else
            QCOMPARE(shown, QString(panel).replace("http://", m_server.origin()));
        QVERIFY(!st.exists("tmp/win_version.txt"));
        QCOMPARE(m_server.requests().size(), 1);
        QCOMPARE(m_server.requests()[0].path, QString("/pkr//download/win_version.txt"));
        QVERIFY(vj::MessageBox::shownTexts().isEmpty());
    }

    void versionFailures()
    {
        Station st(m_server);
        VjWindows w;
        // A dead port is a failure below HTTP.
        Form1->YCFGURL = closedBase();
        Form1->CheckVersion();
        QVERIFY2(Form1->panelText(1).startsWith("ERROR: "), qPrintable(Form1->panelText(1)));
        QVERIFY(!st.exists("tmp/win_version.txt"));
        // No tmp folder: the local file cannot be made, nothing is asked.
        Form1->YCFGURL = m_server.baseUrl();
        QVERIFY(QDir(st.path("tmp")).removeRecursively());
        Form1->CheckVersion();
        QVERIFY2(Form1->panelText(1).startsWith("ERROR: Cannot create tmp/win_version.txt"),
                 qPrintable(Form1->panelText(1)));
        QVERIFY(m_server.requests().isEmpty());
        QVERIFY(!st.exists("tmp"));
    }

    // ---- thesaurus download ----

    void thesaurus()
    {
        Station st(m_server);
        VjWindows w;
        QCOMPARE(Form1->SdfDataSet1.recordCount(), 1);
        const QByteArray fresh = "Call,Locator,Name,Date\r\nDL1ABC,JO62QM,Hans,2024\r\nDL2XYZ,JN58TD,Eva,2023\r\n";
        m_server.reply("pkrths.csv", fresh);
        Form1->MenuItem22->trigger();
        QCOMPARE(Form1->panelText(1), QString("*** Ready"));
        QCOMPARE(st.readBytes("pkr.ths"), fresh);
        QCOMPARE(m_server.requests().size(), 1);
        QCOMPARE(m_server.requests()[0].path, QString("/pkr/pkrths.csv"));
        // The new calls are there at once.
        QVERIFY(Form1->SdfDataSet1.isActive());
        QCOMPARE(Form1->SdfDataSet1.recordCount(), 2);
        QCOMPARE(Form1->SdfDataSet1.value(1, 0), QString("DL2XYZ"));
    }

    void thesaurusFailures_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("missing file") << "404" << vj::THESAURUS_PREFIX;
        QTest::newRow("not a thesaurus") << "html"
                                         << "ERROR: Field not found: Call";
        QTest::newRow("cut off") << "drop"
                                 << "ERROR: ";
        QTest::newRow("dead port") << "dead"
                                   << "ERROR: ";
    }
    // A failed download keeps the old file and the thesaurus usable.
    void thesaurusFailures()
    {
        QFETCH(QString, mode);
        QFETCH(QString, prefix);
        Station st(m_server);
        VjWindows w;
        if (mode == "404")
            m_server.reply("pkrths.csv", "Not Found", 404);
        else if (mode == "html")
            m_server.reply("pkrths.csv", "<html>maintenance</html>");
        else if (mode == "drop")
            m_server.setMode("pkrths.csv", "drop");
        else
            Form1->YCFGURL = closedBase();
        Form1->MenuItem22Click();
        QVERIFY2(Form1->panelText(1).startsWith(prefix), qPrintable(Form1->panelText(1)));
        QCOMPARE(st.readBytes("pkr.ths"), OLD_THS);
        QVERIFY(Form1->SdfDataSet1.isActive());
        QCOMPARE(Form1->SdfDataSet1.value(0, 0), QString("DL1OLD"));
    }

    // No pkr.ths at start: a failed download leaves none, a good one creates it.
    void thesaurusCreated()
    {
        Station st(m_server);
        QVERIFY(QFile::remove(st.path("pkr.ths")));
        VjWindows w;
        m_server.reply("pkrths.csv", "Not Found", 404);
        Form1->MenuItem22Click();
        QVERIFY(!st.exists("pkr.ths"));
        QVERIFY(Form1->panelText(1).startsWith(vj::THESAURUS_PREFIX));
        const QByteArray fresh = "Call,Locator,Name,Date\nDL1ABC,JO62QM,,\n";
        m_server.reply("pkrths.csv", fresh);
        Form1->MenuItem22Click();
        QCOMPARE(Form1->panelText(1), QString("*** Ready"));
        QCOMPARE(st.readBytes("pkr.ths"), fresh);
        QCOMPARE(Form1->SdfDataSet1.recordCount(), 1);
    }
};

QTEST_MAIN(ServiceOpsWindow)
#include "tst_serviceops_window.moc"
