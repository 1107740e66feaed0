/*
 * Turns the open log's rows into the export files. Each write hands a layout function to
 * writeExport or writeExports, together with the target path and the word that ends the status
 * text. Paths come from filePath, derived from the log file name. The WWFF ADIF file is the
 * exception: it is named from the own call, the WWFF reference and the first record's date. The
 * object works only from the rows, activation values and unit given at construction.
 */
#include "log_export.h"

#include "adif_export.h"
#include "reg1test_export.h"
#include "sota_export.h"
#include "text_file.h"

namespace vj {

LogExport::LogExport(LogRows rows, const QString &logFileName, const ActivationValues &activation, FrequencyUnit unit)
    : m_rows(rows), m_logFileName(logFileName), m_activation(activation), m_unit(unit)
{
}

QString LogExport::filePath(const QString &bandPart, const QString &suffix) const
{
    return exportFileName(m_logFileName, bandPart, suffix);
}

QString LogExport::qslMessageFile() const
{
    return filePath(QString(), "qsl");
}

QslMessage LogExport::qslMessage() const
{
    return readQslMessage(qslMessageFile());
}

QString LogExport::wwffReference() const
{
    // Passes the five own references, in order, to the free function of the same name.
    const ActivationValues &a = m_activation;
    return vj::wwffReference({a.reference, a.reference2, a.reference3, a.reference4, a.reference5});
}

QString LogExport::adifFile(bool wwff) const
{
    if (!wwff) return adifFileName(m_logFileName);
    // An empty log passes an empty first date into the WWFF name.
    const QString firstDate = m_rows.size() > 0 ? m_rows(0, F_DATE) : QString();
    return wwffAdifFileName(m_activation.myCall, wwffReference(), firstDate);
}

QString LogExport::writeAdif(bool wwff, const QString &qslMessage) const
{
    AdifOptions options;
    options.opCall = m_activation.operatorCall;
    options.unit = m_unit;
    options.wwff = wwff;
    options.qslMessage = qslMessage;
    // The reference goes into the options only for a WWFF file.
    if (wwff) options.wwffRef = wwffReference();
    return writeExport(
        adifFile(wwff), [&](ExportText &out) { adifWrite(out, m_rows, options); }, "created.");
}

QString LogExport::writeSotaCsv() const
{
    return writeExport(
        filePath(QString(), "csv"), [&](ExportText &out) { sotaWrite(out, m_rows, m_unit); }, "created.");
}

QString LogExport::writeReg1Test(const QString &headerPath) const
{
    // Only the lines of the read result are used below.
    const TextFileResult header = readTextLines(headerPath);
    return writeExport(
        filePath(QString(), "edi"), [&](ExportText &out) { ediWrite(out, header.lines, m_rows); }, "exported.");
}

QStringList LogExport::writeHolzhammer(const QString &year, const HolzhammerParticipant &participant) const
{
    QStringList files;
    // The paths follow HOLZHAMMER_BANDS order, and out[0] to out[2] are passed on to
    // holzhammerWrite in the same index order.
    for (const char *band : HOLZHAMMER_BANDS)
        files << filePath(holzhammerBandPart(band), "txt");
    // One pass over the log fills all three band files.
    const auto write = [&](const QList<ExportText *> &out) {
        holzhammerWrite({out[0], out[1], out[2]}, m_rows, year, participant, m_unit);
    };
    return writeExports(files, write, "created.");
}

QString LogExport::writeWna(const WnaEntry &entry, const QDateTime &now) const
{
    // The own call comes from the activation values, not from the entry's operators field.
    const auto write = [&](ExportText &out) { wnaWrite(out, m_rows, entry, m_activation.myCall, now, m_unit); };
    return writeExport(filePath(QString(), "stf"), write, "exported.");
}

} // namespace vj
