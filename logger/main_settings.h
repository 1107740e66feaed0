// The main window's settings from cfg/global.cfg and the service profile, and the key=value reader for them.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vj {

struct TForm1Settings {
    QString YFIRST = "1";
    QString YPGMCAPTION;
    QString YCFGURL;
    QString YCFGUSR;
    QString YCFGPWD;
    QString YCFGFREQ;
    QString YCFGBANDFILE = "bands.cfg";
    QString YCFGSTYLE = "0";
    QString YCFGEDITOR;
    QString YCFGCFG = "pkr.cfg";
    // The service's web host (host or host:port): target of the reachability test, host of the spots page.
    QString YCFGWEBHOST = DEFAULT_WEBHOST;
    quint8 YCFGLIVE = 1;
    quint8 YCFGHHC = 0;
    quint8 YCFGDUPE = 0;
    quint8 YCFGLOGTHELOG = 0;

    static inline const QString DEFAULT_WEBHOST = "pkr.invalid";
};

// Applies one line of a key=value file (the line as read; it is trimmed here).
void applyConfigLine(TForm1Settings &s, const QString &line);
// Applies every line of a file. A missing file is no error; a read error returns its text, the lines
// read before it stay applied.
std::optional<QString> readConfigFile(TForm1Settings &s, const QString &path);

} // namespace vj

namespace vj {
// One item of the frequency box from one line of the band list (already known not to start with "#"):
// cut to 20 characters, in kHz mode turned from MHz into whole kHz, cut again, trimmed.
QString bandItemFromLine(const QString &line, bool khz);
} // namespace vj
