// Activations typed as an operator types them: each key pressed and released through the window that has the
// keyboard, one after the other at keyboard pace with no pause between fields, also while a slow service keeps
// the live upload waiting. Only the keys the README gives for the entry line are used. The log written is
// compared field by field with the contacts meant, and a last word typed into Call shows that no key was lost
// or left held.
#include "controls.h"
#include "csv_dataset.h"
#include "log_record.h"
#include "main_window.h"
#include "main_window_user.h"
#include "message_box.h"
#include "open_windows.h"
#include "pkr_server.h"
#include "platform_keys.h"
#include "test_station.h"
#include "text.h"
#include "transfer_wait.h"
#include "vj_windows.h"
#include "wait_indicator.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

const QString SCHEMA = "QSO,Date,UTC,MyCall,MyReference,CrossRef1,CrossRef2,CrossRef3,CrossRef4,MyLocator,Call,send,"
                       "rcvd,serial,Locator,MHz,Mode,Remarks,Reference";
const QStringList THESAURUS{"Call,Locator,Name,Date",      "DL1ABC,JO62QM,Anna,20230101", "OE5XYZ,JN78DG,Otto,20230101",
                            "OE5XYZ,JN78DH,Otto,20230102", "DL3CCC,JO62QN,Carl,20230101", "DL3CCC,JO62QO,Carl,20230102",
                            "G4XYZ,IO91WM,Gus,20230101",   "HB9AAA,JN47PK,Hans,20230101", "OK1ZZZ,JO70AB,Olga,20230101",
                            "SP9BBB,KO00CC,Piotr,20230101"};
// The word typed into Call after the last contact: it stands there alone once every key has gone its way.
const QString LAST_WORD = "QRT";

// One contact as the operator means it.
struct Contact {
    QString call, send, rcvd, locator, mhz, mode, remarks, ref;
};
bool operator==(const Contact &a, const Contact &b)
{
    return QStringList{a.call, a.send, a.rcvd, a.locator, a.mhz, a.mode, a.remarks, a.ref} ==
           QStringList{b.call, b.send, b.rcvd, b.locator, b.mhz, b.mode, b.remarks, b.ref};
}
QString shown(const Contact &c)
{
    return QStringList{c.call, c.send, c.rcvd, c.locator, c.mhz, c.mode, c.remarks, c.ref}.join('|');
}

// What the operator types, written as text: a character is its key, a blank the Space bar; [E] Enter, [H] Home,
// [T] Tab, ^W ^L ^N ^R ^S the Ctrl commands; {text} reads the information line, which must start with text.
struct Stream {
    QString keys;
    QList<Contact> logged;
    QString mhz, mode, send = "59", rcvd = "59";

    // The frequency and mode set from Call: Tab past the fields to the MHz box, its text typed over, Tab, the
    // mode typed over; Home back to Call.
    Stream &band(const QString &newMhz, const QString &newMode, const QString &locatorTabs = "[T]")
    {
        keys += "[T][T]" + locatorTabs + "[T]" + newMhz + "[T]" + newMode + "[H]";
        mhz = newMhz;
        mode = newMode;
        return *this;
    }
    // A contact logged by these keys, with the reports they leave.
    Stream &log(const QString &typed, const QString &call, const QString &locator, const QString &remarks = {},
                const QString &ref = {})
    {
        keys += typed;
        logged << Contact{call, send, rcvd, locator, mhz, mode, remarks, ref};
        return *this;
    }
    Stream &reports(const QString &s, const QString &r)
    {
        send = s;
        rcvd = r;
        return *this;
    }
    // Keys that log nothing.
    Stream &type(const QString &typed)
    {
        keys += typed;
        return *this;
    }
};

// One step at the keyboard: a key going down or coming up, or a look at the information line.
struct Stroke {
    enum Kind { Press, Release, Look } kind;
    Qt::Key key = Qt::Key_unknown;
    QString text;
    Qt::KeyboardModifiers modifiers;
};

