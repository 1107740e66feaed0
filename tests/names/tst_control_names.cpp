// The names scripts and tests find windows and controls by: every window of vj, vjntr and vjspdr, built as the
// programs build them, holds exactly the named controls of the table, so a rename cannot pass unseen.
#include "chat_monitor_dialog.h"
#include "chat_window.h"
#include "cluster_window.h"
#include "program_folder.h"
#include "test_station.h"
#include "vj_windows.h"

#include <QAction>
#include <QApplication>
#include <QtTest>

namespace {
using Names = QMap<QString, QSet<QString>>; // window -> its named controls and menu items

// A window of its own: a main window, dialog or tool window, not a menu or another popup.
bool isForm(const QObject *o)
{
    // Non-widget objects such as timers and actions are never forms, only controls counted under
    // one.
    if (!o->isWidgetType()) return false;
    const auto *w = static_cast<const QWidget *>(o);
    // Qt treats popups and tooltips as windows too; excluding them means a menu's items are
    // counted under the form that owns the menu.
    return w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip;
}

// The main window or dialog a control belongs to: a dialog owned by a window is a form of its own.
const QObject *formOf(const QObject *o)
{
    // The search starts at the parent so that a form never counts as its own form; it stops at the
    // first form up the chain, or returns null when there is none.
    for (o = o->parent(); o && !isForm(o); o = o->parent()) {
    }
    return o;
}

// The form's named controls, menu items and components (timers, the telnet client); Qt's own inner parts
// ("qt_...", a main window's layout, a tab bar's scroll buttons) are none of ours.
QSet<QString> controlNames(const QObject *form)
{
    // These are exact names, matched whole, unlike the "qt_" prefix test below.
    static const QSet<QString> qtParts{"_layout", "ScrollLeftButton", "ScrollRightButton"};
    QSet<QString> out;
    // findChildren searches at every depth, so it also reaches into nested dialogs; the formOf
    // test drops those controls, so each name is counted only under its nearest form.
    for (const QObject *o : form->findChildren<QObject *>()) {
        const QString name = o->objectName();
        // An unnamed object is skipped, since there is no name for scripts to find it by.
        if (name.isEmpty() || name.startsWith("qt_") || qtParts.contains(name) || formOf(o) != form) continue;
        out.insert(name);
    }
    return out;
}

// Every form that exists now and did not before.
Names namesOfForms(const QSet<const QObject *> &before = {})
{
    Names out;
    QList<const QObject *> forms;
    // Top-level forms are collected first, then any forms nested inside them, such as dialogs
    // given a parent window.
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (!isForm(w)) continue;
        forms << w;
        for (const QWidget *child : w->findChildren<QWidget *>())
            if (isForm(child)) forms << child;
    }
    for (const QObject *f : forms) {
        // Forms that existed before the test are left out, so only windows the test itself built
        // are compared.
        if (before.contains(f)) continue;
        const QString name =
            f->objectName().isEmpty() ? QString("<%1>").arg(f->metaObject()->className()) : f->objectName();
        out[name] = controlNames(f);
    }
    return out;
}

QSet<const QObject *> formsNow()
{
    // Only top-level widgets are taken here; this is the "before" snapshot that namesOfForms
    // skips.
    QSet<const QObject *> out;
    for (const QWidget *w : QApplication::topLevelWidgets())
        out.insert(w);
    return out;
}

QSet<QString> set(const QStringList &names)
{
    return QSet<QString>(names.begin(), names.end());
}

// Missing and unexpected names, window by window; empty when the two agree.
QStringList difference(const Names &got, const Names &expected)
{
    QStringList out;
    // Expected windows are walked first, so a missing window gives one line and its controls are
    // not listed one by one.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!got.contains(it.key())) {
            out << "missing window " + it.key();
            continue;
        }
        // Set differences in both directions: with expected {A, B} and got {B, C}, A is missing
        // and C is unexpected.
        QStringList missing = (it.value() - got[it.key()]).values(), unexpected = (got[it.key()] - it.value()).values();
        // Sorting keeps the messages in the same order from run to run, since set order is not
        // fixed.
        missing.sort();
        unexpected.sort();
        if (!missing.isEmpty()) out << it.key() + " misses " + missing.join(' ');
        if (!unexpected.isEmpty()) out << it.key() + " has unexpected " + unexpected.join(' ');
    }
    // Windows nobody expected are listed with all their names, so a new form can be added to the
    // table straight from the output.
    for (auto it = got.cbegin(); it != got.cend(); ++it)
        if (!expected.contains(it.key()))
            out << "unexpected window " + it.key() + ": " + QStringList(it.value().values()).join(' ');
    return out;
}

