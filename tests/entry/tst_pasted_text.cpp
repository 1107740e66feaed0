// Text pasted with Ctrl+V into the one-line fields of the logger's windows, as a user pastes it: a line break or
// tab never stays in a field, it becomes a blank or the paste is refused; a pasted contact is logged on one line.
#include "activation_dialog.h"
#include "controls.h"
#include "holzhammer_dialog.h"
#include "main_window_user.h"
#include "new_log_dialog.h"
#include "open_windows.h"
#include "pkr_server.h"
#include "qsl_message_dialog.h"
#include "reg1test_dialog.h"
#include "spot_dialog.h"
#include "startup_dialog.h"
#include "wna_export_dialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <functional>

namespace {

const QString PASTED = "ab\r\ncd\tef\n";
const QString AS_BLANKS = "ab  cd ef ";

const QRegularExpression &lineControl()
{
    static const QRegularExpression re("[\\x00-\\x1f\\x7f]");
    return re;
}

// The one-line field behind the focus widget: an edit, or the edit line of an editable combo box.
QLineEdit *fieldOf(QWidget *focus)
{
    if (auto *box = qobject_cast<QComboBox *>(focus)) return box->isEditable() ? box->lineEdit() : nullptr;
    auto *e = qobject_cast<QLineEdit *>(focus);
    return e && !e->isReadOnly() ? e : nullptr;
}

// Goes through the window by Tab from the field that has the cursor until the focus comes back to a control it
// had; in each one-line field on the way the text is selected (Ctrl+A) and the clipboard pasted (Ctrl+V).
// Returns a line for each field that kept a control character, and names the fields that took the paste.
QStringList pasteAlongTabs(QWidget *window, QStringList *took)
{
    QGuiApplication::clipboard()->setText(PASTED);
    QStringList faults;
    QList<QWidget *> seen;
    while (QWidget *focus = window->focusWidget()) {
        if (seen.contains(focus)) break;
        seen << focus;
        if (QLineEdit *e = fieldOf(focus)) {
            keys::ctrl(window, Qt::Key_A);
            keys::ctrl(window, Qt::Key_V);
            const QString name = focus->objectName();
            if (e->text().contains(lineControl()))
                faults << name + ": \"" + e->text().toUtf8().toPercentEncoding() + "\"";
            if (e->text().compare(AS_BLANKS, Qt::CaseInsensitive) == 0) *took << name;
        }
        keys::click(window, Qt::Key_Tab);
    }
    return faults;
}

} // namespace

