#include "text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <limits>

namespace vj {

QString fileWriteErrorText(const QString &error)
{
    return "File handling error occurred. Details: EInOutError\\" + error;
}

namespace {
QString errorText(const QString &path, const QString &error)
{
    return path + QStringLiteral(": ") + error;
}

QByteArray joinLines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &l : lines) {
        bytes += l.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

const QByteArrayView utf8Bom("\xEF\xBB\xBF");
} // namespace

RawFileResult readWholeFile(const QString &path)
{
    RawFileResult r;
    QFile f(path);
    if (!f.exists()) return r;
    r.exists = true;
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        r.error = errorText(path, f.errorString());
        return r;
    }
    // Read into a buffer of the file's size: readAll grows its buffer to the next power of two. The file may
    // still grow or shrink while it is read; what the reads give is what counts.
    const qint64 expected = f.size();
    if (expected >= std::numeric_limits<qsizetype>::max() / 2) {
        r.error = errorText(path, QStringLiteral("file too large"));
        return r;
    }
    QByteArray bytes(qsizetype(expected), Qt::Uninitialized);
    qsizetype done = 0;
    for (;;) {
        if (done == bytes.size()) {
            // Full: anything more is the file having grown.
            char more[65536];
            const qint64 n = f.read(more, sizeof more);
            if (n <= 0) {
                if (n < 0) r.error = errorText(path, f.errorString());
                break;
            }
            bytes.append(more, qsizetype(n));
            done += qsizetype(n);
            continue;
        }
        const qint64 n = f.read(bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            r.error = errorText(path, f.errorString());
            break;
        }
        if (n == 0) break; // shrank
        done += qsizetype(n);
    }
    bytes.truncate(done);
    r.bytes = std::move(bytes);
    return r;
}

QList<QByteArrayView> splitRawLines(const QByteArray &bytes)
{
    QList<QByteArrayView> lines;
    forEachRawLine(bytes, [&](QByteArrayView line) { lines.append(line); });
    return lines;
}

QString decodeLine(QByteArrayView line)
{
    // QString::fromUtf8 drops a byte order mark at the start of every text it decodes; only a file's start may
    // hold one, and its readers take it off themselves.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(line);
}

TextFileResult readTextLines(const QString &path)
{
    TextFileResult r;
    const RawFileResult raw = readWholeFile(path);
    r.exists = raw.exists;
    r.error = raw.error;
    const QList<QByteArrayView> lines = splitRawLines(raw.bytes);
    r.lines.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArrayView l = lines.at(i);
        if (i == 0 && l.startsWith(utf8Bom)) l = l.sliced(utf8Bom.size());
        r.lines.append(decodeLine(l));
    }
    return r;
}

namespace {
// Writes everything or names why not. A short write sets no error text, so the rest is tried once more: that
// attempt fails with the reason (a full disk, a file size limit).
std::optional<QString> writeAll(QFileDevice &f, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = f.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            const QString reason = f.error() != QFileDevice::NoError ? f.errorString() : QString();
            return reason.isEmpty() ? QStringLiteral("the data could not be written whole") : reason;
        }
        done += n;
    }
    if (!f.flush()) return f.errorString();
    return std::nullopt;
}
} // namespace

std::optional<QString> writeWholeFile(const QString &path, const QByteArray &bytes, NewFileMode mode)
{
    const bool existed = QFileInfo::exists(path);
    QSaveFile f(path);
    // Unbuffered: each write reaches the temporary file at once, so commit() never renames an unchecked flush.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return errorText(path, f.errorString());
    if (!existed && mode && !f.setPermissions(*mode)) {
        const QString error = f.errorString();
        f.cancelWriting();
        return errorText(path, error);
    }
    if (const auto error = writeAll(f, bytes)) {
        f.cancelWriting();
        return errorText(path, *error);
    }
    if (!f.commit()) return errorText(path, f.errorString());
    return std::nullopt;
}

std::optional<QString> writeTextLines(const QString &path, const QStringList &lines, NewFileMode mode)
{
    return writeWholeFile(path, joinLines(lines), mode);
}

AppendResult appendBytes(const QString &path, const QByteArray &bytes, bool mustExist, bool endOpenLine)
{
    AppendResult r;
    const QFileInfo info(path);
    // Opening for writing would create a removed file anew.
    if (mustExist && !info.isFile()) {
        r.error = errorText(path, QStringLiteral("file not found"));
        return r;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        r.error = errorText(path, f.errorString());
        return r;
    }
    const qint64 size = f.size();
    QByteArray out;
    if (endOpenLine && size > 0) {
        // A lone CR ends a line too: a CR LF after it would make an empty line.
        const QByteArray lastByte = f.seek(size - 1) ? f.read(1) : QByteArray();
        if (lastByte != "\n" && lastByte != "\r") out = "\r\n";
    }
    out += bytes;
    std::optional<QString> error;
    if (!f.seek(size))
        error = f.errorString();
    else
        error = writeAll(f, out);
    if (error) {
        f.resize(size);
        r.error = errorText(path, *error);
        return r;
    }
    r.written = out;
    return r;
}

qsizetype countRawLines(QByteArrayView bytes)
{
    if (bytes.isEmpty()) return 0;
    const char *d = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype lines = 0;
    for (const char *p = d, *end = d + n; (p = static_cast<const char *>(memchr(p, '\n', size_t(end - p)))); ++p)
        ++lines;
    return d[n - 1] == '\n' ? lines : lines + 1;
}

qsizetype estimateRawLines(QByteArrayView bytes)
{
    constexpr qsizetype sample = 65536;
    if (bytes.size() <= sample) return countRawLines(bytes);
    const qsizetype lines = countRawLines(bytes.first(sample));
    return qsizetype(double(lines) * double(bytes.size()) / double(sample) * 1.05) + 16;
}

std::optional<QString> appendTextLines(const QString &path, const QStringList &lines)
{
    return appendBytes(path, joinLines(lines), false, false).error;
}

} // namespace vj
