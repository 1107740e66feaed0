// VjWindows: every window of vj, created in the program's order and kept, hidden, until the end; its wait
// indicator shows every wait for a request while the set exists.
#pragma once

#include <memory>

// Declared only, so this header does not pull in every window's header; the complete types are
// needed only where the destructor is defined.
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
class WaitIndicator;

// Owns every window through unique_ptr; the constructor builds them in a fixed order and the
// destructor resets them in the reverse order.
class VjWindows {
public:
    VjWindows();
    // Defined out of line, where every window type is complete, as std::unique_ptr's deleter
    // requires; it also clears the wait presenter before the indicator it points to is destroyed.
    ~VjWindows();
    // Not copyable: each window has a single owner, and the wait presenter is registered once for
    // this set.
    VjWindows(const VjWindows &) = delete;
    VjWindows &operator=(const VjWindows &) = delete;

    // SIGTERM, SIGINT and SIGHUP end the program as a session end does: the main window writes what is
    // pending on the way out.
    static void endOnSignals();

    // Null while the set is being built, for the windows created after the one asking.
    MainWindow *mainWindow() const { return m_mainWindow.get(); }
    // Non-owning pointers; each window stays alive until ~VjWindows resets it.
    NewLogDialog *newLogDialog() const { return m_newLogDialog.get(); }
    InfoDialog *infoDialog() const { return m_infoDialog.get(); }
    ActivationDialog *activationDialog() const { return m_activationDialog.get(); }
    NoQsoDialog *noQsoDialog() const { return m_noQsoDialog.get(); }
    UploadDialog *uploadDialog() const { return m_uploadDialog.get(); }
    QslMessageDialog *qslMessageDialog() const { return m_qslMessageDialog.get(); }
    LiveTextDialog *liveTextDialog() const { return m_liveTextDialog.get(); }
    SpotDialog *spotDialog() const { return m_spotDialog.get(); }
    Reg1TestDialog *reg1TestDialog() const { return m_reg1TestDialog.get(); }
    ProfileDialog *profileDialog() const { return m_profileDialog.get(); }
    HolzhammerDialog *holzhammerDialog() const { return m_holzhammerDialog.get(); }
    ControlKeysWindow *controlKeysWindow() const { return m_controlKeysWindow.get(); }
    PartialCheckWindow *partialCheckWindow() const { return m_partialCheckWindow.get(); }
    // WindowPlacementStore::save records this window's visibility under vhfuhf and counts null as
    // inactive.
    VhfSpotsWindow *vhfSpotsWindow() const { return m_vhfSpotsWindow.get(); }
    ClusterWindow *clusterWindow() const { return m_clusterWindow.get(); }
    ChatMonitorDialog *chatMonitorDialog() const { return m_chatMonitorDialog.get(); }
    ChatWindow *chatWindow() const { return m_chatWindow.get(); }
    WnaExportDialog *wnaExportDialog() const { return m_wnaExportDialog.get(); }
    ReachabilityWindow *reachabilityWindow() const { return m_reachabilityWindow.get(); }
    StartupDialog *startupDialog() const { return m_startupDialog.get(); }

private:
    // Created before the main window, whose construction already waits for a request, and
    // destroyed after every window.
    std::unique_ptr<WaitIndicator> m_waitIndicator;
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<NewLogDialog> m_newLogDialog;
    std::unique_ptr<InfoDialog> m_infoDialog;
    std::unique_ptr<ActivationDialog> m_activationDialog;
    std::unique_ptr<NoQsoDialog> m_noQsoDialog;
    std::unique_ptr<UploadDialog> m_uploadDialog;
    std::unique_ptr<QslMessageDialog> m_qslMessageDialog;
    std::unique_ptr<LiveTextDialog> m_liveTextDialog;
    std::unique_ptr<SpotDialog> m_spotDialog;
    std::unique_ptr<Reg1TestDialog> m_reg1TestDialog;
    std::unique_ptr<ProfileDialog> m_profileDialog;
    std::unique_ptr<HolzhammerDialog> m_holzhammerDialog;
    std::unique_ptr<ControlKeysWindow> m_controlKeysWindow;
    std::unique_ptr<PartialCheckWindow> m_partialCheckWindow;
    // Built from mainWindow()->mainSettings().webHost, so it has to follow m_mainWindow.
    std::unique_ptr<VhfSpotsWindow> m_vhfSpotsWindow;
    std::unique_ptr<ClusterWindow> m_clusterWindow;
    std::unique_ptr<ChatMonitorDialog> m_chatMonitorDialog;
    // Holds a reference to m_chatMonitorDialog, so that dialog is created before it and reset
    // after it.
    std::unique_ptr<ChatWindow> m_chatWindow;
    std::unique_ptr<WnaExportDialog> m_wnaExportDialog;
    std::unique_ptr<ReachabilityWindow> m_reachabilityWindow;
    std::unique_ptr<StartupDialog> m_startupDialog;
};
