// Service profiles (cfg/pkr*.cfg): the list the profile dialog shows, the choice in cfg/cfg.cfg, and the
// external editor's command for a configuration file.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vj {

struct ProfileEntry {
    QString fileName;    // as listed
    QString description; // the first line, trimmed; empty when the file has none or cannot be read
    QString error;       // the read error, if any
};

// Every file of the folder whose name matches pkr*.cfg (letter case ignored), by name.
QList<ProfileEntry> listProfiles(const QString &cfgFolder);

// Rewrites cfg.cfg in the folder as the one line name + CR LF; error text on failure (the old file stays).
std::optional<QString> writeProfileChoice(const QString &cfgFolder, const QString &name);

// The status text of a clicked row.
QString profileSelectedText(const QString &fileName, const QString &description);

// What starting the editor on a file comes to: the program and its one argument (the full path, native
// separators), or the message why nothing can be started.
struct EditorCommand {
    QString program;
    QStringList arguments;
    QString refusal; // non-empty: start nothing, show this
};
EditorCommand editorCommand(const QString &editor, const QString &filePath);

} // namespace vj
