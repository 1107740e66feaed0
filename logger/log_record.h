// One contact of the log: the 19 fields in file order, their widths and the schema line.
#pragma once

#include "csv_dataset.h"

#include <QString>
#include <QStringList>
#include <array>

namespace vj {

enum LogField {
    F_QSO = 0,
    F_DATE,
    F_UTC,
    F_MYCALL,
    F_MYREFERENCE,
    F_CROSSREF1,
    F_CROSSREF2,
    F_CROSSREF3,
    F_CROSSREF4,
    F_MYLOCATOR,
    F_CALL,
    F_SEND,
    F_RCVD,
    F_SERIAL,
    F_LOCATOR,
    F_MHZ,
    F_MODE,
    F_REMARKS,
    F_REFERENCE,
    LOG_FIELD_COUNT
};

struct LogRecord {
    std::array<QString, LOG_FIELD_COUNT> f;
    const QString &operator[](int i) const { return f[i]; }
    QString &operator[](int i) { return f[i]; }
};

// "QSO,Date,UTC,...,Reference"
extern const char *const LOG_SCHEMA_LINE;

// Field names and byte widths, in record order.
const QVector<CsvField> &logFields();
// The thesaurus: Call, Locator, Name, Date, 40 each.
const QVector<CsvField> &thesaurusFields();

// Reads record row of an open log dataset (values cut to width, trailing blanks dropped).
LogRecord recordAt(const CsvDataset &ds, int row);
// Every record of an open log dataset, first to last.
QVector<LogRecord> allRecords(const CsvDataset &ds);

} // namespace vj
