// TForm1: editing logged contacts in the grid.
#include "main_window.h"

void TForm1::connectGridHandlers() {}
