// What the main window's start-up reads from the program folder.
#include "start_up.h"

#include "config_profiles.h"
#include "program_folder.h"
#include "text.h"
#include "text_file.h"

#include <QFileInfo>

namespace vj {

namespace {
QString fileErrorText(const QString &error)
{
    return "File handling error occurred. Details: " + error;
}

// Every line of a list file of the cfg folder taken as item by take (none: the line is left out).
template <typename Take> std::optional<ListFileItems> readListFile(const QString &name, Take take)
{
    // The list file is looked for in the cfg folder beside the program; when it is not a regular
    // file the result is nullopt, not an empty list.
    const QString path = programPath(paths::cfgFolder + name);
    if (!QFileInfo(path).isFile()) return std::nullopt;
    const TextFileResult r = readTextLines(path);
    ListFileItems out;
    for (const QString &line : r.lines)
        if (std::optional<QString> item = take(line)) out.items.append(*item);
    // Lines read before a failure are still kept as items, with the error text added alongside, so
    // a partly read list is still shown.
    if (!r.error.isEmpty()) out.error = fileErrorText(r.error);
    return out;
}
} // namespace

MainSettings startUpSettings(const QString &caption)
{
    MainSettings s;
    s.programCaption = caption;
    return s;
}

// Reads into a throwaway settings value; read errors are ignored here and reported when
// readStartUpConfiguration reads the same files.
QString configuredWebHost()
{
    MainSettings probe;
    readConfigFile(probe, programPath(paths::globalCfgFile));
    // Without a choice in the cfg folder, the profile named after global.cfg was read applies, so
    // that the profile's webHost wins over the global one.
    const QString profile = readProfileChoice(programPath(paths::cfgFolder)).name.value_or(probe.profileFile);
    readConfigFile(probe, programPath(paths::cfgFolder + profile));
    return probe.webHost;
}

std::optional<QString> openThesaurusFile(Thesaurus &thesaurus, const QString &path)
{
    thesaurus.setFileName(path);
    if (auto err = thesaurus.open()) return fileErrorText(*err);
    return std::nullopt;
}

std::optional<QString> openStartUpThesaurus(Thesaurus &thesaurus)
{
    const QString ths = programPath(paths::thesaurusFile);
    // A missing file gets this fixed message without any attempt to open it.
    if (!QFileInfo(ths).isFile()) return "Thesaurus File pkr.ths not found";
    return openThesaurusFile(thesaurus, ths);
}

QStringList readStartUpConfiguration(MainSettings &settings)
{
    QStringList messages;
    // The active service profile, by its whole file name.
    const ProfileChoice profile = readProfileChoice(programPath(paths::cfgFolder));
    // On an error in the choice, settings keep the profileFile they already had.
    if (!profile.error.isEmpty())
        messages.append(fileErrorText(profile.error));
    else if (profile.name)
        settings.profileFile = *profile.name;

    // The order matters: the profile is read after global.cfg so its lines override. Each failed
    // file adds its own message and reading goes on.
    for (const QString &path :
         {programPath(paths::globalCfgFile), programPath(paths::cfgFolder + settings.profileFile)})
        if (auto err = readConfigFile(settings, path)) messages.append(fileErrorText(*err));
    if (auto missing = missingProfileText(programPath(paths::cfgFolder), paths::cfgFolder, profile))
        messages.append(*missing);
    return messages;
}

std::optional<ListFileItems> readModeList()
{
    // Every line is kept, even an empty one, as trimCtl leaves it.
    return readListFile("modes.cfg", [](const QString &line) { return std::optional<QString>(trimCtl(line)); });
}

std::optional<ListFileItems> readBandList(const QString &bandFile, FrequencyUnit unit)
{
    return readListFile(bandFile, [unit](const QString &line) -> std::optional<QString> {
        // Comment lines are dropped; every other line becomes an item through bandItemFromLine in
        // the given unit.
        if (line.startsWith('#')) return std::nullopt;
        return bandItemFromLine(line, unit);
    });
}

} // namespace vj
