// TForm1: start-up, configuration, controls and menus.
#include "main_window.h"

#include "config_profiles.h"
#include "log_record.h"
#include "main_settings.h"
#include "new_log_dialog.h"
#include "program_folder.h"
#include "serviceops.h"
#include "text.h"
#include "text_file.h"
#include "ui_helpers.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

using vj::makeWidget;

TForm1::TForm1(QWidget *parent) : QMainWindow(parent), SdfDataSet1(vj::thesaurusFields()), SdfDataSet2(vj::logFields())
{
    setObjectName("Form1");
    createControls();
    createMenus();
    connectHandlers();
    FormCreate();
    connect(qApp, &QCoreApplication::aboutToQuit, this, &TForm1::finishBeforeQuit);
}

TForm1::~TForm1()
{
    // The grid goes before the log dataset it shows: no grid handler runs in the tear-down, and an editor still
    // open never reaches a dataset that is gone.
    for (const QObject *sender :
         std::initializer_list<const QObject *>{qApp, DBGrid1->itemDelegate(), DBGrid1->selectionModel()})
        if (sender) disconnect(sender, nullptr, &m_gridLinks, nullptr);
    delete DBGrid1;
    DBGrid1 = nullptr;
}

// ---- status bar ----

void TForm1::setPanel(int panel, const QString &text)
{
    if (panel >= 0 && panel < 3) m_panels[panel]->setText(text);
}

QString TForm1::panelText(int panel) const
{
    return (panel >= 0 && panel < 3) ? m_panels[panel]->text() : QString();
}

// ---- controls ----

