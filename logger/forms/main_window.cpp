// MainWindow: start-up, configuration, controls and menus.
#include "main_window.h"

#include "entry_keys.h"
#include "grid_column_fit.h"
#include "holzhammer_score_grid.h"
#include "log_grid_editor.h"
#include "log_record.h"
#include "main_settings.h"
#include "new_log_dialog.h"
#include "program_folder.h"
#include "recent_logs_menu.h"
#include "rig_follow.h"
#include "serviceops.h"
#include "start_up.h"
#include "station_panel.h"
#include "suggestion_strip.h"
#include "ui_helpers.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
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

MainWindow::MainWindow(VjWindows &windows, QWidget *parent)
    : QMainWindow(parent), thesaurus(vj::thesaurusFields()), m_windows(windows)
{
    setObjectName("Form1");
    // The order matters: startUp fills widgets made by createControls and clears the recent-logs
    // menu made by createMenus, and m_gridEditor must already exist when startUp calls clearEdited
    // on it.
    createControls();
    createMenus();
    connectHandlers();
    startUp();
    // Runs after startUp because settings.rig and settings.frequencyUnit are only read there.
    startRig();
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::finishBeforeQuit);
    vj::keepFieldsSingleLine(this);
}

void MainWindow::startRig()
{
    // Only an active rig setting makes a RigFollow; otherwise m_rigFollow stays empty and the
    // frequency and mode boxes are left to the operator.
    if (settings.rig.active())
        m_rigFollow =
            std::make_unique<RigFollow>(settings.rig, settings.frequencyUnit, frequencyBox, modeBox, rigLabel);
}

void MainWindow::releaseRigHold()
{
    // With no rig followed there is nothing to release, so the call does nothing.
    if (m_rigFollow) m_rigFollow->release();
}

MainWindow::~MainWindow()
{
    // The grid goes before the log dataset it shows: no grid handler runs in the tear-down, and an editor still
    // open never reaches a dataset that is gone.
    m_gridEditor.reset();
    // Nulled after deletion so that any later code in the tear-down that checks the pointer sees
    // the view as gone.
    delete logGrid;
    logGrid = nullptr;
}

// ---- status bar ----

void MainWindow::setPanel(StatusPanelId panel, const QString &text)
{
    // The id is used as an index into the panels createControls made at 0, 1 and 2, so each id
    // must convert to one of those.
    m_panels[int(panel)]->setText(text);
}

QString MainWindow::panelText(StatusPanelId panel) const
{
    return m_panels[int(panel)]->text();
}

// ---- controls ----

