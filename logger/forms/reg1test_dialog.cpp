#include "reg1test_dialog.h"

TForm9::TForm9(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form9");
    setWindowTitle("REG1TEST Export");
}
