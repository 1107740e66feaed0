/*
 * Text helpers for QString that count in UTF-8 bytes or in code points rather than in UTF-16
 * units. utf8Size walks the string one code point at a time, giving both the byte size and the
 * unit step. cutBytes and byteLength sum its byte sizes, and unitIndex uses its unit step to turn
 * a code point count into an index for cutChars and midChars.
 */
#include "text.h"

#include <algorithm>
#include <limits>

namespace vj {

namespace {
// UTF-8 size of the code point starting at s[i]; *units gets its UTF-16 length.
int utf8Size(const QString &s, qsizetype i, int *units)
{
    const char16_t c = s.at(i).unicode();
    *units = 1;
    if (c < 0x80) return 1;
    if (c < 0x800) return 2;
    if (QChar::isHighSurrogate(c) && i + 1 < s.size() && QChar::isLowSurrogate(s.at(i + 1).unicode())) {
        *units = 2;
        return 4;
    }
    return 3; // a lone surrogate is written as the replacement character, also 3 bytes
}
} // namespace

QString controlsAsBlanks(const QString &s)
{
    // When no character needs replacing, the same string is returned and nothing is copied.
    if (std::none_of(s.begin(), s.end(), [](QChar c) { return isLineControl(c.unicode()); })) return s;
    QString r = s;
    for (QChar &c : r)
        if (isLineControl(c.unicode())) c = u' ';
    return r;
}

QString trimCtl(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    // For example, " \tab\r\n" gives b = 2 and e = 4, so the result is "ab". A string with nothing
    // to trim comes back as it was given.
    return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

QString cutBytes(const QString &s, int maxBytes)
{
    if (maxBytes <= 0) return QString();
    // Every UTF-16 unit takes at most 3 bytes, so short texts need no count.
    if (s.size() * 3 <= maxBytes) return s;
    int bytes = 0;
    qsizetype i = 0;
    while (i < s.size()) {
        int units;
        const int n = utf8Size(s, i, &units);
        // For example, "aé" with maxBytes 2: 'a' takes 1 byte, then 'é' needs 2 and 1 + 2 > 2, so
        // the result is "a".
        if (bytes + n > maxBytes) return s.left(i);
        bytes += n;
        i += units;
    }
    return s;
}

namespace {
// The UTF-16 index of character `chars` (code points counted from `start`), or the size when the text is shorter.
qsizetype unitIndex(const QString &s, qsizetype start, int chars)
{
    qsizetype i = start;
    for (int count = 0; i < s.size() && count < chars; ++count) {
        int units;
        utf8Size(s, i, &units);
        i += units;
    }
    return i;
}
} // namespace

QString cutChars(const QString &s, int n)
{
    if (n <= 0) return QString();
    const qsizetype i = unitIndex(s, 0, n);
    return i >= s.size() ? s : s.left(i);
}

QString midChars(const QString &s, int from, int n)
{
    // A negative from counts as 0. The end index is counted on from b, so the text is walked only
    // once.
    const qsizetype b = unitIndex(s, 0, qMax(0, from));
    if (n < 0) return s.mid(b);
    return s.mid(b, unitIndex(s, b, n) - b);
}

int byteLength(const QString &s)
{
    int bytes = 0;
    for (qsizetype i = 0; i < s.size();) {
        int units;
        bytes += utf8Size(s, i, &units);
        i += units;
    }
    return bytes;
}

QString padToBytes(const QString &s, int width)
{
    const int len = byteLength(s);
    return len >= width ? s : s + QString(width - len, u' ');
}

QString asciiUpper(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c.unicode() >= 'a' && c.unicode() <= 'z') c = QChar(c.unicode() - 32);
    return r;
}

QString asciiLower(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z') c = QChar(c.unicode() + 32);
    return r;
}

QString nextNumberText(int n)
{
    const QString t = QString::number(n);
    // For example, 7 gives "007", 42 gives "042" and 1234 stays "1234".
    if (t.size() == 1) return QStringLiteral("00") + t;
    if (t.size() == 2) return QStringLiteral("0") + t;
    return t;
}

int toIntOr(const QString &s, int fallback, bool *ok)
{
    if (ok) *ok = false;
    qsizetype i = 0;
    while (i < s.size() && (s.at(i) == u' ' || s.at(i) == u'\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-')) {
        negative = s.at(i) == u'-';
        ++i;
    }
    if (i == s.size()) return fallback;
    qint64 v = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        if (c < '0' || c > '9') return fallback;
        v = v * 10 + (c - '0');
        // The limit is INT_MAX + 1 so that "-2147483648" can pass the loop. Once negated it fits
        // in an int, while "2147483648" without a sign fails the check after the loop.
        if (v > qint64(std::numeric_limits<int>::max()) + 1) return fallback;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int>::max()) return fallback;
    if (ok) *ok = true;
    return int(v);
}

QString sharedSlice(const QString &block, qsizetype offset, qsizetype size)
{
    QString s = block;
    // Copying block shares its storage. Moving the copy's begin pointer by offset and setting its
    // size then makes a view into that storage without any allocation; offset + size must stay
    // within block.
    QString::DataPointer &d = s.data_ptr();
    d.setBegin(d.data() + offset);
    d.size = size;
    return s;
}

} // namespace vj
