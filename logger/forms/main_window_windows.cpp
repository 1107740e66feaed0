// MainWindow: showing and closing the main window (placement and recent logs), the activation parameters dialog
// from the log road.
#include "main_window.h"

#include "activation_dialog.h"
#include "modal_dialog.h"
#include "program_folder.h"
#include "recent_logs_menu.h"
#include "transfer_wait.h"
#include "vj_windows.h"
#include "window_placement_store.h"

#include <QCloseEvent>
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
    if (!m_closed && !runClosingSteps()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

// Told to quit from outside (the session ends, the application is asked to quit): the window is still there, so
// the pending grid edit and the window state are written as closing it would, before anything is torn down.
void MainWindow::finishBeforeQuit()
{
    if (m_closed) return;
    // The program ends whatever happens: what can be written is.
    if (!runClosingSteps()) {
        saveWindows();
        m_closed = true;
    }
}

// A session end or a supervisor kills a program that takes long to end: a request running is stopped, and an
// edited contact is left for a later log upload, as after any failed upload (it is in the log).
bool MainWindow::runClosingSteps()
{
    vj::closingBegins();
    m_closing = true;
    const bool left = leaveLog();
    m_closing = false;
    vj::closingEnds();
    if (!left) return false;
    saveWindows();
    m_closed = true;
    return true;
}

WindowPlacementStore MainWindow::placementStore() const
{
    return {m_windows, vj::programPath(vj::paths::windowsIniFile)};
}

void MainWindow::restoreWindows()
{
    const WindowPlacementStore store = placementStore();
    store.restore(this, internetReachable(),
                  {[this] { showControlKeys(); }, [this] { showDxSpider(); }, [this] { showPartialCheck(); },
                   [this] { showVhfSpots(); }, [this] { showChat(); }});

    m_recentLogs->show(store.recentLogs());
    if (!settings.serviceUser.isEmpty())
        setWindowTitle(settings.programCaption + " " + programVersion + " [PKR-User: " + settings.serviceUser + "]");
}

void MainWindow::saveWindows()
{
    placementStore().save(this, m_recentLogs->names());
}

void MainWindow::askActivationParameters()
{
    if (ActivationDialog *dialog = m_windows.activationDialog()) {
        dialog->prepareCreate(settings.serviceUrl, settings.webHost, settings.contestMode);
        // Nothing turns the values down here: closed by its frame or Escape, the dialog still holds those of its
        // last use, and they are taken.
        vj::showUntilClosed(*dialog);
    }
    takeDialogActivation();
}
