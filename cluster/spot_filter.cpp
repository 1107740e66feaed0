#include "spot_filter.h"

#include <QRegularExpression>

namespace vj {

const std::array<SpotTypeInfo, SpotTypeCount> SpotTypes = {{
    {SpotType::Wwff, "WWFF", "wwff"},
    {SpotType::Iota, "IOTA", "iota"},
    {SpotType::Wca, "WCA", "wca"},
    {SpotType::Sota, "SOTA", "sota"},
    {SpotType::Pkr, "PKR", "pkr"},
    {SpotType::Rda, "RDA", "rda"},
    {SpotType::Agcw, "AGCW", "agcw"},
}};

namespace {
const QLatin1StringView SpotStart("DX de");

struct Replacement {
    const char *from;
    const char *to; // as wide as from, so the columns of a spot stay aligned
};

struct Marker {
    const char *marker;
    SpotType type;
    QColor color;
    std::initializer_list<Replacement> replacements;
};

const QColor AgcwGreen(0x00, 0x84, 0x00);
const QColor WwffGreen(0x01, 0xA6, 0x4F);
const QColor SotaRed(0xFD, 0x01, 0x34);
const QColor PkrBlue(0x00, 0xAD, 0xF1);
const QColor RdaViolet(0x83, 0x00, 0xE1);
const QColor WcaBrown(0x87, 0x51, 0x00);
const QColor IotaBlue(0x3C, 0x56, 0xFF);
const QColor LighthouseOrange(0xFF, 0x99, 0x00);

// The order matters: replacements run in turn and the last marker found sets the colour.
const Marker SpotMarkers[] = {
    {"x08", SpotType::Agcw, AgcwGreen, {{"x08r", "AGCW"}}},
    {"x01", SpotType::Wwff, WwffGreen, {{"x01r", "WWFF"}, {"x01d", "WWFF"}, {"x01", "FF_"}}},
    {"x04", SpotType::Sota, SotaRed, {{"x04d", "SOTA"}, {"x04s", "SOTA"}}},
    {"x05", SpotType::Pkr, PkrBlue, {{"x05r", "PKR "}, {"x05g", "PKR "}, {"x05", "PKR"}}},
    {"x07", SpotType::Rda, RdaViolet, {{"x07d", "RDA "}, {"x07", "RDA"}}},
    {"x06", SpotType::Wca, WcaBrown, {{"x06d", "WCA "}, {"x06", "WCA"}}},
    {"x02", SpotType::Iota, IotaBlue, {{"x02d", "IOTA"}, {"x02", "Isl"}}},
};
const Marker LighthouseMarker = {"x03", SpotType::Iota, LighthouseOrange, {{"x03d", "LH  "}, {"x03", "LH "}}};

// Applies one marker; false when the line is to be dropped.
bool applyMarker(const Marker &m, QString &text, QColor &color, const SpotSwitches &switches)
{
    if (!text.contains(QLatin1String(m.marker))) return true;
    if (!switches.isOn(m.type)) return false;
    color = m.color;
    for (const Replacement &r : m.replacements)
        text.replace(QLatin1String(r.from), QLatin1String(r.to));
    return true;
}

QStringView afterBlanks(QStringView text)
{
    while (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\t'))
        text = text.sliced(1);
    return text;
}
} // namespace

qsizetype nodePromptLength(QStringView text)
{
    if (text.startsWith(u"login:")) return text.sliced(6).startsWith(u' ') ? 7 : 6;
    // "<call> de <node>", a date, the time with its "Z", words such as the node's program, then ">". A ">" in a
    // banner, a link report or a talk line ("-> ", "DB0ABC > ", ">> ") stands in no such frame. The node writes
    // the call as it was logged, so the letters may come in either case.
    static const QRegularExpression form(
        QStringLiteral(
            R"((?:[A-Z0-9/-]+ de [A-Z0-9/-]+ +(?:\d{1,2}-[A-Z]{3}(?:-\d{2,4})? +)?\d{4}Z(?: +[A-Z0-9/-]+)*|dxspider) ?>)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m =
        form.match(text, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    return m.hasMatch() ? text.size() - afterBlanks(text.sliced(m.capturedLength())).size() : 0;
}

bool spotStarts(QStringView text)
{
    return afterBlanks(text).startsWith(SpotStart);
}

bool switchValueIsOn(const QString &stored)
{
    return stored.startsWith(u'y');
}

std::optional<SpotLine> filterLine(const QString &line, const SpotSwitches &switches)
{
    SpotLine out{line};
    // Every marker starts so; most lines of a node hold none.
    if (!line.contains(QLatin1String("x0"))) return out;
    if (spotStarts(line))
        for (const Marker &m : SpotMarkers)
            if (!applyMarker(m, out.text, out.color, switches)) return std::nullopt;
    if (!applyMarker(LighthouseMarker, out.text, out.color, switches)) return std::nullopt;
    return out;
}

QList<SpotLine> filterLines(const QStringList &lines, const SpotSwitches &switches)
{
    QList<SpotLine> kept;
    for (const QString &line : lines)
        if (auto l = filterLine(line, switches)) kept.append(*l);
    return kept;
}

ClusterReceived receiveText(LineAssembler &lines, bool &loginAnswered, const QString &text,
                            const SpotSwitches &switches)
{
    ClusterReceived r;
    r.shown = filterLines(lines.feed(text), switches);
    const auto prompt = [&](const QString &line) {
        if (loginAnswered || !line.contains(QLatin1String("login"))) return;
        loginAnswered = true;
        r.answerLogin = true;
    };
    for (const SpotLine &l : r.shown)
        prompt(l.text);
    // A tail that is already a hidden spot is no prompt either.
    if (endsLikePrompt(lines.tail()))
        if (const auto tail = filterLine(lines.tail(), switches)) prompt(tail->text);
    // The answer's echo must not join the tail.
    if (r.answerLogin) r.shown << endTail(lines, switches);
    return r;
}

QList<SpotLine> endTail(LineAssembler &lines, const SpotSwitches &switches)
{
    return filterLines(lines.endTail(), switches);
}

} // namespace vj
