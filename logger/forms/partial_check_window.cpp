#include "partial_check_window.h"

TForm13::TForm13(QWidget *parent) : QWidget(parent)
{
    setObjectName("Form13");
    setWindowTitle("Partial Check");
}
