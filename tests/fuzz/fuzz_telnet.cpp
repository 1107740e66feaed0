// The telnet receive path as a server drives it: any bytes, split at any point, over a real loopback
// connection. The text handed on is the server's data with every telnet command taken out, decoded as UTF-8
// across reads; the client answers negotiation only as it must (ECHO, SUPPRESS-GO-AHEAD and 133 accepted, the
// rest refused, nothing asked of its own); what it sends is exactly the lines given it; the echo follows the
// server's echo state and the password is never echoed.
#include "fuzz_support.h"
#include "received_text.h"
#include "telnet_client.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

using namespace vj;

namespace {

constexpr uchar IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240;

bool accepted(uchar option)
{
    return option == 1 || option == 3 || option == 133;
}

// The server's side of the protocol as the client must read it.
struct ServerStream {
    enum State { Data, Iac, Negotiation, SubOption, SubData, SubIac } state = Data;
    uchar verb = 0;
    QByteArray data;
    QList<QPair<uchar, uchar>> negotiations; // verb, option
    bool willEcho = false, willHide = false;

    void feed(const QByteArray &bytes)
    {
        for (const char c : bytes)
            step(uchar(c));
    }
    void step(uchar b)
    {
        switch (state) {
        case Data:
            if (b == IAC)
                state = Iac;
            else
                data.append(char(b));
            return;
        case Iac:
            command(b);
            return;
        case Negotiation:
            negotiations.append({verb, b});
            if (verb == WILL && b == 1) willEcho = true;
            if (verb == WILL && b == 133) willHide = true;
            if (verb == WONT && b == 1) willEcho = false;
            if (verb == WONT && b == 133) willHide = false;
            state = Data;
            return;
        case SubOption:
            state = SubData;
            return;
        case SubData:
            if (b == IAC) state = SubIac;
            return;
        case SubIac:
            if (b == SE)
                state = Data;
            else if (b == IAC)
                state = SubData;
            else
                command(b); // a broken subnegotiation ends; the byte is read as a command
            return;
        }
    }
    void command(uchar b)
    {
        state = Data;
        if (b == IAC) {
            data.append(char(IAC));
        } else if (b >= WILL) {
            verb = b;
            state = Negotiation;
        } else if (b == SB) {
            state = SubOption;
        }
    }
    bool echoes() const { return willEcho || willHide; }
};

// What the client sent: its data (255 undoubled) and its negotiation answers.
struct ClientStream {
    QByteArray data;
    QList<QPair<uchar, uchar>> answers;
    bool other = false; // any other command

    explicit ClientStream(const QByteArray &bytes)
    {
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const uchar b = uchar(bytes[i]);
            if (b != IAC) {
                data.append(char(b));
                continue;
            }
            const uchar next = i + 1 < bytes.size() ? uchar(bytes[i + 1]) : 0;
            if (next == IAC) {
                data.append(char(IAC));
                ++i;
            } else if (next >= WILL && i + 2 < bytes.size()) {
                answers.append({next, uchar(bytes[i + 2])});
                i += 2;
            } else {
                other = true;
                ++i;
            }
        }
    }
};

qsizetype pending(QTcpSocket *s)
{
    int n = 0;
    ioctl(int(s->socketDescriptor()), FIONREAD, &n);
    return n + s->bytesAvailable();
}

// Bytes a socket has sent that the other end has not yet taken into its receive queue.
int unacked(QTcpSocket *s)
{
    int n = 0;
    ioctl(int(s->socketDescriptor()), SIOCOUTQ, &n);
    return n;
}

