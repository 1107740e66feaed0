#include "live_text_dialog.h"

TForm7::TForm7(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form7");
    setWindowTitle("Upload to your LIVE page");
}
