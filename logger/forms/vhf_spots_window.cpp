#include "vhf_spots_window.h"

TForm14::TForm14(QWidget *parent) : QWidget(parent)
{
    setObjectName("Form14");
    setWindowTitle("VHF/UHF/Microwave Spots");
}
