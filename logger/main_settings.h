// The main window's settings from cfg/global.cfg and the service profile, and the key=value reader for them.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vj {

struct MainSettings {
    QString firstRun = "1";
    QString programCaption;
    QString serviceUrl;
    QString serviceUser;
    QString servicePassword;
    QString frequencyUnit; // "khz" logs in kHz; anything else means MHz
    QString bandFile = "bands.cfg";
    QString startStyle = "0"; // the style= text; turned into an entry style once the window starts
    QString editor;
    QString profileFile = "pkr.cfg";
    // The service's web host (host or host:port): target of the reachability test, host of the spots page.
    QString webHost = defaultWebHost;
    quint8 liveUpload = 1;
    quint8 contestMode = 0;
    quint8 duplicateRule = 0; // 1 same call and band, 2 also the same mode, 0 none
    quint8 journalOn = 0;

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
QString bandItemFromLine(const QString &line, bool khz);
} // namespace vj