void MainWindow::createControls()
{
    // Every control below is placed at a fixed pixel rectangle inside this client widget; the
    // window starts at 936 by 440.
    auto *client = new QWidget(this);
    client->setObjectName("ClientArea");
    setCentralWidget(client);
    resize(936, 440);

    // Labels default to 60 by 16 pixels; callers pass a width only where the text needs more or
    // less room.
    auto label = [client](const char *name, const QString &text, int x, int y, int w = 60, int h = 16) {
        auto *l = makeWidget<QLabel>(client, name, QRect(x, y, w, h));
        l->setText(text);
        return l;
    };
    // The validator is parented to the edit, so it goes with the edit; only Call, Serial, Locator
    // and wkd Ref get upper case, while send, rcvd and Remarks keep what is typed.
    auto upper = [this](QLineEdit *e) { e->setValidator(new vj::UpperCaseValidator(e)); };

    callCaption = label("Label2", "Call", 32, 40);
    callEdit = makeWidget<QLineEdit>(client, "Edit1", QRect(32, 64, 80, 23));
    upper(callEdit);
    sendCaption = label("Label3", "send", 120, 40, 34);
    sendEdit = makeWidget<QLineEdit>(client, "Edit2", QRect(120, 64, 34, 23));
    rcvdCaption = label("Label4", "rcvd", 162, 40, 34);
    rcvdEdit = makeWidget<QLineEdit>(client, "Edit3", QRect(162, 64, 34, 23));
    serialCaption = label("Label13", "Serial", 304, 8);
    serialEdit = makeWidget<QLineEdit>(client, "Edit12", QRect(344, 8, 44, 23));
    upper(serialEdit);
    locatorCaption = label("Label5", "Locator", 204, 40);
    locatorEdit = makeWidget<QLineEdit>(client, "Edit4", QRect(204, 64, 56, 23));
    upper(locatorEdit);
    distanceLabel = label("Label14", QString(), 204, 88, 120);
    frequencyCaption = label("Label6", "MHz", 268, 40);
    frequencyBox = makeWidget<QComboBox>(client, "ComboBox2", QRect(272, 64, 80, 23));
    frequencyBox->setEditable(true);
    // NoInsert keeps the list fixed: typing 50 and pressing Enter leaves the seven items as they
    // are and the edit line showing 50.
    frequencyBox->setInsertPolicy(QComboBox::NoInsert);
    frequencyBox->addItems({"5", "7", "10", "14", "144", "432", "1296"});
    modeCaption = label("Label7", "Mode", 336, 40);
    modeBox = makeWidget<QComboBox>(client, "ComboBox1", QRect(336, 64, 60, 23));
    modeBox->setEditable(true);
    modeBox->setInsertPolicy(QComboBox::NoInsert);
    modeBox->addItems({"CW", "SSB", "FM"});
    // The mode box's line edit gets the upper-case validator, and inline completion fills in the
    // rest of a matching item, so typing S shows SSB with the added letters selected.
    modeBox->lineEdit()->setValidator(new vj::UpperCaseValidator(modeBox));
    modeBox->completer()->setCompletionMode(QCompleter::InlineCompletion);
    remarksCaption = label("Label8", "Remarks", 404, 40);
    remarksEdit = makeWidget<QLineEdit>(client, "Edit7", QRect(404, 64, 208, 23));
    referenceCaption = label("Label9", "wkd Ref", 620, 40);
    referenceEdit = makeWidget<QLineEdit>(client, "Edit8", QRect(620, 64, 80, 23));
    upper(referenceEdit);
    counterLabel = label("Label17", QString(), 620, 16, 90);
    nextNumberLabel = label("Label18", "SRX", 120, 88, 34);
    nextNumberLabel->setAlignment(Qt::AlignHCenter);
    QFont bold = nextNumberLabel->font();
    bold.setBold(true);
    nextNumberLabel->setFont(bold);
    // The serial number label starts hidden, like the serial field that startUp hides.
    nextNumberLabel->hide();

    logButton = makeWidget<QPushButton>(client, "Button1", QRect(792, 64, 75, 25));
    logButton->setText("Log");
    logButton->setDefault(true);
    spotButton = makeWidget<QPushButton>(client, "Button2", QRect(792, 96, 75, 25));
    spotButton->setText("&Spot");
    refreshButton = makeWidget<QPushButton>(client, "BitBtn1", QRect(24, 344, 100, 25));
    refreshButton->setText("Refresh");
    uploadButton = makeWidget<QPushButton>(client, "BitBtn2", QRect(132, 344, 120, 25));
    uploadButton->setText("&Upload to PKR");

    clockLabel = label("Label1", QString(), 795, 14, 120, 24);
    QFont clock = clockLabel->font();
    clock.setBold(true);
    clock.setPixelSize(20);
    clockLabel->setFont(clock);
    dateLabel = label("Label23", QString(), 795, 0, 120, 14);

    m_station = std::make_unique<StationPanel>(client);
    scoreNoteLabel = label("Label21", QString(), 24, 118, 200);
    scoreNote2Label = label("Label22", QString(), 240, 118, 200);
    infoLabel = label("Label16", QString(), 24, 100, 700);
    rigLabel = label("RigState", QString(), 264, 348, 456, 20);
    rigLabel->hide();

    suggestionStrip = makeWidget<SuggestionStrip>(client, "StringGrid1", QRect(720, 14, 56, 22));

    holzhammerGrid = makeWidget<HolzhammerScoreGrid>(client, "StringGrid2", QRect(736, 248, 195, 88));

    logGrid = makeWidget<QTableView>(client, "DBGrid1", QRect(24, 136, 700, 200));
    logGridModel = new vj::CsvTableModel(&logData(), this);
    logGrid->setModel(logGridModel);
    QFont titleFont = logGrid->horizontalHeader()->font();
    titleFont.setBold(true);
    logGrid->horizontalHeader()->setFont(titleFont);
    logGrid->verticalHeader()->hide();
    // Besides a double click and the edit key, any typed key starts a cell editor, so typing over
    // a cell replaces its value.
    logGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    m_gridFit = new GridColumnFit(logGrid, logGridModel);

    // Tab order of the entry line: Call, send, rcvd, Serial, Locator, MHz, Mode, Remarks, wkd Ref, grid, buttons.
    QWidget *order[] = {callEdit,    sendEdit,      rcvdEdit, serialEdit, locatorEdit,   frequencyBox, modeBox,
                        remarksEdit, referenceEdit, logGrid,  logButton,  refreshButton, uploadButton, spotButton};
    // Chains each widget to the next: the fourteen entries give thirteen setTabOrder calls, ending
    // at the Spot button.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);

    // Upload state and messages at fixed widths; the thesaurus entry takes the rest of the bar, at least 50 px.
    m_panels[0] = vj::addStatusPanel(statusBar(), "StatusBar1Panel0", 75);
    m_panels[1] = vj::addStatusPanel(statusBar(), "StatusBar1Panel1", 400);
    m_panels[2] = vj::addStatusPanel(statusBar(), "StatusBar1Panel2");
    m_panels[2]->setMinimumWidth(50);
    statusBar()->setObjectName("StatusBar1");

    clockTimer = new QTimer(this);
    clockTimer->setObjectName("Timer1");
    // One tick a second; the timer only starts at the end of startUp, and each tick calls
    // showClock.
    clockTimer->setInterval(1000);
}

