// HttpClient: HTTP/1.1 requests over libcurl (OpenSSL; certificate chain and host name verified). The caller
// waits for the result; the transfer itself runs off the calling thread (transfer_wait.h).
#pragma once

#include "transfer_wait.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace vj {

enum class HttpErrorKind {
    Answer,  // the server answered, but not acceptably: a status other than 200, a malformed or oversized reply
    Failure, // anything else: name resolution, connection, TLS, time-out, a local file, cancelled by the user
};

struct HttpError {
    HttpError(HttpErrorKind k = HttpErrorKind::Failure, QString t = {}, QString s = {})
        : kind(k), text(std::move(t)), sentence(std::move(s))
    {
    }
    HttpErrorKind kind = HttpErrorKind::Failure;
    QString text;     // plain text; never holds a query string or user info: they carry passwords
    QString sentence; // what failed in a few plain words ("connection refused"), when the client can tell
};

struct HttpResponse {
    long status = 0; // 0 when no status line arrived
    QByteArray body;
    std::optional<HttpError> error;
    bool ok() const { return !error; }
    QString text() const { return QString::fromUtf8(body); }
};

// Limits that fit a portable link. 0: no such limit.
struct HttpTimeouts {
    int connectMs = 10000;
    int totalMs = 20000; // the whole request
    int stallMs = 0;     // no byte in either direction for this long
};
// Large transfers (a file either way) are limited by a stall, never by their length.
inline constexpr HttpTimeouts longTransferTimeouts{10000, 0, 30000};

// The error text of a request the user cancelled.
inline const QString cancelledText = "Cancelled by the user";

class HttpClient {
public:
    // The default cap of a reply: room for a whole file such as the thesaurus.
    static constexpr qint64 largeReplyLimit = 64 * 1024 * 1024;

    // Called as the file is read into the request: bytes of the file read so far, and its size.
    using Progress = std::function<void(qint64 position, qint64 total)>;

    void setTimeouts(const HttpTimeouts &t) { m_timeouts = t; }
    // Only to the same scheme, host and port as the request; a redirect elsewhere is an error and nothing is
    // sent there.
    void setFollowRedirects(bool on) { m_followRedirects = on; }
    // What the user waits for, as the wait indicator names it.
    void setWaitText(const QString &what) { m_waitText = what; }
    // A longer reply is cut off there and is an error: it is never read whole.
    void setMaxReplyBytes(qint64 n) { m_maxReplyBytes = n; }

    // Only status 200 is success; its body is the reply (text() for a text, body for a file).
    HttpResponse get(const QString &url) const;
    // The same in the background: nothing waits for it and no input is held; done runs on the main thread with
    // the response once it has arrived, unless context is gone by then (which stops the request).
    void getInBackground(const QString &url, QObject *context,
                         const std::function<void(const HttpResponse &)> &done) const;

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
    QString m_waitText = "Waiting for the network";
    qint64 m_maxReplyBytes = largeReplyLimit;
};

// libcurl's process-wide set-up, done once whoever asks first.
void curlGlobalInit();

// The URL as error texts may show it: scheme, host, port and path, without query, fragment or user info.
// The user info may hold any character ("/", "?", "#", "@"), so everything up to the last "@" goes with it.
QString urlForDisplay(const QString &url);

// Runs a prepared libcurl easy handle (a CURL *) on this thread to its end; nullopt when stop was requested
// first (the handle is then idle again and its connection closed).
std::optional<int> performStoppable(void *easyHandle, TransferStop &stop);

} // namespace vj
