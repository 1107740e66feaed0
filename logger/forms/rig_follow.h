// RigFollow: the radio's frequency and mode in the MHz and Mode boxes, the boxes tuning the radio, and the rig's
// state in its label.
#pragma once

#include "frequency_unit.h"
#include "rig_link.h"

#include <QObject>
#include <memory>

class QComboBox;
class QLabel;

class RigFollow : public QObject {
public:
    // The radio's frequency and mode follow into the boxes unless the operator typed or picked there; that stands
    // until release.
    RigFollow(const vj::RigSettings &rig, vj::FrequencyUnit unit, QComboBox *frequencyBox, QComboBox *modeBox,
              QLabel *stateLabel);
    ~RigFollow() override;

    // The contact is logged or wiped: the boxes follow the radio again.
    void release();

private:
    void showStatus(const vj::RigStatus &status);
    void follow();
    void tuneTo(const QString &frequency);

    const vj::FrequencyUnit m_unit;
    const QString m_port;
    QComboBox *m_frequencyBox, *m_modeBox;
    QLabel *m_stateLabel;
    std::unique_ptr<vj::RigLink> m_rig;
    vj::RigStatus m_status;
    bool m_frequencyHeld = false, m_modeHeld = false;
    bool m_frequencyTyped = false; // typed since the radio was last tuned from the box
};
