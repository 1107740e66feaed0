/*
 * Service profiles and the editor command. It lists the pkr*.cfg files with their first lines,
 * reads and writes the choice kept in cfg.cfg, and turns the editor setting into a program and its
 * argument. File access goes through readTextLines and writeTextLines, and every failure comes
 * back as text.
 */
#include "config_profiles.h"

#include "text.h"
#include "text_file.h"

#include <QDir>
#include <QFileInfo>

namespace vj {

QList<ProfileEntry> listProfiles(const QString &cfgFolder)
{
    QList<ProfileEntry> out;
    const QDir dir(cfgFolder);
    const QStringList names = dir.entryList({"pkr*.cfg"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        // A file that cannot be read stays in the list with its error, so the dialog still shows
        // every matching name.
        ProfileEntry e{name, QString(), QString()};
        const TextFileResult r = readTextLines(dir.filePath(name));
        if (!r.error.isEmpty())
            e.error = r.error;
        else if (!r.lines.isEmpty())
            e.description = trimCtl(r.lines.first());
        out.append(e);
    }
    return out;
}

std::optional<QString> writeProfileChoice(const QString &cfgFolder, const QString &name)
{
    return writeTextLines(QDir(cfgFolder).filePath("cfg.cfg"), {name});
}

ProfileChoice readProfileChoice(const QString &cfgFolder)
{
    const QString path = QDir(cfgFolder).filePath("cfg.cfg");
    // A missing cfg.cfg is not an error: like an empty file, it gives no name and no error.
    if (!QFileInfo(path).isFile()) return {};
    const TextFileResult r = readTextLines(path);
    if (!r.error.isEmpty()) return {std::nullopt, r.error};
    if (r.lines.isEmpty()) return {};
    return {trimCtl(r.lines.first()), QString()};
}

std::optional<QString> missingProfileText(const QString &cfgFolder, const QString &shownFolder,
                                          const ProfileChoice &choice)
{
    // There is nothing to say when no name was read, when the name is empty, or when the named
    // file exists. Otherwise, for example, pkr2.cfg with "cfg/" gives "profile cfg/pkr2.cfg not
    // found: global.cfg only".
    if (!choice.name || choice.name->isEmpty() || QFileInfo(QDir(cfgFolder).filePath(*choice.name)).isFile())
        return std::nullopt;
    return "profile " + shownFolder + *choice.name + " not found: global.cfg only";
}

QString profileSelectedText(const QString &fileName, const QString &description)
{
    return "Selected: " + fileName + " " + description;
}

EditorCommand editorCommand(const QString &editor, const QString &filePath)
{
    const QString program = trimCtl(editor);
    // A blank setting gives empty program and arguments with a refusal, so the caller starts
    // nothing.
    if (program.isEmpty())
        return {{},
                {},
                "No text editor configured: set the key editor= in cfg" + QString(QDir::separator()) + "global.cfg."};
    return {program, {QDir::toNativeSeparators(filePath)}, QString()};
}

} // namespace vj
