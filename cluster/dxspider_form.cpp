#include "dxspider_form.h"

TDXSpiderForm::TDXSpiderForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("DXSpiderForm");
    setWindowTitle("PKR DX Spider");
    resize(800, 500);
}
