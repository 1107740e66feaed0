// TForm1: the quick start-up dialog, service profiles and the editor, the help and tool windows.
#include "main_window.h"

void TForm1::connectWindowsAndConfig() {}
