// MainWindow: the main logging window of vj.
#pragma once

#include "call_checks.h"
#include "contact_entry.h"
#include "csv_dataset.h"
#include "csv_table_model.h"
#include "entry_journal.h"
#include "entry_line.h"
#include "entry_style.h"
#include "log_export.h"
#include "log_record.h"
#include "log_score.h"
#include "main_settings.h"
#include "open_log.h"
#include "program_folder.h"
#include "program_version.h"
#include "reg1test_export.h"
#include "scoring.h"
#include "service_operations.h"

#include <QMainWindow>
#include <QString>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTimer;
class RigFollow;
class SuggestionStrip;
class HolzhammerScoreGrid;
class GridColumnFit;
class LogGridEditor;
class StationPanel;
class RecentLogsMenu;
class VjWindows;
class WindowPlacementStore;
namespace vj {
class StatusPanel;
}

// The panels of the status bar, left to right: the live upload state, messages, the thesaurus entry of the call.
enum class StatusPanelId { Upload, Message, Thesaurus };

// What the reachability test shows besides its result: nothing, status panel 1, or panel 1 and the info label.
enum class ReachabilityReport { Silent, Panel, PanelAndInfo };

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(VjWindows &windows, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Program constants.
    static inline const QString activatorCaption = "VJ Marten Activator Log";
    static inline const QString contestCaption = "VJ Marten Holzhammer-Contest Log";
    static inline const QString programVersion = vj::VERSION_TEXT;
    static inline const QString versionNumber = vj::VERSION_NUMBER;
    static inline const QString programDate = vj::VERSION_DATE;
    static inline const QString noLogOpenText = "No log open: File > Create a Log or Open a Log first";

    void setPanel(StatusPanelId panel, const QString &text);
    QString panelText(StatusPanelId panel) const;

    // ---- reachability ----
    // Reports the result as asked; true when reachable.
    bool testReachability(ReachabilityReport report);
    bool internetReachable() const; // by the last test
    const vj::EntryLine &entryLine() const { return m_entry; }

    // ---- state ----
    const vj::MainSettings &mainSettings() const { return settings; }
    const vj::Thesaurus &loadedThesaurus() const { return thesaurus; }
    // Opens the thesaurus at path anew; a file error is shown in status panel 1.
    void openThesaurus(const QString &path);
    const vj::ActivationValues &logActivation() const { return activation; }
    vj::EntryStyle currentStyle() const { return entryStyle; }
    bool gridEdited() const; // a cell of the log grid changed since its editor opened
    const vj::OpenLog &currentLog() const { return m_openLog; }
    const vj::ScoreResult &score() const { return m_score.distances(); } // of scoreLog

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // A struct of their own, so the configuration reader fills them without a window.
    vj::MainSettings settings;
    vj::Thesaurus thesaurus;
    vj::ActivationValues activation; // own call, operator, references and locator of the open log
    vj::EntryStyle entryStyle = vj::EntryStyle::Default;

    // ---- start-up and configuration ----
    void startUp();
    void loadBands();

    // ---- log files ----
    void openLogFile(const QString &path);
    void showCurrentLog();
    void writeLogHeader();
    void refreshLog();
    void openLog();
    void closeLog();
    void rememberLastLog();
    void showClock();
    void restoreWindows(); // placement and recent logs restored when first shown
    void saveWindows();    // placement and recent logs written when closed
    WindowPlacementStore placementStore() const;
    // Every way out of the open log (closing, restart, another log) first finishes a pending grid edit and
    // writes the header as File > Close does. False when the edit could not be written: the error has been
    // shown and the log, the edit and the window stay.
    bool leaveLog();
    // Writes a grid edit held by the log dataset back to the file; false (error in status panel 1) when the
    // edit could not be written and is still held. shown: the message shown, also for an edit dropped because
    // its record's line was changed by another program meanwhile.
    bool writeBackLog(QString *shown = nullptr);

    // ---- entry styles ----
    void applyStyleHeading();
    void configureLogGrid();
    // The grid's serial and locator columns as the current style has them.
    void showStyleColumns();
    // Makes `style` current and lays the window out for it, as its row of the styles' table says.
    void runStyle(vj::EntryStyle style);
    void placeEntryFields(const vj::EntryStyleLayout &layout);
    // The Style menu's items in the order of the styles' numbers.
    std::array<QAction *, 6> styleMenuItems() const;

    // ---- scoring ----
    void scoreLog();
    void scoreHolzhammer();
    // After records were appended from row from on: the running totals take the new records when they were
    // taken at the dataset's revision before the append, otherwise the log is scored anew.
    void scoreAppended(int from, quint64 revisionBefore);

    // ---- logging a contact ----
    void logContact();
    void toggleLiveUpload();
    void createLog();
    void checkActivationParameters();
    // The activation dialog's values become the log's (trimmed, cut to 20 bytes, the locator to 6).
    void takeDialogActivation();
    void logToJournal(const QString &what);
    // Focus entering an entry field or the Log button (journal snapshots).
    void entryFocusIn(QWidget *w);
    // The journal line of the entry fields; the error text when the journal cannot be written.
    std::optional<QString> writeJournalEntry(const QString &what);
    // Appends the record with its QSO number (counted from the file, then kept in qsoNumber); the line appended, or
    // empty when the contact could not be stored (status panel 1 says why). appended: the bytes the file grew
    // by, set only when the file was otherwise still the one the open log read.
    QString storeContact(const QString &record, QByteArray *appended = nullptr);
    // Reopens the log view on its last record. appended: the bytes the Log button has just added to a file
    // that was otherwise unchanged, taken into the open log instead of reading it again (then true).
    bool showLogAfterAppend(const QByteArray &appended = QByteArray());
    void uploadContact(const QString &line, const QString &call);
    // Sends one record line to the service (edited: a corrected contact) and applies the reply rule.
    void sendLiveRecord(const QString &line, bool edited);
    // Every record takes the activation values (upper case); the file is written back through the dataset.
    void rewriteActivationFields();

    // ---- entry checks and keys ----
    // Key-down in an entry field or the Log button; true swallows the key.
    // key: the program's key code; keyCode: the window system's, which tells every key apart.
    bool entryKeyDown(QWidget *w, int key, int keyCode);
    void entryKeyUp(QWidget *w, int keyCode);
    // Focus leaving an entry field.
    void entryExit(QWidget *w);
    // Text change of the Locator field; change of the MHz or Mode box.
    void entryChanged(QWidget *w);
    void takeClickedStripCell();
    void suggestForCall();
    void hideStrip();
    void lookUpCallInThesaurus();
    void lookUpTypedCall();
    void checkCall();
    void showDistance();
    void lookUpTypedLocator();
    void checkLocator();
    void checkSerial();
    void clearEntry();
    void trimEntryFields();
    // Takes a strip cell into Call or Locator: by Ctrl+L (the next cell) or at the clicked column.
    void takeStripCell(bool byKey);

    // ---- exports ----
    void exportAdif(bool wwff = false); // wwff: the WWFF file, named by the references
    void exportAdifWithQslMessages();
    void exportAdifForWwff();
    void exportSotaCsv();
    void exportReg1TestIaru();
    void exportReg1TestNac();
    void exportHolzhammer();
    void exportWna();
    QString bandName(const QString &frequency) const; // band name of a logged frequency, by frequencyUnit
    void exportReg1Test(vj::EdiType ediType);
    vj::LogExport logExport() const; // the export files of the open log

    // ---- log upload, live text and spots, VHF spots, version check and thesaurus download ----
    void connectServiceOperations();
    void uploadLog();
    void uploadInfoText();
    void spotCall();
    void checkVersion(); // New Version available?
    void downloadThesaurus();

    // ---- quick start-up, service profiles and editor, help and tool windows, Window menu ----
    void connectWindowsAndConfig();
    void offerQuickStart(); // the quick start-up dialog on the first activation of a first run
    void showQuickStart();
    void editFrequencies();
    void editModes();
    void editProfiles();
    void loadConfig();
    void editGlobalConfig();
    void restart();
    void showControlKeys();
    void showInfo();
    void showPartialCheck();
    void showVhfSpots();
    void showDxSpider();
    void showChat();
    // Edits a file of the cfg folder with the configured editor and waits for it.
    void editConfigFile(const QString &name);

    // ---- rig control ----
    // The radio's frequency and mode in the MHz and Mode boxes until the operator types or picks there; that
    // stands until the contact is logged or wiped (releaseRigHold).
    void startRig();
    void releaseRigHold();
    std::unique_ptr<RigFollow> m_rigFollow; // none without rig=
    QLabel *rigLabel = nullptr;

    // ---- editing the log in the grid ----
    // The grid's editing, with the journal, the re-upload and the write-back of this window as its hooks.
    void connectGridHandlers();
    void logGridLeft(); // the focus left the grid: the log written back and read anew
    void sendCorrectedContact(int row);
    std::unique_ptr<LogGridEditor> m_gridEditor;

    VjWindows &m_windows; // the set this window belongs to; the others are created after it
    // The service requests; they report in status panel 1.
    ServicePanel servicePanel();
    ServiceOperations m_service{settings, this, servicePanel()};
    // Live upload goes off unless on: the service refused a contact or could not be reached.
    void keepLiveUpload(bool on);
    void createControls();
    void createMenus();
    void returnToCallField();
    void connectHandlers();
    void setLogButtonsEnabled(bool on);
    // The counter (prefix + next number) and the bare number under the reports.
    void showNextNumber(const QString &next, const QString &prefix);
    // Default and Locator + Serial No. score distances, the Holzhammer styles their grid, the others nothing.
    void scoreForStyle();
    // Shows why the log could not be closed or read and fills the grid from what is open now; true when the file
    // was opened.
    bool showReading(const vj::OpenLog::Reading &reading);
    // Opens the current log's file anew; true when it was reopened.
    bool reopenLog();
    // The activation parameters dialog in create mode, its values taken over (a new log, or one without own call
    // sign).
    void askActivationParameters();

    vj::StatusPanel *m_panels[3] = {nullptr, nullptr, nullptr};
    bool m_shown = false;
    vj::LogScore m_score;    // the running score of the open log
    QString m_scoreShownFor; // the log whose score the labels and the Holzhammer grid show
    void startScoreForLog();
    void showScore();
    void showHolzhammerScore();
    // File > LastLog; made with the File menu.
    std::unique_ptr<RecentLogsMenu> m_recentLogs;
    void openRecentLog(const QString &fileName);
    // The entry line's decisions and state; the fields, the boxes and the strip are read and written here.
    vj::EntryLine m_entry;
    vj::EntryContext entryContext() const;
    std::optional<vj::EntryControl> entryControlOf(const QWidget *w) const;
    void runEntryAction(vj::EntryAction action);
    // Status panel 2 and the strip after a thesaurus look-up; nothing looked up: panel 2 cleared.
    void showThesaurusLookup(const std::optional<vj::ThesaurusLookup> &r);
    void showInfoText(const vj::InfoText &info); // the info label
    void showHolzhammerNumber(const vj::HolzhammerLookup &r);
    // The closing steps run once, also when the program is told to quit without the window being closed.
    bool m_closed = false;
    void finishBeforeQuit();
    // The closing steps: the pending grid edit, the header and the window state written, with no request
    // started or waited for; false when the log could not be written (the box has been shown).
    bool runClosingSteps();
    // Set while the closing steps run: an edited contact is not sent then, a later log upload takes it.
    bool m_closing = false;

    // ---- controls (objectNames as set in createControls) ----
    // The entry line.
    QLineEdit *callEdit = nullptr, *sendEdit = nullptr, *rcvdEdit = nullptr, *serialEdit = nullptr,
              *locatorEdit = nullptr, *remarksEdit = nullptr;
    QLineEdit *referenceEdit = nullptr; // the reference worked
    QComboBox *frequencyBox = nullptr, *modeBox = nullptr;
    QPushButton *logButton = nullptr, *spotButton = nullptr, *refreshButton = nullptr, *uploadButton = nullptr;
    QLabel *callCaption = nullptr, *sendCaption = nullptr, *rcvdCaption = nullptr, *serialCaption = nullptr,
           *locatorCaption = nullptr, *frequencyCaption = nullptr, *modeCaption = nullptr, *remarksCaption = nullptr,
           *referenceCaption = nullptr;
    QLabel *distanceLabel = nullptr;   // to the locator being entered
    QLabel *infoLabel = nullptr;       // worked before, partial matches, reachability
    QLabel *counterLabel = nullptr;    // "QSO " and the next number
    QLabel *nextNumberLabel = nullptr; // the next number alone, under the reports
    QLabel *clockLabel = nullptr, *dateLabel = nullptr;
    // The activation values and the distance score.
    std::unique_ptr<StationPanel> m_station;
    QLabel *scoreNoteLabel = nullptr, *scoreNote2Label = nullptr;
    QTableView *logGrid = nullptr;
    SuggestionStrip *suggestionStrip = nullptr;
    HolzhammerScoreGrid *holzhammerGrid = nullptr;
    QTimer *clockTimer = nullptr;
    vj::CsvTableModel *logGridModel = nullptr;
    GridColumnFit *m_gridFit = nullptr; // the grid's column widths, owned by the model
    // ---- menu (objectNames as set in createMenus) ----
    QMenu *fileMenu = nullptr, *styleMenu = nullptr, *liveMenu = nullptr, *configMenu = nullptr, *helpMenu = nullptr,
          *windowMenu = nullptr;
    QMenu *exportMenu = nullptr;
    QMenu *downloadMenu = nullptr;
    QMenu *holzhammerStyleMenu = nullptr;
    QAction *activationAction = nullptr, *liveUploadAction = nullptr;
    QAction *defaultStyleAction = nullptr, *noLocatorStyleAction = nullptr, *locatorSerialStyleAction = nullptr,
            *serialStyleAction = nullptr, *holzhammerStyleAction = nullptr, *holzhammerLocatorStyleAction = nullptr;

    vj::OpenLog m_openLog{
        vj::paths::logFolder}; // the open log: its dataset, file names and QSO number, and the file work
    vj::CsvDataset &logData() { return m_openLog.dataset(); }
    const vj::CsvDataset &logData() const { return m_openLog.dataset(); }
    // The open log's journal; its failures are shown over this window.
    EntryJournal m_journal{settings, m_openLog, m_entry, this};
    QString openLogDir;
    static inline const QString logFileFilter = "csv|*.csv";
    // While a style is switched on as part of a larger step, the scoring waits for that step.
    bool scoringPaused = false;
};
