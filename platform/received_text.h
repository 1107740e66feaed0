// Received text of a telnet session, made fit for a pane: UTF-8 decoded across reads, cut into whole lines,
// control characters removed.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vj {

// Decodes UTF-8 that arrives in pieces. An incomplete sequence at the end of a piece is carried into the
// next one; a sequence that is not continued becomes one U+FFFD and the byte that broke it is decoded
// afresh, so a Latin-1 byte from an old node never takes the line end after it along.
class Utf8Decoder {
public:
    QString decode(QByteArrayView bytes);
    // The end of the stream: a carried sequence becomes U+FFFD.
    QString flush();
    void reset()
    {
        m_need = 0;
        m_lower = 0x80;
        m_upper = 0xBF;
    }
    bool hasCarry() const { return m_need > 0; }

private:
    char32_t m_code = 0;
    int m_need = 0;                               // continuation bytes still missing
    unsigned char m_lower = 0x80, m_upper = 0xBF; // range of the next continuation byte
};

// Removes control characters (C0, DEL, C1) other than tab, and whole terminal escape sequences.
QString stripControls(const QString &text);

// Cuts text that arrives in pieces into lines. A line ends at LF or CR; CR LF and LF CR count as one end,
// also when the pair is split between two pieces; NUL (the telnet filler after a bare CR) is ignored. What
// follows the last line end is kept as the tail until its end arrives. Lines and the tail come without control
// characters.
class LineAssembler {
public:
    // A server that never ends its line cannot make the tail grow without bound: at this length it is given
    // out as a line of its own.
    static constexpr qsizetype MaxLineLength = 8192;

    // The lines completed by this piece, in order.
    QStringList feed(const QString &text);
    // The unterminated rest, as it stands.
    QString tail() const { return stripControls(m_tail); }
    bool hasTail() const { return !m_tail.isEmpty(); }
    void reset();

private:
    QString m_tail;
    QChar m_lastEnd; // the line end just taken, so its partner in a pair is not taken again
};

} // namespace vj
