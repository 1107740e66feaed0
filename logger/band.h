// Band name of a logged frequency.
#pragma once

#include "frequency_unit.h"

#include <QString>

namespace vj {

// The band of a frequency text in the unit (MHz or kHz), by the whole MHz; "?" when the text is
// unreadable or no band holds it.
QString bandName(const QString &frequency, FrequencyUnit unit);

} // namespace vj
