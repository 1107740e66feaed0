#include "upload_dialog.h"

TFormUpload::TFormUpload(QWidget *parent) : QDialog(parent)
{
    setObjectName("FormUpload");
    setWindowTitle("Upload to PKR");
}