Qt::Key keyOf(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    return (u >= 0x20 && u < 0x7F) ? Qt::Key(u) : Qt::Key_unknown;
}

QList<Stroke> strokesOf(const QString &keys)
{
    QList<Stroke> out;
    auto key = [&out](Qt::Key k, const QString &text = {}, Qt::KeyboardModifiers m = {}) {
        out << Stroke{Stroke::Press, k, text, m} << Stroke{Stroke::Release, k, text, m};
    };
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar c = keys.at(i);
        if (c == '[') {
            const QChar named = keys.at(i + 1);
            i += 2;
            if (named == 'E') key(Qt::Key_Return, "\r");
            if (named == 'H') key(Qt::Key_Home);
            if (named == 'T') key(Qt::Key_Tab, "\t");
        } else if (c == '^') {
            const Qt::Key letter = keyOf(keys.at(++i));
            out << Stroke{Stroke::Press, Qt::Key_Control, {}, Qt::ControlModifier};
            key(letter, {}, Qt::ControlModifier);
            out << Stroke{Stroke::Release, Qt::Key_Control, {}, {}};
        } else if (c == '{') {
            const qsizetype end = keys.indexOf('}', i);
            out << Stroke{Stroke::Look, Qt::Key_unknown, keys.mid(i + 1, end - i - 1), {}};
            i = end;
        } else {
            key(keyOf(c), QString(c));
        }
    }
    return out;
}

// Types the strokes one after the other from the event loop, each to the window that has the keyboard then (the
// wait box while it shows), as a keyboard does. The next stroke is due before this one is sent: a key that makes
// the program wait does not stop the operator's fingers.
class Typist : public QObject {
public:
    Typist(const QList<Stroke> &strokes, int paceMs) : m_strokes(strokes), m_pace(paceMs) {}
    void start()
    {
        QTimer::singleShot(m_pace, this, [this] { step(); });
    }
    bool done() const { return m_next >= m_strokes.size(); }
    QStringList misread; // looks at the information line that found another text, dialogs the keys opened
    bool stopAtDialogs = true;

private:
    void step()
    {
        if (done()) return;
        // Keys gone astray that opened a dialog end the stream: the rest would only answer that dialog.
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            stopAtDialogs && dialog && !qobject_cast<WaitIndicator *>(dialog)) {
            misread << QString("key %1 reached the dialog \"%2\"").arg(m_next).arg(dialog->windowTitle());
            m_next = m_strokes.size();
            dialog->reject();
            return;
        }
        const Stroke s = m_strokes.at(m_next++);
        if (!done()) QTimer::singleShot(m_pace, this, [this] { step(); });
        if (s.kind == Stroke::Look) {
            const QString info = control<QLabel>(mainWindow(), "Label16")->text();
            if (!info.startsWith(s.text)) misread << QString("key %1: \"%2\" for \"%3\"").arg(m_next).arg(info, s.text);
            return;
        }
        // A window just hidden may still be named the focus window until the activation of the next arrives.
        QWindow *to = QGuiApplication::focusWindow();
        if (!to || !to->isVisible()) to = mainWindow()->windowHandle();
        QTest::sendKeyEvent(s.kind == Stroke::Press ? QTest::Press : QTest::Release, to, s.key, s.text, s.modifiers);
    }

    QList<Stroke> m_strokes;
    int m_pace;
    qsizetype m_next = 0;
};

QList<Contact> loggedContacts(const QString &path)
{
    vj::CsvDataset log(vj::logFields());
    log.setFileName(path);
    QList<Contact> out;
    if (log.open()) return out;
    for (int r = 0; r < log.recordCount(); ++r)
        out << Contact{log.value(r, vj::F_CALL),    log.value(r, vj::F_SEND),     log.value(r, vj::F_RCVD),
                       log.value(r, vj::F_LOCATOR), log.value(r, vj::F_MHZ),      log.value(r, vj::F_MODE),
                       log.value(r, vj::F_REMARKS), log.value(r, vj::F_REFERENCE)};
    return out;
}

