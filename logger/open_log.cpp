/*
 * Holds the log the window works on (a CSV dataset, its file name, its journal's name and a QSO
 * counter) and does the file work around it. read and reread always close the dataset before
 * anything is opened. store appends one numbered record straight to the file. When the dataset
 * still mirrors that file, store hands back the appended bytes, and takeAppended then adds them to
 * the dataset as new rows without a reread. A held edit must go through writeBack before store.
 * setActivationFields leaves its changes in the dataset as edits.
 */
#include "open_log.h"

#include "text.h"
#include "text_file.h"

#include <QFileInfo>

namespace vj {

void takeRecordActivation(ActivationValues &a, const LogRecord &last, bool onlyEmpty)
{
    // With onlyEmpty, a field that already has text keeps it. Each taken value is cut to its
    // field's width: 20 characters, or 6 for the locator.
    auto take = [onlyEmpty](QString &field, const QString &value, int width) {
        if (!onlyEmpty || field.isEmpty()) field = cutChars(value, width);
    };
    take(a.myCall, last[F_MYCALL], 20);
    take(a.reference, last[F_MYREFERENCE], 20);
    take(a.reference2, last[F_CROSSREF1], 20);
    take(a.reference3, last[F_CROSSREF2], 20);
    take(a.reference4, last[F_CROSSREF3], 20);
    take(a.reference5, last[F_CROSSREF4], 20);
    take(a.locator, last[F_MYLOCATOR], 6);
}

OpenLog::OpenLog(QString folder) : m_folder(std::move(folder)), m_data(logFields()) {}

void OpenLog::makeCurrent(const QString &fileName)
{
    m_fileName = QFileInfo(fileName).fileName();
    // The journal is named after the log, so "abc.csv" gets "abc.log".
    m_journalFileName = replaceExtension(m_fileName, ".log");
    m_current = true;
}

OpenLog::Reading OpenLog::read(const QString &path)
{
    Reading r;
    r.closeError = m_data.close();
    // A path that is no file leaves the dataset closed and gives opened false with no open error.
    if (!QFileInfo(path).isFile()) return r;
    m_data.setFileName(path);
    r.openError = m_data.open();
    r.opened = !r.openError;
    return r;
}

OpenLog::Reading OpenLog::reread()
{
    // A named log is read again from the folder; with none named, only the close happens.
    if (!m_fileName.isEmpty()) return read(m_folder + m_fileName);
    Reading r;
    r.closeError = m_data.close();
    return r;
}

LogRecord OpenLog::lastRecord() const
{
    const int n = m_data.recordCount();
    return n > 0 ? recordAt(m_data, n - 1) : LogRecord();
}

std::optional<int> OpenLog::lastQso() const
{
    const int n = m_data.recordCount();
    bool ok = false;
    // toIntOr sets ok only for a whole number, so an empty dataset or a text QSO field gives no
    // value.
    const int qso = n > 0 ? toIntOr(m_data.value(n - 1, F_QSO), 0, &ok) : 0;
    return ok ? std::optional<int>(qso) : std::nullopt;
}

QString OpenLog::nextNumberFromLastRecord() const
{
    const std::optional<int> last = lastQso();
    // A last QSO of 17 gives nextNumberText(18).
    return last ? nextNumberText(*last + 1) : "001";
}

void OpenLog::countFromLastRecord()
{
    // With no numbered last record, the record count stands in: 12 records give 12.
    m_qsoNumber = lastQso().value_or(m_data.recordCount());
}

OpenLog::HeaderReading OpenLog::readHeader(const QString &logFileName) const
{
    const QString header = m_folder + replaceExtension(logFileName, ".hdr");
    const TextFileResult file = readTextLines(header);
    if (!file.exists) return {{}, QString("Unable to open file \"%1\"").arg(header)};
    if (!file.error.isEmpty()) return {{}, file.error};
    return {parseHeaderLines(file.lines), std::nullopt};
}

std::optional<QString> OpenLog::writeHeader(const LogHeader &h) const
{
    const QString header = m_folder + replaceExtension(m_fileName, ".hdr");
    QByteArray bytes;
    for (const QString &l : headerLines(h))
        bytes += l.toUtf8() + "\r\n";
    const RawFileResult old = readWholeFile(header);
    // The new bytes use CRLF endings. When an identical readable header already exists, nothing is
    // written.
    if (old.exists && old.error.isEmpty() && old.bytes == bytes) return std::nullopt;
    return writeWholeFile(header, bytes);
}

OpenLog::WriteBack OpenLog::writeBack()
{
    WriteBack w;
    w.error = m_data.writeBack(&w.changedMeanwhile, &w.closedQuotes);
    return w;
}

OpenLog::Stored OpenLog::store(const QString &record)
{
    const QString path = m_folder + m_fileName;
    Stored s;
    // While the file is the one the dataset read, the dataset knows its lines; otherwise they are counted.
    const bool current = m_data.isActive() && !m_data.isModified() && QFileInfo(m_data.fileName()) == QFileInfo(path) &&
                         m_data.matchesFile();
    // A quote a line left open would be closed by the quotes of the new line, which would join the lines between
    // into one record: it is closed at its own line end first.
    QVector<int> closedQuotes;
    // While the dataset mirrors the file, the new number is recordCount + 1 (41 records give 42).
    // Otherwise it is the file's line count from countLines.
    int lines = m_data.recordCount() + 1;
    if (current) {
        if ((s.error = m_data.closeOpenQuotes(&closedQuotes))) return s;
    } else {
        // Counted as the dataset reads them: a lone CR ends a line, a line break inside quotes does not.
        const RawFileResult file = readWholeFile(path);
        const QString error = !file.exists ? "file " + path + " not found" : file.error;
        if (!error.isEmpty()) {
            s.error = error;
            return s;
        }
        const QByteArray bytes = CsvDataset::closeOpenQuotes(file.bytes, &closedQuotes);
        // The file is rewritten only when a quote was actually closed.
        if (!closedQuotes.isEmpty())
            if ((s.error = writeWholeFile(path, bytes))) return s;
        lines = int(CsvDataset::countLines(bytes));
    }
    s.closedQuotes = closedQuotes;
    const QString line = QString::number(lines) + "," + record;
    const AppendResult r = appendLogBytes(path, line);
    if ((s.error = r.error)) return s;
    // The counter takes the number the appended line carries.
    m_qsoNumber = lines;
    // The appended bytes are returned only when the dataset mirrored the file before the append.
    // This lets takeAppended extend it without desynchronising.
    if (current) s.appended = r.written;
    s.line = line;
    return s;
}

std::optional<int> OpenLog::takeAppended(const QByteArray &appended)
{
    // The result is the index of the first new row, which is the record count before the append.
    if (appended.isEmpty() || !m_data.isActive() || m_data.isModified()) return std::nullopt;
    const int from = m_data.recordCount();
    m_data.appendBytes(appended);
    return from;
}

void OpenLog::setActivationFields(const ActivationValues &a)
{
    const std::pair<int, const QString *> fields[] = {{F_MYLOCATOR, &a.locator},     {F_MYCALL, &a.myCall},
                                                      {F_MYREFERENCE, &a.reference}, {F_CROSSREF1, &a.reference2},
                                                      {F_CROSSREF2, &a.reference3},  {F_CROSSREF3, &a.reference4},
                                                      {F_CROSSREF4, &a.reference5}};
    // Every row gets all seven fields, each in upper case.
    for (int row = 0; row < m_data.recordCount(); ++row)
        for (const auto &[field, value] : fields)
            m_data.setValue(row, field, asciiUpper(*value));
}

} // namespace vj
