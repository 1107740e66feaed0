// Reading and writing whole text files: UTF-8, lines read with CR LF or LF, written with CR LF.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstring>
#include <optional>

namespace vj {

struct TextFileResult {
    bool exists = false; // false: the file was not there (not an error for most readers)
    QStringList lines;   // the lines read so far, without their line ends
    QString error;       // empty on success; the error text of a failed read otherwise
};

// Reads every line. A last line without a line end counts; a file ending in a line end has no empty last line.
// Bytes that are not UTF-8 read as replacement characters; a leading byte order mark is dropped.
TextFileResult readTextLines(const QString &path);

// Replaces the file through a temporary file and a rename; each line gets CR LF.
// Returns an error text on failure, the old file then stays whole.
std::optional<QString> writeTextLines(const QString &path, const QStringList &lines);

// Appends the given lines (each with CR LF) in one write; creates the file when missing.
std::optional<QString> appendTextLines(const QString &path, const QStringList &lines);

// Writes raw bytes as the whole file through a temporary file and a rename.
std::optional<QString> writeWholeFile(const QString &path, const QByteArray &bytes);

// The raw bytes of a whole file, for readers that must write untouched lines back byte for byte.
struct RawFileResult {
    bool exists = false;
    QByteArray bytes;
    QString error;
};
RawFileResult readWholeFile(const QString &path);

// The lines of raw file bytes (views into bytes), split at LF with a CR before it removed; no empty last line
// for a file that ends in a line end.
QList<QByteArrayView> splitRawLines(const QByteArray &bytes);
template <typename Take> void forEachRawLine(const QByteArray &bytes, Take &&take);

// The report of a failed write: "File handling error occurred. Details: EInOutError\" + the error's text.
QString fileWriteErrorText(const QString &error);

// Decodes one line of a file: UTF-8 with replacement characters for bad bytes; a byte order mark stays.
QString decodeLine(QByteArrayView line);

template <typename Take> void forEachRawLine(const QByteArray &bytes, Take &&take)
{
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    for (qsizetype start = 0; start < size;) {
        const void *lf = memchr(data + start, '\n', size_t(size - start));
        const qsizetype end = lf ? static_cast<const char *>(lf) - data : size;
        qsizetype len = end - start;
        if (lf && len > 0 && data[end - 1] == '\r') --len;
        take(QByteArrayView(data + start, len));
        start = end + 1;
    }
}

} // namespace vj
