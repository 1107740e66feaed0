// The SOTA CSV (version 2) export: one line of ten values per record, nothing quoted.
#pragma once

#include "log_record.h"

#include <QStringList>
#include <QVector>

namespace vj {

QStringList sotaLines(const QVector<LogRecord> &records, bool khz);

} // namespace vj
