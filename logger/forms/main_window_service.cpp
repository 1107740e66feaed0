// TForm1: the reachability test of the service host.
#include "main_window.h"

bool TForm1::CheckInternet(int)
{
    YINET = false;
    return false;
}
void TForm1::MenuItem53Click() {}
