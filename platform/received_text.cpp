/*
 * Turns received bytes into display lines. Utf8Decoder decodes UTF-8 across chunk boundaries,
 * keeping a partial sequence in its members and giving U+FFFD for broken bytes. ControlFilter
 * drops escape sequences and other control characters one character at a time. LineAssembler feeds
 * each character through its filter into the current line and ends lines at CR or LF, at a length
 * cap, and where the prompt callbacks split them. Its partial line, last line end and
 * standing-prompt flag carry across feed calls, so a chunk may end anywhere; endTail and endPrompt
 * flush the rest and reset drops it.
 */
#include "received_text.h"

#include <algorithm>

namespace vj {

namespace {
constexpr char16_t Replacement = 0xFFFD;
constexpr char16_t Esc = 0x1B;

void appendCode(QString &out, char32_t code)
{
    // Code points above U+FFFF become a surrogate pair, so U+1F600 becomes D83D DE00.
    if (code > 0xFFFF) {
        out.append(QChar(QChar::highSurrogate(code)));
        out.append(QChar(QChar::lowSurrogate(code)));
    } else {
        out.append(QChar(char16_t(code)));
    }
}

bool isControl(char16_t c)
{
    // Every C0 character except tab, plus DEL and the C1 range, counts as a control, so CR and LF
    // do too.
    return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F);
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
                // A run of ASCII bytes is appended in one step instead of byte by byte.
                while (end < n && p[end] < 0x80)
                    ++end;
                out.append(QLatin1StringView(reinterpret_cast<const char *>(p + i), end - i));
                i = end;
                continue;
            }
            ++i;
            // C0 and C1 would only start overlong two-byte forms. Those two bytes, stray
            // continuation bytes and F5 to FF each give one replacement.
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
        // The index is not advanced, so the offending byte is parsed again as a lead byte.
        if (b < m_lower || b > m_upper) {
            // Not continued: one replacement for the broken sequence, and this byte starts afresh.
            reset();
            out.append(QChar(Replacement));
            continue;
        }
        ++i;
        m_lower = 0x80;
        m_upper = 0xBF;
        // E2 82 AC builds 2, then (2<<6)|0x02 = 0x82, then (0x82<<6)|0x2C = 0x20AC.
        m_code = (m_code << 6) | (b & 0x3F);
        if (--m_need == 0) appendCode(out, m_code);
    }
    return out;
}

QString Utf8Decoder::flush()
{
    // A sequence left incomplete after the last chunk becomes one replacement character.
    if (m_need == 0) return QString();
    reset();
    return QString(QChar(Replacement));
}

bool ControlFilter::inEscape(QChar ch)
{
    const char16_t c = ch.unicode();
    const auto in = [c](char16_t lo, char16_t hi) { return c >= lo && c <= hi; };
    switch (m_escape) {
    case Escape::None:
        return false;
    // After ESC, "[" opens a control sequence and "]", "P", "X", "^" or "_" open a string. 0x20 to
    // 0x2F are intermediates, and 0x30 to 0x7E is the final character of a two-character escape.
    // Anything else ends the escape unconsumed, so it is judged on its own.
    case Escape::Start:
        m_escape = Escape::None;
        if (c == u'[') {
            m_escape = Escape::Csi;
        } else if (c == u']' || c == u'P' || c == u'X' || c == u'^' || c == u'_') {
            m_escape = Escape::String; // up to BEL or ESC backslash
        } else if (in(0x20, 0x2F)) {
            m_escape = Escape::Intermediate;
        } else if (!in(0x30, 0x7E)) {
            return false;
        }
        return true;
    case Escape::Csi: // parameters, intermediates, one final character
        // In ESC [ 3 1 m, "3" and "1" fall in 0x30 to 0x3F and are swallowed, and "m" is the
        // consumed final character. A character outside these ranges ends the sequence and is not
        // swallowed.
        if (in(0x30, 0x3F)) return true;
        [[fallthrough]];
    case Escape::CsiIntermediate:
        if (in(0x20, 0x2F)) {
            m_escape = Escape::CsiIntermediate;
            return true;
        }
        m_escape = Escape::None;
        return in(0x40, 0x7E);
    case Escape::Intermediate:
        if (in(0x20, 0x2F)) return true;
        m_escape = Escape::None;
        return in(0x30, 0x7E);
    case Escape::StringEsc:
        // An ESC inside a string not followed by a backslash leaves the string open; the character
        // is then handled as string content, so BEL or another ESC still count.
        m_escape = Escape::String;
        if (c == u'\\') {
            m_escape = Escape::None;
            return true;
        }
        [[fallthrough]];
    case Escape::String:
        if (c == u'\a') m_escape = Escape::None;
        if (c == Esc) m_escape = Escape::StringEsc;
        return true;
    }
    return false;
}

bool ControlFilter::shows(QChar c)
{
    // inEscape returning false with an escape open means the sequence ended on a foreign
    // character, which is then checked normally and may start a new escape.
    if (m_escape != Escape::None && inEscape(c)) return false;
    if (c == Esc) {
        m_escape = Escape::Start;
        return false;
    }
    return !isControl(c.unicode());
}

