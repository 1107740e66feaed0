#include "holzhammer_dialog.h"

TForm11::TForm11(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form11");
    setWindowTitle("Holzhammer-Contest Log Export");
}
