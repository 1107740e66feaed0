/*
 * Defines the log's fields with their byte widths, the thesaurus layout and the schema line. It
 * also reads records from an open dataset by position. recordAt reads dataset column i into field
 * i, which relies on the dataset's columns following the LogField order.
 */
#include "log_record.h"

namespace vj {

const char *const LOG_SCHEMA_LINE =
    "QSO,Date,UTC,MyCall,MyReference,CrossRef1,CrossRef2,CrossRef3,CrossRef4,MyLocator,Call,send,rcvd,serial,"
    "Locator,MHz,Mode,Remarks,Reference";

const QVector<CsvField> &logFields()
{
    // The 19 entries must keep the order of LogField and LOG_SCHEMA_LINE, because records are read
    // by index.
    static const QVector<CsvField> fields = {
        {"QSO", 53},        {"Date", 62},       {"UTC", 62},        {"MyCall", 98},     {"MyReference", 98},
        {"CrossRef1", 138}, {"CrossRef2", 138}, {"CrossRef3", 138}, {"CrossRef4", 138}, {"MyLocator", 98},
        {"Call", 53},       {"send", 53},       {"rcvd", 53},       {"serial", 98},     {"Locator", 53},
        {"MHz", 53},        {"Mode", 53},       {"Remarks", 53},    {"Reference", 53},
    };
    return fields;
}

const QVector<CsvField> &thesaurusFields()
{
    static const QVector<CsvField> fields = {{"Call", 40}, {"Locator", 40}, {"Name", 40}, {"Date", 40}};
    return fields;
}

LogRecord recordAt(const CsvDataset &ds, int row)
{
    LogRecord r;
    for (int i = 0; i < LOG_FIELD_COUNT; ++i)
        r.f[i] = ds.value(row, i);
    return r;
}

QVector<LogRecord> allRecords(const CsvDataset &ds)
{
    QVector<LogRecord> out;
    // Reserves once for the record count, so the loop appends without regrowing.
    out.reserve(ds.recordCount());
    for (int row = 0; row < ds.recordCount(); ++row)
        out.push_back(recordAt(ds, row));
    return out;
}

} // namespace vj