// True when the two agree; else every difference is told, one line each (a failure message would be cut short).
bool agree(const Names &got, const Names &expected)
{
    const QStringList diff = difference(got, expected);
    // noquote prints each line without quotes, one warning per difference.
    for (const QString &line : diff)
        qWarning().noquote() << line;
    return diff.isEmpty();
}

// The windows in the order the programs create them, each with its named controls.
const QStringList NamesForm1{"B_ReRun",
                             "Bevel1",
                             "BitBtn1",
                             "BitBtn2",
                             "Button1",
                             "Button2",
                             "ClientArea",
                             "ComboBox1",
                             "ComboBox2",
                             "ConfigMenu",
                             "DBGrid1",
                             "Edit1",
                             "Edit2",
                             "Edit3",
                             "Edit4",
                             "Edit7",
                             "Edit8",
                             "Edit12",
                             "FileMenu",
                             "HelpMenu",
                             "Label1",
                             "Label2",
                             "Label3",
                             "Label4",
                             "Label5",
                             "Label6",
                             "Label7",
                             "Label8",
                             "Label9",
                             "Label10",
                             "Label11",
                             "Label12",
                             "Label13",
                             "Label14",
                             "Label15",
                             "Label16",
                             "Label17",
                             "Label18",
                             "Label19",
                             "Label20",
                             "Label21",
                             "Label22",
                             "Label23",
                             "Label24",
                             "Label25",
                             "Label26",
                             "LiveMenu",
                             "MenuItem1",
                             "MenuItem2",
                             "MenuItem3",
                             "MenuItem6",
                             "MenuItem8",
                             "MenuItem9",
                             "MenuItem10",
                             "MenuItem11",
                             "MenuItem13",
                             "MenuItem14",
                             "MenuItem16",
                             "MenuItem17",
                             "MenuItem18",
                             "MenuItem19",
                             "MenuItem21",
                             "MenuItem22",
                             "MenuItem24",
                             "MenuItem27",
                             "MenuItem28",
                             "MenuItem35",
                             "MenuItem37",
                             "MenuItem39",
                             "MenuItem40",
                             "MenuItem41",
                             "MenuItem42",
                             "MenuItem43",
                             "MenuItem44",
                             "MenuItem46",
                             "MenuItem47",
                             "MenuItem48",
                             "MenuItem49",
                             "MenuItem50",
                             "MenuItem51",
                             "MenuItem52",
                             "MenuItem53",
                             "MenuItem54",
                             "MenuItem55",
                             "MenuItem57",
                             "MenuItem58",
                             "MenuItem59",
                             "MenuItem60",
                             "MenuItem61",
                             "RigState",
                             "StatusBar1",
                             "StatusBar1Panel0",
                             "StatusBar1Panel1",
                             "StatusBar1Panel2",
                             "StringGrid1",
                             "StringGrid2",
                             "StyleMenu",
                             "Timer1",
                             "WindowMenu"};
// Each list holds the names of one form, checked as a set, so order and duplicates in a list do
// not matter.
const QStringList NamesForm2{"Button1", "Button4", "Edit13", "Label14"};
const QStringList NamesForm3{"Button1", "Image1", "StaticText1", "StaticText2"};
const QStringList NamesForm4{"BitBtn1", "Button1", "Button2",    "Button3",         "Edit1",  "Edit2",
                             "Edit3",   "Edit4",   "Edit5",      "Edit6",           "Edit9",  "Edit10",
                             "Edit11",  "Label1",  "Label2",     "Label3",          "Label4", "Label10",
                             "Label11", "Label12", "StatusBar1", "StatusBar1Panel0"};
const QStringList NamesForm5{"Button3", "StaticText1", "StatusBar1"};
// The upload window mixes name styles; the names must match exactly as written.
const QStringList NamesFormUpload{"Button1", "bUpload", "lb0", "lb100", "lbProgress", "lbProgressCap", "pb"};
const QStringList NamesForm6{"Button1", "Button2", "Edit1qsl", "StatusBar1", "StatusBar1Panel0"};
const QStringList NamesForm7{"Button1", "Button2", "Memo1", "StatusBar1", "StatusBar1Panel0"};
const QStringList NamesForm8{"Button1",   "Button2", "Button3", "Button4", "Button5",    "Button6",
                             "ComboBox1", "Edit1",   "Edit2",   "Edit3",   "Edit4",      "Label1",
                             "Label2",    "Label3",  "Label4",  "Label5",  "StatusBar1", "StatusBar1Panel0"};
