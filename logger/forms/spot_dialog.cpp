#include "spot_dialog.h"

TForm8::TForm8(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form8");
    setWindowTitle("Send Spot");
}
