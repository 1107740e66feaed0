// The receive side of a telnet session on any bytes, cut anywhere: the UTF-8 decoder and the line assembler
// give the same text and lines however the bytes were split, lines hold no line end and no control character,
// none is longer than the limit, and no character is cut in half.
#include "fuzz_support.h"
#include "received_text.h"

using namespace vj;

namespace {

bool hasLoneSurrogate(const QString &s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 >= s.size() || !s.at(i + 1).isLowSurrogate()) return true;
            ++i;
        } else if (c.isLowSurrogate()) {
            return true;
        }
    }
    return false;
}

bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t') || (u >= 0x7F && u <= 0x9F);
}

bool clean(const QString &line)
{
    return std::none_of(line.begin(), line.end(), isControl) && !hasLoneSurrogate(line);
}

const char *const Pieces[] = {"\r\n",
                              "\n\r",
                              "\r",
                              "\n",
                              "\0",
                              "\x1b[31m",
                              "\x1b]0;title\x07",
                              "\xc3\xa4",
                              "\xf0\x9f\x93\xbb",
                              "\xe2\x82\xac",
                              "\xff",
                              "\xc3",
                              "DX de DL1ABC: ",
                              "Go> ",
                              "> MSG",
                              "a"};

// A prompt form and a message behind a prompt, so the cuts they make are held to the same rules.
const PromptForms Forms{[](QStringView l) -> qsizetype {
                            return l.startsWith(u"Go> ") ? 4 : l.startsWith(u"Go>") ? 3 : 0;
                        },
                        [](QStringView l) { return l.startsWith(u"MSG"); }};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    // The stream, with long runs now and then so the line limit is reached.
    QByteArray stream;
    QList<qsizetype> cuts;
    while (in.remaining_bytes() > 0 && stream.size() < 40000) {
        const size_t choice = in.ConsumeIntegralInRange<size_t>(0, std::size(Pieces));
        QByteArray piece =
            choice < std::size(Pieces) ? QByteArray(Pieces[choice], choice == 4 ? 1 : -1) : vjfuzz::bytes(in, 16);
        if (in.ConsumeIntegralInRange(0, 15) == 0) piece = piece.repeated(in.ConsumeIntegralInRange(1, 3000));
        stream += piece;
        if (in.ConsumeBool()) cuts.append(stream.size() - in.ConsumeIntegralInRange<qsizetype>(0, piece.size()));
    }
    cuts.append(stream.size());
    std::sort(cuts.begin(), cuts.end());

    Utf8Decoder whole;
    const QString text = whole.decode(stream) + whole.flush();
    FUZZ_CHECK(!hasLoneSurrogate(text) && text.size() <= stream.size() + 1, vjfuzz::show(stream.left(200)));
    FUZZ_CHECK(!whole.hasCarry(), vjfuzz::show(stream.left(200)));

    Utf8Decoder split;
    QString pieces;
    QList<QString> decodedPieces;
    qsizetype from = 0;
    for (qsizetype cut : cuts) {
        decodedPieces.append(split.decode(QByteArrayView(stream).sliced(from, cut - from)));
        pieces += decodedPieces.last();
        from = cut;
    }
    decodedPieces.append(split.flush());
    pieces += decodedPieces.last();
    FUZZ_CHECK(pieces == text, vjfuzz::show(stream.left(200)));
    // Text that is UTF-8 comes back as it was.
    if (QString::fromUtf8(stream).toUtf8() == stream && !stream.contains("\xef\xbf\xbd"))
        FUZZ_CHECK(text == QString::fromUtf8(stream), vjfuzz::show(stream.left(200)));

    LineAssembler all, parts;
    const QStringList lines = all.feed(text);
    QStringList partLines;
    for (const QString &p : decodedPieces)
        partLines += parts.feed(p);
    FUZZ_CHECK(partLines == lines && parts.tail() == all.tail(), vjfuzz::show(stream.left(200)));
    for (const QString &l : lines)
        FUZZ_CHECK(clean(l) && l.size() <= LineAssembler::MaxLineLength, vjfuzz::show(l.left(200).toUtf8()),
                   QString::number(l.size()));
    FUZZ_CHECK(clean(all.tail()), vjfuzz::show(all.tail().left(200).toUtf8()));
    // With prompt forms: each line clean and within the limit, no text lost or added against the lines without
    // them, and the same lines however the text was split unless a piece ended where a prompt stood.
    LineAssembler formsAll(Forms), formsParts(Forms);
    const QStringList formLines = formsAll.feed(text);
    QStringList formPartLines;
    bool stood = false;
    for (const QString &p : decodedPieces) {
        formPartLines += formsParts.feed(p);
        stood = stood || formsParts.tailIsPrompt();
    }
    if (!stood)
        FUZZ_CHECK(formPartLines == formLines && formsParts.tail() == formsAll.tail(), vjfuzz::show(stream.left(200)));
    for (const QStringList &got : {formLines, formPartLines})
        for (const QString &l : got)
            FUZZ_CHECK(clean(l) && l.size() <= LineAssembler::MaxLineLength, vjfuzz::show(l.left(200).toUtf8()));
    FUZZ_CHECK(formLines.join(QString()) + formsAll.tail() == lines.join(QString()) + all.tail(),
               vjfuzz::show(stream.left(200)));
    FUZZ_CHECK(formPartLines.join(QString()) + formsParts.tail() == lines.join(QString()) + all.tail(),
               vjfuzz::show(stream.left(200)));
    FUZZ_CHECK(stripControls(stripControls(text)) == stripControls(text), vjfuzz::show(stream.left(200)));
    return 0;
}
