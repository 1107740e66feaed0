// MainWindow: the reachability test of the service host, and the panel the service operations report in.
#include "main_window.h"
#include "service.h"

#include <QLabel>
#include <QStatusBar>

ServicePanel MainWindow::servicePanel()
{
    return ServicePanel{[this](const QString &text) { setPanel(StatusPanelId::Message, text); },
                        [this] { statusBar()->repaint(); }};
}

bool MainWindow::testReachability(ReachabilityReport report)
{
    const bool reachable = m_service.testReachability(report != ReachabilityReport::Silent);
    if (report == ReachabilityReport::PanelAndInfo) infoLabel->setText(vj::reachabilityText(reachable));
    return reachable;
}

bool MainWindow::internetReachable() const
{
    return m_service.reachable();
}
