/*
 * Prepares what the PKR service operations send and formats what they show. The log upload file is
 * named in the tmp folder, with user and password on its first two lines and one line per record,
 * and is written through QSaveFile with owner-only permissions. The file also builds spot lines
 * and their kHz text, sizes and rounded percentages for progress, failure messages and the version
 * message. The VHF spots page is fetched either blocking or in the background. Failures known
 * without a request (a ".invalid" host, an unusable host) are checked first and come back as the
 * same ServiceReply a failed request gives. thesaurusProblem checks a downloaded thesaurus by
 * opening a copy in a temporary folder.
 */
#include "serviceops.h"

#include "csv_dataset.h"
#include "program_folder.h"
#include "text.h"
#include "text_file.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

namespace vj {

QString uploadFilePath(const QString &tmpFolder, const QString &logFileName)
{
    // Separators of either kind end a folder, so no name can lead the file out of the tmp folder.
    const qsizetype slash = std::max(logFileName.lastIndexOf('/'), logFileName.lastIndexOf('\\'));
    // "logs/my.log.csv" gives "my.upl", everything up to and including the first dot followed by
    // "upl"; a name without a dot gives "upl". The tmp folder is joined with no separator added.
    const QString name = logFileName.mid(slash + 1);
    const qsizetype dot = name.indexOf('.');
    return tmpFolder + (dot < 0 ? QString() : name.left(dot + 1)) + "upl";
}

QString uploadLine(const LogRecord &r)
{
    QString line;
    // One line a record: a line break in a value would make the service read two.
    for (int i = F_QSO; i < F_SERIAL; ++i)
        line += controlsAsBlanks(r[i]) + ',';
    QStringList quoted;
    for (int i = F_SERIAL; i < LOG_FIELD_COUNT; ++i)
        quoted << '"' + controlsAsBlanks(r[i]) + '"';
    return line + quoted.join(',');
}

QStringList uploadFileLines(const QString &user, const QString &password, const QVector<LogRecord> &records)
{
    // The service reads user and password from the first two lines, before any record.
    QStringList lines{user, password};
    for (const LogRecord &r : records)
        lines << uploadLine(r);
    return lines;
}

std::optional<QString> writeUploadFile(const QString &path, const QStringList &lines)
{
    QSaveFile file(path);
    // The mode is set before a byte is written, so the account is never readable by others.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return file.errorString();
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    if (file.write(bytes) != bytes.size() || !file.commit()) return file.errorString();
    return std::nullopt;
}

void removeStaleUploadFiles(const QString &tmpFolder)
{
    QDir tmp(tmpFolder);
    // Matches "*.upl" and the bare "upl" that uploadFilePath gives a log name without a dot;
    // hidden and system files are included.
    for (const QString &name : tmp.entryList({"*.upl", "upl"}, QDir::Files | QDir::Hidden | QDir::System))
        tmp.remove(name);
}

// Binary steps: 1023 gives "1023 Bytes", and 1536 gives "1.5 KB" with one decimal in the locale's
// own notation.
QString formatSize(qint64 size, const QLocale &locale)
{
    if (size < 1024) return locale.toString(size) + " Bytes";
    const auto scaled = [&](double unit, const char *name) {
        return locale.toString(double(size) / unit, 'f', 1) + ' ' + QLatin1String(name);
    };
    if (size < 1048576) return scaled(1024.0, "KB");
    if (size < 1073741824) return scaled(1048576.0, "MB");
    return scaled(1073741824.0, "GB");
}

int progressPercent(qint64 position, qint64 total)
{
    if (total <= 0) return 0;
    const qint64 scaled = position * 100;
    qint64 p = scaled / total;
    const qint64 rest = scaled % total;
    // A half goes to the even neighbour: 1 of 8 is 12.5 and gives 12, while 3 of 8 is 37.5 and
    // gives 38.
    if (rest * 2 > total || (rest * 2 == total && p % 2 != 0)) ++p;
    return int(p);
}

QString liveText(const QStringList &memoLines)
{
    QString text;
    for (const QString &line : memoLines)
        text += ' ' + line;
    // Lines are joined by one blank and the leading blank is trimmed; an empty line still leaves a
    // double blank inside.
    return trimCtl(text);
}

QString spotLine(const SpotValues &v)
{
    // Nine comma-separated fields, with the info quoted after "[mrt] "; nothing is encoded here,
    // as spotUrl encodes the whole line.
    return QStringList{v.target, v.myCall,  v.dx, v.reference, v.khz, v.mode, "\"[mrt] " + v.info + '"',
                       v.user,   v.password}
        .join(',');
}

std::optional<QString> spotKhz(const QString &frequency, FrequencyUnit unit)
{
    static const QRegularExpression decimal("^([0-9]*)(?:[.,]([0-9]*))?$");
    const QRegularExpressionMatch m = decimal.match(trimCtl(frequency));
    // The text must be digits with at most one "." or ",", and at least one digit on either side
    // of it.
    if (!m.hasMatch() || m.capturedLength(1) + m.capturedLength(2) == 0) return std::nullopt;
    // Decimal digits are shifted, not multiplied as a double: 14.2 MHz is exactly 14200 kHz.
    const int shift = unit == FrequencyUnit::kHz ? 0 : 3;
    // The fraction is padded to one digit past the shift, and that digit rounds half up. In MHz,
    // "14.2" gives 14200 and "14.2855" gives 14286; in kHz, "14285.5" gives 14286. Digits beyond
    // that one are ignored.
    const QString fraction = m.captured(2).leftJustified(shift + 1, '0');
    QString digits = m.captured(1) + fraction.left(shift);
    // Leading zeros are dropped, keeping one, so the 15-digit limit counts only digits that
    // matter; ".5" MHz gives 500.
    while (digits.size() > 1 && digits.startsWith('0'))
        digits.remove(0, 1);
    if (digits.size() > 15) return std::nullopt;
    const qint64 khz = digits.toLongLong() + (fraction.at(shift) >= u'5' ? 1 : 0);
    return QString::number(khz);
}

std::optional<QString> spotKhzRefusal(const QString &khz)
{
    // One to fifteen digits, and nothing else, is accepted as a kHz text.
    static const QRegularExpression whole("^[0-9]{1,15}$");
    if (whole.match(khz).hasMatch()) return std::nullopt;
    if (khz.isEmpty()) return QString("Enter the frequency in kHz");
    return "The frequency \"" + khz + "\" is no number of kHz";
}

QString proposedSpotInfo(const QString &reference, const QString &locator)
{
    return cutChars(trimCtl(reference + ' ' + locator), 50);
}

QString selfSpotInfo(const QString &crossRefs12, const QString &crossRefs34, const QString &locator)
{
    QString info = crossRefs12 + ' ' + crossRefs34 + ' ' + locator;
    // This is a single pass, so an empty cross-reference part leaves one blank where it was, and a
    // run of three blanks leaves two.
    info.replace("  ", " ");
    return cutChars(info, 50);
}

QString spotModeItem(const QString &line)
{
    return trimCtl(cutChars(line, 25));
}

int findSpotMode(const QStringList &items, const QString &mode)
{
    // Returns the index of the first item equal to the mode when both are upper-cased in ASCII, or
    // -1 when none is.
    const QString wanted = asciiUpper(mode);
    for (int i = 0; i < items.size(); ++i)
        if (asciiUpper(items[i]) == wanted) return i;
    return -1;
}

QString failureText(const HttpError &error, const QString &answerPrefix)
{
    // Only an answer from the server takes the caller's prefix; every other failure takes
    // FAILURE_PREFIX.
    return (error.kind == HttpErrorKind::Answer ? answerPrefix : FAILURE_PREFIX) + error.text;
}

QString vhfFailureText(const HttpError &error)
{
    // A failure that carries a sentence puts it before the text.
    if (error.kind == HttpErrorKind::Failure && !error.sentence.isEmpty())
        return FAILURE_PREFIX + error.sentence + ": " + error.text;
    return failureText(error, VHF_PREFIX);
}

bool neverResolves(const QString &webHost)
{
    // A text that does not parse gives false, leaving its error to vhfSpotsUrl. Case and one
    // trailing dot are ignored, so "spots.INVALID." never resolves.
    const std::optional<WebHost> w = parseWebHost(webHost);
    if (!w) return false;
    QString host = w->host.toLower();
    if (host.endsWith('.')) host.chop(1);
    return host == "invalid" || host.endsWith(".invalid");
}

namespace {

// The failure known before anything is asked, or the client that asks.
std::optional<ServiceReply> vhfFailsAtOnce(const QString &webHost)
{
    if (neverResolves(webHost)) {
        const QString host = parseWebHost(webHost)->host;
        const QString text = "Could not resolve host: " + host + " (" + urlForDisplay(vhfSpotsUrl(webHost)) + ")";
        return ServiceReply{{}, HttpError{HttpErrorKind::Failure, text}};
    }
    // fetchVhfSpots returns its "Invalid web host" error for an empty URL without any request.
    if (vhfSpotsUrl(webHost).isEmpty()) return fetchVhfSpots(webHost); // its error for a host that is not usable
    return std::nullopt;
}

HttpClient vhfClient()
{
    // The fetch repeats every 20 s, so a page that is not there within seconds counts as failed.
    HttpClient client;
    client.setTimeouts(VHF_TIMEOUTS);
    client.setWaitText(vhfWaitText);
    client.setMaxReplyBytes(shortReplyLimit);
    return client;
}

ServiceReply vhfReply(const HttpResponse &r)
{
    return r.error ? ServiceReply{{}, r.error} : ServiceReply{r.body, {}};
}

} // namespace

ServiceReply fetchVhfSpotsPage(const QString &webHost)
{
    if (auto failed = vhfFailsAtOnce(webHost)) return *failed;
    return vhfReply(vhfClient().get(vhfSpotsUrl(webHost)));
}

void fetchVhfSpotsPageInBackground(const QString &webHost, QObject *context,
                                   const std::function<void(const ServiceReply &)> &done)
{
    if (auto failed = vhfFailsAtOnce(webHost)) {
        // Even a failure known at once is delivered through a zero-delay timer, so done always
        // runs later from the event loop, as for a real request, and not if context is gone by
        // then.
        QTimer::singleShot(0, context, [done, r = *failed] { done(r); });
        return;
    }
    vhfClient().getInBackground(vhfSpotsUrl(webHost), context, [done](const HttpResponse &r) { done(vhfReply(r)); });
}

std::optional<QString> thesaurusProblem(const QByteArray &body)
{
    // The copy is written under the thesaurus file's own name into a temporary folder that is
    // removed on return. open's result is the answer: a problem text, or nothing when the file
    // reads.
    QTemporaryDir dir;
    if (!dir.isValid()) return "Cannot check the downloaded thesaurus: " + dir.errorString();
    // Written as every whole file is, so a full disk is named as the reason.
    const QString probeFile = dir.filePath(paths::thesaurusFile);
    if (auto err = writeWholeFile(probeFile, body)) return "Cannot check the downloaded thesaurus: " + *err;
    CsvDataset probe(thesaurusFields());
    probe.setFileName(probeFile);
    return probe.open();
}

QString downloadPage(const QString &base)
{
    QString folder = base;
    // Trailing slashes are removed so that exactly one comes before "download/": "B//" gives
    // "B/download/".
    while (folder.endsWith('/'))
        folder.chop(1);
    return urlForDisplay(folder + "/download/");
}

QString versionMessage(const QString &firstLine, const QString &ownVersion, const QString &page)
{
    // Only an exact match counts as up to date; any other first line is stripped of controls and
    // cut before it is shown.
    if (firstLine == ownVersion) return "*** you are up to date";
    return "*** NEW VERSION " + shownReply(plainLine(firstLine)) + " available, download: " + page;
}

} // namespace vj