void TForm1::createControls()
{
    auto *client = new QWidget(this);
    client->setObjectName("ClientArea");
    setCentralWidget(client);
    resize(936, 440);

    auto label = [client](const char *name, const QString &text, int x, int y, int w = 60, int h = 16) {
        auto *l = makeWidget<QLabel>(client, name, QRect(x, y, w, h));
        l->setText(text);
        return l;
    };
    auto upper = [this](QLineEdit *e) { e->setValidator(new vj::UpperCaseValidator(e)); };

    Label2 = label("Label2", "Call", 32, 40);
    Edit1 = makeWidget<QLineEdit>(client, "Edit1", QRect(32, 64, 80, 23));
    upper(Edit1);
    Label3 = label("Label3", "send", 120, 40, 34);
    Edit2 = makeWidget<QLineEdit>(client, "Edit2", QRect(120, 64, 34, 23));
    Label4 = label("Label4", "rcvd", 162, 40, 34);
    Edit3 = makeWidget<QLineEdit>(client, "Edit3", QRect(162, 64, 34, 23));
    Label13 = label("Label13", "Serial", 304, 8);
    Edit12 = makeWidget<QLineEdit>(client, "Edit12", QRect(344, 8, 44, 23));
    upper(Edit12);
    Label5 = label("Label5", "Locator", 204, 40);
    Edit4 = makeWidget<QLineEdit>(client, "Edit4", QRect(204, 64, 56, 23));
    upper(Edit4);
    Label14 = label("Label14", QString(), 204, 88, 120);
    Label6 = label("Label6", "MHz", 268, 40);
    ComboBox2 = makeWidget<QComboBox>(client, "ComboBox2", QRect(272, 64, 80, 23));
    ComboBox2->setEditable(true);
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ComboBox2->addItems({"5", "7", "10", "14", "144", "432", "1296"});
    Label7 = label("Label7", "Mode", 336, 40);
    ComboBox1 = makeWidget<QComboBox>(client, "ComboBox1", QRect(336, 64, 60, 23));
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems({"CW", "SSB", "FM"});
    ComboBox1->lineEdit()->setValidator(new vj::UpperCaseValidator(ComboBox1));
    ComboBox1->completer()->setCompletionMode(QCompleter::InlineCompletion);
    Label8 = label("Label8", "Remarks", 404, 40);
    Edit7 = makeWidget<QLineEdit>(client, "Edit7", QRect(404, 64, 208, 23));
    Label9 = label("Label9", "wkd Ref", 620, 40);
    Edit8 = makeWidget<QLineEdit>(client, "Edit8", QRect(620, 64, 80, 23));
    upper(Edit8);
    Label17 = label("Label17", QString(), 620, 16, 90);
    Label18 = label("Label18", "SRX", 120, 88, 34);
    Label18->setAlignment(Qt::AlignHCenter);
    QFont bold = Label18->font();
    bold.setBold(true);
    Label18->setFont(bold);
    Label18->hide();

    Button1 = makeWidget<QPushButton>(client, "Button1", QRect(792, 64, 75, 25));
    Button1->setText("Log");
    Button1->setDefault(true);
    Button2 = makeWidget<QPushButton>(client, "Button2", QRect(792, 96, 75, 25));
    Button2->setText("&Spot");
    BitBtn1 = makeWidget<QPushButton>(client, "BitBtn1", QRect(24, 344, 100, 25));
    BitBtn1->setText("Refresh");
    BitBtn2 = makeWidget<QPushButton>(client, "BitBtn2", QRect(132, 344, 120, 25));
    BitBtn2->setText("&Upload to PKR");

    Label1 = label("Label1", QString(), 795, 14, 120, 24);
    QFont clock = Label1->font();
    clock.setBold(true);
    clock.setPixelSize(20);
    Label1->setFont(clock);
    Label23 = label("Label23", QString(), 795, 0, 120, 14);

    Bevel1 = makeWidget<QFrame>(client, "Bevel1", QRect(784, 136, 128, 200));
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->lower();
    Label10 = label("Label10", QString(), 795, 140, 110);
    Label26 = label("Label26", QString(), 795, 158, 110);
    Label11 = label("Label11", QString(), 795, 176, 110);
    Label24 = label("Label24", QString(), 795, 194, 110);
    Label25 = label("Label25", QString(), 795, 212, 110);
    Label12 = label("Label12", QString(), 795, 232, 110);
    Label19 = label("Label19", QString(), 795, 255, 110);
    Label15 = label("Label15", QString(), 795, 280, 110);
    Label20 = label("Label20", QString(), 795, 304, 110);
    Label21 = label("Label21", QString(), 24, 118, 200);
    Label22 = label("Label22", QString(), 240, 118, 200);
    Label16 = label("Label16", QString(), 24, 100, 700);

    StringGrid1 = makeWidget<QTableWidget>(client, "StringGrid1", QRect(720, 14, 56, 22));
    StringGrid1->setRowCount(1);
    StringGrid1->setColumnCount(1);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setDefaultSectionSize(56);
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setFocusPolicy(Qt::NoFocus);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->hide();

    StringGrid2 = makeWidget<QTableWidget>(client, "StringGrid2", QRect(736, 248, 195, 88));
    StringGrid2->horizontalHeader()->hide();
    StringGrid2->verticalHeader()->hide();
    StringGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid2->setFocusPolicy(Qt::NoFocus);
    StringGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid2->setStyleSheet("QTableWidget { background-color: rgb(255, 255, 210); }");
    StringGrid2->hide();

    DBGrid1 = makeWidget<QTableView>(client, "DBGrid1", QRect(24, 136, 700, 200));
    DBGrid1Model = new vj::CsvTableModel(&SdfDataSet2, this);
    DBGrid1->setModel(DBGrid1Model);
    QFont titleFont = DBGrid1->horizontalHeader()->font();
    titleFont.setBold(true);
    DBGrid1->horizontalHeader()->setFont(titleFont);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    watchGridRows();

    // Tab order of the entry line: Call, send, rcvd, Serial, Locator, MHz, Mode, Remarks, wkd Ref, grid, buttons.
    QWidget *order[] = {Edit1, Edit2, Edit3,   Edit12,  Edit4,   ComboBox2, ComboBox1,
                        Edit7, Edit8, DBGrid1, Button1, BitBtn1, BitBtn2,   Button2};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);

    static const int panelWidths[3] = {75, 400, 50};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QString("StatusBar1Panel%1").arg(i));
        m_panels[i]->setFixedWidth(panelWidths[i]);
        statusBar()->addWidget(m_panels[i]);
    }
    statusBar()->setObjectName("StatusBar1");
    statusBar()->setSizeGripEnabled(false);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
}