// Ctrl+L takes the locators of the call now in Call: looked up in Call itself, and never those of the call
// before (the strip goes at each Log press and each change of Call).
Stream suggestions()
{
    Stream s;
    s.band("14.285", "SSB");
    s.log("DL1ABC^L[E]", "DL1ABC", "JO62QM");
    s.log("OE5XYZ^L[E]", "OE5XYZ", "JN78DG");
    s.log("OE5XYZ^L^L[E]", "OE5XYZ", "JN78DH");
    s.log("DL3CCC ^L[E]", "DL3CCC", "JO62QN");
    s.log("G4XYZ^L^Nnice signal[E]", "G4XYZ", "IO91WM", "nice signal");
    s.log("HB9AAA^L^Rhbff-0123[E]", "HB9AAA", "JN47PK", "", "HBFF-0123");
    // Not in the thesaurus: nothing to take, and nothing of the call before.
    s.log("DL9NEW^L JO40AA[E]", "DL9NEW", "JO40AA");
    // Call changed after the strip was filled: the portable call has no entry of its own.
    s.log("OE5XYZ [H]/P^L JN78AA[E]", "OE5XYZ/P", "JN78AA");
    s.log("OK1ZZZ^L[E]", "OK1ZZZ", "JO70AB");
    s.type("SP9BBB^W");
    s.log("SP9BBB^L[E]", "SP9BBB", "KO00CC");
    // The calls of a locator: Ctrl+S in Locator, Ctrl+L takes the call.
    s.log(" JO62QN^S^L[E]", "DL3CCC", "JO62QN");
    s.log("DL1ABC ^L^L[E]", "DL1ABC", "JO62QM");
    s.log("F5NEW JN18EU[E]", "F5NEW", "JN18EU");
    s.log("OE5XYZ^L[E]", "OE5XYZ", "JN78DG");
    s.log("DL3CCC^L^L[E]", "DL3CCC", "JO62QO");
    return s;
}

// Switching between CW, SSB and a digital mode: the reports left from the mode before are refused with their
// text selected, so the report typed next replaces them; a report no signal can have is never logged.
Stream cwAndSsb()
{
    Stream s;
    s.band("14.285", "SSB");
    s.log("DL1ABC JO62QM[E]", "DL1ABC", "JO62QM");
    s.reports("57", "55").log("OE5XYZ[T]57[T]55 JN78DG[E]", "OE5XYZ", "JN78DG");
    s.band("14.040", "CW");
    // 57 is no CW report: send, then rcvd, are refused and typed over.
    s.reports("599", "599").log("OK1ZZZ JO70AB[E]599[E]599[E]", "OK1ZZZ", "JO70AB");
    s.log("SP9BBB KO00CC[E]", "SP9BBB", "KO00CC");
    s.reports("559", "579").log("DL3CCC[T]5 7 JO62QN[E]", "DL3CCC", "JO62QN");
    // A report typed one figure too long is refused, not logged.
    s.reports("579", "599").log("G4XYZ[T]579 5999 IO91WM[E]599[E]", "G4XYZ", "IO91WM");
    s.log("HB9AAA JN47PK[E]", "HB9AAA", "JN47PK");
    s.band("14.285", "SSB");
    s.reports("59", "59").log("F5NEW JN18EU[E]59[E]59[E]", "F5NEW", "JN18EU");
    s.reports("59", "57").log("I2NEW[T]59 57 JN45OL[E]", "I2NEW", "JN45OL");
    s.reports("55", "57").log("ON4NEW[T]5  JO20EE[E]", "ON4NEW", "JO20EE");
    s.band("14.074", "FT8");
    s.reports("-12", "-08").log("S51NEW[T]-12 -08 JN76GG[E]", "S51NEW", "JN76GG");
    s.log("9A2NEW JN85HH[E]", "9A2NEW", "JN85HH");
    s.band("14.285", "SSB");
    // "-12" is no phone report: it is refused, not completed to "5-12".
    s.reports("59", "59").log("PA3NEW JO22FF[E]59[E]59[E]", "PA3NEW", "JO22FF");
    s.band("14.040", "CW");
    s.reports("599", "599").log("DK7NEW JO40II[E]9[E]9[E]", "DK7NEW", "JO40II");
    s.log("DF2NEW JO50JJ[E]", "DF2NEW", "JO50JJ");
    return s;
}

