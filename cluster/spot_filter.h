// The cluster node's received text cut into lines, spot-type markers turned into tags, colours and filters.
#pragma once

#include "received_text.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace vj {

// The seven switches of the cluster window's "receive" menu, in the order they are stored.
enum class SpotType { Wwff, Iota, Wca, Sota, Pkr, Rda, Agcw };
constexpr int SpotTypeCount = 7;

struct SpotTypeInfo {
    SpotType type;
    const char *caption; // menu item
    const char *key;     // key in section "DXSpider" of windows.ini
};
extern const std::array<SpotTypeInfo, SpotTypeCount> SpotTypes;

struct SpotSwitches {
    std::array<bool, SpotTypeCount> on{true, true, true, true, true, true, true};
    bool isOn(SpotType t) const { return on[size_t(t)]; }
    void set(SpotType t, bool value) { on[size_t(t)] = value; }
};

// A stored switch value counts as on when it begins with a lower-case "y".
bool switchValueIsOn(const QString &stored);

struct SpotLine {
    QString text;
    QColor color = Qt::black;
    bool operator==(const SpotLine &) const = default;
};

// One line tagged and coloured, or nothing when its spot type is switched off. Markers of the spot types are
// looked for in spots only, lighthouses in every non-empty line.
std::optional<SpotLine> filterLine(const QString &line, const SpotSwitches &switches);

// Every kept line, in order, empty lines included.
QList<SpotLine> filterLines(const QStringList &lines, const SpotSwitches &switches);

// The node's prompts: its "login: " and its prompt line "<call> de <node> <date> <time>Z dxspider >" (the date and
// the words after the time may be missing, the letters in any case, blanks and tabs may follow the ">"), or
// "dxspider >" alone: the length of the one the text begins with, its blanks included (0: none).
qsizetype nodePromptLength(QStringView text);
// A spot: "DX de" after any leading blanks. Behind the node's prompt it is a line of its own; a ">" anywhere else
// never cuts a line.
bool spotStarts(QStringView text);
inline constexpr PromptForms NodePrompts{&nodePromptLength, &spotStarts};

// What one receive event brings: the whole lines to show (the filter needs a line whole, so the tail waits
// for its end), and whether the node's login prompt is to be answered now. The prompt is looked for in every
// kept line and in the tail that ends like a prompt, which is how a prompt arrives; loginAnswered makes it once
// per connection. The answer ends the tail first, so the tail is then among the lines shown. lines cut with
// NodePrompts.
struct ClusterReceived {
    QList<SpotLine> shown;
    bool answerLogin = false;
};
ClusterReceived receiveText(LineAssembler &lines, bool &loginAnswered, const QString &text,
                            const SpotSwitches &switches);
// The tail as a line of its own, filtered (the connection is gone, or the prompt it is gets its answer).
QList<SpotLine> endTail(LineAssembler &lines, const SpotSwitches &switches);

} // namespace vj