QString stripControls(const QString &text)
{
    // Text without any control character, ESC included, is returned as it is without running the
    // filter.
    const auto firstControl = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return isControl(c.unicode()); });
    if (firstControl == text.cend()) return text;
    QString out;
    out.reserve(text.size());
    ControlFilter filter;
    for (const QChar c : text)
        if (filter.shows(c)) out.append(c);
    return out;
}

bool endsLikePrompt(QStringView line)
{
    return line.endsWith(u':') || line.endsWith(u": ");
}

QStringList LineAssembler::feed(const QString &text)
{
    QStringList out;
    for (const QChar c : text) {
        // NULs are dropped without touching m_lastEnd, so CR NUL LF is still one line break.
        if (c == u'\0') continue;
        if (c == u'\r' || c == u'\n') {
            // A line end also ends an escape sequence left open.
            m_controls.reset();
            // "a\r\nb\n\n" gives "a", "b" and "": the LF after CR is swallowed, but a repeated LF
            // ends an empty line.
            if (!m_lastEnd.isNull() && c != m_lastEnd) {
                m_lastEnd = QChar(); // the second half of a CR LF or LF CR pair
                continue;
            }
            endLine(out);
            m_lastEnd = c;
            continue;
        }
        m_lastEnd = QChar();
        if (m_controls.shows(c)) put(c, out);
    }
    // Only a prompt the server left standing, and waits behind, may end before its line end; inside a piece a
    // prompt-like start is part of the line.
    m_standing = isPrompt(m_line);
    return out;
}

void LineAssembler::put(QChar c, QStringList &out)
{
    // A prompt left standing by the previous feed becomes a line of its own as soon as the next
    // character no longer extends it as a prompt.
    if (m_standing && !isPrompt(m_line + c)) endLine(out);
    if (m_line.size() >= MaxLineLength) {
        // The line's start is settled by now, so what it gives is too.
        if (m_uncounted < 0) {
            const QList<QStringView> lines = split(m_line);
            // m_uncounted holds the length of the prompt pieces split off the front, worked out
            // once per line (-1 until then), so only the text after them counts against
            // MaxLineLength.
            m_uncounted = m_line.size() - lines.back().size();
        }
        if (m_line.size() - m_uncounted >= MaxLineLength) {
            // Never between the two halves of a character.
            const bool half = c.isLowSurrogate() && m_line.back().isHighSurrogate();
            const QChar high = m_line.back();
            if (half) m_line.chop(1);
            endLine(out);
            if (half) m_line.append(high);
        }
    }
    m_line.append(c);
}

bool LineAssembler::isPrompt(QStringView text) const
{
    // The whole text must be used up by successive prompt matches; a match of zero or less, an
    // empty text or a missing callback give false.
    if (!m_prompts.leading || text.isEmpty()) return false;
    while (!text.isEmpty()) {
        const qsizetype n = m_prompts.leading(text);
        if (n <= 0) return false;
        text = text.sliced(n);
    }
    return true;
}

QList<QStringView> LineAssembler::split(QStringView line) const
{
    QList<QStringView> lines;
    if (m_prompts.leading)
        for (qsizetype n = m_prompts.leading(line); n > 0 && n < line.size(); n = m_prompts.leading(line)) {
            lines << line.first(n);
            line = line.sliced(n);
        }
    // Text of no known form behind the last prompt stays on the prompt's line.
    if (!lines.isEmpty() && !(m_prompts.lineStart && m_prompts.lineStart(line)) && !isPrompt(line)) {
        const QStringView last = lines.takeLast();
        // The last prompt and the rest lie next to each other in one buffer, so the view is
        // widened to cover both.
        line = QStringView(last.data(), last.size() + line.size());
    }
    lines << line;
    return lines;
}

void LineAssembler::endLine(QStringList &out)
{
    m_standing = false;
    m_uncounted = -1;
    // The line is moved into a local first, so the views from split point into it and are copied
    // out before it goes out of scope.
    const QString line = std::exchange(m_line, QString());
    const QList<QStringView> lines = split(line);
    // A line with a single piece is passed on as it is, without copying out the view.
    if (lines.size() == 1) {
        out << line;
        return;
    }
    for (const QStringView l : lines)
        out << l.toString();
}

QStringList LineAssembler::endTail()
{
    QStringList out;
    if (hasTail()) endLine(out);
    return out;
}

bool LineAssembler::tailIsPrompt() const
{
    return isPrompt(m_line);
}

QStringList LineAssembler::endPrompt()
{
    // A tail that is not wholly prompts stays buffered until more text or a line end arrives.
    return tailIsPrompt() ? endTail() : QStringList();
}

void LineAssembler::reset()
{
    m_line.clear();
    m_lastEnd = QChar();
    m_standing = false;
    m_uncounted = -1;
    // Clearing the escape state stops a sequence cut off by the reset from swallowing the next
    // text.
    m_controls.reset();
}

} // namespace vj