// dupe=1: leaving Call by Space shows where the call was worked on the band, and the Space's release in Locator
// leaves the warning standing. The operator wipes a duplicate or logs it anyway.
Stream duplicates()
{
    Stream s;
    s.band("14.285", "SSB");
    s.log("DL1ABC ^L[E]", "DL1ABC", "JO62QM");
    s.log("OE5XYZ ^L[E]", "OE5XYZ", "JN78DG");
    s.type("DL1ABC {DUPE wkd on  20m-ssb}^W");
    s.log("DL3CCC ^L[E]", "DL3CCC", "JO62QN");
    s.log("OE5XYZ {DUPE wkd on  20m-ssb}^L^L^Ndupe logged on purpose[E]", "OE5XYZ", "JN78DH", "dupe logged on purpose");
    s.log("G4XYZ ^L[E]", "G4XYZ", "IO91WM");
    s.type("DL3CCC {DUPE wkd on  20m-ssb}^W");
    s.band("7.155", "SSB");
    s.log("DL1ABC {wkd on  20m-ssb}^L[E]", "DL1ABC", "JO62QM");
    // Worked on this band too: the label keeps the first contact's prefix.
    s.type("DL1ABC {wkd on  20m-ssb, 40m-ssb}^W");
    s.log("HB9AAA ^L[E]", "HB9AAA", "JN47PK");
    s.log("OK1ZZZ ^L[E]", "OK1ZZZ", "JO70AB");
    s.log("SP9BBB ^L[E]", "SP9BBB", "KO00CC");
    s.type("HB9AAA {DUPE wkd on  40m-ssb}^W");
    s.log("OE5XYZ {wkd on  20m-ssb}^L[E]", "OE5XYZ", "JN78DG");
    s.log("G4XYZ {wkd on  20m-ssb}^L[E]", "G4XYZ", "IO91WM");
    s.log("DL3CCC {wkd on  20m-ssb}^L[E]", "DL3CCC", "JO62QN");
    s.log("F5NEW JN18EU[E]", "F5NEW", "JN18EU");
    s.type("F5NEW {DUPE wkd on  40m-ssb}^W");
    s.log("I2NEW JN45OL[E]", "I2NEW", "JN45OL");
    s.log("DK7NEW JO40II[E]", "DK7NEW", "JO40II");
    return s;
}

// Live upload to a service that answers only after a second: the operator types on through every wait, the
// wait box shows meanwhile, and Space and Enter typed then are entry keys like every other.
Stream typedAhead()
{
    Stream s;
    s.band("144.300", "SSB");
    const QStringList calls{"DL1ABC", "OE5XYZ", "DL3CCC", "G4XYZ",  "HB9AAA", "OK1ZZZ", "SP9BBB", "F5NEW",
                            "I2NEW",  "ON4NEW", "S51NEW", "9A2NEW", "PA3NEW", "DK7NEW", "DF2NEW"};
    const QStringList locators{"JO62QM", "JN78DG", "JO62QN", "IO91WM", "JN47PK", "JO70AB", "KO00CC", "JN18EU",
                               "JN45OL", "JO20EE", "JN76GG", "JN85HH", "JO22FF", "JO40II", "JO50JJ"};
    for (int i = 0; i < calls.size(); ++i) {
        if (i % 3 == 1)
            s.log(calls[i] + " " + locators[i] + "^Nop " + QString::number(i) + "[E]", calls[i], locators[i],
                  "op " + QString::number(i));
        else
            s.log(calls[i] + " " + locators[i] + "[E]", calls[i], locators[i]);
    }
    return s;
}

} // namespace

