#include "http_client.h"

#include "received_text.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace vj {

namespace {

QString g_extraCaFile;

struct CurlDeleter {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};
using CurlPtr = std::unique_ptr<CURL, CurlDeleter>;
using SlistPtr = std::unique_ptr<curl_slist, SlistDeleter>;

struct Sink {
    QByteArray body;
    qint64 max = 0;
    bool tooLarge = false;
    QByteArray statusLine; // of the last response (redirects each bring their own)
    QByteArray location;   // the Location header of the last response
    QString from;          // the address that sent the last response
    QUrl origin;           // the address asked first: redirects followed must stay on its scheme, host and port
    bool following = false;
    bool refused = false; // a redirect pointed elsewhere and was not followed
    // The stall rule: no byte either way for stallMs ends the transfer, however slowly the bytes come.
    int stallMs = 0;
    std::chrono::steady_clock::time_point lastByte = std::chrono::steady_clock::now();
    curl_off_t lastCount = -1; // the first look starts the clock: a request waiting its turn is not stalled
    bool stalled = false;

    void byteSeen() { lastByte = std::chrono::steady_clock::now(); }
};

int watchStall(void *user, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow)
{
    auto *sink = static_cast<Sink *>(user);
    if (dlnow + ulnow != sink->lastCount) {
        sink->lastCount = dlnow + ulnow;
        sink->byteSeen();
    }
    if (std::chrono::steady_clock::now() - sink->lastByte < std::chrono::milliseconds(sink->stallMs)) return 0;
    sink->stalled = true;
    return 1;
}

// Where a redirect's Location points, resolved against the address that sent it.
QString resolvedLocation(const QString &from, const QByteArray &location)
{
    const QUrl target = QUrl(from).resolved(QUrl(QString::fromUtf8(location)));
    return target.isValid() ? target.toString() : QString::fromUtf8(location);
}

bool isRedirect(long status)
{
    return status >= 300 && status < 400;
}

long statusOf(const QByteArray &statusLine)
{
    const QList<QByteArray> parts = statusLine.split(' ');
    return parts.size() > 1 ? parts[1].toLong() : 0;
}

int portOf(const QUrl &u)
{
    return u.port(u.scheme() == "https" ? 443 : 80);
}

// An address the account may go to: the same scheme, host and port as the one first asked. An address that
// cannot be read is never the same.
bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.isValid() && b.isValid() && !a.host().isEmpty() && a.scheme() == b.scheme() && a.host() == b.host() &&
           portOf(a) == portOf(b);
}

size_t writeBody(char *data, size_t size, size_t count, void *user)
{
    auto *sink = static_cast<Sink *>(user);
    const size_t n = size * count;
    if (sink->body.size() + qint64(n) > sink->max) {
        sink->tooLarge = true;
        return 0;
    }
    sink->body.append(data, qsizetype(n));
    sink->byteSeen();
    return n;
}

size_t writeHeader(char *data, size_t size, size_t count, void *user)
{
    auto *sink = static_cast<Sink *>(user);
    const size_t n = size * count;
    const QByteArray line(data, qsizetype(n));
    sink->byteSeen();
    if (line.startsWith("HTTP/")) {
        // A new response: the redirect before it was followed.
        if (!sink->location.isEmpty()) sink->from = resolvedLocation(sink->from, sink->location);
        sink->statusLine = line.trimmed();
        sink->location.clear();
        sink->body.clear(); // a redirect's own body is not the reply
    } else if (line.toLower().startsWith("location:")) {
        sink->location = line.mid(9).trimmed();
        // Stopped here, before the redirect is followed: nothing is sent to another address.
        if (sink->following && isRedirect(statusOf(sink->statusLine)) &&
            !sameOrigin(sink->origin, QUrl(resolvedLocation(sink->from, sink->location)))) {
            sink->refused = true;
            return 0;
        }
    }
    return n;
}

