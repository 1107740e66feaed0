// The ADIF export: its file names and its text (plain and WWFF variant).
#pragma once

#include "export_files.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vj {

// "export/" + the log name up to and including its first point + "adi"; the case stays.
QString adifFileName(const QString &logFileName);

// The WWFF reference among the activation's references (main first): the last one whose lower case holds
// "ff-", cut to 10 characters; empty when none does.
QString wwffReference(const QStringList &references);

// "export/" + lower-case call + "@" + reference + "_" + date (first record's, cut to 8) + ".adi", every "/" of
// the name turned into "_".
QString wwffAdifFileName(const QString &myCall, const QString &wwffRef, const QString &firstDate);

struct AdifOptions {
    QString opCall;     // the operator; empty: the record's own station call
    FrequencyUnit unit = FrequencyUnit::MHz; // of the logged frequencies
    bool wwff = false;  // the WWFF variant
    QString wwffRef;    // MY_SIG_INFO of the WWFF variant
    QString qslMessage; // QSLMSG of every record
};

// The whole file: the header lines and one line per record, CR LF each. A frequency outside every band gets
// no BAND field, as ADIF readers accept no band they do not know.
void adifWrite(ExportText &out, const LogRows &rows, const AdifOptions &options);
QByteArray adifText(const LogRows &rows, const AdifOptions &options);

} // namespace vj
