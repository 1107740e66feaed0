// The SOTA CSV (version 2) export: one line of ten values per record.
#pragma once

#include "export_files.h"

#include <QByteArray>

namespace vj {

// A value holding a comma or a double quote is quoted CSV-style (inner quotes doubled), so every line keeps
// its ten values for SOTA's importer.
void sotaWrite(ExportText &out, const LogRows &rows, FrequencyUnit unit);
QByteArray sotaText(const LogRows &rows, FrequencyUnit unit);

} // namespace vj
