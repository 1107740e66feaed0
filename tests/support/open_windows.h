// The windows of the window set a test made, found as the operator finds them: among the open top-level
// windows. Null when no window set exists. Header only: for the tests that link the windows.
#pragma once

#include "activation_dialog.h"
#include "chat_monitor_dialog.h"
#include "chat_window.h"
#include "cluster_window.h"
#include "control_keys_window.h"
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
#include "upload_dialog.h"
#include "vhf_spots_window.h"
#include "wait_indicator.h"
#include "wna_export_dialog.h"

#include <QApplication>
#include <QtTest>

namespace windowset {
// The one open window of its class; two would mean two window sets, which no test makes.
template <typename T> T *window()
{
    // found starts null, so when no top-level widget has class T the result is null.
    T *found = nullptr;
    // The loop scans every top-level widget and does not stop at the first match, so a second
    // window of the class is still caught.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // qobject_cast yields null for widgets of other classes, and it also accepts subclasses of
        // T.
        T *t = qobject_cast<T *>(w);
        if (!t) continue;
        // qFatal aborts the whole test run instead of returning one of the two windows.
        if (found) qFatal("two open windows of class %s", T::staticMetaObject.className());
        found = t;
    }
    return found;
}
} // namespace windowset

// Each accessor searches anew on every call and caches nothing, so after its window is deleted it
// returns whichever window of that class is current, or null.
inline MainWindow *mainWindow()
{
    return windowset::window<MainWindow>();
}
inline NewLogDialog *newLogDialog()
{
    return windowset::window<NewLogDialog>();
}
inline InfoDialog *infoDialog()
{
    return windowset::window<InfoDialog>();
}
inline ActivationDialog *activationDialog()
{
    return windowset::window<ActivationDialog>();
}
inline NoQsoDialog *noQsoDialog()
{
    return windowset::window<NoQsoDialog>();
}
inline UploadDialog *uploadDialog()
{
    return windowset::window<UploadDialog>();
}
inline QslMessageDialog *qslMessageDialog()
{
    return windowset::window<QslMessageDialog>();
}
inline LiveTextDialog *liveTextDialog()
{
    return windowset::window<LiveTextDialog>();
}
inline SpotDialog *spotDialog()
{
    return windowset::window<SpotDialog>();
}
inline Reg1TestDialog *reg1TestDialog()
{
    return windowset::window<Reg1TestDialog>();
}
inline ProfileDialog *profileDialog()
{
    return windowset::window<ProfileDialog>();
}
inline HolzhammerDialog *holzhammerDialog()
{
    return windowset::window<HolzhammerDialog>();
}
inline ControlKeysWindow *controlKeysWindow()
{
    return windowset::window<ControlKeysWindow>();
}
inline PartialCheckWindow *partialCheckWindow()
{
    return windowset::window<PartialCheckWindow>();
}
inline VhfSpotsWindow *vhfSpotsWindow()
{
    return windowset::window<VhfSpotsWindow>();
}
inline ClusterWindow *clusterWindow()
{
    return windowset::window<ClusterWindow>();
}
inline ChatMonitorDialog *chatMonitorDialog()
{
    return windowset::window<ChatMonitorDialog>();
}
inline ChatWindow *chatWindow()
{
    return windowset::window<ChatWindow>();
}
inline WnaExportDialog *wnaExportDialog()
{
    return windowset::window<WnaExportDialog>();
}
inline ReachabilityWindow *reachabilityWindow()
{
    return windowset::window<ReachabilityWindow>();
}
inline StartupDialog *startupDialog()
{
    return windowset::window<StartupDialog>();
}
// WaitIndicator is found among the top-level widgets like the dialogs, so it must itself be a
// top-level window to be found.
inline WaitIndicator *waitIndicator()
{
    return windowset::window<WaitIndicator>();
}
