// The PKR service: every request, built from the base URL, the script name and percent-encoded values, and the
// requests themselves with the service's reply rules. Callers only add their message prefixes.
#pragma once

#include "http_client.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace vj {

// The UTF-8 bytes of the text; letters, digits, "-", "." and "_" pass, every other byte is "%" and two
// upper-case hexadecimal digits (a blank is %20).
QString percentEncode(const QString &text);

// ---- the service's web host ----

// "host", "host:port" or "[v6address]:port"; nullopt for an empty host or a bad port.
struct WebHost {
    QString host;
    std::optional<quint16> port;
};
std::optional<WebHost> parseWebHost(const QString &text);

// TCP connection to port 80 of the host (or its own port); false for every failure.
bool webHostReachable(const QString &hostOrHostPort);
inline constexpr int reachabilityTimeoutMs = 3000;

inline const QString reachableText = "Internet Connection to cqPKR available";
inline const QString unreachableText = "No Internet Connection to cqPKR";
inline QString reachabilityText(bool reachable)
{
    return reachable ? reachableText : unreachableText;
}

// ---- request addresses ----
// Each is empty when the base URL is: without "pkr=" there is no address to send anything to.

// The record line with user and password appended, all encoded; edited adds the flag of a corrected contact.
QString liveQsoUrl(const QString &base, const QString &recordLine, const QString &user, const QString &password,
                   bool edited);
QString logUploadUrl(const QString &base);
// User and password are encoded too, so a "&" in a password cannot change the request.
QString liveTextUrl(const QString &base, const QString &text, const QString &user, const QString &password);
QString spotUrl(const QString &base, const QString &spotLine);
// The reference cut to 50 bytes; the encoded value holds at most 50 bytes, ending at a whole character.
QString crossRefUrl(const QString &base, const QString &reference);
QString thesaurusUrl(const QString &base);
QString versionUrl(const QString &base);
// https on the web host (its own port when one is given); empty when the host is not usable.
QString vhfSpotsUrl(const QString &webHost);

// ---- requests ----

// Short requests (a contact, a text, a spot, a look-up) take at most this long in all; the thesaurus and the
// log upload are limited by a stall only (longTransferTimeouts).
inline constexpr HttpTimeouts shortRequestTimeouts{10000, 20000, 0};

// Replies shown to the user are a few lines: a longer one is cut off at this size and counts as failed. Only the
// thesaurus download may be larger (HttpClient::largeReplyLimit).
inline constexpr qint64 shortReplyLimit = 1024 * 1024;
// At most this many characters of a reply go into a message box, a status panel or a pane.
inline constexpr int shownReplyChars = 2000;
// The text cut to shownReplyChars characters, with "…" when it was longer.
QString shownReply(const QString &text);

// A reply as plain text: control characters and whole escape sequences removed, tabs kept. plainLine is for
// one line (a status panel), plainLines for a text shown on several lines, whose line ends stay.
QString plainLine(const QString &text);
QString plainLines(const QString &text);

// The error of a request that was not made because "pkr=" is empty.
inline const QString noServiceText = "no service address: pkr= is not set, nothing was sent";
inline const QString noLiveServiceText = "live upload needs pkr= (the service address), nothing was sent";

struct ServiceReply {
    QByteArray body; // the reply on success
    std::optional<HttpError> error;
    QString text() const { return QString::fromUtf8(body); }
    QString trimmedText() const;
    QString shownText() const; // plain, trimmed and cut, as a panel shows it
};

inline const QString liveRefusedAppendix = ". [Auto Upload switched off, edit the config file]";

struct LiveQsoOutcome {
    std::optional<HttpError> error;
    QString reply;        // trimmed and cut to be shown, with liveRefusedAppendix when refused
    bool refused = false; // the service said "ERROR 0001": live upload goes off
};
// The reply rule of the live and corrected contact upload, on a reply as received.
LiveQsoOutcome judgeLiveQsoReply(const QString &reply);
// Without a base URL nothing is sent and the outcome is an error (noLiveServiceText): live upload goes off.
LiveQsoOutcome sendLiveQso(const QString &base, const QString &recordLine, const QString &user, const QString &password,
                           bool edited);

ServiceReply sendLiveText(const QString &base, const QString &text, const QString &user, const QString &password);
ServiceReply sendSpot(const QString &base, const QString &spotLine);
ServiceReply fetchCrossRefs(const QString &base, const QString &reference);
ServiceReply fetchThesaurus(const QString &base);
ServiceReply fetchVersion(const QString &base);
inline const QString vhfWaitText = "Reading the VHF/UHF/microwave spots";
ServiceReply fetchVhfSpots(const QString &webHost);

struct UploadOutcome {
    bool accepted = false;
    QString text; // the service's detail when accepted, else the error text or the reply; cut to be shown
};
// The reply rule of the log upload: a trimmed reply beginning "marten" is accepted.
UploadOutcome judgeUploadReply(const QString &reply, const QString &errorText);
// Posts the file as the form field fieldName under fileName, following redirects, any status accepted. An empty
// url (no base URL) sends nothing.
UploadOutcome uploadLog(const QString &url, const QString &fieldName, const QString &filePath, const QString &fileName,
                        const HttpClient::Progress &progress = {});

} // namespace vj
