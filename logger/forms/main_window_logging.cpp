// TForm1: logging a contact, creating a log, the activation parameters and the entry journal.
#include "main_window.h"

void TForm1::Button1Click() {}
void TForm1::MenuItem28Click() {}
void TForm1::MenuItem1Click() {}
void TForm1::MenuItem61Click() {}
void TForm1::MoveFieldsForm4() {}
void TForm1::logthelog(const QString &) {}
void TForm1::entryFocusIn(QWidget *) {}
