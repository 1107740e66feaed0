// Band name of a logged frequency.
#pragma once

#include <QString>

namespace vj {

// The band of a frequency text in MHz (or in kHz when khz is set), by the whole MHz; "?" when the text is
// unreadable or no band holds it.
QString bandName(const QString &frequency, bool khz);

} // namespace vj
