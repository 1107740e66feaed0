#include "qsl_message_dialog.h"

TForm6::TForm6(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form6");
    setWindowTitle("Enter a QSL-Message for ADIF");
}
