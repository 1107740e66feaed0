/*
 * Reports whether the internet can be reached by testing the service's web host with
 * vj::webHostReachable.
 */
#include "chkinet_form.h"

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

bool ReachabilityWindow::HasInternetConnection()
{
    return ReachabilityProbe::isReachable(vj::serviceWebHost());
}
