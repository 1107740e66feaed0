#include "chkinet_form.h"

#include "service.h"

bool TCheckInternet::AVAILABLE(const QString &ASERVER)
{
    return vj::webHostReachable(ASERVER);
}

ReachabilityWindow::ReachabilityWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName("chkinetForm");
    setWindowTitle("Check Internet");
}

bool ReachabilityWindow::HasInternetConnection()
{
    return TCheckInternet::AVAILABLE(vj::serviceWebHost());
}
