// EntryStyle: the six layouts of the entry line, and the two texts on disk that name one.
#pragma once

#include <QString>

namespace vj {

// The numbers are the digits a log's header file stores in its style line.
enum class EntryStyle : quint8 {
    Default = 1, // call, locator, no serial
    WithoutLocator = 2,
    LocatorSerial = 3,
    Serial = 4,
    Holzhammer = 5,
    HolzhammerLocator = 6,
};

inline bool isHolzhammerStyle(EntryStyle s)
{
    return s == EntryStyle::Holzhammer || s == EntryStyle::HolzhammerLocator;
}

// The styles whose contacts carry a locator that is scored by distance and offered in the suggestion strip.
inline bool isDistanceStyle(EntryStyle s)
{
    return s == EntryStyle::Default || s == EntryStyle::LocatorSerial;
}

// The style of a header's style digit; a digit that names none opens the log in the default style.
inline EntryStyle entryStyleFromHeader(int digit)
{
    return digit >= 2 && digit <= 6 ? EntryStyle(digit) : EntryStyle::Default;
}

// The style a style= value starts in. The configuration counts from the default style, so its digits are one
// below the header's: "1" w/o Locator, "2" Locator + Serial No., "3" Serial No.; "H" and "L" the Holzhammer ones.
inline EntryStyle entryStyleFromConfig(const QString &value)
{
    if (value == "L") return EntryStyle::HolzhammerLocator;
    if (value == "H") return EntryStyle::Holzhammer;
    if (value == "3") return EntryStyle::Serial;
    if (value == "2") return EntryStyle::LocatorSerial;
    if (value == "1") return EntryStyle::WithoutLocator;
    return EntryStyle::Default;
}

} // namespace vj
