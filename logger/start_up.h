// What the main window's start-up reads from the program folder, as values: the web host the reachability test
// needs first, the thesaurus, the configuration files in their order, the mode and band lists.
#pragma once

#include "call_checks.h"
#include "frequency_unit.h"
#include "main_settings.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vj {

// The settings a start-up begins from, before any file is read; caption: the program's caption until the
// configuration makes it the contest log.
MainSettings startUpSettings(const QString &caption);

// The web host the configuration files set, looked up on its own: the reachability test runs before the
// configuration is read for the rest.
QString configuredWebHost();

// Opens the thesaurus at path anew; the message for status panel 1 when it cannot be read.
std::optional<QString> openThesaurusFile(Thesaurus &thesaurus, const QString &path);
// The thesaurus beside the program, if there is one; the message for status panel 1 otherwise.
std::optional<QString> openStartUpThesaurus(Thesaurus &thesaurus);

// The service profile cfg/cfg.cfg chooses, then cfg/global.cfg, then the profile, so its lines win. The messages
// for status panel 1, in the order they are shown.
QStringList readStartUpConfiguration(MainSettings &settings);

// The items of a list file of the cfg folder and the message when it could not be read to its end; none when
// the file is not there.
struct ListFileItems {
    QStringList items;
    std::optional<QString> error;
};
// cfg/modes.cfg: every line an item, trimmed.
std::optional<ListFileItems> readModeList();
// The band list bandFile of the cfg folder: every line but the "#" ones an item of the frequency box.
std::optional<ListFileItems> readBandList(const QString &bandFile, FrequencyUnit unit);

} // namespace vj