void MainWindow::createMenus()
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
    // An item that only runs its handler is connected where it is made and kept nowhere else.
    auto command = [this, &item](QMenu *m, const char *name, const QString &text, auto run) {
        connect(item(m, name, text), &QAction::triggered, this, run);
    };

    fileMenu = menu(this, "FileMenu", "&File");
    bar->addMenu(fileMenu);
    command(fileMenu, "MenuItem1", "C&reate a Log", &MainWindow::createLog);
    command(fileMenu, "MenuItem2", "O&pen a Log", &MainWindow::openLog);
    // The recent-logs menu reports the chosen file name, which goes to openRecentLog.
    m_recentLogs =
        std::make_unique<RecentLogsMenu>(fileMenu, [this](const QString &fileName) { openRecentLog(fileName); });
    fileMenu->addSeparator();
    // Kept as a member, unlike the plain commands, because setLogButtonsEnabled enables it with
    // the log buttons and connectHandlers connects it.
    activationAction = item(fileMenu, "MenuItem61", "Check/&Update activation parameters");
    // Kept so setLogButtonsEnabled can disable the whole export submenu while no log is open.
    exportMenu = menu(fileMenu, "MenuItem11", "E&xport");
    fileMenu->addMenu(exportMenu);
    command(exportMenu, "MenuItem13", "ADIF", [this] { exportAdif(); });
    command(exportMenu, "MenuItem24", "ADIF with QSLMSG", &MainWindow::exportAdifWithQslMessages);
    command(exportMenu, "MenuItem51", "ADIF for WWFF upload", &MainWindow::exportAdifForWwff);
    command(exportMenu, "MenuItem14", "SOTA CSV", &MainWindow::exportSotaCsv);
    command(exportMenu, "MenuItem19", "REG1TEST (IARU Region 1 Contests)", &MainWindow::exportReg1TestIaru);
    command(exportMenu, "MenuItem50", "REG1TEST (NAC / PKRC)", &MainWindow::exportReg1TestNac);
    command(exportMenu, "MenuItem39", "Holzhammer Contest", &MainWindow::exportHolzhammer);
    command(exportMenu, "MenuItem52", "WNA", &MainWindow::exportWna);
    downloadMenu = menu(fileMenu, "MenuItem21", "Do&wnload");
    fileMenu->addMenu(downloadMenu);
    command(downloadMenu, "MenuItem22", "PKR Thesaurus", &MainWindow::downloadThesaurus);
    fileMenu->addSeparator();
    command(fileMenu, "MenuItem3", "C&lose", &MainWindow::closeLog);

    styleMenu = menu(this, "StyleMenu", "St&yle");
    bar->addMenu(styleMenu);
    defaultStyleAction = item(styleMenu, "MenuItem8", "Default");
    noLocatorStyleAction = item(styleMenu, "MenuItem9", "w/o Locator");
    locatorSerialStyleAction = item(styleMenu, "MenuItem10", "Locator + Serial No.");
    serialStyleAction = item(styleMenu, "MenuItem35", "Serial No.");
    holzhammerStyleMenu = menu(styleMenu, "MenuItem40", "Holzhammer");
    styleMenu->addMenu(holzhammerStyleMenu);
    holzhammerStyleAction = item(holzhammerStyleMenu, "MenuItem41", "HHC ohne Locator-Eingabe");
    holzhammerLocatorStyleAction = item(holzhammerStyleMenu, "MenuItem42", "HHC mit Locator-Eingabe");
    // All six style items are checkable; their handlers are connected in connectHandlers through
    // styleMenuItems.
    for (QAction *a : {defaultStyleAction, noLocatorStyleAction, locatorSerialStyleAction, serialStyleAction,
                       holzhammerStyleAction, holzhammerLocatorStyleAction})
        a->setCheckable(true);

    liveMenu = menu(this, "LiveMenu", "li&ve");
    bar->addMenu(liveMenu);
    command(liveMenu, "MenuItem27", "U&pload Info Text", &MainWindow::uploadInfoText);
    liveUploadAction = item(liveMenu, "MenuItem28", "Live QSO Upload");
    liveUploadAction->setCheckable(true);
    // Live upload starts checked; startUp unchecks it when the settings turn it off.
    liveUploadAction->setChecked(true);

    configMenu = menu(this, "ConfigMenu", "Confi&g");
    bar->addMenu(configMenu);
    command(configMenu, "MenuItem55", "Quick Startup Configuration", &MainWindow::showQuickStart);
    command(configMenu, "MenuItem16", "QRGs", &MainWindow::editFrequencies);
    command(configMenu, "MenuItem17", "Modes", &MainWindow::editModes);
    command(configMenu, "MenuItem18", "PKR", &MainWindow::editProfiles);
    command(configMenu, "MenuItem37", "Load Config", &MainWindow::loadConfig);
    command(configMenu, "MenuItem43", "Edit Global Config", &MainWindow::editGlobalConfig);
    command(configMenu, "B_ReRun", "restart VJ", &MainWindow::restart);

    helpMenu = menu(this, "HelpMenu", "&Help");
    bar->addMenu(helpMenu);
    command(helpMenu, "MenuItem54", "New Version available?", &MainWindow::checkVersion);
    command(helpMenu, "MenuItem44", "Control Keys", &MainWindow::showControlKeys);
    command(helpMenu, "MenuItem6", "Inf&o", &MainWindow::showInfo);
    command(helpMenu, "MenuItem53", "Check Internet Connection", [this] { m_service.checkConnection(); });

    windowMenu = menu(this, "WindowMenu", "Window");
    bar->addMenu(windowMenu);
    command(windowMenu, "MenuItem46", "Partial Check fm THS", &MainWindow::showPartialCheck);
    command(windowMenu, "MenuItem47", "VHF/UHF Spots", &MainWindow::showVhfSpots);
    command(windowMenu, "MenuItem48", "PKR DX Spider", &MainWindow::showDxSpider);
    command(windowMenu, "MenuItem49", "NATTER Chat", &MainWindow::showChat);
}