Q_DECLARE_METATYPE(Stream)

class OperatorPaceTest : public QObject {
    Q_OBJECT

    PkrServer m_server;

    // A station past its first run with the modes, the thesaurus and an empty log whose header names the
    // activation; `config` adds lines to global.cfg.
    static std::unique_ptr<TestStation> station(const QStringList &config)
    {
        auto st = std::make_unique<TestStation>();
        st->writeLines("cfg/global.cfg", QStringList{"first=0", "pkruser=user1", "pkrpswd=secret"} + config);
        st->writeLines("cfg/modes.cfg", {"CW", "SSB", "FM", "FT8"});
        st->writeLines("pkr.ths", THESAURUS);
        st->writeLines("log/act.csv", {SCHEMA});
        st->writeLines("log/act.hdr", {"mycall=DL0XYZ", "opcall=", "ref1  =DLFF-0001",
                                       "ref2  =", "ref3  =", "ref4  =", "ref5  =", "loca  =JO31AB", "style =1"});
        return st;
    }

private slots:
    void initTestCase()
    {
        bypassProxies();
        QVERIFY(m_server.start());
    }
    void init()
    {
        vj::MessageBox::setTestMode(true);
        vj::FileDialog::setTestMode(true);
        vj::MessageBox::clearShown();
        m_server.reset();
    }

    void activation_data()
    {
        QTest::addColumn<Stream>("stream");
        QTest::addColumn<bool>("live");
        QTest::addColumn<QString>("dupe");
        QTest::newRow("suggestions of the call in Call") << suggestions() << false << "0";
        QTest::newRow("CW, SSB and FT8") << cwAndSsb() << false << "0";
        QTest::newRow("duplicates, dupe=1") << duplicates() << false << "1";
        QTest::newRow("typed ahead across slow live uploads") << typedAhead() << true << "0";
    }
    void activation()
    {
        QFETCH(Stream, stream);
        QFETCH(bool, live);
        QFETCH(QString, dupe);
        QVERIFY(stream.logged.size() >= 15);
        if (live) m_server.setMode("rxvj.php", "slow", {{"delay", 1.0}, {"body_b64", "T0sgUVNPIHN0b3JlZA=="}});
        const std::unique_ptr<TestStation> st = station({"pkr=" + m_server.baseUrl(), "webhost=" + m_server.webHost(),
                                                         live ? "live=yes" : "live=no", "dupe=" + dupe});
        VjWindows windows;
        QVERIFY(user::showAndOpenLog(st->path("log/act.csv")));
        QLineEdit *call = control<QLineEdit>(mainWindow(), "Edit1");
        QTest::mouseClick(call, Qt::LeftButton);
        QTRY_VERIFY(call->hasFocus());
        int boxes = 0;
        Typist typist(strokesOf(stream.keys + LAST_WORD), 10);
        QTimer boxWatch;
        connect(&boxWatch, &QTimer::timeout, [&] {
            if (waitIndicator() && waitIndicator()->isVisible()) ++boxes;
        });
        boxWatch.start(20);

        typist.start();
        // Settled: every key typed, no request waiting, the last word in Call (or the keys went astray).
        const bool settled = QTest::qWaitFor(
            [&] {
                return typist.done() && !vj::requestWaiting() &&
                       (call->text() == LAST_WORD || !typist.misread.isEmpty());
            },
            90000);
        QVERIFY2(typist.misread.isEmpty(), qPrintable(typist.misread.join("\n")));

        const QList<Contact> logged = loggedContacts(st->path("log/act.csv"));
        for (int i = 0; i < qMax(logged.size(), stream.logged.size()); ++i) {
            const QString got = i < logged.size() ? shown(logged[i]) : "(none)";
            const QString meant = i < stream.logged.size() ? shown(stream.logged[i]) : "(none)";
            QVERIFY2(got == meant, qPrintable(QString("contact %1: logged %2, meant %3").arg(i + 1).arg(got, meant)));
        }
        QVERIFY(settled);
        QCOMPARE(call->text(), LAST_WORD);
        for (const char *name : {"Edit4", "Edit7", "Edit8"})
            QVERIFY2(control<QLineEdit>(mainWindow(), name)->text().isEmpty(), name);
        if (!live) return;
        // Every contact went up in the order logged, and live upload stayed on.
        QVERIFY(boxes > 0);
        QVERIFY(control<QAction>(mainWindow(), "MenuItem28")->isChecked());
        const QList<ReceivedRequest> got = m_server.requests();
        QCOMPARE(got.size(), stream.logged.size());
        for (int i = 0; i < got.size(); ++i)
            QVERIFY2(QUrl::fromPercentEncoding(got[i].query.toLatin1()).contains("," + stream.logged[i].call + ","),
                     qPrintable(got[i].query));
    }

