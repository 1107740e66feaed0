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

// The profile cfg.cfg in the folder names: its first line, trimmed, the whole file name. No name when the file is
// missing or holds no line (the default profile stays); the read error when it cannot be read.
struct ProfileChoice {
    std::optional<QString> name;
    QString error;
};
ProfileChoice readProfileChoice(const QString &cfgFolder);

// What start-up says when the profile cfg.cfg names is no file of the folder, so only global.cfg was read; the
// folder is shown as shownFolder ("cfg/"). Nothing for an empty name, which names no profile.
std::optional<QString> missingProfileText(const QString &cfgFolder, const QString &shownFolder,
                                          const ProfileChoice &choice);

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