const QStringList NamesForm9{
    "Button1",       "Button2",        "CaptionEdit1",  "CaptionEdit2",    "CaptionEdit3",  "CaptionEdit4",
    "CaptionEdit5",  "CaptionEdit6",   "CaptionEdit7",  "CaptionEdit8",    "CaptionEdit9",  "CaptionEdit10",
    "CaptionEdit11", "CaptionEdit12",  "CaptionEdit13", "CaptionEdit14",   "CaptionEdit15", "CaptionEdit16",
    "CaptionEdit17", "CaptionEdit18",  "CaptionEdit19", "CaptionEdit21",   "CaptionEdit22", "CaptionEdit23",
    "CaptionEdit24", "CaptionLocator", "CaptionODX",    "CaptionPoints",   "CaptionQSOs",   "Edit1",
    "Edit2",         "Edit3",          "Edit4",         "Edit5",           "Edit6",         "Edit7",
    "Edit8",         "Edit9",          "Edit10",        "Edit11",          "Edit12",        "Edit13",
    "Edit14",        "Edit15",         "Edit16",        "Edit17",          "Edit18",        "Edit19",
    "Edit20",        "Edit21",         "Edit22",        "Edit23",          "Edit24",        "GroupBox1",
    "GroupBox2",     "GroupBox3",      "GroupBox4",     "GroupBox5",       "Label20",       "Label24",
    "Label25",       "Label27",        "Label28",       "Label30",         "Label34",       "Label35",
    "Label36",       "Memo1",          "StatusBar1",    "StatusBar1Panel0"};
const QStringList NamesForm10{"Button1", "Button2", "Button3", "StatusBar1", "StatusBar1Panel0", "StringGrid1"};
const QStringList NamesForm11{"Button1", "Button2", "Edit1",  "Edit2",  "Edit3",  "Edit4",  "Edit5",
                              "Label1",  "Label2",  "Label3", "Label4", "Label5", "Label6", "StatusBar1"};
const QStringList NamesForm12{"Button1", "Memo1"};
const QStringList NamesForm13{"Button1", "Memo1"};
const QStringList NamesForm14{"Memo1",      "MenuItem1",        "MenuItem2", "MenuItem3",
                              "StatusBar1", "StatusBar1Panel0", "Timer1"};
// LTelnetClientComponent1 is not a widget, yet it is counted, because controlNames takes every
// named QObject child.
const QStringList NamesDXSpiderForm{"Bevel1",     "Button3",    "Edit1",      "InfoMenuItem", "LTelnetClientComponent1",
                                    "MainMenu1",  "MenuItem1",  "MenuItem2",  "MenuItem3",    "MenuItem4",
                                    "MenuItem5",  "MenuItem6",  "MenuItem7",  "MenuItem8",    "MenuItem9",
                                    "MenuItem10", "MenuItem11", "MenuItem12", "MenuItem13",   "RichMemo1"};
const QStringList NamesNATTERmonitorForm{"Button1", "Button2", "Button3", "Edit1",  "Edit2",  "Edit3", "Edit4",
                                         "Edit5",   "Label1",  "Label2",  "Label3", "Label4", "Label5"};
// Tab pages and the page control are counted, while the tab bar's scroll buttons are excluded by
// the Qt-parts filter.
const QStringList NamesNATTERForm{"Bevel1",     "Button3",    "Edit1",        "LTelnetClientComponent1",
                                  "MainMenu1",  "MemoMoni1",  "MemoMoni2",    "MemoMoni3",
                                  "MemoMoni4",  "MemoMoni5",  "MenuItem2",    "MenuItem4",
                                  "MenuItem5",  "MenuItem7",  "MenuItem8",    "MenuItem9",
                                  "MenuItem10", "MenuItem11", "MenuItem12",   "MenuItem13",
                                  "MenuItem14", "MenuItem17", "MenuItem18",   "MenuItem19",
                                  "MenuItem20", "MenuItem21", "MenuItem22",   "MenuItem23",
                                  "MenuItem25", "MenuItem26", "MenuItem27",   "MenuItem28",
                                  "MenuItem29", "MenuItem30", "MenuItem31",   "MenuItem32",
                                  "MenuItem33", "MenuItem35", "MenuItem36",   "MenuItem37",
                                  "MenuItem38", "MenuItem39", "MenuItem40",   "MenuItem47",
                                  "MenuItem49", "MenuItem50", "MenuItem51",   "MenuItem52",
                                  "MenuItem53", "MenuItem54", "PageControl1", "RichMemo1",
                                  "RichMemo2",  "RichMemo3",  "TabMoni1",     "TabMoni2",
                                  "TabMoni3",   "TabMoni4",   "TabMoni5",     "TabSheet1",
                                  "TabSheet2",  "TabSheet3"};
