#include "profile_dialog.h"

TForm10::TForm10(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form10");
    setWindowTitle("Load Configuration File");
}
