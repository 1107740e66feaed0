// Reading and writing whole text files: UTF-8, lines read with CR LF or LF, written with CR LF.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFileDevice>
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

// Permissions of a file a whole-file write creates; an existing file keeps its own. Unset: the usual
// permissions of a new file.
using NewFileMode = std::optional<QFileDevice::Permissions>;
// Read and write for the owner only: files that hold passwords.
inline const NewFileMode OWNER_ONLY = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Replaces the file through a temporary file and a rename; each line gets CR LF.
// Returns an error text on failure, the old file then stays whole.
std::optional<QString> writeTextLines(const QString &path, const QStringList &lines, NewFileMode mode = {});

// Appends the given lines (each with CR LF) in one write; creates the file when missing.
std::optional<QString> appendTextLines(const QString &path, const QStringList &lines);

// Writes raw bytes as the whole file through a temporary file and a rename. Every write and the final flush
// are checked before the rename, so a full disk leaves the old file whole. The error text names the file and
// the reason.
std::optional<QString> writeWholeFile(const QString &path, const QByteArray &bytes, NewFileMode mode = {});

// Appends bytes in one write. A write that fails part-way is cut back to the old size, so no half line stays.
// mustExist: a missing file is an error instead of being created. endOpenLine: a file whose last line lacks its
// line end (LF or a lone CR) gets CR LF first. The error text names the file and the reason.
struct AppendResult {
    std::optional<QString> error;
    QByteArray written; // the bytes added to the file (CR LF of endOpenLine included)
};
AppendResult appendBytes(const QString &path, const QByteArray &bytes, bool mustExist, bool endOpenLine);

// The number of lines of raw bytes, counted as splitRawLines counts them.
qsizetype countRawLines(QByteArrayView bytes);
// About that number, from the first bytes only, for readers that reserve room for every line before their one
// pass: counting them all would be a pass of its own.
qsizetype estimateRawLines(QByteArrayView bytes);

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
template <typename Take> void forEachRawLine(QByteArrayView bytes, Take &&take);

// The report of a failed write: "File handling error occurred. Details: EInOutError\" + the error's text.
QString fileWriteErrorText(const QString &error);

// Decodes one line of a file: UTF-8 with replacement characters for bad bytes; a byte order mark stays.
QString decodeLine(QByteArrayView line);

template <typename Take> void forEachRawLine(QByteArrayView bytes, Take &&take)
{
    const char *data = bytes.data();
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