void TForm1::createMenus()
{
    QMenuBar *bar = menuBar();
    auto menu = [](QWidget *parent, const char *name, const QString &title) {
        auto *m = new QMenu(title, parent);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    auto item = [](QMenu *m, const char *name, const QString &text) {
        QAction *a = m->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };

    FileMenu = menu(this, "FileMenu", "&File");
    bar->addMenu(FileMenu);
    MenuItem1 = item(FileMenu, "MenuItem1", "C&reate a Log");
    MenuItem2 = item(FileMenu, "MenuItem2", "O&pen a Log");
    MenuItem57 = menu(FileMenu, "MenuItem57", "LastLog");
    FileMenu->addMenu(MenuItem57);
    MenuItem58 = item(MenuItem57, "MenuItem58", QString());
    MenuItem59 = item(MenuItem57, "MenuItem59", QString());
    MenuItem60 = item(MenuItem57, "MenuItem60", QString());
    FileMenu->addSeparator();
    MenuItem61 = item(FileMenu, "MenuItem61", "Check/&Update activation parameters");
    MenuItem11 = menu(FileMenu, "MenuItem11", "E&xport");
    FileMenu->addMenu(MenuItem11);
    MenuItem13 = item(MenuItem11, "MenuItem13", "ADIF");
    MenuItem24 = item(MenuItem11, "MenuItem24", "ADIF with QSLMSG");
    MenuItem51 = item(MenuItem11, "MenuItem51", "ADIF for WWFF upload");
    MenuItem14 = item(MenuItem11, "MenuItem14", "SOTA CSV");
    MenuItem19 = item(MenuItem11, "MenuItem19", "REG1TEST (IARU Region 1 Contests)");
    MenuItem50 = item(MenuItem11, "MenuItem50", "REG1TEST (NAC / PKRC)");
    MenuItem39 = item(MenuItem11, "MenuItem39", "Holzhammer Contest");
    MenuItem52 = item(MenuItem11, "MenuItem52", "WNA");
    MenuItem21 = menu(FileMenu, "MenuItem21", "Do&wnload");
    FileMenu->addMenu(MenuItem21);
    MenuItem22 = item(MenuItem21, "MenuItem22", "PKR Thesaurus");
    FileMenu->addSeparator();
    MenuItem3 = item(FileMenu, "MenuItem3", "C&lose");

    StyleMenu = menu(this, "StyleMenu", "St&yle");
    bar->addMenu(StyleMenu);
    MenuItem8 = item(StyleMenu, "MenuItem8", "Default");
    MenuItem9 = item(StyleMenu, "MenuItem9", "w/o Locator");
    MenuItem10 = item(StyleMenu, "MenuItem10", "Locator + Serial No.");
    MenuItem35 = item(StyleMenu, "MenuItem35", "Serial No.");
    MenuItem40 = menu(StyleMenu, "MenuItem40", "Holzhammer");
    StyleMenu->addMenu(MenuItem40);
    MenuItem41 = item(MenuItem40, "MenuItem41", "HHC ohne Locator-Eingabe");
    MenuItem42 = item(MenuItem40, "MenuItem42", "HHC mit Locator-Eingabe");
    for (QAction *a : {MenuItem8, MenuItem9, MenuItem10, MenuItem35, MenuItem41, MenuItem42})
        a->setCheckable(true);

    LiveMenu = menu(this, "LiveMenu", "li&ve");
    bar->addMenu(LiveMenu);
    MenuItem27 = item(LiveMenu, "MenuItem27", "U&pload Info Text");
    MenuItem28 = item(LiveMenu, "MenuItem28", "Live QSO Upload");
    MenuItem28->setCheckable(true);
    MenuItem28->setChecked(true);

    ConfigMenu = menu(this, "ConfigMenu", "Confi&g");
    bar->addMenu(ConfigMenu);
    MenuItem55 = item(ConfigMenu, "MenuItem55", "Quick Startup Configuration");
    MenuItem16 = item(ConfigMenu, "MenuItem16", "QRGs");
    MenuItem17 = item(ConfigMenu, "MenuItem17", "Modes");
    MenuItem18 = item(ConfigMenu, "MenuItem18", "PKR");
    MenuItem37 = item(ConfigMenu, "MenuItem37", "Load Config");
    MenuItem43 = item(ConfigMenu, "MenuItem43", "Edit Global Config");
    B_ReRun = item(ConfigMenu, "B_ReRun", "restart VJ");

    HelpMenu = menu(this, "HelpMenu", "&Help");
    bar->addMenu(HelpMenu);
    MenuItem54 = item(HelpMenu, "MenuItem54", "New Version available?");
    MenuItem44 = item(HelpMenu, "MenuItem44", "Control Keys");
    MenuItem6 = item(HelpMenu, "MenuItem6", "Inf&o");
    MenuItem53 = item(HelpMenu, "MenuItem53", "Check Internet Connection");

    WindowMenu = menu(this, "WindowMenu", "Window");
    bar->addMenu(WindowMenu);
    MenuItem46 = item(WindowMenu, "MenuItem46", "Partial Check fm THS");
    MenuItem47 = item(WindowMenu, "MenuItem47", "VHF/UHF Spots");
    MenuItem48 = item(WindowMenu, "MenuItem48", "PKR DX Spider");
    MenuItem49 = item(WindowMenu, "MenuItem49", "NATTER Chat");
}

void TForm1::connectHandlers()
{
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);

    connect(MenuItem1, &QAction::triggered, this, &TForm1::MenuItem1Click);
    connect(MenuItem2, &QAction::triggered, this, &TForm1::MenuItem2Click);
    connect(MenuItem3, &QAction::triggered, this, &TForm1::MenuItem3Click);
    connect(MenuItem58, &QAction::triggered, this, &TForm1::MenuItem58Click);
    connect(MenuItem59, &QAction::triggered, this, &TForm1::MenuItem59Click);
    connect(MenuItem60, &QAction::triggered, this, &TForm1::MenuItem60Click);
    connect(MenuItem61, &QAction::triggered, this, &TForm1::MenuItem61Click);
    connect(MenuItem13, &QAction::triggered, this, &TForm1::MenuItem13Click);
    connect(MenuItem24, &QAction::triggered, this, &TForm1::MenuItem24Click);
    connect(MenuItem51, &QAction::triggered, this, &TForm1::MenuItem51Click);
    connect(MenuItem14, &QAction::triggered, this, &TForm1::MenuItem14Click);
    connect(MenuItem19, &QAction::triggered, this, &TForm1::MenuItem19Click);
    connect(MenuItem50, &QAction::triggered, this, &TForm1::MenuItem50Click);
    connect(MenuItem39, &QAction::triggered, this, &TForm1::MenuItem39Click);
    connect(MenuItem52, &QAction::triggered, this, &TForm1::MenuItem52Click);

    connect(MenuItem8, &QAction::triggered, this, &TForm1::MenuItem8Click);
    connect(MenuItem9, &QAction::triggered, this, &TForm1::MenuItem9Click);
    connect(MenuItem10, &QAction::triggered, this, &TForm1::MenuItem10Click);
    connect(MenuItem35, &QAction::triggered, this, &TForm1::MenuItem35Click);
    connect(MenuItem41, &QAction::triggered, this, &TForm1::MenuItem41Click);
    connect(MenuItem42, &QAction::triggered, this, &TForm1::MenuItem42Click);

    // The toggle decides the check mark itself.
    connect(MenuItem28, &QAction::triggered, this, [this](bool) {
        MenuItem28->setChecked(!MenuItem28->isChecked());
        MenuItem28Click();
    });
    connect(MenuItem53, &QAction::triggered, this, &TForm1::MenuItem53Click);

    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    connectServiceOperations();
    connectWindowsAndConfig();
    connectGridHandlers();

    for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2), static_cast<QWidget *>(Edit3),
                       static_cast<QWidget *>(Edit12), static_cast<QWidget *>(Edit4), static_cast<QWidget *>(Edit7),
                       static_cast<QWidget *>(Edit8), static_cast<QWidget *>(Button1),
                       static_cast<QWidget *>(ComboBox2), static_cast<QWidget *>(ComboBox1)})
        w->installEventFilter(this);
    StringGrid1->viewport()->installEventFilter(this);
    connect(Edit4, &QLineEdit::textChanged, this, [this] { entryChanged(Edit4); });
    connect(ComboBox2, &QComboBox::currentTextChanged, this, [this] { entryChanged(ComboBox2); });
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this] { entryChanged(ComboBox1); });
}