void MainWindow::connectHandlers()
{
    connect(logButton, &QPushButton::clicked, this, &MainWindow::logContact);
    connect(refreshButton, &QPushButton::clicked, this, &MainWindow::refreshLog);

    connect(activationAction, &QAction::triggered, this, &MainWindow::checkActivationParameters);

    const auto styleItems = styleMenuItems();
    // The item at index i runs the style i steps after Default, so styleMenuItems must list the
    // items in the enum's order: index 2 runs Default plus 2.
    for (int i = 0; i < int(styleItems.size()); ++i)
        connect(styleItems[i], &QAction::triggered, this,
                [this, i] { runStyle(vj::EntryStyle(int(vj::EntryStyle::Default) + i)); });

    // The toggle decides the check mark itself.
    connect(liveUploadAction, &QAction::triggered, this, [this](bool) {
        // A checkable action has already flipped its own mark before triggered arrives; flipping
        // it back lets toggleLiveUpload start from the mark as it stood before the click.
        liveUploadAction->setChecked(!liveUploadAction->isChecked());
        toggleLiveUpload();
    });

    connect(clockTimer, &QTimer::timeout, this, &MainWindow::showClock);
    connectServiceOperations();
    connectWindowsAndConfig();
    connectGridHandlers();

    // The entry fields, the Log button and both combo boxes are watched so eventFilter sees their
    // keys and focus changes; the strip's viewport is watched for double clicks.
    for (QWidget *w :
         {static_cast<QWidget *>(callEdit), static_cast<QWidget *>(sendEdit), static_cast<QWidget *>(rcvdEdit),
          static_cast<QWidget *>(serialEdit), static_cast<QWidget *>(locatorEdit), static_cast<QWidget *>(remarksEdit),
          static_cast<QWidget *>(referenceEdit), static_cast<QWidget *>(logButton),
          static_cast<QWidget *>(frequencyBox), static_cast<QWidget *>(modeBox)})
        w->installEventFilter(this);
    suggestionStrip->viewport()->installEventFilter(this);
    // Only Call, Locator, MHz and Mode report changes while typing; send, rcvd, Remarks and wkd
    // Ref do not.
    connect(callEdit, &QLineEdit::textChanged, this, [this] { entryChanged(callEdit); });
    connect(locatorEdit, &QLineEdit::textChanged, this, [this] { entryChanged(locatorEdit); });
    connect(frequencyBox, &QComboBox::currentTextChanged, this, [this] { entryChanged(frequencyBox); });
    connect(modeBox, &QComboBox::currentTextChanged, this, [this] { entryChanged(modeBox); });
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == suggestionStrip->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            // Let the grid select the clicked cell first.
            QTimer::singleShot(0, this, &MainWindow::takeClickedStripCell);
        }
        // The double click is still passed on after the deferred call is queued, so the strip
        // handles it normally.
        return QMainWindow::eventFilter(watched, event);
    }
    // The combo boxes themselves are watched: the window system gives their keys to the box, which hands them
    // to its line edit by a direct call that no filter sees.
    QWidget *w = qobject_cast<QWidget *>(watched);
    // Any watched object that is not a widget is passed on untouched.
    if (!w) return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int vk = vj::programKeyCode(key->key());
        // A key the entry handler takes is swallowed here and never reaches the field; only keys
        // it declines go on to the Enter check.
        if (entryKeyDown(w, vk, key->key())) return true;
        // Enter in any field of the entry line presses the default button; with no log open it says why
        // nothing is logged.
        if (vk == 13) {
            if (logButton->isEnabled())
                logButton->click();
            else
                setPanel(StatusPanelId::Message, noLogOpenText);
            // Returning true keeps Enter from reaching the field or box, so a combo box does not
            // also act on it.
            return true;
        }
        break;
    }
    case QEvent::KeyRelease:
        // Key releases go to the entry handler and then on to the base filter; they are never
        // swallowed.
        entryKeyUp(w, static_cast<QKeyEvent *>(event)->key());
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

