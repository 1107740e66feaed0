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

// Tells shown characters from control characters (C0, DEL, C1, all but tab) and terminal escape sequences, one
// character at a time, so a sequence may be split anywhere.
class ControlFilter {
public:
    bool shows(QChar c);
    void reset() { m_escape = Escape::None; }

private:
    enum class Escape { None, Start, Csi, CsiIntermediate, Intermediate, String, StringEsc };
    // Whether c belongs to the sequence under way; ends the sequence when it does not.
    bool inEscape(QChar c);
    Escape m_escape = Escape::None;
};

// Removes control characters (C0, DEL, C1) other than tab, and whole terminal escape sequences.
QString stripControls(const QString &text);

// How a server's prompts look. A prompt is sent without a line end and the server waits behind it; what it sends
// next may follow the prompt on the same line. By these forms the prompt still ends as a line of its own.
struct PromptForms {
    // The length of the whole prompt of a known form the text begins with, the blanks after it included (0: none).
    qsizetype (*leading)(QStringView text) = nullptr;
    // True when a line of a known form (a spot, a chat message) begins the text. Behind a whole prompt such a line
    // is cut off the prompt's line.
    bool (*lineStart)(QStringView text) = nullptr;
};

// A line still arriving that waits for an answer: it ends in ":" and at most one blank. Only such a tail is
// answered, so the answer, which ends the tail, comes at the prompt's end.
bool endsLikePrompt(QStringView line);

// Cuts text that arrives in pieces into lines. A line ends at LF or CR; CR LF and LF CR count as one end,
// also when the pair is split between two pieces; NUL (the telnet filler after a bare CR) is ignored. Control
// characters and escape sequences are taken out as the text arrives, also when a sequence is split between two
// pieces. What follows the last line end is kept as the tail until its end arrives. A line is given out as it
// came, with these exceptions by the prompt forms: prompts that stood at the end of a piece end as lines of their
// own when the next text makes them none, a prompt followed by another is a line of its own, and so is a spot or
// message behind the prompts.
class LineAssembler {
public:
    // A server that never ends its line cannot make the tail grow without bound: a line that reaches this length
    // of shown text, the prompts it will lose not counted, is given out, and the next character starts a new one.
    static constexpr qsizetype MaxLineLength = 8192;

    explicit LineAssembler(PromptForms prompts = {}) : m_prompts(prompts) {}

    // The lines completed by this piece, in order.
    QStringList feed(const QString &text);
    // The unterminated rest, as it stands.
    QString tail() const { return m_line; }
    bool hasTail() const { return !m_line.isEmpty(); }
    // Ends the tail as if its line end had come (the connection is gone, or the prompt it is gets its answer);
    // its lines.
    QStringList endTail();
    // True when the tail is whole prompts: the server waits there, so what goes in next comes after it.
    bool tailIsPrompt() const;
    // Ends the tail only when it is a whole prompt: a line still arriving stays open whatever goes in meanwhile.
    QStringList endPrompt();
    void reset();

private:
    void put(QChar c, QStringList &out);
    void endLine(QStringList &out);
    // The lines a whole line gives: each prompt it begins with, then the rest; text of no known form keeps the last
    // prompt on its line.
    QList<QStringView> split(QStringView line) const;
    // True when the text is one or more whole prompts and nothing else.
    bool isPrompt(QStringView text) const;

    PromptForms m_prompts;
    ControlFilter m_controls;
    QString m_line;             // shown text of the line so far
    QChar m_lastEnd;            // the line end just taken, so its partner in a pair is not taken again
    bool m_standing = false;    // the tail is whole prompts that stood at the end of a piece
    qsizetype m_uncounted = -1; // of a line at the limit: the length of the prompts it will lose (-1: not known yet)
};

} // namespace vj
