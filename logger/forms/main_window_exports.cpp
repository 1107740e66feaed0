// TForm1: the export menu.
#include "main_window.h"

void TForm1::MenuItem13Click() {}
void TForm1::MenuItem24Click() {}
void TForm1::MenuItem51Click() {}
void TForm1::MenuItem14Click() {}
void TForm1::MenuItem19Click() {}
void TForm1::MenuItem50Click() {}
void TForm1::MenuItem39Click() {}
void TForm1::MenuItem52Click() {}
