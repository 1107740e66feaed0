// PkrServer: the loopback stand-in for the PKR service (pkr_server.py) run from a test, plus the certificates
// and ports the network tests need. Everything listens on 127.0.0.1 only.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

struct ReceivedRequest {
    QString method;
    QString path;                   // "/pkr/rxvj.php"
    QString query;                  // as sent, still encoded
    QMap<QString, QString> headers; // names in lower case
    QByteArray body;
    QString script() const { return path.section('/', -1); }
};

class PkrServer {
public:
    PkrServer() = default;
    ~PkrServer();
    PkrServer(const PkrServer &) = delete;
    PkrServer &operator=(const PkrServer &) = delete;

    // Plain HTTP, or HTTPS with the given certificate chain and key (PEM files).
    bool start(const QString &certFile = {}, const QString &keyFile = {});
    void stop();

    quint16 port() const { return m_port; }
    QString origin() const;  // "http://127.0.0.1:<port>" (https when started with a certificate)
    QString baseUrl() const; // origin + "/pkr/", as a "pkr=" setting would hold it
    QString webHost() const; // "127.0.0.1:<port>"

    // The answer of one script (last path segment): a status and body...
    void reply(const QString &script, const QByteArray &body, int status = 200);
    // ...or a mode: "slow" (delay seconds), "redirect" (location, status), "huge" (size), "endless" (a body that
    // never ends), "drop", "garbage", "silent" (never answers), "drip" (size bytes, one every interval seconds),
    // "cut" (the body, then the connection closed before the length announced).
    void setMode(const QString &script, const QString &mode, const QJsonObject &extra = {});
    void reset(); // defaults again, record emptied
    QList<ReceivedRequest> requests();

private:
    QJsonObject command(const QJsonObject &c);

    QProcess m_process;
    quint16 m_port = 0;
    bool m_https = false;
};

// A test CA, a server certificate for 127.0.0.1 signed by it, one for another host name signed by it, and a
// self-signed one for 127.0.0.1, made with openssl in a temporary folder.
class TestCertificates {
public:
    bool make();
    QString caFile() const { return path("ca.pem"); }
    QString serverCert() const { return path("server.pem"); }
    QString serverKey() const { return path("server.key"); }
    QString wrongHostCert() const { return path("wronghost.pem"); }
    QString wrongHostKey() const { return path("wronghost.key"); }
    QString selfSignedCert() const { return path("self.pem"); }
    QString selfSignedKey() const { return path("self.key"); }

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    bool openssl(const QStringList &args) const;
    bool signedBy(const QString &name, const QString &altName) const;
    QTemporaryDir m_dir;
};

// A loopback port on which nothing listens (bound once, then released).
quint16 closedLoopbackPort();

// A loopback port whose connections are never made: it listens with a full queue and never accepts, so a
// connection attempt waits until it gives up.
class UnansweredPort {
public:
    UnansweredPort();
    ~UnansweredPort();
    UnansweredPort(const UnansweredPort &) = delete;
    UnansweredPort &operator=(const UnansweredPort &) = delete;
    quint16 port() const { return m_port; }
    QString webHost() const { return "127.0.0.1:" + QString::number(m_port); }

private:
    int m_listener = -1, m_filler = -1;
    quint16 m_port = 0;
};

// Drops the proxy variables of the environment, so requests to 127.0.0.1 go straight to the test server.
void bypassProxies();
