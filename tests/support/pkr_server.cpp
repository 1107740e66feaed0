#include "pkr_server.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// Stops the helper so that no child process outlives the object.
PkrServer::~PkrServer()
{
    stop();
}

// The script path comes from a build-time definition. An empty certFile means plain HTTP, and
// m_https records that choice for origin().
bool PkrServer::start(const QString &certFile, const QString &keyFile)
{
    QStringList args{QStringLiteral(VJ_TEST_SUPPORT_DIR) + "/pkr_server.py"};
    m_https = !certFile.isEmpty();
    if (m_https) args << "--cert" << certFile << "--key" << keyFile;
    // The helper's error output goes to the test's own, so standard output carries only the JSON
    // protocol.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start("python3", args);
    if (!m_process.waitForStarted(10000)) return false;
    // The port line may already be buffered once the process has started, so the wait happens only
    // if no line is there yet. For example {"port": 40123} gives m_port 40123; a missing or
    // non-numeric port reads as 0 and start returns false.
    if (!m_process.canReadLine() && !m_process.waitForReadyRead(15000)) return false;
    const QJsonObject o = QJsonDocument::fromJson(m_process.readLine()).object();
    m_port = quint16(o.value("port").toInt());
    return m_port != 0;
}

// Does nothing when the helper never started or has already ended. Otherwise it asks the helper to
// quit and closes stdin so the helper also sees end of input, then kills it if it has not exited
// after 5 s.
void PkrServer::stop()
{
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.write("{\"cmd\": \"quit\"}\n");
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString PkrServer::origin() const
{
    return QString(m_https ? "https" : "http") + "://127.0.0.1:" + QString::number(m_port);
}

QString PkrServer::baseUrl() const
{
    return origin() + "/pkr/";
}

QString PkrServer::webHost() const
{
    return "127.0.0.1:" + QString::number(m_port);
}

// One exchange: the object is written as a single compact JSON line, so it cannot span lines, then
// the call waits for one full answer line. Answers are matched to commands by order alone.
QJsonObject PkrServer::command(const QJsonObject &c)
{
    m_process.write(QJsonDocument(c).toJson(QJsonDocument::Compact) + "\n");
    m_process.waitForBytesWritten(5000);
    while (!m_process.canReadLine())
        if (!m_process.waitForReadyRead(10000)) {
            // A test that goes on without the server's answer would fail later, far from the cause.
            const QString what = "the loopback service gave no answer within 10 s to " + c.value("cmd").toString();
            // The test is marked failed here, and the empty object returned makes requests() yield
            // an empty list.
            QTest::qFail(qPrintable(what), __FILE__, __LINE__);
            return {};
        }
    return QJsonDocument::fromJson(m_process.readLine()).object();
}

void PkrServer::reply(const QString &script, const QByteArray &body, int status)
{
    // The body goes as base64 so that arbitrary bytes survive the JSON line.
    command(
        {{"cmd", "set"}, {"script", script}, {"status", status}, {"body_b64", QString::fromLatin1(body.toBase64())}});
}

void PkrServer::setMode(const QString &script, const QString &mode, const QJsonObject &extra)
{
    // extra carries the mode's parameters. cmd, script and mode are written after it, so they win
    // over the same keys in extra.
    QJsonObject c = extra;
    c["cmd"] = "set";
    c["script"] = script;
    c["mode"] = mode;
    command(c);
}

void PkrServer::reset()
{
    command({{"cmd", "reset"}});
}

QList<ReceivedRequest> PkrServer::requests()
{
    QList<ReceivedRequest> list;
    // Missing fields read as empty strings, and the body is decoded from base64 back to raw bytes.
    for (const QJsonValue &v : command({{"cmd", "requests"}}).value("requests").toArray()) {
        const QJsonObject o = v.toObject();
        ReceivedRequest r;
        r.method = o.value("method").toString();
        r.path = o.value("path").toString();
        r.query = o.value("query").toString();
        const QJsonObject h = o.value("headers").toObject();
        for (auto it = h.begin(); it != h.end(); ++it)
            r.headers.insert(it.key(), it.value().toString());
        r.body = QByteArray::fromBase64(o.value("body_b64").toString().toLatin1());
        list << r;
    }
    return list;
}

// openssl options for a new P-256 EC key written without a passphrase (-nodes), so the server can
// load it without a prompt.
static const QStringList EC_KEY{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};

// openssl runs in the temporary folder, so the relative file names in args are created there. The
// result is true only for a normal exit with code 0 within 60 s.
bool TestCertificates::openssl(const QStringList &args) const
{
    QProcess p;
    p.setWorkingDirectory(m_dir.path());
    p.start("openssl", args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool TestCertificates::signedBy(const QString &name, const QString &altName) const
{
    QFile ext(path(name + ".ext"));
    if (!ext.open(QIODevice::WriteOnly)) return false;
    ext.write("basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\nsubjectAltName=" + altName.toUtf8() + "\n");
    ext.close();
    return openssl(QStringList{"req", "-new"} + EC_KEY +
                   QStringList{"-keyout", name + ".key", "-out", name + ".csr", "-subj", "/CN=vj test server"}) &&
           openssl({"x509", "-req", "-in", name + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                    "-days", "2", "-extfile", name + ".ext", "-out", name + ".pem"});
}

// The CA is made first because both signedBy calls need it. && stops at the first failing step, so
// a false result can leave only some of the files behind.
bool TestCertificates::make()
{
    return m_dir.isValid() &&
           openssl(QStringList{"req", "-x509"} + EC_KEY +
                   QStringList{"-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj", "/CN=vj test CA",
                               "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                               "keyUsage=critical,keyCertSign,cRLSign"}) &&
           signedBy("server", "IP:127.0.0.1") && signedBy("wronghost", "DNS:wrong.host.invalid") &&
           openssl(QStringList{"req", "-x509"} + EC_KEY +
                   QStringList{"-keyout", "self.key", "-out", "self.pem", "-days", "2", "-subj", "/CN=127.0.0.1",
                               "-addext", "subjectAltName=IP:127.0.0.1"});
}

// Port 0 lets the system pick a free port. Once s closes, nothing listens there. If listen fails,
// the port returned is 0.
quint16 closedLoopbackPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 port = s.serverPort();
    s.close();
    return port;
}

// Both lower- and upper-case spellings are unset.
void bypassProxies()
{
    for (const char *v : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
        qunsetenv(v);
}

UnansweredPort::UnansweredPort()
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    // A queue of one, taken by the filler: later attempts get no answer at all.
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr *>(&a), len) != 0 || listen(m_listener, 0) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr *>(&a), &len) != 0)
        return;
    m_filler = socket(AF_INET, SOCK_STREAM, 0);
    // The filler's connection completes into the listener's queue without ever being accepted, and
    // the port is published only after it succeeded.
    if (m_filler >= 0 && ::connect(m_filler, reinterpret_cast<sockaddr *>(&a), len) == 0) m_port = ntohs(a.sin_port);
}

// Each descriptor is still -1 when it was never opened, so only the opened ones are closed.
UnansweredPort::~UnansweredPort()
{
    if (m_filler >= 0) close(m_filler);
    if (m_listener >= 0) close(m_listener);
}