// The program's key codes: letters and digits as they are, the few named keys the entry line uses.
static int virtualKeyOf(const QKeyEvent *e)
{
    const int k = e->key();
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9) || k == Qt::Key_Space) return k;
    switch (k) {
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        return 255;
    }
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == StringGrid1->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            // Let the grid select the clicked cell first.
            QTimer::singleShot(0, this, &TForm1::StringGrid1DblClick);
        }
        return QMainWindow::eventFilter(watched, event);
    }
    // The combo boxes themselves are watched: the window system gives their keys to the box, which hands them
    // to its line edit by a direct call that no filter sees.
    QWidget *w = qobject_cast<QWidget *>(watched);
    if (!w) return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int vk = virtualKeyOf(static_cast<QKeyEvent *>(event));
        if (entryKeyDown(w, vk)) return true;
        // Enter in any field of the entry line presses the default button.
        if (vk == 13) {
            Button1->click();
            return true;
        }
        break;
    }
    case QEvent::KeyRelease:
        entryKeyUp(w, virtualKeyOf(static_cast<QKeyEvent *>(event)));
        break;
    case QEvent::FocusIn:
        entryFocusIn(w);
        break;
    case QEvent::FocusOut:
        // A combo box's popup takes the focus for a moment; only a real leave counts.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) entryExit(w);
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::setLogButtonsEnabled(bool on)
{
    for (QWidget *b : {static_cast<QWidget *>(Button1), static_cast<QWidget *>(Button2),
                       static_cast<QWidget *>(BitBtn1), static_cast<QWidget *>(BitBtn2)})
        b->setEnabled(on);
    MenuItem11->setEnabled(on);
    MenuItem61->setEnabled(on);
}

