// The Locator field of the entry line: validity, distance and bearing text, the exit rule.
#pragma once

#include <QString>
#include <optional>

namespace vj {

// "503km, 14°": whole kilometres, then the bearing rounded half to even.
QString distanceText(int km, double degrees);

// A locator in either letter case (older and hand-edited logs hold lower-case ones).
bool isLocatorAnyCase(const QString &text);

// The distance text from the own locator to the worked one; empty unless both are locators in either case.
QString distanceLabel(const QString &ownLocator, const QString &worked);

struct QrbText {
    std::optional<QString> label; // new text of the distance label; none: it keeps its text
    bool errorColour = false;     // the field takes the error colour
};
// The distance label for the (trimmed) worked locator, from the own locator.
QrbText calcQrb(const QString &worked, const QString &ownLocator);

// Leaving the field: a (trimmed) locator that is neither empty nor six characters long is marked.
bool locatorExitError(const QString &worked);

} // namespace vj
