// The quick start-up settings: what the dialog shows from section "global" of cfg/global.cfg and what it writes.
#pragma once

#include "entry_style.h"
#include "ini_file.h"
#include "main_settings.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace vj {

struct StartUpSettings {
    QString pkruser, pkrpswd, pkr_user, ntr_user, ntr_pswd;
    // Each choice is empty while none is selected.
    std::optional<FrequencyUnit> freq;
    bool live = false;
    std::optional<DuplicateRule> dupe;
    std::optional<EntryStyle> style; // one of the four styles the list offers
};

inline const QString STARTUP_SECTION = "global";

// The entries of the style list, in the order of their index: the styles Default to Serial.
QStringList startUpStyleEntries();
// The style of a list index, none for no entry; and the index of a style, -1 for none.
std::optional<EntryStyle> startUpStyleAt(int index);
int startUpStyleIndex(std::optional<EntryStyle> style);

// Reads the dialog's values; a missing file reads as empty. Only exact values select a choice. A key missing from
// the section is read from a key=value line elsewhere in the file, as the other readers of the file do.
StartUpSettings readStartUpSettings(const IniFile &ini);

// The keys "OK" writes, in order: freq and dupe only when chosen, style "-" when none, first "0" last.
QList<QPair<QString, QString>> startUpWrites(const StartUpSettings &s);

// Writes the pairs one by one, each write storing the file; stops at the first failure and returns its text. An
// empty value is not written for a key the file already holds.
std::optional<QString> writeStartUpKeys(IniFile &ini, const QList<QPair<QString, QString>> &pairs);

} // namespace vj