// ---- start-up ----

void TForm1::FormCreate()
{
    // 1-6: defaults.
    firstRun = "1";
    programCaption = YPGMCAPTIONACT;
    Edit1->clear();
    Edit4->clear();
    Edit7->clear();
    Edit8->clear();
    Edit2->setText("59");
    Edit3->setText("59");
    YMYCALL.clear();
    YOPCALL.clear();
    YMYREF.clear();
    YMYREF2.clear();
    YMYREF3.clear();
    YMYREF4.clear();
    YMYREF5.clear();
    YMYLOCATOR.clear();
    editor.clear();
    Edit12->clear();
    for (QLabel *l : {Label10, Label26, Label11, Label24, Label25, Label12, Label16, Label14, Label17, Label18, Label19,
                      Label15, Label20, Label21, Label22})
        l->clear();
    setPanel(1, QString());
    setPanel(2, QString());
    YDBGRID1EDITED = false;
    MenuItem57->menuAction()->setVisible(false);
    for (QAction *a : {MenuItem58, MenuItem59, MenuItem60}) {
        a->setVisible(false);
        a->setText(QString());
    }
    startStyle = "0";
    liveUpload = 1;
    contestMode = 0;
    duplicateRule = 0;
    bandFile = "bands.cfg";
    profileFile = "pkr.cfg";
    XFILELOG.clear();
    journalOn = 0;
    YLCTR = 0;
    YCTLS = false;
    setLogButtonsEnabled(false);
    vj::removeStaleUploadFiles(YPATHTMP);

    // 7: the service host decides which windows may reopen later. The host is a setting, so it is looked up
    // in the configuration files before the test; everything else of them is read at step 13.
    webHost = configuredWebHost();
    CheckInternet(2);

    // 8-10.
    Edit12->hide();
    Label13->hide();
    YADIFWWFF = false;
    anzege_einrichten();
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
    ComboBox2->setCurrentIndex(-1);
    ComboBox2->setEditText(QString());
    setPanel(0, "upload ok");
    StringGrid1->setColumnCount(1);

    // 11: thesaurus.
    const QString ths = vj::programPath(THS);
    if (QFileInfo(ths).isFile()) {
        SdfDataSet1.setFileName(ths);
        if (auto err = SdfDataSet1.open()) setPanel(1, "File handling error occurred. Details: " + *err);
    } else {
        setPanel(1, "Thesaurus File pkr.ths not found");
    }

    // 12: the active service profile, by its whole file name.
    const vj::ProfileChoice profile = vj::readProfileChoice(vj::programPath(YPATHCFG));
    if (!profile.error.isEmpty())
        setPanel(1, "File handling error occurred. Details: " + profile.error);
    else if (profile.name)
        profileFile = *profile.name;

    // 13: global settings first, the profile second so its lines win.
    ReadConfig(vj::programPath(YPATHCFG + "global.cfg"));
    ReadConfig(vj::programPath(YPATHCFG + profileFile));
    if (auto missing = vj::missingProfileText(vj::programPath(YPATHCFG), YPATHCFG, profile)) setPanel(1, *missing);

    // 14.
    Label6->setText(frequencyUnit == "khz" ? "kHz" : "MHz");

    // 15: mode list, every line an item.
    const QString modes = vj::programPath(YPATHCFG + "modes.cfg");
    if (QFileInfo(modes).isFile()) {
        const vj::TextFileResult r = vj::readTextLines(modes);
        ComboBox1->clear();
        for (const QString &line : r.lines)
            ComboBox1->addItem(vj::trimCtl(line));
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setEditText(QString());
        if (!r.error.isEmpty()) setPanel(1, "File handling error occurred. Details: " + r.error);
    }

    // 16: start-up style, compared exactly.
    DONOTSCORE = 1;
    runStyle(vj::entryStyleFromConfig(startStyle));
    DONOTSCORE = 0;

    // 17-21.
    if (liveUpload == 0) {
        MenuItem28->setChecked(false);
        setPanel(0, "no upload");
    }
    if (contestMode == 1) programCaption = YPGMCAPTIONHHC;
    setWindowTitle(programCaption + " " + YPGMVERSION);
    // The logs are opened, appended to and created below the working folder.
    OpenDialog1InitialDir = QDir::toNativeSeparators(QDir::current().absoluteFilePath("log"));

    Timer1->start();
    Timer1Timer();
}

