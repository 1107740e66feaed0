// Maidenhead locator routines: own locator, distance and bearing, validity check.
#pragma once

#include <QString>

// One set of state per process, shared by every caller (the main window and the chat window).
void INI_LOC(const QString &locator);
int QRB(const QString &locator);
int DEG();
QString CHECKLOC(const QString &locator);
