#include "natter_monitor_form.h"

TNATTER_monitorForm::TNATTER_monitorForm(QWidget *parent) : QDialog(parent)
{
    setObjectName("NATTER_monitorForm");
    setWindowTitle("NATTER Chat Monitor");
}
