// MainWindow: log upload, live text and spots, version check and thesaurus download.
#include "live_text_dialog.h"
#include "log_record.h"
#include "main_window.h"
#include "message_box.h"
#include "modal_dialog.h"
#include "new_log_dialog.h"
#include "program_folder.h"
#include "service.h"
#include "serviceops.h"
#include "spot_dialog.h"
#include "text.h"
#include "text_file.h"
#include "upload_dialog.h"
#include "vj_windows.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

namespace {
// The local copy of the version file; it exists only while the check runs.
const QString versionFile = "tmp/win_version.txt";

// Operations asked for from a menu or a button send nothing when the host is unreachable, and say so.
bool reachableOrSay(MainWindow *w)
{
    if (w->testReachability(ReachabilityReport::Panel)) return true;
    vj::MessageBox::show(w, vj::unreachableText);
    return false;
}
// A frequency that is no number stays as it is, so the spot dialog shows why it refuses to send it.
QString spotKhzText(const QString &frequency, vj::FrequencyUnit unit)
{
    return vj::spotKhz(frequency, unit).value_or(vj::cutChars(vj::trimCtl(frequency), 25));
}
} // namespace

void MainWindow::connectServiceOperations()
{
    connect(uploadButton, &QPushButton::clicked, this, &MainWindow::uploadLog);
    connect(spotButton, &QPushButton::clicked, this, &MainWindow::spotCall);
    connect(infoTextAction, &QAction::triggered, this, &MainWindow::uploadInfoText);
    connect(versionAction, &QAction::triggered, this, &MainWindow::checkVersion);
    connect(thesaurusDownloadAction, &QAction::triggered, this, &MainWindow::downloadThesaurus);
}

// ---- log upload ----

void MainWindow::uploadLog()
{
    if (!reachableOrSay(this)) return;
    const QString path = createUploadFile();
    m_windows.uploadDialog()->setUpload(vj::logUploadUrl(settings.serviceUrl), path);
    m_windows.uploadDialog()->setWindowTitle("Upload to PKR [" + QDir::toNativeSeparators(tmpFolder) +
                                             QFileInfo(path).fileName() + " to " + settings.serviceUser + "]");
    // Tried (how it went told in a message box) or cancelled, the upload file goes.
    vj::showUntilClosed(*m_windows.uploadDialog());
    QFile::remove(path);
    callEdit->setFocus();
}

QString MainWindow::createUploadFile()
{
    const QString path = vj::uploadFilePath(tmpFolder, logFileName);
    const QVector<vj::LogRecord> records = logData.isActive() ? vj::allRecords(logData) : QVector<vj::LogRecord>();
    // Written whole or not at all: a failed write leaves no half file to be posted.
    if (auto err =
            vj::writeUploadFile(path, vj::uploadFileLines(settings.serviceUser, settings.servicePassword, records))) {
        setPanel(StatusPanelId::Message, "File handling error occurred. Details: EInOutError\\" + *err);
        return path;
    }
    setPanel(StatusPanelId::Message, "Uploadfile " + path + " created.");
    return path;
}

// ---- live text and spots ----

void MainWindow::uploadInfoText()
{
    if (!reachableOrSay(this)) return;
    m_windows.liveTextDialog()->prepare(settings.serviceUrl, settings.serviceUser, settings.servicePassword);
    // The dialog sends the text and shows the reply itself.
    vj::showUntilClosed(*m_windows.liveTextDialog());
}

