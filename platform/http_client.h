// HttpClient: blocking HTTP/1.1 requests over libcurl (OpenSSL; certificate chain and host name verified).
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace vj {

enum class HttpErrorKind {
    Answer,  // the server answered, but not acceptably: a status other than 200, a malformed or oversized reply
    Failure, // anything else: name resolution, connection, TLS, time-out, a local file
};

struct HttpError {
    HttpError(HttpErrorKind k = HttpErrorKind::Failure, QString t = {}, QString s = {})
        : kind(k), text(std::move(t)), sentence(std::move(s))
    {
    }
    HttpErrorKind kind = HttpErrorKind::Failure;
    QString text;     // never holds a query string: queries carry passwords
    QString sentence; // what failed in a few plain words ("connection refused"), when the client can tell
};

struct HttpResponse {
    long status = 0; // 0 when no status line arrived
    QByteArray body;
    std::optional<HttpError> error;
    bool ok() const { return !error; }
    QString text() const { return QString::fromUtf8(body); }
};

struct HttpTimeouts {
    int connectMs = 10000;
    int requestMs = 60000; // a whole GET
    int uploadMs = 300000; // a whole POST of a file
};

class HttpClient {
public:
    // The default cap of a reply: room for a whole file such as the thesaurus.
    static constexpr qint64 LARGE_REPLY_BYTES = 64 * 1024 * 1024;

    // Called as the file is read into the request: bytes of the file read so far, and its size.
    using Progress = std::function<void(qint64 position, qint64 total)>;

    void setTimeouts(const HttpTimeouts &t) { m_timeouts = t; }
    void setFollowRedirects(bool on) { m_followRedirects = on; }
    // A longer reply is cut off there and is an error: it is never read whole.
    void setMaxReplyBytes(qint64 n) { m_maxReplyBytes = n; }

    // Only status 200 is success; its body is the reply (text() for a text, body for a file).
    HttpResponse get(const QString &url) const;

    // Multipart form POST of one file (Content-Type application/octet-string). Any status is accepted: the
    // error is set only when no complete answer arrived or the file cannot be read.
    HttpResponse postFile(const QString &url, const QString &fieldName, const QString &filePath,
                          const QString &fileName, const Progress &progress = {}) const;

    // A CA certificate file trusted besides the system's roots (tests bring their own CA this way).
    static void setExtraCaFile(const QString &path);

    // "xxxxxxxx_multipart_boundary" with eight upper-case hexadecimal digits.
    static QString newBoundary();
    // The bytes before and after the file's bytes in the multipart body.
    static QByteArray multipartHead(const QString &boundary, const QString &fieldName, const QString &fileName);
    static QByteArray multipartTail(const QString &boundary);

private:
    HttpTimeouts m_timeouts;
    bool m_followRedirects = false;
    qint64 m_maxReplyBytes = LARGE_REPLY_BYTES;
};

// libcurl's process-wide set-up, done once whoever asks first.
void curlGlobalInit();

// The URL as error texts may show it: scheme, host, port and path, without query, fragment or user info.
QString urlForDisplay(const QString &url);

} // namespace vj
