// MainWindow: the reachability test of the service host and its Help menu item.
#include "main_window.h"
#include "message_box.h"
#include "reachability_window.h"
#include "service.h"

#include <QLabel>
#include <QStatusBar>

bool MainWindow::testReachability(ReachabilityReport report)
{
    // The host is the window's own setting, so a changed configuration is tested as read.
    vj::setServiceWebHost(settings.webHost);
    const bool reachable = ReachabilityWindow::isServiceReachable();
    const QString text = vj::reachabilityText(reachable);
    if (report != ReachabilityReport::Silent) setPanel(StatusPanelId::Message, text);
    if (report == ReachabilityReport::PanelAndInfo) infoLabel->setText(text);
    statusBar()->repaint();
    internetReachable = reachable;
    return reachable;
}

void MainWindow::checkInternetConnection()
{
    testReachability(ReachabilityReport::Panel);
    vj::MessageBox::show(this, vj::reachabilityText(internetReachable));
}