    // A wait that ends in a message box (the reachability test running out): the keys typed during the wait,
    // before its box shows and while it shows, an Enter among them, neither cancel the test nor answer the
    // message box. They stay held while the box shows and reach Call, in order, once the operator has closed it.
    void heldKeysWaitForTheMessageBox()
    {
        UnansweredPort host;
        QVERIFY(host.port() != 0);
        const std::unique_ptr<TestStation> st =
            station({"pkr=" + m_server.baseUrl(), "webhost=" + host.webHost(), "live=no"});
        VjWindows windows;
        QVERIFY(user::showAndOpenLog(st->path("log/act.csv")));
        QLineEdit *call = control<QLineEdit>(mainWindow(), "Edit1");
        QTest::mouseClick(call, Qt::LeftButton);
        QTRY_VERIFY(call->hasFocus());
        std::unique_ptr<Typist> setUp(new Typist(strokesOf(Stream().band("14.285", "SSB").keys), 1));
        setUp->start();
        QTRY_VERIFY(setUp->done() && call->hasFocus());

        vj::MessageBox::setTestMode(false);
        std::unique_ptr<Typist> beforeBox, inBox;
        QTimer waitBegins;
        connect(&waitBegins, &QTimer::timeout, [&] {
            if (!vj::requestWaiting() || beforeBox) return;
            beforeBox = std::make_unique<Typist>(strokesOf("DL3"), 5);
            beforeBox->stopAtDialogs = false;
            beforeBox->start();
        });
        waitBegins.start(5);
        QTimer boxShows;
        connect(&boxShows, &QTimer::timeout, [&] {
            if (!waitIndicator() || !waitIndicator()->isActiveWindow() || inBox || !beforeBox || !beforeBox->done())
                return;
            inBox = std::make_unique<Typist>(strokesOf("CCC JO62QN[E]"), 5);
            inBox->stopAtDialogs = false;
            inBox->start();
        });
        boxShows.start(5);
        QString boxText, callWhileBoxShown;
        bool waitedToTheEnd = false;
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isActiveWindow()) return;
            answer.stop();
            boxText = box->text();
            waitedToTheEnd = inBox && inBox->done();
            callWhileBoxShown = call->text();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        answer.start(20);
        control<QAction>(mainWindow(), "MenuItem53")->trigger();
        vj::MessageBox::setTestMode(true);

        QCOMPARE(boxText, QString("No Internet Connection to cqPKR"));
        QVERIFY(waitedToTheEnd); // every key was typed before the wait ended: an Enter in the box cancelled nothing
        QCOMPARE(callWhileBoxShown, QString());
        QTRY_COMPARE(loggedContacts(st->path("log/act.csv")).size(), 1);
        QCOMPARE(shown(loggedContacts(st->path("log/act.csv")).first()),
                 shown(Contact{"DL3CCC", "59", "59", "JO62QN", "14.285", "SSB", "", ""}));
        QCOMPARE(mainWindow()->focusWidget(), call);
    }
};

QTEST_MAIN(OperatorPaceTest)
#include "tst_operator_pace.moc"
