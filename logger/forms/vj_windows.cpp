#include "vj_windows.h"

#include "activation_dialog.h"
#include "chat_monitor_dialog.h"
#include "chat_window.h"
#include "cluster_window.h"
#include "control_keys_window.h"
#include "end_signals.h"
#include "holzhammer_dialog.h"
#include "info_dialog.h"
#include "live_text_dialog.h"
#include "main_window.h"
#include "new_log_dialog.h"
#include "no_qso_dialog.h"
#include "partial_check_window.h"
#include "profile_dialog.h"
#include "program_folder.h"
#include "qsl_message_dialog.h"
#include "reachability_window.h"
#include "reg1test_dialog.h"
#include "spot_dialog.h"
#include "startup_dialog.h"
#include "ui_helpers.h"
#include "upload_dialog.h"
#include "vhf_spots_window.h"
#include "wait_indicator.h"
#include "wna_export_dialog.h"

#include <QCoreApplication>

// Each window is created without a parent so it is a top-level window of its own, as the program's forms are;
// the main window is first, so its creation handler runs before any other window exists. Only the wait indicator
// comes before it: the main window's creation already waits for a request, which is shown and can be cancelled.
VjWindows::VjWindows()
{
    m_waitIndicator = std::make_unique<WaitIndicator>();
    vj::setWaitPresenter(m_waitIndicator.get());
    m_mainWindow = std::make_unique<MainWindow>(*this);
    m_newLogDialog = std::make_unique<NewLogDialog>();
    m_infoDialog = std::make_unique<InfoDialog>();
    m_activationDialog = std::make_unique<ActivationDialog>();
    m_noQsoDialog = std::make_unique<NoQsoDialog>();
    m_uploadDialog = std::make_unique<UploadDialog>();
    m_qslMessageDialog = std::make_unique<QslMessageDialog>();
    m_liveTextDialog = std::make_unique<LiveTextDialog>();
    m_spotDialog = std::make_unique<SpotDialog>();
    m_reg1TestDialog = std::make_unique<Reg1TestDialog>();
    m_profileDialog = std::make_unique<ProfileDialog>();
    m_holzhammerDialog = std::make_unique<HolzhammerDialog>();
    const QString windowsIni = vj::programPath(vj::paths::windowsIniFile);
    m_controlKeysWindow = std::make_unique<ControlKeysWindow>(windowsIni);
    m_partialCheckWindow = std::make_unique<PartialCheckWindow>(windowsIni);
    // The main window has read the configuration by now: the spots come from its web host.
    m_vhfSpotsWindow = std::make_unique<VhfSpotsWindow>(m_mainWindow->mainSettings().webHost, windowsIni);
    m_clusterWindow = std::make_unique<ClusterWindow>(windowsIni);
    m_chatMonitorDialog = std::make_unique<ChatMonitorDialog>(windowsIni);
    m_chatWindow = std::make_unique<ChatWindow>(*m_chatMonitorDialog, windowsIni);
    m_wnaExportDialog = std::make_unique<WnaExportDialog>();
    m_reachabilityWindow = std::make_unique<ReachabilityWindow>();
    m_startupDialog = std::make_unique<StartupDialog>();
    // Closing the main window ends the program, whatever other window is still open.
    for (QWidget *w : std::initializer_list<QWidget *>{
             newLogDialog(),      infoDialog(),        activationDialog(),   noQsoDialog(),        uploadDialog(),
             qslMessageDialog(),  liveTextDialog(),    spotDialog(),         reg1TestDialog(),     profileDialog(),
             holzhammerDialog(),  controlKeysWindow(), partialCheckWindow(), vhfSpotsWindow(),     clusterWindow(),
             chatMonitorDialog(), chatWindow(),        wnaExportDialog(),    reachabilityWindow(), startupDialog()})
        w->setAttribute(Qt::WA_QuitOnClose, false);
}

VjWindows::~VjWindows()
{
    m_startupDialog.reset();
    m_reachabilityWindow.reset();
    m_wnaExportDialog.reset();
    m_chatWindow.reset();
    m_chatMonitorDialog.reset();
    m_clusterWindow.reset();
    m_vhfSpotsWindow.reset();
    m_partialCheckWindow.reset();
    m_controlKeysWindow.reset();
    m_holzhammerDialog.reset();
    m_profileDialog.reset();
    m_reg1TestDialog.reset();
    m_spotDialog.reset();
    m_liveTextDialog.reset();
    m_qslMessageDialog.reset();
    m_uploadDialog.reset();
    m_noQsoDialog.reset();
    m_activationDialog.reset();
    m_infoDialog.reset();
    m_newLogDialog.reset();
    m_mainWindow.reset();
    vj::setWaitPresenter(nullptr);
    m_waitIndicator.reset();
}

void VjWindows::endOnSignals()
{
    vj::endOnSignals([] { QCoreApplication::exit(0); });
}