void MainWindow::setLogButtonsEnabled(bool on)
{
    // The four buttons, the export menu and the activation item all follow whether a log is open;
    // startUp turns them off.
    for (QWidget *b : {static_cast<QWidget *>(logButton), static_cast<QWidget *>(spotButton),
                       static_cast<QWidget *>(refreshButton), static_cast<QWidget *>(uploadButton)})
        b->setEnabled(on);
    exportMenu->setEnabled(on);
    activationAction->setEnabled(on);
}

// ---- start-up ----

void MainWindow::startUp()
{
    // Every field, label and setting back to its default before the files are read.
    settings = vj::startUpSettings(activatorCaption);
    callEdit->clear();
    locatorEdit->clear();
    remarksEdit->clear();
    referenceEdit->clear();
    // Both reports start at 59 for each new start.
    sendEdit->setText("59");
    rcvdEdit->setText("59");
    activation = vj::ActivationValues();
    serialEdit->clear();
    m_station->clear();
    for (QLabel *l : {infoLabel, distanceLabel, counterLabel, nextNumberLabel, scoreNoteLabel, scoreNote2Label})
        l->clear();
    setPanel(StatusPanelId::Message, QString());
    setPanel(StatusPanelId::Thesaurus, QString());
    // m_gridEditor and m_recentLogs are used here without a check, so both must exist before
    // startUp runs.
    m_gridEditor->clearEdited();
    m_recentLogs->clear();
    m_entry.clear();
    // With the buttons off, Enter in the entry line shows the no-log text instead of logging.
    setLogButtonsEnabled(false);
    // Upload files left in the temporary folder are cleared before anything new is written there.
    vj::removeStaleUploadFiles(vj::paths::tmpFolder);

    // The service host decides which windows may reopen later. The host is a setting, so it is looked up in
    // the configuration files before the test; everything else of them is read further down.
    settings.webHost = vj::configuredWebHost();
    testReachability(ReachabilityReport::PanelAndInfo);

    // No serial field yet, the counter of no log, empty MHz and Mode boxes, live upload ok.
    serialEdit->hide();
    serialCaption->hide();
    showCurrentLog();
    // Clearing the index and then the edit text leaves each box with no item chosen and an empty
    // line.
    modeBox->setCurrentIndex(-1);
    modeBox->setEditText(QString());
    frequencyBox->setCurrentIndex(-1);
    frequencyBox->setEditText(QString());
    // Stands unless the settings turn live upload off further down, where it becomes no upload.
    setPanel(StatusPanelId::Upload, "upload ok");
    suggestionStrip->setColumnCount(1);

    // The thesaurus beside the program, if there is one.
    if (auto message = vj::openStartUpThesaurus(thesaurus)) setPanel(StatusPanelId::Message, *message);

    // The service profile and the configuration files; a later message stands over an earlier one.
    for (const QString &message : vj::readStartUpConfiguration(settings))
        setPanel(StatusPanelId::Message, message);

    // The frequency caption follows the unit the settings chose.
    frequencyCaption->setText(settings.frequencyUnit == vj::FrequencyUnit::kHz ? "kHz" : "MHz");

    // Mode list, every line an item.
    if (const std::optional<vj::ListFileItems> modes = vj::readModeList()) {
        modeBox->clear();
        for (const QString &item : modes->items)
            modeBox->addItem(item);
        modeBox->setCurrentIndex(-1);
        modeBox->setEditText(QString());
        // The read error is shown even when items were loaded, so a partly read list still fills
        // the box.
        if (modes->error) setPanel(StatusPanelId::Message, *modes->error);
    }

    // Start-up style, compared exactly; scoring waits until the style is set.
    scoringPaused = true;
    runStyle(settings.startStyle);
    scoringPaused = false;

    // Live upload off when the settings say so; the caption of the mode and version.
    if (!settings.liveUpload) {
        liveUploadAction->setChecked(false);
        setPanel(StatusPanelId::Upload, "no upload");
    }
    // Holzhammer contest mode replaces the caption read from the settings before the version is
    // added.
    if (settings.contestMode == vj::ContestMode::Holzhammer) settings.programCaption = contestCaption;
    setWindowTitle(settings.programCaption + " " + programVersion);
    // The logs are opened, appended to and created below the working folder.
    openLogDir = QDir::toNativeSeparators(QDir::current().absoluteFilePath("log"));

    clockTimer->start();
    // Called once by hand so the clock and date show at once instead of after the first second.
    showClock();
}

