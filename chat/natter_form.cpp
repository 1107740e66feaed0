#include "natter_form.h"

TNATTERForm::TNATTERForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("NATTERForm");
    setWindowTitle("NATTER Chat");
    resize(800, 500);
}