// The part of the status line after the code ("Not Found"); a server may send any length, we show a little.
QString reasonOf(const QByteArray &statusLine)
{
    const QList<QByteArray> parts = statusLine.split(' ');
    if (parts.size() <= 2) return QString();
    const QString reason = QString::fromLatin1(statusLine.mid(parts[0].size() + parts[1].size() + 2));
    return reason.size() > 200 ? reason.left(200) + QChar(0x2026) : reason;
}

// A libcurl message may quote the URL it was given; the query goes, whatever it holds.
QString scrubbed(QString text, const QString &url)
{
    const int q = url.indexOf('?');
    if (q >= 0) text.replace(url.mid(q), QString());
    return text;
}

QString withUrl(const QString &detail, const QString &url)
{
    return detail + " (" + urlForDisplay(url) + ")";
}

// User info may hold any character: an address with an "@" may have some, wherever libcurl would see it.
bool mayHoldUserInfo(const QString &url)
{
    return url.contains('@');
}

void setCommon(CURL *c, const QByteArray &url, char *errorBuffer, Sink &sink, const HttpTimeouts &limits, bool follow)
{
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Never from https down to http.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, sink.origin.scheme() == "https" ? "https" : "http");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // A cancelled request does not wait for a name look-up to end.
    curl_easy_setopt(c, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(limits.totalMs));
    sink.stallMs = limits.stallMs;
    if (limits.stallMs > 0) {
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, watchStall);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &sink);
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    }
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // libcurl copies the texts it is given.
    if (!g_extraCaFile.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_CAINFO, QFile::encodeName(g_extraCaFile).constData());
        // The system's hashed roots stay trusted beside the extra file.
        if (QDir("/etc/ssl/certs").exists()) curl_easy_setopt(c, CURLOPT_CAPATH, "/etc/ssl/certs");
    }
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, writeHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &sink);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "vj");
    if (follow) {
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    }
}

// Where the last response's redirect pointed, as error texts show it.
QString redirectTarget(const Sink &sink)
{
    return urlForDisplay(resolvedLocation(sink.from, sink.location));
}

// The address the transfer ended at.
QString effectiveUrl(CURL *c, const QString &fallback)
{
    char *u = nullptr;
    curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &u);
    return u && *u ? QString::fromUtf8(u) : fallback;
}

// The host as the shown address has it: a host read from the address as it stands could be a piece of user info.
QString hostOf(const QString &url)
{
    const QString shown = urlForDisplay(url);
    const QString host = QUrl(shown).host();
    return host.isEmpty() ? shown : host;
}

// A few plain words for the failures a user meets most; the client's own text follows them.
QString sentenceOf(CURL *c, CURLcode code, const QString &url)
{
    switch (code) {
    case CURLE_PEER_FAILED_VERIFICATION:
        return "certificate not trusted for host " + hostOf(url);
    case CURLE_SSL_CONNECT_ERROR:
        return "no secure connection to host " + hostOf(url);
    case CURLE_COULDNT_CONNECT: {
        long osError = 0;
        curl_easy_getinfo(c, CURLINFO_OS_ERRNO, &osError);
        return osError == ECONNREFUSED ? QString("connection refused") : "host " + hostOf(url) + " cannot be reached";
    }
    case CURLE_OPERATION_TIMEDOUT:
        return "timed out";
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        return "connection closed by the server";
    default:
        return QString();
    }
}

