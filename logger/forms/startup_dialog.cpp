#include "startup_dialog.h"

TStartUpForm::TStartUpForm(QWidget *parent) : QDialog(parent)
{
    setObjectName("StartUpForm");
    setWindowTitle("VJ Quick Start Up");
}
