// TForm1: the call sign, locator and contest number checks and the keys of the entry fields.
#include "main_window.h"

bool TForm1::entryKeyDown(QWidget *, int)
{
    return false;
}
void TForm1::entryKeyUp(QWidget *, int) {}
void TForm1::entryExit(QWidget *) {}
void TForm1::entryChanged(QWidget *) {}
void TForm1::StringGrid1DblClick() {}
void TForm1::chkTHSCall() {}
void TForm1::Edit12Exit() {}