class TestPastedText : public QObject {
    Q_OBJECT
    PkrServer m_server;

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
    }

    void everyField_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("taking"); // fields that must take the paste with blanks
        QTest::newRow("entry line") << "main" << QStringList{"Edit1",     "Edit2", "Edit3", "ComboBox2",
                                                             "ComboBox1", "Edit7", "Edit8"};
        QTest::newRow("activation parameters")
            << "activation" << QStringList{"Edit9", "Edit5", "Edit10", "Edit1", "Edit2", "Edit3", "Edit4", "Edit11"};
        QTest::newRow("new log") << "newlog" << QStringList{"Edit13"};
        QTest::newRow("spot") << "spot" << QStringList{"Edit1", "Edit4", "ComboBox1", "Edit3"};
        QTest::newRow("QSL message") << "qsl" << QStringList{"Edit1qsl"};
        QTest::newRow("WNA export") << "wna" << QStringList{"Edit1", "Edit2", "Edit3", "Edit7", "Edit8"};
        QTest::newRow("REG1TEST export") << "reg1test" << QStringList{"Edit1", "Edit4", "Edit10", "Edit22"};
        QTest::newRow("Holzhammer export") << "holzhammer" << QStringList{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
        QTest::newRow("quick start-up") << "startup" << QStringList{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
    }
    void everyField()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, taking);
        user::Station st({"live=no", "pkr=" + m_server.baseUrl(), "webhost=" + m_server.webHost()});
        st.writeLines("log/act.csv",
                      {QString::fromLatin1(vj::LOG_SCHEMA_LINE).trimmed(),
                       "1,20190921,0932,DL0XYZ,DLFF-0001,,,,,JO31AB,ON4XYZ,59,57,,JO20AA,144.300,SSB,\"\",\"\""});
        st.writeLines("log/act.hdr", {"mycall=DL0XYZ", "ref1  =DLFF-0001", "loca  =JO31AB", "style =1"});
        VjWindows windows;
        QVERIFY(user::showAndOpenLog(st.path("log/act.csv")));

        QStringList faults, took;
        bool shown = false;
        const auto inDialog = [&](QDialog *dialog, const std::function<void()> &open) {
            user::whenShown(dialog, [&, dialog] {
                shown = true;
                faults = pasteAlongTabs(dialog, &took);
                if (dialog->isVisible()) dialog->reject();
            });
            open();
        };
        if (window == "main") {
            user::clickInto(control<QLineEdit>(mainWindow(), "Edit1"));
            shown = true;
            faults = pasteAlongTabs(mainWindow(), &took);
        } else if (window == "activation") {
            inDialog(activationDialog(), [] { control<QAction>(mainWindow(), "MenuItem61")->trigger(); });
        } else if (window == "newlog") {
            inDialog(newLogDialog(), [] { control<QAction>(mainWindow(), "MenuItem1")->trigger(); });
        } else if (window == "spot") {
            inDialog(spotDialog(),
                     [] { QTest::mouseClick(control<QPushButton>(mainWindow(), "Button2"), Qt::LeftButton); });
        } else if (window == "qsl") {
            inDialog(qslMessageDialog(), [] { control<QAction>(mainWindow(), "MenuItem24")->trigger(); });
        } else if (window == "wna") {
            inDialog(wnaExportDialog(), [] { control<QAction>(mainWindow(), "MenuItem52")->trigger(); });
        } else if (window == "reg1test") {
            inDialog(reg1TestDialog(), [] { control<QAction>(mainWindow(), "MenuItem19")->trigger(); });
        } else if (window == "holzhammer") {
            inDialog(holzhammerDialog(), [] { control<QAction>(mainWindow(), "MenuItem39")->trigger(); });
        } else {
            inDialog(startupDialog(), [] { control<QAction>(mainWindow(), "MenuItem55")->trigger(); });
        }
        QVERIFY(shown);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
        for (const QString &name : taking)
            QVERIFY2(took.contains(name), qPrintable(name + " did not take the paste; took: " + took.join(", ")));
    }

    // Pasted into Call, Remarks and wkd Ref, a contact is logged as one line with blanks where the breaks were.
    void pastedContactIsLogged()
    {
        user::Station st({"live=no", "webhost=" + m_server.webHost()});
        st.writeLines("log/act.csv", {QString::fromLatin1(vj::LOG_SCHEMA_LINE).trimmed()});
        st.writeLines("log/act.hdr", {"mycall=DL0XYZ", "ref1  =DLFF-0001", "loca  =JO31AB", "style =1"});
        VjWindows windows;
        QVERIFY(user::showAndOpenLog(st.path("log/act.csv")));
        const auto paste = [](QLineEdit *field, const QString &text) {
            QGuiApplication::clipboard()->setText(text);
            user::clickInto(field);
            keys::ctrl(mainWindow(), Qt::Key_V);
        };
        user::typeContact({"", "59", "59", "SSB", "7,155"});
        paste(control<QLineEdit>(mainWindow(), "Edit1"), "OK1\nAA");
        paste(control<QLineEdit>(mainWindow(), "Edit7"), "rem\r\nNEXT");
        paste(control<QLineEdit>(mainWindow(), "Edit8"), "OKFF-0001\n");
        user::clickInto(control<QLineEdit>(mainWindow(), "Edit1"));
        user::pressEnter();
        const QList<QByteArray> lines = st.readBytes("log/act.csv").split('\n');
        QCOMPARE(lines.size(), 3); // the schema line, the contact, nothing after the last line end
        QVERIFY2(lines[1].contains(",OK1 AA,59,59,") && lines[1].endsWith(",\"rem  NEXT\",\"OKFF-0001 \"\r"),
                 lines[1].constData());
    }
};

QTEST_MAIN(TestPastedText)
#include "tst_pasted_text.moc"
