// Maidenhead locator routines: own locator, distance and bearing, validity check.
#pragma once

#include <QString>

// One set of state per process, shared by every caller (the main window and the chat window): set the own
// locator right before the QRB calls and read DEG right after the QRB it belongs to.
void INI_LOC(const QString &locator);
// Whole kilometres from the own locator; 0 for a text that is not six characters, 1 for the own square.
int QRB(const QString &locator);
// Bearing in degrees (0 to 360) of the last QRB call; callers round it themselves.
double DEG();
// "!" for a valid locator, an error text for a bad one, empty when the trimmed text is not six characters.
QString CHECKLOC(const QString &locator);

// Locator to longitude (east positive) and latitude (north positive) of its subsquare's centre.
void NEU_IN_WINKEL(const QString &QTHKENN, double &OESLAE, double &NOEBRE);
// Great-circle distance in km and bearing in degrees from (O1, N1) to (O2, N2), longitudes first.
void ENTFERNUNG_RICHTUNG(double &ENTFERNUNG, double &RICHTUNG, double O1, double N1, double O2, double N2);
