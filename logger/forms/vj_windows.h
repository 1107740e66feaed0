// VjWindows: every window of vj, created in the program's order and kept, hidden, until the end.
#pragma once

class MainWindow;
class NewLogDialog;
class InfoDialog;
class ActivationDialog;
class NoQsoDialog;
class UploadDialog;
class QslMessageDialog;
class LiveTextDialog;
class SpotDialog;
class Reg1TestDialog;
class ProfileDialog;
class HolzhammerDialog;
class ControlKeysWindow;
class PartialCheckWindow;
class VhfSpotsWindow;
class ClusterWindow;
class ChatMonitorDialog;
class ChatWindow;
class WnaExportDialog;
class ReachabilityWindow;
class StartupDialog;

// The one instance of each window while a VjWindows exists; null otherwise.
extern MainWindow *mainWindow;
extern NewLogDialog *newLogDialog;
extern InfoDialog *infoDialog;
extern ActivationDialog *activationDialog;
extern NoQsoDialog *noQsoDialog;
extern UploadDialog *uploadDialog;
extern QslMessageDialog *qslMessageDialog;
extern LiveTextDialog *liveTextDialog;
extern SpotDialog *spotDialog;
extern Reg1TestDialog *reg1TestDialog;
extern ProfileDialog *profileDialog;
extern HolzhammerDialog *holzhammerDialog;
extern ControlKeysWindow *controlKeysWindow;
extern PartialCheckWindow *partialCheckWindow;
extern VhfSpotsWindow *vhfSpotsWindow;
extern ClusterWindow *clusterWindow;
extern ChatMonitorDialog *chatMonitorDialog;
extern ChatWindow *chatWindow;
extern WnaExportDialog *wnaExportDialog;
extern ReachabilityWindow *reachabilityWindow;
extern StartupDialog *startupDialog;

class VjWindows {
public:
    VjWindows();
    ~VjWindows();
    VjWindows(const VjWindows &) = delete;
    VjWindows &operator=(const VjWindows &) = delete;

    // SIGTERM, SIGINT and SIGHUP end the program as a session end does: the main window writes what is
    // pending on the way out.
    static void endOnSignals();
};
