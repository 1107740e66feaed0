// RigctldProcess: hamlib's rigctld serving its dummy rig (model 1) on a free loopback port, for the rig tests;
// the dummy's frequency and mode are set and read through hamlib's own rigctl over the network model, as a
// second program at the radio would. It can be stopped, frozen (SIGSTOP: it keeps the port but answers
// nothing) and started again on the same port.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>

class RigctldProcess {
public:
    RigctldProcess();
    ~RigctldProcess();

    // Starts rigctld and waits until it takes connections; false (and why in error()) when it does not.
    bool start();
    void stop();
    void freeze();
    void thaw();

    quint16 port() const { return m_port; }
    QString address() const { return "127.0.0.1:" + QString::number(m_port); } // rig_port= for model 2
    QString error() const { return m_error; }

    // rigctl -m 2 -r address with the arguments; its output, or nothing when it failed.
    std::optional<QString> rigctl(const QStringList &arguments);
    bool setFrequency(qint64 hz);
    bool setMode(const QString &mode);
    qint64 frequency(); // 0 when rigctld does not answer

private:
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};
