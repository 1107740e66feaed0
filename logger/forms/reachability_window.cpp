/*
 * Answers whether a web host is reachable: the window carries only a name and title, and its
 * static method hands the host to the probe, which hands it to vj::webHostReachable.
 */
#include "reachability_window.h"

#include "service.h"

bool ReachabilityProbe::isReachable(const QString &server)
{
    return vj::webHostReachable(server);
}

ReachabilityWindow::ReachabilityWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName("chkinetForm");
    setWindowTitle("Check Internet");
}

bool ReachabilityWindow::isServiceReachable(const QString &webHost)
{
    return ReachabilityProbe::isReachable(webHost);
}
