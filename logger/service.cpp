/*
 * Builds the PKR service's request addresses from a base URL, a script name and percent-encoded
 * values, sends them as GET requests (or a file POST for the log upload) through HttpClient, and
 * turns the replies into text fit to show. A send function first builds its URL; get turns an
 * empty URL into the noServiceText error without making any request. Replies are stripped of
 * control characters by plainLine or plainLines and cut by shownReply. The live contact and log
 * upload replies have their own rules: a reply starting "ERROR 0001" refuses live upload, and a
 * reply starting "marten" accepts an upload. parseWebHost reads a host with an optional port for
 * the reachability probe and the VHF spots address.
 */
#include "service.h"

#include "main_settings.h"
#include "received_text.h"
#include "tcp_probe.h"
#include "text.h"

#include <QRegularExpression>
#include <QUrl>

namespace vj {

namespace {

HttpError noService()
{
    return HttpError{HttpErrorKind::Failure, noServiceText};
}

// A base of only blanks or control characters counts as no base at all.
bool noBase(const QString &base)
{
    return trimCtl(base).isEmpty();
}

// One GET with a reply size and time limit; the defaults fit the short requests, and the thesaurus
// passes larger ones. An empty url returns at once, so a missing base never reaches the network.
ServiceReply get(const QString &url, const QString &what, qint64 maxReply = shortReplyLimit,
                 const HttpTimeouts &limits = shortRequestTimeouts)
{
    if (url.isEmpty()) return ServiceReply{{}, noService()};
    HttpClient client;
    client.setMaxReplyBytes(maxReply);
    client.setTimeouts(limits);
    client.setWaitText(what);
    const HttpResponse r = client.get(url);
    // A failed request's body (an error page) must never be taken for the reply.
    return r.error ? ServiceReply{{}, r.error} : ServiceReply{r.body, {}};
}

// The script name follows the base with no separator added, so the base carries its own. With key
// "s" and value "a b", base is followed by "rxvjspot.php?s=a%20b".
QString withQuery(const QString &base, const char *script, const char *key, const QString &value)
{
    if (noBase(base)) return {};
    return base + QLatin1String(script) + '?' + QLatin1String(key) + '=' + percentEncode(value);
}

} // namespace

// "a&b" becomes "a%26b", so a value can never add a parameter of its own.
QString percentEncode(const QString &text)
{
    // toPercentEncoding leaves "~" alone unless told; here only letters, digits and "-._" pass.
    return QString::fromLatin1(text.toUtf8().toPercentEncoding(QByteArray(), "~"));
}

// Three shapes are read. In the bracket form, the host lies between "[" and "]", and after "]"
// comes nothing or ":" with a non-empty port. A text with exactly one colon is host and port. Any
// other text is all host. For example, "[::1]:8080" gives host "::1" and port 8080, while "::1"
// gives host "::1" and no port.
std::optional<WebHost> parseWebHost(const QString &text)
{
    const QString t = trimCtl(text);
    WebHost w;
    QString portText;
    if (t.startsWith('[')) {
        const qsizetype close = t.indexOf(']');
        if (close < 0) return std::nullopt;
        w.host = t.mid(1, close - 1);
        const QString rest = t.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(':')) return std::nullopt;
        portText = rest.mid(1);
        // "[::1]" has no port, but "[::1]:" ends in a colon with nothing after it and is refused.
        if (rest.isEmpty())
            portText.clear();
        else if (portText.isEmpty())
            return std::nullopt;
    } else if (t.count(':') == 1) {
        // "host:" is refused for its empty port, and ":80" is refused below for its empty host.
        w.host = t.section(':', 0, 0);
        portText = t.section(':', 1);
        if (portText.isEmpty()) return std::nullopt;
    } else {
        w.host = t; // a bare IPv6 address has several colons and no port
    }
    if (w.host.isEmpty()) return std::nullopt;
    if (!portText.isEmpty()) {
        bool ok = false;
        const uint port = portText.toUInt(&ok);
        // The port text must begin with a digit, so a sign or blank before the digits is refused
        // even where toUInt would read a number. Port 0 and anything above 65535 are refused too.
        if (!ok || port == 0 || port > 65535 || !portText.front().isDigit()) return std::nullopt;
        w.port = quint16(port);
    }
    return w;
}

