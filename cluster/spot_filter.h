// The cluster node's received text cut into lines, spot-type markers turned into tags, colours and filters.
#pragma once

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
    quint32 color = 0x000000; // red in the low byte
    bool operator==(const SpotLine &) const = default;
};

// Cuts a received chunk into lines: CR and LF become "%", "%%" ends a line, a trailing rest is a line too.
QStringList splitChunk(const QString &chunk);

// One line tagged and coloured, or nothing when its spot type is switched off. Markers of the spot types are
// looked for in "DX de" lines only, lighthouses in every non-empty line.
std::optional<SpotLine> filterLine(const QString &line, const SpotSwitches &switches);

// Every kept line of a chunk, in order, empty lines included.
QList<SpotLine> filterChunk(const QString &chunk, const SpotSwitches &switches);

} // namespace vj
