// RigLink: a radio controlled through hamlib, polled on a thread of its own; frequency, mode and the link's
// state come back as values through queued signals, so a radio that stops answering never holds up the caller.
#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QThread>

namespace vj {

struct RigSettings {
    int model = 0; // hamlib's model number (rigctl -l); 0: no rig
    QString port;  // serial device, or host:port of a rigctld for the network model; empty: the model's default
    int speed = 0; // serial speed; 0: the model's
    bool active() const { return model > 0; }
};

enum class RigState { Opening, Connected, NoDevice, NoAccess, Refused, NoAnswer, UnknownModel };

struct RigStatus {
    RigState state = RigState::Opening;
    qint64 hz = 0;  // while connected
    QString mode;   // hamlib's name of the mode ("USB", "PKTUSB"), empty when the radio does not tell
    QString detail; // the port or the error hamlib gave, when not connected
    bool operator==(const RigStatus &) const = default;
};

class RigWorker;

class RigLink : public QObject {
    Q_OBJECT
public:
    // How often the radio is asked, and how long after a failure it is opened again.
    static constexpr int pollMs = 300;
    static constexpr int reopenMs = 3000;

    // Starts the worker at once; the first status says Opening.
    explicit RigLink(const RigSettings &settings, QObject *parent = nullptr);
    // Ends the worker; waits at most for the hamlib call it is in.
    ~RigLink() override;

    // Tunes the radio; ignored while it is not connected.
    void tune(qint64 hz);

signals:
    // Every poll while connected, and every change of state.
    void status(const vj::RigStatus &status);
    void tuneRequested(qint64 hz); // to the worker

private:
    QThread m_thread;
};

} // namespace vj

Q_DECLARE_METATYPE(vj::RigStatus)