bool webHostReachable(const QString &hostOrHostPort)
{
    const std::optional<WebHost> w = parseWebHost(hostOrHostPort);
    // A text that does not parse is unreachable without any probe; a host without its own port is
    // tried on port 80.
    return w && tcpProbe(w->host, w->port.value_or(80), reachabilityTimeoutMs,
                         "Testing the connection to the PKR service host " + w->host);
}

QString liveQsoUrl(const QString &base, const QString &recordLine, const QString &user, const QString &password,
                   bool edited)
{
    // Record line, user and password are joined by commas and encoded as one value, so their
    // commas travel as %2C.
    const QString url = withQuery(base, "rxvj.php", "csv", recordLine + ',' + user + ',' + password);
    return edited && !url.isEmpty() ? url + "&e=1" : url;
}

QString logUploadUrl(const QString &base)
{
    if (noBase(base)) return {};
    return base + "rxvjup.php";
}

QString liveTextUrl(const QString &base, const QString &text, const QString &user, const QString &password)
{
    // This check is needed here: withQuery alone would return empty, but "&u=" and "&p=" would
    // still be appended to it.
    if (noBase(base)) return {};
    return withQuery(base, "rxlivetxt.php", "t", text) + "&u=" + percentEncode(user) + "&p=" + percentEncode(password);
}

QString spotUrl(const QString &base, const QString &spotLine)
{
    return withQuery(base, "rxvjspot.php", "s", spotLine);
}

QString crossRefUrl(const QString &base, const QString &reference)
{
    if (noBase(base)) return {};
    // Whole characters only, so the value never ends inside an escape or a UTF-8 sequence.
    QString encoded;
    // Each character is encoded on its own and the loop stops before the value passes 50
    // characters. Fifty ASCII letters fit exactly. Nine "é" (each "%C3%A9", six characters) would
    // make 54, so only eight are kept, 48 characters.
    const QString ref = cutBytes(reference, 50);
    for (qsizetype i = 0; i < ref.size(); ++i) {
        // A surrogate pair is encoded as one character; a high surrogate at the very end is taken
        // alone.
        const qsizetype len = ref[i].isHighSurrogate() && i + 1 < ref.size() ? 2 : 1;
        const QString escaped = percentEncode(ref.mid(i, len));
        if (encoded.size() + escaped.size() > 50) break;
        encoded += escaped;
        i += len - 1;
    }
    return base + "getcrossref.php?r=" + encoded;
}

QString thesaurusUrl(const QString &base)
{
    if (noBase(base)) return {};
    return base + "pkrths.csv";
}

QString versionUrl(const QString &base)
{
    if (noBase(base)) return {};
    return base + "/download/win_version.txt";
}

QString vhfSpotsUrl(const QString &webHost)
{
    const std::optional<WebHost> w = parseWebHost(webHost);
    if (!w) return {};
    QUrl url;
    url.setScheme("https");
    // StrictMode leaves the URL invalid or hostless for a host QUrl will not accept. For host
    // "h:8443", the result is https on h, port 8443, path /smartpkr/vjvhfspots.php.
    url.setHost(w->host, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return {};
    if (w->port) url.setPort(*w->port);
    url.setPath("/smartpkr/vjvhfspots.php");
    return url.toString(QUrl::FullyEncoded);
}

QString ServiceReply::trimmedText() const
{
    return trimCtl(text());
}

QString ServiceReply::shownText() const
{
    return shownReply(trimCtl(plainLine(text())));
}

QString plainLine(const QString &text)
{
    return stripControls(text);
}

QString plainLines(const QString &text)
{
    // Line by line, so every line end stays and no escape sequence can take one along.
    static const QRegularExpression lineEnd("\\r\\n|\\n|\\r");
    QString out;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = lineEnd.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += stripControls(text.mid(from, m.capturedStart() - from)) + m.captured();
        from = m.capturedEnd();
    }
    return out + stripControls(text.mid(from));
}

QString shownReply(const QString &text)
{
    const QString shown = cutChars(text, shownReplyChars);
    return shown.size() < text.size() ? shown + QChar(0x2026) : shown;
}

