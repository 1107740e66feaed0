// LogExport: the files of the export menu for the open log, named after it and written by the layouts of
// logger/exports from the values the window gathered.
#pragma once

#include "contact_entry.h"
#include "export_files.h"
#include "holzhammer_export.h"
#include "qsl_message.h"
#include "wna_export.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vj {

class LogExport {
public:
    // rows: the open log's records; logFileName: its file name, which names the files; unit: of its frequencies.
    LogExport(LogRows rows, const QString &logFileName, const ActivationValues &activation, FrequencyUnit unit);

    // "export/" + the log's base name + bandPart + "." + suffix, in lower case.
    QString filePath(const QString &bandPart, const QString &suffix) const;
    QString qslMessageFile() const; // the log's QSL message file
    QslMessage qslMessage() const;  // as read from it
    // The ADIF file: named after the log, or for WWFF after the own call, the WWFF reference and the first date.
    QString adifFile(bool wwff) const;

    // Each write returns the status panel text: the path and " created." or " exported.", or the file error text.
    QString writeAdif(bool wwff, const QString &qslMessage) const;
    QString writeSotaCsv() const;
    // The EDI file with the header lines from headerPath: a read error ends them, the records are still written.
    QString writeReg1Test(const QString &headerPath) const;
    // One file a band of HOLZHAMMER_BANDS, in that order, a report each.
    QStringList writeHolzhammer(const QString &year, const HolzhammerParticipant &participant) const;
    QString writeWna(const WnaEntry &entry, const QDateTime &now) const;

private:
    QString wwffReference() const;

    LogRows m_rows;
    QString m_logFileName;
    ActivationValues m_activation;
    FrequencyUnit m_unit;
};

} // namespace vj
