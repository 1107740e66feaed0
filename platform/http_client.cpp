#include "http_client.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <cerrno>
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
};

// Where a redirect's Location points, resolved against the address that sent it.
QString resolvedLocation(const QString &from, const QByteArray &location)
{
    const QUrl target = QUrl(from).resolved(QUrl(QString::fromUtf8(location)));
    return target.isValid() ? target.toString() : QString::fromUtf8(location);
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
    return n;
}

size_t writeHeader(char *data, size_t size, size_t count, void *user)
{
    auto *sink = static_cast<Sink *>(user);
    const size_t n = size * count;
    const QByteArray line(data, qsizetype(n));
    if (line.startsWith("HTTP/")) {
        // A new response: the redirect before it was followed.
        if (!sink->location.isEmpty()) sink->from = resolvedLocation(sink->from, sink->location);
        sink->statusLine = line.trimmed();
        sink->location.clear();
        sink->body.clear(); // a redirect's own body is not the reply
    } else if (line.toLower().startsWith("location:")) {
        sink->location = line.mid(9).trimmed();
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

void setCommon(CURL *c, const QByteArray &url, char *errorBuffer, Sink &sink, long timeoutMs, long connectMs,
               bool follow)
{
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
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

// The address the transfer ended at: after redirects, the one that failed.
QString effectiveUrl(CURL *c, const QString &fallback)
{
    char *u = nullptr;
    curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &u);
    return u && *u ? QString::fromUtf8(u) : fallback;
}

// Where the last response's redirect pointed, as error texts show it.
QString redirectTarget(const Sink &sink)
{
    return urlForDisplay(resolvedLocation(sink.from, sink.location));
}

bool isRedirect(long status)
{
    return status >= 300 && status < 400;
}

QString hostOf(const QString &url)
{
    const QString host = QUrl(url).host();
    return host.isEmpty() ? urlForDisplay(url) : host;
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

// The outcome of a finished transfer; anyStatus says whether a status other than 200 is a reply.
HttpResponse finish(CURL *c, CURLcode code, const Sink &sink, const char *errorBuffer, const QString &requested,
                    qint64 maxReply, bool anyStatus, const QString &localError = {})
{
    HttpResponse r;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    const QString url = effectiveUrl(c, requested);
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
    // A redirect to a scheme we do not speak (file:, ftp:) ends the transfer before anything is asked there.
    if (code == CURLE_UNSUPPORTED_PROTOCOL && isRedirect(r.status) && !sink.location.isEmpty()) {
        r.error = HttpError{HttpErrorKind::Answer, "Redirect refused: the answer of " + urlForDisplay(sink.from) +
                                                       " pointed to " + redirectTarget(sink)};
        return r;
    }
    QString detail = QString::fromUtf8(errorBuffer);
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

// The multipart body as one stream: head, the file's bytes, tail. The file is read as libcurl asks for data.
struct UploadSource {
    QByteArray head, tail;
    QFile *file = nullptr;
    qint64 fileSize = 0;
    qint64 pos = 0;
    HttpClient::Progress progress;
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
                if (progress) progress(file->pos(), fileSize);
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

    Transfer(const QString &u, qint64 maxReply, long timeoutMs, long connectMs, bool follow)
        : url(u), encodedUrl(u.toUtf8())
    {
        curlGlobalInit();
        curl.reset(curl_easy_init());
        sink.max = maxReply;
        sink.from = u;
        setCommon(curl.get(), encodedUrl, errorBuffer, sink, timeoutMs, connectMs, follow);
    }

    // anyStatus: a status other than 200 is a reply, not an error. localError: a failure of our own side
    // (the file being sent), known only after the transfer.
    HttpResponse run(bool anyStatus, const QString *localError = nullptr)
    {
        const CURLcode code = curl_easy_perform(curl.get());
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
    // The user info is everything up to the last "@" of the authority, which ends where the path, query or
    // fragment begins. Done by hand: QUrl gives up on texts it finds invalid, and those are shown too.
    const qsizetype scheme = s.indexOf("://");
    const qsizetype start = scheme >= 0 ? scheme + 3 : 0;
    const qsizetype end = s.indexOf(QRegularExpression("[/?#]"), start);
    const QString authority = s.mid(start, end < 0 ? -1 : end - start);
    const qsizetype at = authority.lastIndexOf('@');
    if (at >= 0) s.remove(start, at + 1);
    const qsizetype cut = s.indexOf(QRegularExpression("[?#]"));
    if (cut >= 0) s.truncate(cut);
    return s;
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
    Transfer t(url, m_maxReplyBytes, m_timeouts.requestMs, m_timeouts.connectMs, m_followRedirects);
    return t.run(false);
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
    source.progress = progress;

    Transfer t(url, m_maxReplyBytes, m_timeouts.uploadMs, m_timeouts.connectMs, m_followRedirects);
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
    return t.run(true, &source.fileError);
}

} // namespace vj
