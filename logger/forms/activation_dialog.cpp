#include "activation_dialog.h"

TForm4::TForm4(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form4");
    setWindowTitle("Enter Your Activation Parameters");
}
