#include "chkinet_form.h"

#include "service.h"

bool TCheckInternet::AVAILABLE(const QString &ASERVER)
{
    return vj::webHostReachable(ASERVER);
}

TchkinetForm::TchkinetForm(QWidget *parent) : QWidget(parent)
{
    setObjectName("chkinetForm");
    setWindowTitle("Check Internet");
}

bool TchkinetForm::HasInternetConnection()
{
    return TCheckInternet::AVAILABLE(vj::serviceWebHost());
}
