/*
 * Carries out the main window's requests to the PKR service. Settings are read through a
 * reference, and progress goes through the ServicePanel callbacks, each text shown and then
 * repainted before the next call. The last reachability result is kept in m_reachable for
 * reachable() and checkConnection. Upload methods build a file or send one record line and report
 * the outcome. spotProposal fills a SpotProposal from the last log record and the window's values.
 * checkVersion and downloadThesaurus fetch from the service, write files and report failures with
 * prefixed texts.
 */
#include "service_operations.h"

#include "call_checks.h"
#include "message_box.h"
#include "program_folder.h"
#include "reachability_window.h"
#include "service.h"
#include "serviceops.h"
#include "text.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// The local copy of the version file; it exists only while the check runs.
const QString versionFile = vj::paths::tmpFolder + "win_version.txt";

// A frequency that is no number stays as it is, so the spot dialog shows why it refuses to send it.
QString spotKhzText(const QString &frequency, vj::FrequencyUnit unit)
{
    // When spotKhz gives no value, the raw text is kept, with control characters trimmed and cut
    // to 25.
    return vj::spotKhz(frequency, unit).value_or(vj::cutChars(vj::trimCtl(frequency), 25));
}
} // namespace

ServiceOperations::ServiceOperations(const vj::MainSettings &settings, QWidget *boxParent, ServicePanel panel)
    : m_settings(settings), m_boxParent(boxParent), m_panel(std::move(panel))
{
}

// ---- reachability ----

bool ServiceOperations::testReachability(bool showInPanel)
{
    const bool reachable = ReachabilityWindow::isServiceReachable(m_settings.webHost);
    if (showInPanel) show(vj::reachabilityText(reachable));
    // The repaint follows the show so the panel is updated before the caller goes on.
    repaint();
    m_reachable = reachable;
    return reachable;
}

bool ServiceOperations::reachableOrSay()
{
    if (testReachability(true)) return true;
    vj::MessageBox::show(m_boxParent, vj::unreachableText);
    return false;
}

void ServiceOperations::checkConnection()
{
    testReachability(true);
    // The box reads m_reachable, which the test on the line above has just set.
    vj::MessageBox::show(m_boxParent, vj::reachabilityText(m_reachable));
}

// ---- log upload ----

ServiceOperations::Upload ServiceOperations::createUpload(const QString &tmpFolder, const QString &logFileName,
                                                          const QVector<vj::LogRecord> &records)
{
    Upload upload;
    upload.url = vj::logUploadUrl(m_settings.serviceUrl);
    upload.path = vj::uploadFilePath(tmpFolder, logFileName);
    // The folder and file name are joined directly, so tmpFolder must end in a separator for the
    // caption to read as a path.
    upload.title = "Upload to PKR [" + QDir::toNativeSeparators(tmpFolder) + QFileInfo(upload.path).fileName() +
                   " to " + m_settings.serviceUser + "]";
    // Written whole or not at all: a failed write leaves no half file to be posted.
    if (auto err = vj::writeUploadFile(
            upload.path, vj::uploadFileLines(m_settings.serviceUser, m_settings.servicePassword, records)))
        show("File handling error occurred. Details: EInOutError\\" + *err);
    else
        show("Uploadfile " + upload.path + " created.");
    // url, path and title are returned whether or not the write succeeded; only the panel text
    // differs.
    return upload;
}

// ---- live upload ----

bool ServiceOperations::uploadContact(const QString &line, const QString &call)
{
    show("Uploading QSO: " + call);
    repaint();
    // edited is false because this is a newly logged contact, not a correction.
    return sendLiveRecord(line, false);
}

bool ServiceOperations::sendLiveRecord(const QString &line, bool edited)
{
    const vj::LiveQsoOutcome outcome =
        vj::sendLiveQso(m_settings.serviceUrl, line, m_settings.serviceUser, m_settings.servicePassword, edited);
    // A transport error returns false, so the caller switches live upload off.
    if (outcome.error) {
        show("No connection to PKR Server possible. Auto Upload switched off. Details: " + outcome.error->text);
        return false;
    }
    show(outcome.reply);
    // A refusal switches live upload off until the operator turns it on again.
    return !outcome.refused;
}

// ---- spot ----

