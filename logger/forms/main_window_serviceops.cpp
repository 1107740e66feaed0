// TForm1: log upload, live text and spots, version check and thesaurus download.
#include "main_window.h"

void TForm1::connectServiceOperations() {}
