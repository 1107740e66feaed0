#include "received_text.h"

#include <algorithm>

namespace vj {

namespace {
constexpr char16_t Replacement = 0xFFFD;
constexpr char16_t Esc = 0x1B;

void appendCode(QString &out, char32_t code)
{
    if (code > 0xFFFF) {
        out.append(QChar(QChar::highSurrogate(code)));
        out.append(QChar(QChar::lowSurrogate(code)));
    } else {
        out.append(QChar(char16_t(code)));
    }
}

bool isControl(char16_t c)
{
    return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F);
}

// Index after the escape sequence that starts at text[i] (an ESC).
qsizetype skipEscape(const QString &text, qsizetype i)
{
    const qsizetype n = text.size();
    const auto in = [&](qsizetype at, char16_t lo, char16_t hi) {
        return at < n && text.at(at).unicode() >= lo && text.at(at).unicode() <= hi;
    };
    ++i;
    if (i >= n) return i;
    const char16_t d = text.at(i).unicode();
    if (d == u'[') { // CSI: parameters, intermediates, one final byte
        ++i;
        while (in(i, 0x30, 0x3F))
            ++i;
        while (in(i, 0x20, 0x2F))
            ++i;
        if (in(i, 0x40, 0x7E)) ++i;
        return i;
    }
    if (d == u']' || d == u'P' || d == u'X' || d == u'^' || d == u'_') { // a string up to BEL or ESC backslash
        for (++i; i < n; ++i) {
            if (text.at(i) == u'\a') return i + 1;
            if (text.at(i) == Esc && i + 1 < n && text.at(i + 1) == u'\\') return i + 2;
        }
        return n;
    }
    while (in(i, 0x20, 0x2F))
        ++i;
    if (in(i, 0x30, 0x7E)) ++i;
    return i;
}
} // namespace

QString Utf8Decoder::decode(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char b = p[i];
        if (m_need == 0) {
            if (b < 0x80) {
                qsizetype end = i + 1;
                while (end < n && p[end] < 0x80)
                    ++end;
                out.append(QLatin1StringView(reinterpret_cast<const char *>(p + i), end - i));
                i = end;
                continue;
            }
            ++i;
            if (b >= 0xC2 && b <= 0xDF) {
                m_need = 1;
                m_code = b & 0x1F;
            } else if (b >= 0xE0 && b <= 0xEF) {
                // No overlong forms and no surrogates.
                if (b == 0xE0) m_lower = 0xA0;
                if (b == 0xED) m_upper = 0x9F;
                m_need = 2;
                m_code = b & 0x0F;
            } else if (b >= 0xF0 && b <= 0xF4) {
                // No overlong forms and nothing above U+10FFFF.
                if (b == 0xF0) m_lower = 0x90;
                if (b == 0xF4) m_upper = 0x8F;
                m_need = 3;
                m_code = b & 0x07;
            } else {
                out.append(QChar(Replacement));
            }
            continue;
        }
        if (b < m_lower || b > m_upper) {
            // Not continued: one replacement for the broken sequence, and this byte starts afresh.
            reset();
            out.append(QChar(Replacement));
            continue;
        }
        ++i;
        m_lower = 0x80;
        m_upper = 0xBF;
        m_code = (m_code << 6) | (b & 0x3F);
        if (--m_need == 0) appendCode(out, m_code);
    }
    return out;
}

QString Utf8Decoder::flush()
{
    if (m_need == 0) return QString();
    reset();
    return QString(QChar(Replacement));
}

QString stripControls(const QString &text)
{
    const auto firstControl = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return isControl(c.unicode()); });
    if (firstControl == text.cend()) return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const char16_t c = text.at(i).unicode();
        if (c == Esc) {
            i = skipEscape(text, i);
            continue;
        }
        if (!isControl(c)) out.append(text.at(i));
        ++i;
    }
    return out;
}

QStringList LineAssembler::feed(const QString &text)
{
    QStringList out;
    const qsizetype n = text.size();
    qsizetype start = 0; // start of the text not yet put into the tail
    const auto take = [&](qsizetype end) {
        if (end > start) {
            m_tail.append(QStringView(text).mid(start, end - start));
            m_lastEnd = QChar();
        }
        while (m_tail.size() >= MaxLineLength) {
            // Never between the two halves of a character.
            const qsizetype cut = m_tail.at(MaxLineLength - 1).isHighSurrogate() ? MaxLineLength - 1 : MaxLineLength;
            out.append(stripControls(m_tail.left(cut)));
            m_tail.remove(0, cut);
        }
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'\0') {
            take(i);
            start = i + 1;
            continue;
        }
        if (c != u'\r' && c != u'\n') continue;
        take(i);
        start = i + 1;
        if (!m_lastEnd.isNull() && c != m_lastEnd) {
            m_lastEnd = QChar(); // the second half of a CR LF or LF CR pair
            continue;
        }
        out.append(stripControls(std::exchange(m_tail, QString())));
        m_lastEnd = c;
    }
    take(n);
    return out;
}

void LineAssembler::reset()
{
    m_tail.clear();
    m_lastEnd = QChar();
}

} // namespace vj
