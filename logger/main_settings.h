// The main window's settings from cfg/global.cfg and the service profile, and the key=value reader for them.
#pragma once

#include "call_checks.h"
#include "entry_style.h"
#include "frequency_unit.h"
#include "rig_link.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vj {

// hhc=1 makes the program the Holzhammer contest log.
enum class ContestMode : quint8 { Activation, Holzhammer };
// The freq= value (trimmed, any case): "khz" logs in kHz, anything else means MHz.
FrequencyUnit frequencyUnitFromConfig(const QString &value);

struct MainSettings {
    bool firstRun = true;
    QString programCaption;
    QString serviceUrl;
    QString serviceUser;
    QString servicePassword;
    FrequencyUnit frequencyUnit = FrequencyUnit::MHz;
    QString bandFile = "bands.cfg";
    EntryStyle startStyle = EntryStyle::Default;
    QString editor;
    QString profileFile = "pkr.cfg";
    // The service's web host (host or host:port): target of the reachability test, host of the spots page.
    QString webHost = defaultWebHost;
    bool liveUpload = true;
    ContestMode contestMode = ContestMode::Activation;
    DuplicateRule duplicateRule = DuplicateRule::None;
    bool journalOn = false;
    RigSettings rig; // rig=, rig_port=, rig_speed=

    static inline const QString defaultWebHost = "pkr.invalid";
};

// Applies one line of a key=value file (the line as read; it is trimmed here).
void applyConfigLine(MainSettings &s, const QString &line);
// Applies every line of a file. A missing file is no error; a read error returns its text, the lines
// read before it stay applied.
std::optional<QString> readConfigFile(MainSettings &s, const QString &path);

} // namespace vj

namespace vj {
// One item of the frequency box from one line of the band list (already known not to start with "#"):
// cut to 20 characters, in kHz mode turned from MHz into whole kHz, cut again, trimmed.
QString bandItemFromLine(const QString &line, FrequencyUnit unit);
} // namespace vj