QString TForm1::configuredWebHost() const
{
    vj::MainSettings probe;
    vj::readConfigFile(probe, vj::programPath(YPATHCFG + "global.cfg"));
    const QString profile = vj::readProfileChoice(vj::programPath(YPATHCFG)).name.value_or(probe.profileFile);
    vj::readConfigFile(probe, vj::programPath(YPATHCFG + profile));
    return probe.webHost;
}

void TForm1::ReadConfig(const QString &path)
{
    if (auto err = vj::readConfigFile(*this, path)) setPanel(1, "File handling error occurred. Details: " + *err);
}

void TForm1::LoadBands()
{
    const QString path = vj::programPath(YPATHCFG + bandFile);
    if (!QFileInfo(path).isFile()) return;
    const vj::TextFileResult r = vj::readTextLines(path);
    ComboBox2->blockSignals(true);
    const QString text = ComboBox2->currentText();
    ComboBox2->clear();
    for (const QString &line : r.lines) {
        if (line.startsWith('#')) continue;
        ComboBox2->addItem(vj::bandItemFromLine(line, frequencyUnit == "khz"));
    }
    ComboBox2->setCurrentIndex(ComboBox2->findText(text));
    ComboBox2->setEditText(text);
    ComboBox2->blockSignals(false);
    if (!r.error.isEmpty()) {
        setPanel(1, "File handling error occurred. Details: " + r.error);
        statusBar()->repaint();
    }
}
