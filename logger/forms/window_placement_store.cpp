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
constexpr int recentLogCount = 3;
}

WindowPlacementStore::WindowPlacementStore(VjWindows &windows, QString iniPath)
    : m_windows(windows), m_iniPath(std::move(iniPath))
{
}

void WindowPlacementStore::restore(QWidget *mainWindow, bool internetReachable, const Openers &open) const
{
    vj::IniFile ini(m_iniPath);
    // A first run or a damaged section keeps the designed placement.
    if (auto r = vj::readPlacement(ini, "Main")) vj::placeWindow(mainWindow, *r);

    if (vj::readActive(ini, "ctlhelp")) open.controlKeys();
    if (!internetReachable) return;
    using Opener = std::function<void()> Openers::*;
    const std::pair<const char *, Opener> serviceWindows[] = {{"DXSpider", &Openers::dxSpider},
                                                              {"partial", &Openers::partialCheck},
                                                              {"vhfuhf", &Openers::vhfSpots},
                                                              {"natter", &Openers::chat}};
    for (const auto &[section, opener] : serviceWindows)
        if (vj::readActive(ini, section)) (open.*opener)();
}

QStringList WindowPlacementStore::recentLogs() const
{
    vj::IniFile ini(m_iniPath);
    QStringList names;
    for (int i = 0; i < recentLogCount; ++i)
        names.append(vj::cutBytes(vj::trimCtl(ini.readString("lastlog", QString::number(i + 1))), 50));
    return names;
}

WindowPlacementStore::RecentLogs WindowPlacementStore::rememberOpened(const QString &fileName) const
{
    vj::IniFile ini(m_iniPath);
    QStringList stored;
    for (int i = 0; i < recentLogCount; ++i)
        stored.append(vj::cutBytes(ini.readString("lastlog", QString::number(i + 1)), 50));
    RecentLogs out{vj::rotateRecentLogs(stored, fileName), std::nullopt};
    // Reopening the newest log changes nothing: windows.ini is then not rewritten.
    if (out.names != stored) {
        QList<std::pair<QString, QString>> values;
        for (int i = 0; i < recentLogCount; ++i)
            values.append({QString::number(i + 1), out.names.value(i)});
        out.error = ini.writeStrings("lastlog", values);
    }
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
    QList<std::pair<QString, QString>> recent;
    for (int i = 0; i < recentLogCount; ++i)
        recent.append({QString::number(i + 1), recentLogs.value(i)});
    changes.append({"lastlog", recent});
    vj::IniFile ini(m_iniPath);
    vj::reportWindowStateError(mainWindow, ini.writeSections(changes));
}
