#include "csv_dataset.h"

namespace vj {

CsvDataset::CsvDataset(QVector<CsvField> fields) : m_fields(std::move(fields)) {}

QString CsvDataset::value(int, int) const
{
    return {};
}

} // namespace vj
