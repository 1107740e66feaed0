#include "control_keys_window.h"

TForm12::TForm12(QWidget *parent) : QWidget(parent)
{
    setObjectName("Form12");
    setWindowTitle("CTL-Keys");
}