const QStringList NamesWNAexportForm{"Button1", "Button2", "Edit1",  "Edit2",  "Edit3",  "Edit4",  "Edit5",  "Edit6",
                                     "Edit7",   "Edit8",   "Edit9",  "Edit10", "Label1", "Label2", "Label3", "Label4",
                                     "Label5",  "Label6",  "Label7", "Label8", "Label9", "Label10"};
// The empty list still requires the chkinetForm window to exist, with no named control at all.
const QStringList NameschkinetForm{};
const QStringList NamesStartUpForm{"Button1",      "Button2",      "Button3",     "CheckBox1",    "ComboBox1",
                                   "Edit1",        "Edit2",        "Edit3",       "Edit4",        "Edit5",
                                   "Edit1Label",   "Edit2Label",   "Edit3Label",  "Edit4Label",   "Edit5Label",
                                   "GroupBox1",    "GroupBox2",    "GroupBox3",   "RadioButton1", "RadioButton2",
                                   "RadioButton3", "RadioButton4", "RadioButton5"};
// Not a form of the program: the indicator the windows wait behind during a transfer.
const QStringList NamesWaitIndicator{"WaitCancel", "WaitText"};
} // namespace

class ControlNamesTest : public QObject {
    Q_OBJECT
private slots:
    void vjWindows()
    {
        // The snapshot is taken after the station is built and before the windows, so only
        // VjWindows' own forms are compared.
        TestStation station;
        const auto before = formsNow();
        VjWindows windows;
        // The wait indicator is expected next to the program's forms because VjWindows creates it
        // as a window too.
        const Names expected{
            {"Form1", set(NamesForm1)},
            {"Form2", set(NamesForm2)},
            {"Form3", set(NamesForm3)},
            {"Form4", set(NamesForm4)},
            {"Form5", set(NamesForm5)},
            {"FormUpload", set(NamesFormUpload)},
            {"Form6", set(NamesForm6)},
            {"Form7", set(NamesForm7)},
            {"Form8", set(NamesForm8)},
            {"Form9", set(NamesForm9)},
            {"Form10", set(NamesForm10)},
            {"Form11", set(NamesForm11)},
            {"Form12", set(NamesForm12)},
            {"Form13", set(NamesForm13)},
            {"Form14", set(NamesForm14)},
            {"DXSpiderForm", set(NamesDXSpiderForm)},
            {"NATTER_monitorForm", set(NamesNATTERmonitorForm)},
            {"NATTERForm", set(NamesNATTERForm)},
            {"WNAexportForm", set(NamesWNAexportForm)},
            {"chkinetForm", set(NameschkinetForm)},
            {"StartUpForm", set(NamesStartUpForm)},
            {"WaitIndicator", set(NamesWaitIndicator)},
        };
        // Any difference makes the check fail, and every difference has already been logged by
        // agree.
        QVERIFY(agree(namesOfForms(before), expected));
    }
    void vjntrWindows()
    {
        TestStation station;
        const auto before = formsNow();
        // The monitor dialog is built first because the chat window takes it as an argument; both
        // read the same windows.ini.
        ChatMonitorDialog monitor(vj::programPath("cfg/windows.ini"));
        ChatWindow chat(monitor, vj::programPath("cfg/windows.ini"));
        // The chat program's run must yield exactly these two forms and nothing else.
        const Names expected{{"NATTERForm", set(NamesNATTERForm)}, {"NATTER_monitorForm", set(NamesNATTERmonitorForm)}};
        QVERIFY(agree(namesOfForms(before), expected));
    }
    void vjspdrWindows()
    {
        TestStation station;
        const auto before = formsNow();
        // The cluster program builds one window, and only its form may appear.
        ClusterWindow cluster(vj::programPath("cfg/windows.ini"));
        QVERIFY(agree(namesOfForms(before), {{"DXSpiderForm", set(NamesDXSpiderForm)}}));
    }
};

// QTEST_MAIN supplies the QApplication whose topLevelWidgets list the form search reads.
QTEST_MAIN(ControlNamesTest)
#include "tst_control_names.moc"