void MainWindow::spotCall()
{
    if (!reachableOrSay(this)) return;
    // The mode and the actual mode stay from the last proposal while the log gives none.
    SpotProposal p = m_windows.spotDialog()->proposal();
    p.call.clear();
    p.khz.clear();
    p.actualKhz.clear();
    p.info.clear();
    p.reference.clear();

    if (auto err = logData.close()) setPanel(StatusPanelId::Message, "File handling error occurred. Details: " + *err);
    refreshGrid();
    const QString log = logFolder + logFileName;
    if (!logFileName.isEmpty() && QFileInfo(log).isFile()) {
        logData.setFileName(log);
        if (auto err = logData.open())
            setPanel(StatusPanelId::Message, "File handling error occurred. Details: " + *err);
        refreshGrid();
        if (logData.isActive()) {
            logData.last();
            const int n = logData.recordCount();
            const vj::LogRecord last = n > 0 ? vj::recordAt(logData, n - 1) : vj::LogRecord();
            p.call = vj::cutChars(last[vj::F_CALL], 15);
            p.khz = vj::cutChars(spotKhzText(last[vj::F_MHZ], settings.frequencyUnit), 50);
            p.info = vj::cutChars(last[vj::F_LOCATOR], 50);
            p.reference = vj::cutChars(last[vj::F_REFERENCE], 15);
            p.mode = vj::cutChars(last[vj::F_MODE], 15);
            p.actualKhz = vj::cutChars(spotKhzText(frequencyBox->currentText(), settings.frequencyUnit), 10);
            p.actualMode = vj::cutChars(modeBox->currentText(), 10);
            configureLogGrid();
        }
    }
    p.myCall = vj::cutChars(activation.myCall, 15);
    // Whole, as every other request sends them.
    p.user = settings.serviceUser;
    p.password = settings.servicePassword;
    p.url = settings.serviceUrl;
    p.myReference = vj::cutChars(myReferenceLabel->text(), 15);
    p.selfSpotInfo =
        vj::selfSpotInfo(crossReferences12Label->text(), crossReferences34Label->text(), myLocatorLabel->text());
    infoLabel->setText(vj::urlForDisplay(p.url));
    m_windows.spotDialog()->prepare(p);
    // The dialog sends the spot and shows the reply itself.
    vj::showUntilClosed(*m_windows.spotDialog());
}

// ---- version check and thesaurus download ----

void MainWindow::checkVersion()
{
    if (!reachableOrSay(this)) return;
    const auto report = [this](const QString &text) {
        setPanel(StatusPanelId::Message, text);
        statusBar()->repaint();
    };
    report("Check Version ... ");
    QFile file(versionFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        report(vj::FAILURE_PREFIX + "Cannot create " + versionFile + ": " + file.errorString());
        return;
    }
    const vj::ServiceReply r = vj::fetchVersion(settings.serviceUrl);
    const bool written = !r.error && file.write(r.body) == r.body.size();
    const QString writeError = file.errorString();
    file.close();
    if (r.error || !written) {
        QFile::remove(versionFile);
        report(r.error ? vj::failureText(*r.error, vj::CONNECTION_PREFIX)
                       : vj::FAILURE_PREFIX + "Cannot write " + versionFile + ": " + writeError);
        return;
    }
    const vj::TextFileResult read = vj::readTextLines(versionFile);
    QFile::remove(versionFile);
    if (!read.error.isEmpty()) {
        report(vj::FAILURE_PREFIX + read.error);
        return;
    }
    const QString line = read.lines.isEmpty() ? QString() : read.lines.first();
    report(vj::versionMessage(line, versionNumber, vj::downloadPage(settings.serviceUrl)));
}

void MainWindow::downloadThesaurus()
{
    if (!reachableOrSay(this)) return;
    setPanel(StatusPanelId::Message, "Start Download ... ");
    statusBar()->repaint();
    const QString ths = vj::programPath(thesaurusFile);
    // The whole body is in memory before pkr.ths is replaced, and the replacement is one rename.
    const vj::ServiceReply r = vj::fetchThesaurus(settings.serviceUrl);
    std::optional<QString> failure;
    if (r.error)
        failure = vj::failureText(*r.error, vj::THESAURUS_PREFIX);
    else if (auto err = vj::thesaurusProblem(r.body))
        failure = vj::FAILURE_PREFIX + *err;
    else if (auto err = vj::writeWholeFile(ths, r.body))
        failure = vj::FAILURE_PREFIX + *err;

    thesaurus.close();
    thesaurus.setFileName(ths);
    if (QFileInfo(ths).isFile()) {
        if (auto err = thesaurus.open(); err && !failure) failure = vj::FAILURE_PREFIX + *err;
    }
    setPanel(StatusPanelId::Message, failure ? *failure : QString("*** Ready"));
    statusBar()->repaint();
}
