#include "wna_export_dialog.h"

TWNAexportForm::TWNAexportForm(QWidget *parent) : QDialog(parent)
{
    setObjectName("WNAexportForm");
    setWindowTitle("WNA Export");
}