template <typename Done> bool spin(Done &&done, int ms = 3000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

const QString EchoLine = QString::fromUtf8("\xe2\x98\x83"
                                           "echo\n\r");
const QString Password = QString::fromUtf8("\xe2\x98\x83"
                                           "pw");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_telnet";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTcpServer server;
    if (!server.isListening() && !server.listen(QHostAddress::LocalHost)) std::abort();

    FuzzedDataProvider in(data, size);
    const bool echoFirst = in.ConsumeBool(), passwordFirst = in.ConsumeBool();
    const QByteArray rawSend = in.ConsumeBool() ? vjfuzz::bytes(in, 8) : QByteArray();
    const int echoAfter = in.ConsumeIntegralInRange(-1, 7);
    QList<QByteArray> pieces;
    while (in.remaining_bytes() > 0 && pieces.size() < 8)
        pieces.append(vjfuzz::bytes(in, 64));

    TelnetClient client;
    QString received;
    bool disconnected = false;
    QObject::connect(&client, &TelnetClient::received, [&](const QString &t) { received += t; });
    QObject::connect(&client, &TelnetClient::echoed, [&](const QString &t) { received += t; });
    QObject::connect(&client, &TelnetClient::disconnected, [&] { disconnected = true; });
    client.connectToHost("127.0.0.1", server.serverPort());
    FUZZ_CHECK(spin([&] { return server.hasPendingConnections() && client.isConnected(); }), "no connection");
    QTcpSocket *peer = server.nextPendingConnection();
    QByteArray sentByClient;
    QTcpSocket *clientSocket = client.findChild<QTcpSocket *>();
    // Until the client has read all the server sent and the server all the client sent.
    const auto settle = [&] {
        spin(
            [&] {
                sentByClient += peer->readAll();
                return unacked(peer) == 0 && pending(clientSocket) == 0 && unacked(clientSocket) == 0 &&
                       pending(peer) == 0;
            },
            2000);
    };

    QByteArray expectedData;
    int echoes = 0;
    const auto sendEcho = [&] {
        if (!client.serverEchoes()) ++echoes;
        FUZZ_CHECK(client.sendLine(EchoLine.chopped(2)), "send failed");
        expectedData += EchoLine.toUtf8();
    };
    if (echoFirst) sendEcho();
    if (passwordFirst) {
        FUZZ_CHECK(client.sendLine(Password, false), "send failed");
        expectedData += Password.toUtf8() + "\n\r";
    }
    if (!rawSend.isEmpty()) {
        client.sendBytes(rawSend, false);
        expectedData += rawSend;
    }

    ServerStream model;
    for (int i = 0; i < pieces.size(); ++i) {
        peer->write(pieces.at(i));
        peer->flush();
        model.feed(pieces.at(i));
        // Each piece is read on its own.
        settle();
        FUZZ_CHECK(client.serverEchoes() == model.echoes(), "echo state after piece " + QString::number(i),
                   vjfuzz::show(pieces.join()));
        if (i == echoAfter) sendEcho();
    }
    settle();
    // The server ends its side and still reads what the client sends until the client closes too.
    ::shutdown(int(peer->socketDescriptor()), SHUT_WR);
    FUZZ_CHECK(spin([&] { return disconnected; }), "the client never saw the end", vjfuzz::show(pieces.join()));
    spin([&] {
        sentByClient += peer->readAll();
        return peer->state() == QAbstractSocket::UnconnectedState;
    });
    sentByClient += peer->readAll();
    delete peer;

    const QString all = vjfuzz::show(pieces.join());
    const ClientStream sent(sentByClient);
    FUZZ_CHECK(sent.data == expectedData && !sent.other, vjfuzz::show(sentByClient), vjfuzz::show(expectedData), all);
    Utf8Decoder decoder;
    const QString text = decoder.decode(model.data) + decoder.flush();
    for (const auto &[verb, option] : sent.answers) {
        // An answer is about an option the server raised, and accepts only the three options.
        bool raised = false;
        for (const auto &n : model.negotiations)
            raised = raised || n.second == option;
        FUZZ_CHECK(raised && (accepted(option) || verb == DONT || verb == WONT), vjfuzz::show(sentByClient), all);
    }
    for (const auto &[verb, option] : model.negotiations) {
        if (accepted(option)) continue;
        const uchar refusal = verb == WILL ? DONT : verb == DO ? WONT : 0;
        if (refusal) FUZZ_CHECK(sent.answers.contains({refusal, option}), vjfuzz::show(sentByClient), all);
    }

    if (text.contains(QChar(0x2603))) return 0;
    FUZZ_CHECK(received.count(QChar(0x2603)) == echoes, received, all);
    QString withoutEcho = received;
    withoutEcho.remove(EchoLine);
    // A character cut off by the end of the connection is lost with it.
    Utf8Decoder uncut;
    const bool same = withoutEcho == text || withoutEcho == uncut.decode(model.data);
    FUZZ_CHECK(same, vjfuzz::show(withoutEcho.toUtf8()), vjfuzz::show(model.data), all);
    return 0;
}