void MainWindow::openThesaurus(const QString &path)
{
    // Only a returned message is shown; a thesaurus opened without one leaves the panel as it was.
    if (auto message = vj::openThesaurusFile(thesaurus, path)) setPanel(StatusPanelId::Message, *message);
}

void MainWindow::loadBands()
{
    const std::optional<vj::ListFileItems> bands = vj::readBandList(settings.bandFile, settings.frequencyUnit);
    // With no band list read, the current frequency items are kept.
    if (!bands) return;
    // Signals are blocked so clearing and refilling the box does not send currentTextChanged to
    // entryChanged for each step.
    frequencyBox->blockSignals(true);
    // The text is taken before clear, which would empty it.
    const QString text = frequencyBox->currentText();
    frequencyBox->clear();
    for (const QString &item : bands->items)
        frequencyBox->addItem(item);
    // findText gives -1 when the old text is not in the new list: with 144 listed it is selected
    // again, while 50 leaves no item chosen.
    frequencyBox->setCurrentIndex(frequencyBox->findText(text));
    // Puts the old text back in the edit line in either case, so a value not in the list, such as
    // 50, still shows.
    frequencyBox->setEditText(text);
    frequencyBox->blockSignals(false);
    if (bands->error) {
        setPanel(StatusPanelId::Message, *bands->error);
        // Drawn at once so the error is visible before the event loop next runs.
        statusBar()->repaint();
    }
}
