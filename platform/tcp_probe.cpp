#include "tcp_probe.h"

#include "http_client.h"

#include <QUrl>
#include <curl/curl.h>

namespace vj {

bool tcpProbe(const QString &host, quint16 port, int timeoutMs, const QString &what)
{
    // The host goes through QUrl so a text holding "/", "@" or blanks cannot reshape the address.
    QUrl url;
    url.setScheme("http");
    url.setHost(host, QUrl::StrictMode);
    if (host.isEmpty() || !url.isValid() || url.host().isEmpty() || port == 0) return false;
    url.setPort(port);
    url.setPath("/");

    curlGlobalInit();
    CURL *c = curl_easy_init();
    if (!c) return false;
    const QByteArray u = url.toEncoded();
    curl_easy_setopt(c, CURLOPT_URL, u.constData());
    curl_easy_setopt(c, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(c, CURLOPT_NOPROXY, "*"); // the host itself, never a proxy in between
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(timeoutMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(timeoutMs));
    std::optional<int> code;
    waitForTransfer(what.isEmpty() ? "Testing the connection to " + host : what,
                    [&](TransferStop &stop) { code = performStoppable(c, stop); });
    curl_easy_cleanup(c);
    return code == int(CURLE_OK);
}

} // namespace vj