SpotProposal ServiceOperations::spotProposal(SpotProposal p, const SpotContext &context) const
{
    // Mode and actual mode are not cleared, so they carry over from the previous proposal when no
    // log is open.
    p.call.clear();
    p.khz.clear();
    p.actualKhz.clear();
    p.info.clear();
    p.reference.clear();
    // A nullopt lastRecord means no log is open; only the own-station fields below are filled
    // then.
    if (context.lastRecord) {
        const vj::LogRecord &last = *context.lastRecord;
        p.call = vj::cutChars(last[vj::F_CALL], 15);
        // The logged frequency may take 50 characters, while the window's actual frequency is cut
        // to 10.
        p.khz = vj::cutChars(spotKhzText(last[vj::F_MHZ], m_settings.frequencyUnit), 50);
        p.info = vj::cutChars(last[vj::F_LOCATOR], 50);
        p.reference = vj::cutChars(last[vj::F_REFERENCE], 15);
        p.mode = vj::cutChars(last[vj::F_MODE], 15);
        p.actualKhz = vj::cutChars(spotKhzText(context.frequency, m_settings.frequencyUnit), 10);
        p.actualMode = vj::cutChars(context.mode, 10);
    }
    p.myCall = vj::cutChars(context.myCall, 15);
    // Whole, as every other request sends them.
    p.user = m_settings.serviceUser;
    p.password = m_settings.servicePassword;
    p.url = m_settings.serviceUrl;
    p.myReference = vj::cutChars(context.myReference, 15);
    p.selfSpotInfo = vj::selfSpotInfo(context.crossReferences12, context.crossReferences34, context.myLocator);
    return p;
}

// ---- version check and thesaurus download ----

void ServiceOperations::checkVersion(const QString &ownVersion)
{
    const auto report = [this](const QString &text) {
        show(text);
        repaint();
    };
    report("Check Version ... ");
    // The temp file is opened before the fetch, so a folder that cannot be written fails without a
    // network call.
    QFile file(versionFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        report(vj::FAILURE_PREFIX + "Cannot create " + versionFile + ": " + file.errorString());
        return;
    }
    const vj::ServiceReply r = vj::fetchVersion(m_settings.serviceUrl);
    // Comparing byte counts treats a short write as a failure.
    const bool written = !r.error && file.write(r.body) == r.body.size();
    // The error string is taken before close, because close can change it.
    const QString writeError = file.errorString();
    file.close();
    if (r.error || !written) {
        QFile::remove(versionFile);
        report(r.error ? vj::failureText(*r.error, vj::CONNECTION_PREFIX)
                       : vj::FAILURE_PREFIX + "Cannot write " + versionFile + ": " + writeError);
        return;
    }
    const vj::TextFileResult read = vj::readTextLines(versionFile);
    // The temp file is removed on every path after it is created, so it exists only during the
    // check.
    QFile::remove(versionFile);
    if (!read.error.isEmpty()) {
        report(vj::FAILURE_PREFIX + read.error);
        return;
    }
    // An empty version file gives versionMessage an empty line rather than failing.
    const QString line = read.lines.isEmpty() ? QString() : read.lines.first();
    report(vj::versionMessage(line, ownVersion, vj::downloadPage(m_settings.serviceUrl)));
}

void ServiceOperations::downloadThesaurus(vj::Thesaurus &thesaurus, const QString &path)
{
    show("Start Download ... ");
    repaint();
    // The whole body is in memory before the file is replaced, and the replacement is one rename.
    const vj::ServiceReply r = vj::fetchThesaurus(m_settings.serviceUrl);
    // failure keeps only the first problem; the later steps are skipped once one has failed.
    std::optional<QString> failure;
    if (r.error)
        failure = vj::failureText(*r.error, vj::THESAURUS_PREFIX);
    else if (auto err = vj::thesaurusProblem(r.body))
        failure = vj::FAILURE_PREFIX + *err;
    else if (auto err = vj::writeWholeFile(path, r.body))
        failure = vj::FAILURE_PREFIX + *err;

    // The thesaurus is reopened whether or not the download succeeded, so after a failure the
    // previous file at path is opened again if it exists.
    thesaurus.close();
    thesaurus.setFileName(path);
    if (QFileInfo(path).isFile()) {
        // An open error is reported only when no earlier failure is already being reported.
        if (auto err = thesaurus.open(); err && !failure) failure = vj::FAILURE_PREFIX + *err;
    }
    show(failure ? *failure : QString("*** Ready"));
    repaint();
}