// The outcome of a finished transfer (nullopt: cancelled); anyStatus says whether a status other than 200 is a
// reply.
HttpResponse outcome(CURL *c, std::optional<int> performed, const Sink &sink, const char *errorBuffer,
                     const QString &requested, qint64 maxReply, bool anyStatus, const QString &localError)
{
    HttpResponse r;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    // The address asked last: after redirects, the one that failed. Only a followed redirect is libcurl's word
    // taken for it; before that it is the address as given, which the shown form can always be made from.
    long redirects = 0;
    curl_easy_getinfo(c, CURLINFO_REDIRECT_COUNT, &redirects);
    const QString url = redirects > 0 ? effectiveUrl(c, sink.from) : sink.from;
    if (!performed) {
        r.error = HttpError{HttpErrorKind::Failure, withUrl(cancelledText, url)};
        return r;
    }
    const CURLcode code = CURLcode(*performed);
    r.body = sink.body;
    if (code == CURLE_OK) {
        if (anyStatus || r.status == 200) return r;
        QString detail = "Unexpected response status code: " + QString::number(r.status);
        const QString reason = reasonOf(sink.statusLine);
        if (!reason.isEmpty()) detail += ' ' + reason;
        if (isRedirect(r.status) && !sink.location.isEmpty())
            detail += ", redirect to " + redirectTarget(sink) + " not followed";
        r.error = HttpError{HttpErrorKind::Answer, withUrl(detail, url)};
        return r;
    }
    if (sink.tooLarge) {
        // Only the first part arrived: it is not the reply.
        r.body.clear();
        r.error =
            HttpError{HttpErrorKind::Answer,
                      withUrl("Reply larger than " + QString::number(maxReply) + " bytes, not read further", url)};
        return r;
    }
    if (!localError.isEmpty()) {
        r.error = HttpError{HttpErrorKind::Failure, localError};
        return r;
    }
    if (sink.stalled) {
        const QString detail = "No data for " + QString::number(sink.stallMs / 1000.0) + " s";
        r.error = HttpError{HttpErrorKind::Failure, withUrl(detail, url), "timed out"};
        return r;
    }
    // A redirect to another address, or to a scheme we do not speak (file:, ftp:), ends the transfer before
    // anything is asked there.
    if (sink.refused || (code == CURLE_UNSUPPORTED_PROTOCOL && isRedirect(r.status) && !sink.location.isEmpty())) {
        r.body.clear();
        r.error = HttpError{HttpErrorKind::Answer, "Redirect refused: the answer of " + urlForDisplay(sink.from) +
                                                       " pointed to " + redirectTarget(sink)};
        return r;
    }
    // libcurl's own text quotes the host and port it read, which may be pieces of user info.
    QString detail = mayHoldUserInfo(requested) ? QString() : QString::fromUtf8(errorBuffer);
    if (detail.isEmpty()) detail = QString::fromUtf8(curl_easy_strerror(code));
    detail = scrubbed(scrubbed(detail, requested), url);
    // A reply that is not HTTP comes back as an unsupported protocol once the request has gone out.
    long requestSize = 0;
    curl_easy_getinfo(c, CURLINFO_REQUEST_SIZE, &requestSize);
    const bool malformed = code == CURLE_WEIRD_SERVER_REPLY || (code == CURLE_UNSUPPORTED_PROTOCOL && requestSize > 0);
    if (malformed) detail = "Malformed HTTP answer: " + detail;
    const HttpErrorKind kind = malformed ? HttpErrorKind::Answer : HttpErrorKind::Failure;
    r.error = HttpError{kind, withUrl(detail, url), malformed ? QString() : sentenceOf(c, code, url)};
    return r;
}

// Error texts are shown as they are: a server's reason phrase or address holds no control character there.
HttpResponse finish(CURL *c, std::optional<int> performed, const Sink &sink, const char *errorBuffer,
                    const QString &requested, qint64 maxReply, bool anyStatus, const QString &localError = {})
{
    HttpResponse r = outcome(c, performed, sink, errorBuffer, requested, maxReply, anyStatus, localError);
    if (r.error) {
        r.error->text = stripControls(r.error->text);
        r.error->sentence = stripControls(r.error->sentence);
    }
    return r;
}

// The multipart body as one stream: head, the file's bytes, tail. The file is read as libcurl asks for data.
struct UploadSource {
    QByteArray head, tail;
    QFile *file = nullptr;
    qint64 fileSize = 0;
    qint64 pos = 0;
    std::atomic<qint64> fileRead{0}; // bytes of the file read so far, for the waiting thread's progress
    QString fileError;

    qint64 total() const { return head.size() + fileSize + tail.size(); }

