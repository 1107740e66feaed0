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
#include "qsl_message_dialog.h"
#include "reachability_window.h"
#include "reg1test_dialog.h"
#include "spot_dialog.h"
#include "startup_dialog.h"
#include "ui_helpers.h"
#include "upload_dialog.h"
#include "vhf_spots_window.h"
#include "wna_export_dialog.h"

#include <QCoreApplication>

MainWindow *mainWindow = nullptr;
NewLogDialog *newLogDialog = nullptr;
InfoDialog *infoDialog = nullptr;
ActivationDialog *activationDialog = nullptr;
NoQsoDialog *noQsoDialog = nullptr;
UploadDialog *uploadDialog = nullptr;
QslMessageDialog *qslMessageDialog = nullptr;
LiveTextDialog *liveTextDialog = nullptr;
SpotDialog *spotDialog = nullptr;
Reg1TestDialog *reg1TestDialog = nullptr;
ProfileDialog *profileDialog = nullptr;
HolzhammerDialog *holzhammerDialog = nullptr;
ControlKeysWindow *controlKeysWindow = nullptr;
PartialCheckWindow *partialCheckWindow = nullptr;
VhfSpotsWindow *vhfSpotsWindow = nullptr;
ClusterWindow *clusterWindow = nullptr;
ChatMonitorDialog *chatMonitorDialog = nullptr;
ChatWindow *chatWindow = nullptr;
WnaExportDialog *wnaExportDialog = nullptr;
ReachabilityWindow *reachabilityWindow = nullptr;
StartupDialog *startupDialog = nullptr;

// Each window is created without a parent so it is a top-level window of its own, as the program's forms are;
// the main window is first, so its creation handler runs before any other window exists.
VjWindows::VjWindows()
{
    mainWindow = new MainWindow;
    newLogDialog = new NewLogDialog;
    infoDialog = new InfoDialog;
    activationDialog = new ActivationDialog;
    noQsoDialog = new NoQsoDialog;
    uploadDialog = new UploadDialog;
    qslMessageDialog = new QslMessageDialog;
    liveTextDialog = new LiveTextDialog;
    spotDialog = new SpotDialog;
    reg1TestDialog = new Reg1TestDialog;
    profileDialog = new ProfileDialog;
    holzhammerDialog = new HolzhammerDialog;
    controlKeysWindow = new ControlKeysWindow;
    partialCheckWindow = new PartialCheckWindow;
    vhfSpotsWindow = new VhfSpotsWindow;
    clusterWindow = new ClusterWindow;
    chatMonitorDialog = new ChatMonitorDialog;
    chatWindow = new ChatWindow;
    wnaExportDialog = new WnaExportDialog;
    reachabilityWindow = new ReachabilityWindow;
    startupDialog = new StartupDialog;
    // Every field of the logger holds one line: values go into the log, the export files and the requests.
    for (QWidget *w :
         std::initializer_list<QWidget *>{mainWindow, newLogDialog, activationDialog, qslMessageDialog, spotDialog,
                                          reg1TestDialog, holzhammerDialog, wnaExportDialog, startupDialog})
        vj::keepFieldsSingleLine(w);
    // Closing the main window ends the program, whatever other window is still open.
    for (QWidget *w : std::initializer_list<QWidget *>{
             newLogDialog,      infoDialog,        activationDialog,   noQsoDialog,        uploadDialog,
             qslMessageDialog,  liveTextDialog,    spotDialog,         reg1TestDialog,     profileDialog,
             holzhammerDialog,  controlKeysWindow, partialCheckWindow, vhfSpotsWindow,     clusterWindow,
             chatMonitorDialog, chatWindow,        wnaExportDialog,    reachabilityWindow, startupDialog})
        w->setAttribute(Qt::WA_QuitOnClose, false);
}

template <typename T> static void destroy(T *&w)
{
    delete w;
    w = nullptr;
}

VjWindows::~VjWindows()
{
    destroy(startupDialog);
    destroy(reachabilityWindow);
    destroy(wnaExportDialog);
    destroy(chatWindow);
    destroy(chatMonitorDialog);
    destroy(clusterWindow);
    destroy(vhfSpotsWindow);
    destroy(partialCheckWindow);
    destroy(controlKeysWindow);
    destroy(holzhammerDialog);
    destroy(profileDialog);
    destroy(reg1TestDialog);
    destroy(spotDialog);
    destroy(liveTextDialog);
    destroy(qslMessageDialog);
    destroy(uploadDialog);
    destroy(noQsoDialog);
    destroy(activationDialog);
    destroy(infoDialog);
    destroy(newLogDialog);
    destroy(mainWindow);
}

void VjWindows::endOnSignals()
{
    vj::endOnSignals([] { QCoreApplication::exit(0); });
}
