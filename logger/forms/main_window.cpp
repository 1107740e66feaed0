#include "main_window.h"

#include "log_record.h"

TForm1::TForm1(QWidget *parent)
    : QMainWindow(parent), SdfDataSet1(vj::thesaurusFields()), SdfDataSet2(vj::logFields())
{
}

TForm1::~TForm1() = default;
