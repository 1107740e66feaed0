// Text helpers shared by every reader and writer: trimming, byte widths, padding, number texts.
#pragma once

#include <QString>

namespace vj {

// A character that has no place inside one line: the C0 controls (tab, CR and LF among them), DEL, the C1
// controls and the Unicode line and paragraph separators.
constexpr bool isLineControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}
// The text with each such character as a blank: a value that must stay on its line, in a file or a field.
QString controlsAsBlanks(const QString &s);

// Removes every character of code 32 or below from both ends.
QString trimCtl(const QString &s);

// Cuts to at most maxBytes bytes of UTF-8, never inside a character.
QString cutBytes(const QString &s, int maxBytes);

// Cuts to at most n characters (code points, so a character outside the basic plane is never split); every
// width the program counts in characters goes through here.
QString cutChars(const QString &s, int n);
// At most n characters from character `from` on (both counted from 0 in code points); n < 0: to the end.
QString midChars(const QString &s, int from, int n = -1);

// Number of bytes of the UTF-8 text.
int byteLength(const QString &s);

// Pads with blanks on the right until the text is width bytes long; never cuts.
QString padToBytes(const QString &s, int width);

// Upper and lower case of the ASCII letters only; everything else stays.
QString asciiUpper(const QString &s);
QString asciiLower(const QString &s);

// QSO number as text: "00" before one digit, "0" before two, longer numbers unchanged.
QString nextNumberText(int n);

// The characters [offset, offset + size) of a block as a string that shares the block's storage: no copy. Many
// values packed into one block then cost one allocation; appending to such a string detaches it first.
QString sharedSlice(const QString &block, qsizetype offset, qsizetype size);

// The whole number a text holds, as the platform's number parsing reads it: leading blanks or tabs, an
// optional sign, then decimal digits to the end, within 32 bits. Anything else (trailing blanks, hex, no digit)
// gives fallback and ok false.
int toIntOr(const QString &s, int fallback, bool *ok = nullptr);

} // namespace vj
