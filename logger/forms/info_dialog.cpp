#include "info_dialog.h"

TForm3::TForm3(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form3");
    setWindowTitle("Info");
}
