#include "chkinet_form.h"

TchkinetForm::TchkinetForm(QWidget *parent) : QWidget(parent)
{
    setObjectName("chkinetForm");
    setWindowTitle("Check Internet");
}
