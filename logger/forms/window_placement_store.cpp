/*
 * Reads and writes window state in the windows ini file: the main window's placement, which tool
 * windows were open, and the three recent logs. restore applies the stored state at start, calling
 * the caller's openers, and save writes the state back in one writeSections call. rememberOpened
 * rotates the recent-log list when a log is opened.
 */
#include "window_placement_store.h"

#include "chat_window.h"
#include "cluster_window.h"
#include "config_windows.h"
#include "control_keys_window.h"
#include "ini_file.h"
#include "partial_check_window.h"
#include "text.h"
#include "vhf_spots_window.h"
#include "vj_windows.h"
#include "window_placement.h"

#include <utility>

namespace {
// Keys "1" to "3" of the lastlog section.
constexpr int recentLogCount = 3;

// The names as stored, cut to 50 bytes; the menu's names are also trimmed, the rotation compares them as stored.
QStringList storedRecentLogs(const vj::IniFile &ini, bool trimmed)
{
    QStringList names;
    for (int i = 0; i < recentLogCount; ++i) {
        const QString name = ini.readString("lastlog", QString::number(i + 1));
        names.append(vj::cutBytes(trimmed ? vj::trimCtl(name) : name, 50));
    }
    return names;
}

QList<std::pair<QString, QString>> recentLogValues(const QStringList &names)
{
    QList<std::pair<QString, QString>> values;
    for (int i = 0; i < recentLogCount; ++i)
        values.append({QString::number(i + 1), names.value(i)});
    return values;
}
} // namespace

WindowPlacementStore::WindowPlacementStore(VjWindows &windows, QString iniPath)
    : m_windows(windows), m_iniPath(std::move(iniPath))
{
}

void WindowPlacementStore::restore(QWidget *mainWindow, bool internetReachable, const Openers &open) const
{
    vj::IniFile ini(m_iniPath);
    // A first run or a damaged section keeps the designed placement.
    if (auto r = vj::readPlacement(ini, "Main")) vj::placeWindow(mainWindow, *r);

    // The control keys window needs no service, so it opens before the reachability check.
    if (vj::readActive(ini, "ctlhelp")) open.controlKeys();
    if (!internetReachable) return;
    using Opener = std::function<void()> Openers::*;
    // Section names must match those save writes (VhfSpotsWindow::SECTION is vhfuhf); the array
    // order is the order the windows open.
    const std::pair<const char *, Opener> serviceWindows[] = {{"DXSpider", &Openers::dxSpider},
                                                              {"partial", &Openers::partialCheck},
                                                              {"vhfuhf", &Openers::vhfSpots},
                                                              {"natter", &Openers::chat}};
    for (const auto &[section, opener] : serviceWindows)
        if (vj::readActive(ini, section)) (open.*opener)();
}

QStringList WindowPlacementStore::recentLogs() const
{
    return storedRecentLogs(vj::IniFile(m_iniPath), true);
}

WindowPlacementStore::RecentLogs WindowPlacementStore::rememberOpened(const QString &fileName) const
{
    vj::IniFile ini(m_iniPath);
    // Untrimmed, so the comparison below sees the values exactly as the file holds them.
    const QStringList stored = storedRecentLogs(ini, false);
    RecentLogs out{vj::rotateRecentLogs(stored, fileName), std::nullopt};
    // Reopening the newest log changes nothing: windows.ini is then not rewritten.
    if (out.names != stored) out.error = ini.writeStrings("lastlog", recentLogValues(out.names));
    return out;
}

void WindowPlacementStore::save(QWidget *mainWindow, const QStringList &recentLogs) const
{
    vj::IniSections changes{{"Main", vj::placementValues(vj::placementOf(mainWindow))}};
    const std::pair<const char *, QWidget *> windows[] = {{"ctlhelp", m_windows.controlKeysWindow()},
                                                          {"partial", m_windows.partialCheckWindow()},
                                                          {"vhfuhf", m_windows.vhfSpotsWindow()},
                                                          {"natter", m_windows.chatWindow()},
                                                          {"DXSpider", m_windows.clusterWindow()}};
    for (const auto &[section, window] : windows)
        changes.append({section, {vj::activeValue(window && window->isVisible())}});
    changes.append({"lastlog", recentLogValues(recentLogs)});
    vj::IniFile ini(m_iniPath);
    // Every section goes in one write, and a failure is reported against the main window.
    vj::reportWindowStateError(mainWindow, ini.writeSections(changes));
}