LiveQsoOutcome judgeLiveQsoReply(const QString &reply)
{
    LiveQsoOutcome o;
    // The shown text is stripped and cut, but the refusal is judged on the reply itself: "ERROR
    // 0001" must be its first ten characters after trimming. The appendix is added after the cut,
    // so a refused reply may run past shownReplyChars.
    o.reply = shownReply(trimCtl(plainLine(reply)));
    if (trimCtl(reply).left(10) == "ERROR 0001") {
        o.refused = true;
        o.reply += liveRefusedAppendix;
    }
    return o;
}

LiveQsoOutcome sendLiveQso(const QString &base, const QString &recordLine, const QString &user, const QString &password,
                           bool edited)
{
    // No address, no request: not even a name look-up may leave the machine.
    if (noBase(base)) return LiveQsoOutcome{HttpError{HttpErrorKind::Failure, noLiveServiceText}, {}, false};
    const ServiceReply r =
        get(liveQsoUrl(base, recordLine, user, password, edited), "Uploading the QSO to the PKR service");
    // On a request error the outcome carries only the error: its reply is empty and it is not
    // refused.
    if (r.error) {
        LiveQsoOutcome o;
        o.error = r.error;
        return o;
    }
    return judgeLiveQsoReply(r.text());
}

ServiceReply sendLiveText(const QString &base, const QString &text, const QString &user, const QString &password)
{
    return get(liveTextUrl(base, text, user, password), "Sending the info text to the PKR service");
}

ServiceReply sendSpot(const QString &base, const QString &spotLine)
{
    return get(spotUrl(base, spotLine), "Sending the spot to the PKR service");
}

ServiceReply fetchCrossRefs(const QString &base, const QString &reference)
{
    ServiceReply r = get(crossRefUrl(base, reference), "Fetching the cross-references from the PKR service");
    // The items are shown as they come.
    r.body = plainLines(r.text()).toUtf8();
    return r;
}

ServiceReply fetchThesaurus(const QString &base)
{
    return get(thesaurusUrl(base), "Downloading the PKR thesaurus", HttpClient::largeReplyLimit, longTransferTimeouts);
}

ServiceReply fetchVersion(const QString &base)
{
    return get(versionUrl(base), "Asking the PKR service for the newest version");
}

ServiceReply fetchVhfSpots(const QString &webHost)
{
    const QString url = vhfSpotsUrl(webHost);
    // An unusable host is reported as an error without any request.
    if (url.isEmpty()) return ServiceReply{{}, HttpError{HttpErrorKind::Failure, "Invalid web host: " + webHost}};
    return get(url, vhfWaitText);
}

UploadOutcome judgeUploadReply(const QString &reply, const QString &errorText)
{
    UploadOutcome o;
    o.text = errorText;
    const QString t = trimCtl(reply);
    // "martenOK!" (nine characters) yields the detail "OK". A trimmed reply of "marten" with at
    // most one character after it is accepted but keeps errorText, which is empty when the request
    // succeeded.
    if (t.startsWith("marten")) {
        o.accepted = true;
        // The detail starts right after "marten"; the reply's last character is left out.
        if (t.size() > 7) o.text = plainLines(t.mid(6, t.size() - 7));
    } else if (!t.isEmpty()) {
        // Any other non-empty reply is not accepted, and the whole reply, untrimmed, becomes the
        // text after its controls are removed.
        o.text = plainLines(reply);
    }
    o.text = shownReply(o.text);
    return o;
}

UploadOutcome uploadLog(const QString &url, const QString &fieldName, const QString &filePath, const QString &fileName,
                        const HttpClient::Progress &progress)
{
    if (url.isEmpty()) return UploadOutcome{false, noServiceText};
    HttpClient client;
    client.setFollowRedirects(true);
    client.setMaxReplyBytes(shortReplyLimit);
    client.setTimeouts(longTransferTimeouts);
    client.setWaitText("Uploading the log to the PKR service");
    // The progress callback is passed to the post as given; redirects are followed and the
    // transfer is limited only by longTransferTimeouts.
    const HttpResponse r = client.postFile(url, fieldName, filePath, fileName, progress);
    // A reply cut off or timed out may begin like the success text; only a whole one is judged.
    if (r.error) return judgeUploadReply(QString(), r.error->text);
    return judgeUploadReply(r.text(), QString());
}

} // namespace vj