    size_t read(char *buffer, size_t max)
    {
        size_t n = 0;
        while (n < max && pos < total()) {
            const qint64 room = qint64(max - n);
            if (pos < head.size()) {
                const qint64 k = std::min(room, head.size() - pos);
                std::memcpy(buffer + n, head.constData() + pos, size_t(k));
                n += size_t(k);
                pos += k;
            } else if (pos < head.size() + fileSize) {
                const qint64 k = std::min(room, head.size() + fileSize - pos);
                const qint64 got = file->read(buffer + n, k);
                if (got <= 0) {
                    fileError = "Cannot read file " + file->fileName() + ": " + file->errorString();
                    return CURL_READFUNC_ABORT;
                }
                n += size_t(got);
                pos += got;
                fileRead = file->pos();
                notifyProgress();
            } else {
                const qint64 off = pos - head.size() - fileSize;
                const qint64 k = std::min(room, tail.size() - off);
                std::memcpy(buffer + n, tail.constData() + off, size_t(k));
                n += size_t(k);
                pos += k;
            }
        }
        return n;
    }

    bool seek(qint64 to)
    {
        if (to < 0 || to > total()) return false;
        pos = to;
        return file->seek(std::clamp<qint64>(to - head.size(), 0, fileSize));
    }
};

size_t readUpload(char *buffer, size_t size, size_t count, void *user)
{
    return static_cast<UploadSource *>(user)->read(buffer, size * count);
}

int seekUpload(void *user, curl_off_t offset, int origin)
{
    if (origin != SEEK_SET) return CURL_SEEKFUNC_CANTSEEK;
    return static_cast<UploadSource *>(user)->seek(offset) ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_FAIL;
}

// Quotes and line breaks cannot stand in a header's quoted file name.
QString headerSafe(QString name)
{
    return name.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
}

// One easy handle with the settings every request shares; run() performs it and sorts the outcome.
struct Transfer {
    CurlPtr curl;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Sink sink;
    QString url;
    QByteArray encodedUrl;

    Transfer(const QString &u, qint64 maxReply, const HttpTimeouts &limits, bool follow)
        : url(u), encodedUrl(u.toUtf8())
    {
        curlGlobalInit();
        curl.reset(curl_easy_init());
        sink.max = maxReply;
        sink.from = u;
        sink.origin = QUrl(u);
        sink.following = follow;
        setCommon(curl.get(), encodedUrl, errorBuffer, sink, limits, follow);
    }

    // anyStatus: a status other than 200 is a reply, not an error. localError: a failure of our own side
    // (the file being sent), known only after the transfer. progressed runs on this thread as the transfer goes.
    HttpResponse run(const QString &what, bool anyStatus, const QString *localError = nullptr,
                     const std::function<void()> &progressed = {})
    {
        std::optional<int> code;
        waitForTransfer(
            what, [&](TransferStop &stop) { code = performStoppable(curl.get(), stop); }, progressed);
        return finish(curl.get(), code, sink, errorBuffer, url, sink.max, anyStatus,
                      localError ? *localError : QString());
    }
};

} // namespace

void curlGlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

QString urlForDisplay(const QString &url)
{
    QString s = url;
    // Where the user info ends cannot be told from its characters: a "/", "?" or "#" in a password looks like
    // the start of a path. So it ends at the last "@" of the whole text, which may take a piece of the path
    // along but never leaves a piece of a password. Done by hand: QUrl gives up on texts it finds invalid.
    const qsizetype scheme = s.indexOf("://");
    const qsizetype start = scheme >= 0 ? scheme + 3 : 0;
    const qsizetype at = s.lastIndexOf('@');
    if (at >= start) s.remove(start, at + 1 - start);
    const qsizetype cut = s.indexOf(QRegularExpression("[?#]"), start);
    if (cut >= 0) s.truncate(cut);
    return s;
}

