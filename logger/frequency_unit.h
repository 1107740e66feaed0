// The unit the log's frequencies are written in.
#pragma once

#include <QtGlobal>

namespace vj {

// The unit of the logged frequency.
enum class FrequencyUnit : quint8 { MHz, kHz };

} // namespace vj
