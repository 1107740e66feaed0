// The folder of the program's own executable; cfg, misc and pkr.ths are found below it.
#pragma once

#include <QString>

namespace vj {

// Ends with the platform's separator.
QString programFolder();
void setProgramFolder(const QString &folder); // tests

// Joins the program folder and a relative path written with "/".
QString programPath(const QString &relative);

} // namespace vj
