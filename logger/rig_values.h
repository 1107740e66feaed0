// What the entry line makes of the radio's values: the MHz box text of a frequency, the frequency of a box
// text, the Mode list item of a hamlib mode, and the rig state line.
#pragma once

#include "main_settings.h"
#include "rig_link.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vj {

// As the band list's items are written: MHz with three decimals ("14.285") or whole kHz ("14285"), cut to the
// kHz below, so a frequency never lands in the next band up. Empty for no frequency (0 or less).
QString rigFrequencyText(qint64 hz, FrequencyUnit unit);
// The frequency a box text names in the unit ("14.285", "14,285", "14" in MHz; "14285", "14285.5" in kHz);
// nothing for a text that is no positive number.
std::optional<qint64> frequencyHzFromText(const QString &text, FrequencyUnit unit);
// The Mode list item for a hamlib mode: the item of the same name, else the item of its family (USB and LSB
// "SSB", CW and CWR "CW", FM and its variants "FM", the AM variants "AM", RTTY and RTTYR "RTTY", the packet
// modes "DATA" or "PKT"); compared without regard to case, the item returned as the list writes it. Nothing
// when the list holds no such item.
std::optional<QString> rigModeItem(const QString &rigMode, const QStringList &items);
// The rig state at a glance: connected with frequency and mode (the mode the list lacks marked as such), or
// why not. port: the configured port, named where it helps.
QString rigStateText(const RigStatus &status, FrequencyUnit unit, const QString &port, bool modeMissing);

} // namespace vj
