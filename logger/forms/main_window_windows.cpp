// MainWindow: showing and closing the main window (placement and recent logs), the activation parameters dialog
// from the log road.
#include "main_window.h"

#include "activation_dialog.h"
#include "chat_window.h"
#include "cluster_window.h"
#include "config_windows.h"
#include "control_keys_window.h"
#include "ini_file.h"
#include "partial_check_window.h"
#include "program_folder.h"
#include "text.h"
#include "vhf_spots_window.h"
#include "vj_windows.h"
#include "window_placement.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QShowEvent>

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        restoreWindows();
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_closed) {
        QMainWindow::closeEvent(event);
        return;
    }
    if (!leaveLog()) {
        event->ignore();
        return;
    }
    saveWindows();
    m_closed = true;
    QMainWindow::closeEvent(event);
}

// Told to quit from outside (the session ends, the application is asked to quit): the window is still there, so
// the pending grid edit and the window state are written as closing it would, before anything is torn down.
void MainWindow::finishBeforeQuit()
{
    if (m_closed) return;
    m_closed = true;
    leaveLog();
    saveWindows();
}

void MainWindow::restoreWindows()
{
    vj::IniFile ini(vj::programPath(windowsIniFile));
    // A first run or a damaged section keeps the designed placement.
    if (auto r = vj::readPlacement(ini, "Main")) vj::placeWindow(this, *r);

    // The windows that talk to the service come back only when it was reachable at start.
    if (vj::readActive(ini, "ctlhelp")) showControlKeys();
    if (internetReachable) {
        if (vj::readActive(ini, "DXSpider")) showDxSpider();
        if (vj::readActive(ini, "partial")) showPartialCheck();
        if (vj::readActive(ini, "vhfuhf")) showVhfSpots();
        if (vj::readActive(ini, "natter")) showChat();
    }

    QAction *entries[3] = {recentLog1Action, recentLog2Action, recentLog3Action};
    for (int i = 0; i < 3; ++i) {
        const QString value = vj::cutBytes(vj::trimCtl(ini.readString("lastlog", QString::number(i + 1))), 50);
        if (value.isEmpty()) continue;
        setRecentLog(entries[i], value);
        if (i == 0) recentLogsMenu->menuAction()->setVisible(true);
    }
    if (!settings.serviceUser.isEmpty())
        setWindowTitle(settings.programCaption + " " + programVersion + " [PKR-User: " + settings.serviceUser + "]");
}

// Everything goes into windows.ini in one write.
void MainWindow::saveWindows()
{
    vj::IniSections changes{{"Main", vj::placementValues(vj::placementOf(this))}};
    const std::pair<const char *, QWidget *> windows[] = {{"ctlhelp", m_windows.controlKeysWindow()},
                                                          {"partial", m_windows.partialCheckWindow()},
                                                          {"vhfuhf", m_windows.vhfSpotsWindow()},
                                                          {"natter", m_windows.chatWindow()},
                                                          {"DXSpider", m_windows.clusterWindow()}};
    for (const auto &[section, window] : windows)
        changes.append({section, {vj::activeValue(window && window->isVisible())}});
    QList<std::pair<QString, QString>> recent;
    QAction *entries[3] = {recentLog1Action, recentLog2Action, recentLog3Action};
    for (int i = 0; i < 3; ++i)
        recent.append({QString::number(i + 1), recentLogName(entries[i])});
    changes.append({"lastlog", recent});
    vj::IniFile ini(vj::programPath(windowsIniFile));
    vj::reportWindowStateError(this, ini.writeSections(changes));
}

void MainWindow::askActivationParameters()
{
    if (m_windows.activationDialog()) {
        m_windows.activationDialog()->prepareCreate(settings.serviceUrl, settings.contestMode);
        m_windows.activationDialog()->exec();
    }
    takeDialogActivation();
}
