// Holzhammer contest numbers: the look-up in the three number lists and the normalisation of the Serial field.
#pragma once

#include "entry_style.h"

#include <QString>
#include <optional>

namespace vj {

struct HolzhammerLookup {
    std::optional<QString> serial; // the Serial field's new text; none: the call is empty, nothing changes
    std::optional<QString> error;  // status panel 1 text after a read error
};
// Looks the call of the Call field up in misc/ghh.lis, misc/hh.lis and misc/hhc.lis below miscFolder.
// The files are read on every call so an edit to them takes effect at once.
HolzhammerLookup lookUpHolzhammer(const QString &miscFolder, const QString &callField);

struct SerialExit {
    QString text;
    bool error = false; // "Error in Exchange": neither a whole number nor marked with HHC
};
// The Serial field as left in a Holzhammer style.
SerialExit normaliseSerial(const QString &serial);

// Leading "0" characters removed ("0000" gives the empty text).
QString stripLeadingZeros(const QString &s);

} // namespace vj
