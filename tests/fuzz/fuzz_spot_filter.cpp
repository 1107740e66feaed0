// The spot filter on any received text: a tagged line keeps its width so the columns stay aligned, all
// switches on drop nothing, switching a type on never drops a line it kept, text cut anywhere shows the same
// lines, and the login prompt is answered once.
#include "fuzz_support.h"
#include "spot_filter.h"

using namespace vj;

namespace {

const char *const Pieces[] = {"DX de ",
                              "x01",
                              "x01r",
                              "x01d",
                              "x02",
                              "x02d",
                              "x03",
                              "x03d",
                              "x04d",
                              "x04s",
                              "x05",
                              "x05r",
                              "x05g",
                              "x06",
                              "x06d",
                              "x07",
                              "x07d",
                              "x08",
                              "x08r",
                              "\r\n",
                              "%",
                              "  14074.0  DL1ABC  ",
                              "\xc3\xa4",
                              "DL1ABC de DB0XX 0347Z dxspider >",
                              "dl1abc DE db0xx-7 16-dec-2026 0347z DXSPIDER >",
                              "\t",
                              "  ",
                              ">",
                              "> ",
                              "FN85PR<ES>EM63",
                              "login: ",
                              "To ALL de DL2XYZ: "};

bool isKnownColour(const QColor &c)
{
    for (const QColor &k : {QColor(0x00, 0x00, 0x00), QColor(0x00, 0x84, 0x00), QColor(0x01, 0xA6, 0x4F),
                            QColor(0xFD, 0x01, 0x34), QColor(0x00, 0xAD, 0xF1), QColor(0x83, 0x00, 0xE1),
                            QColor(0x87, 0x51, 0x00), QColor(0x3C, 0x56, 0xFF), QColor(0xFF, 0x99, 0x00)})
        if (c == k) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    SpotSwitches some;
    for (int t = 0; t < SpotTypeCount; ++t)
        some.on[size_t(t)] = in.ConsumeBool();
    QString chunk;
    while (in.remaining_bytes() > 0 && chunk.size() < 400)
        chunk += vjfuzz::pick(in, Pieces, 20);

    LineAssembler assembler(NodePrompts);
    QStringList lines = assembler.feed(chunk);
    if (assembler.hasTail()) lines.append(assembler.tail());
    const SpotSwitches all;
    for (const QString &l : lines) {
        const std::optional<SpotLine> full = filterLine(l, all);
        FUZZ_CHECK(full.has_value(), l);
        FUZZ_CHECK(full->text.size() == l.size() && isKnownColour(full->color), l, full->text);
        if (!l.contains(QLatin1String("x0")))
            FUZZ_CHECK(full->text == l && full->color == QColor(Qt::black), l, full->text);

        const std::optional<SpotLine> kept = filterLine(l, some);
        if (kept) {
            FUZZ_CHECK(*kept == *full, l, kept->text, full->text);
            // Switching one more type on keeps the line.
            for (int t = 0; t < SpotTypeCount; ++t) {
                SpotSwitches more = some;
                more.on[size_t(t)] = true;
                FUZZ_CHECK(filterLine(l, more).has_value(), l);
            }
        }
    }
    QList<SpotLine> expected;
    for (const QString &l : lines)
        if (auto k = filterLine(l, some)) expected.append(*k);
    FUZZ_CHECK(filterLines(lines, some) == expected, chunk);

    // A receive event shows whole lines only, and the login prompt is answered once per connection. Until the
    // answer, which ends the line still arriving, the reads show what the whole text shows, unless a read ended
    // where the node's prompt stood.
    LineAssembler received(NodePrompts);
    bool loginAnswered = false;
    bool stood = false;
    int answers = 0;
    QList<SpotLine> shown;
    for (qsizetype at = 0; at < chunk.size(); at += 7) {
        const ClusterReceived r = receiveText(received, loginAnswered, chunk.mid(at, 7), some);
        answers += r.answerLogin;
        shown += r.shown;
        stood = stood || received.tailIsPrompt();
    }
    FUZZ_CHECK(answers <= 1 && loginAnswered == (answers == 1), chunk);
    QList<SpotLine> wholeLines;
    for (const QString &l : LineAssembler(NodePrompts).feed(chunk))
        if (auto k = filterLine(l, some)) wholeLines.append(*k);
    if (answers == 0 && !stood) FUZZ_CHECK(shown == wholeLines, chunk);
    // A spot never loses its start to the node's prompts: no shown line begins with whole prompts and a spot.
    for (const SpotLine &l : shown) {
        QStringView rest = l.text;
        for (qsizetype n = nodePromptLength(rest); n > 0; n = nodePromptLength(rest))
            rest = rest.sliced(n);
        FUZZ_CHECK(rest.size() == l.text.size() || !spotStarts(rest), l.text, chunk);
    }
    return 0;
}