std::optional<int> performStoppable(void *easyHandle, TransferStop &stop)
{
    CURL *c = static_cast<CURL *>(easyHandle);
    CURLM *multi = curl_multi_init();
    if (!multi) return int(CURLE_OUT_OF_MEMORY);
    curl_multi_add_handle(multi, c);
    stop.setWake([multi] { curl_multi_wakeup(multi); });
    std::optional<int> result;
    while (!stop.requested()) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = int(CURLE_FAILED_INIT);
            break;
        }
        if (running == 0) {
            result = int(CURLE_OK);
            int left = 0;
            while (CURLMsg *m = curl_multi_info_read(multi, &left))
                if (m->msg == CURLMSG_DONE) result = int(m->data.result);
            break;
        }
        // libcurl's own time-outs shorten the wait; a stop request ends it at once.
        if (curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) {
            result = int(CURLE_FAILED_INIT);
            break;
        }
    }
    stop.setWake({});
    curl_multi_remove_handle(multi, c);
    curl_multi_cleanup(multi);
    return result;
}

void HttpClient::setExtraCaFile(const QString &path)
{
    g_extraCaFile = path;
}

QString HttpClient::newBoundary()
{
    return QString::number(QRandomGenerator::global()->generate(), 16).toUpper().rightJustified(8, '0') +
           "_multipart_boundary";
}

QByteArray HttpClient::multipartHead(const QString &boundary, const QString &fieldName, const QString &fileName)
{
    return "--" + boundary.toUtf8() + "\r\n" + "Content-Disposition: form-data; name=\"" +
           headerSafe(fieldName).toUtf8() + "\"; filename=\"" + headerSafe(fileName).toUtf8() + "\"\r\n" +
           "Content-Type: application/octet-string\r\n" + "\r\n";
}

QByteArray HttpClient::multipartTail(const QString &boundary)
{
    return "\r\n--" + boundary.toUtf8() + "--\r\n";
}

HttpResponse HttpClient::get(const QString &url) const
{
    Transfer t(url, m_maxReplyBytes, m_timeouts, m_followRedirects);
    return t.run(m_waitText, false);
}

void HttpClient::getInBackground(const QString &url, QObject *context,
                                 const std::function<void(const HttpResponse &)> &done) const
{
    auto t = std::make_shared<Transfer>(url, m_maxReplyBytes, m_timeouts, m_followRedirects);
    auto result = std::make_shared<HttpResponse>();
    runInBackground(
        context,
        [t, result](TransferStop &stop) {
            const std::optional<int> code = performStoppable(t->curl.get(), stop);
            *result = finish(t->curl.get(), code, t->sink, t->errorBuffer, t->url, t->sink.max, false);
        },
        [result, done] { done(*result); });
}

HttpResponse HttpClient::postFile(const QString &url, const QString &fieldName, const QString &filePath,
                                  const QString &fileName, const Progress &progress) const
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        HttpResponse r;
        r.error = HttpError{HttpErrorKind::Failure, "Cannot open file " + filePath + ": " + file.errorString()};
        return r;
    }
    const QString boundary = newBoundary();
    UploadSource source;
    source.head = multipartHead(boundary, fieldName, fileName);
    source.tail = multipartTail(boundary);
    source.file = &file;
    source.fileSize = file.size();

    Transfer t(url, m_maxReplyBytes, m_timeouts, m_followRedirects);
    CURL *c = t.curl.get();
    const QByteArray contentType = "Content-Type: multipart/form-data; boundary=" + boundary.toUtf8();
    SlistPtr headers(curl_slist_append(nullptr, contentType.constData()));
    // Without this libcurl waits for a "100 Continue" that plain servers never send.
    curl_slist_append(headers.get(), "Expect:");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(source.total()));
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &source);
    curl_easy_setopt(c, CURLOPT_SEEKFUNCTION, seekUpload);
    curl_easy_setopt(c, CURLOPT_SEEKDATA, &source);
    // A moved upload script gets the file again, not an empty GET.
    curl_easy_setopt(c, CURLOPT_POSTREDIR, long(CURL_REDIR_POST_301 | CURL_REDIR_POST_302));
    qint64 shown = -1;
    const auto progressed = [&] {
        const qint64 read = source.fileRead;
        if (progress && read > 0 && read != shown) progress(read, source.fileSize);
        shown = read;
    };
    return t.run(m_waitText, true, &source.fileError, progressed);
}

} // namespace vj
