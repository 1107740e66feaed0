// EntryStyle: the six layouts of the entry line, what each shows and where, and the two texts on disk that name one.
#pragma once

#include <QString>
#include <array>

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

// What a style shows beside its fields: the distance labels, nothing, or the Holzhammer grid over the labels.
enum class ScorePanel : quint8 { Distances, None, Holzhammer };

// The bare next number under the reports: shown or hidden when a log is open (and left as it is without one), or
// hidden on every switch to the style.
enum class NextNumberLabel : quint8 { ShownWithLog, HiddenWithLog, Hidden };

// Everything a style decides about the main window, as values; the window applies a row in one place.
struct EntryStyleLayout {
    bool serialField;  // the serial field with its caption
    bool locatorField; // the locator field with its caption and the distance under it
    const char *serialCaption = "Serial";
    int serialWidth = 44;
    int remarksWidth = 208;
    // Lefts of the serial, locator, MHz, mode, remarks and wkd Ref fields (their captions and the counter share
    // them); 0 for a field not shown. A flowing style fixes the serial field's only: each field after it stands a
    // gap right of the one before, as wide as it is then.
    std::array<int, 6> lefts;
    bool flows = false;
    // Hides the suggestion strip, which then holds nothing the style can take (the Holzhammer style without
    // locator leaves it as it is).
    bool hidesSuggestions = false;
    ScorePanel score;
    // The log grid's serial and locator columns, and the title the serial column takes (none: it keeps its own).
    bool serialColumn;
    bool locatorColumn;
    const char *serialColumnTitle = nullptr;
    // A switch to the default style with a log open sets just its two columns; the others set the grid up anew.
    bool switchSetsColumnsOnly = false;
    NextNumberLabel nextNumber;
    // The band list the style switches to for the rest of the run (none: the configured one stays).
    const char *bandFile = nullptr;
};

// The gap between flowing fields.
inline constexpr int flowingFieldGap = 8;

// The two Holzhammer styles differ in the locator field alone. Their fields flow by the widths they have, which
// contest mode changes (wider remarks).
constexpr EntryStyleLayout holzhammerLayout(bool locator)
{
    return {.serialField = true,
            .locatorField = locator,
            .serialCaption = "HH-No.",
            .serialWidth = 70,
            .remarksWidth = 170,
            .lefts = {204, 0, 0, 0, 0, 0},
            .flows = true,
            .score = ScorePanel::Holzhammer,
            .serialColumn = true,
            .locatorColumn = false,
            .serialColumnTitle = "HH No.",
            .nextNumber = NextNumberLabel::HiddenWithLog};
}

// In the order of the styles' numbers.
inline constexpr std::array<EntryStyleLayout, 6> entryStyleLayouts{{
    // Default
    {.serialField = false,
     .locatorField = true,
     .lefts = {0, 204, 268, 356, 424, 640},
     .score = ScorePanel::Distances,
     .serialColumn = false,
     .locatorColumn = true,
     .switchSetsColumnsOnly = true,
     .nextNumber = NextNumberLabel::Hidden},
    // w/o Locator
    {.serialField = false,
     .locatorField = false,
     .lefts = {0, 0, 204, 292, 360, 576},
     .hidesSuggestions = true,
     .score = ScorePanel::None,
     .serialColumn = false,
     .locatorColumn = false,
     .nextNumber = NextNumberLabel::Hidden},
    // Locator + Serial No.
    {.serialField = true,
     .locatorField = true,
     .lefts = {204, 256, 320, 408, 476, 692},
     .score = ScorePanel::Distances,
     .serialColumn = true,
     .locatorColumn = true,
     .nextNumber = NextNumberLabel::ShownWithLog,
     .bandFile = "bands_vhf.cfg"},
    // Serial No.
    {.serialField = true,
     .locatorField = false,
     .lefts = {204, 0, 256, 344, 412, 628},
     .hidesSuggestions = true,
     .score = ScorePanel::None,
     .serialColumn = true,
     .locatorColumn = false,
     .nextNumber = NextNumberLabel::ShownWithLog},
    // HHC ohne Locator-Eingabe
    holzhammerLayout(false),
    // HHC mit Locator-Eingabe
    holzhammerLayout(true),
}};

// False for a number that names none of the six.
inline bool isEntryStyle(EntryStyle s)
{
    return s >= EntryStyle::Default && s <= EntryStyle::HolzhammerLocator;
}

// The row of one of the six styles (isEntryStyle).
inline const EntryStyleLayout &entryStyleLayout(EntryStyle s)
{
    return entryStyleLayouts[int(s) - int(EntryStyle::Default)];
}

inline bool isHolzhammerStyle(EntryStyle s)
{
    return isEntryStyle(s) && entryStyleLayout(s).score == ScorePanel::Holzhammer;
}

// The styles whose contacts carry a locator that is scored by distance and offered in the suggestion strip.
inline bool isDistanceStyle(EntryStyle s)
{
    return isEntryStyle(s) && entryStyleLayout(s).score == ScorePanel::Distances;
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
