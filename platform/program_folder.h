// The folder of the program's own executable; cfg, misc and pkr.ths are found below it.
#pragma once

#include <QString>

namespace vj {

// Ends with the platform's separator.
QString programFolder();
void setProgramFolder(const QString &folder); // tests

// Joins the program folder and a relative path written with "/".
QString programPath(const QString &relative);

// The station's folders (each ending with "/") and files, relative and written with "/": cfg, misc and the
// thesaurus lie below the program folder (through programPath), log, export and tmp below the working folder.
namespace paths {
inline const QString cfgFolder = "cfg/";
inline const QString logFolder = "log/";
inline const QString exportFolder = "export/";
inline const QString tmpFolder = "tmp/";
inline const QString miscFolder = "misc/";
inline const QString windowsIniFile = "cfg/windows.ini";
inline const QString globalCfgFile = "cfg/global.cfg";
inline const QString thesaurusFile = "pkr.ths";
} // namespace paths

} // namespace vj
