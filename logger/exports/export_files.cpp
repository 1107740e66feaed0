/*
 * Builds export files as UTF-8 in an ExportText buffer that either returns its bytes (take) or
 * hands them to a device in chunks (flush). writeExports opens one QSaveFile and one ExportText
 * per path, lets a single callback fill them all, then flushes and commits each, so a file
 * replaces the old one only when it was written whole. The free functions give file names,
 * byte-limited prefixes, ASCII comparisons and the MHz form of a logged frequency.
 */
#include "export_files.h"

#include "program_folder.h"
#include "text.h"
#include "text_file.h"

#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace vj {

ExportText::ExportText(QIODevice *sink) : m_sink(sink)
{
    // Room for a whole chunk and more: endLine flushes only once the text has reached CHUNK, so
    // the line that crosses it still lands in this buffer.
    grow(CHUNK + 4096);
    // A device that did not open takes nothing: what is written is dropped.
    if (!sink->isOpen()) {
        m_failed = true;
        m_error = sink->errorString();
    }
}

void ExportText::grow(qsizetype n)
{
    // Before the first grow m_pos is null, and size() would subtract from the empty array's data
    // pointer, so the used length is taken as 0.
    const qsizetype used = m_pos ? size() : 0;
    // At least doubling keeps repeated appends cheap; from empty with n = 10 the buffer becomes
    // 4096 bytes.
    m_bytes.resize(qMax(used + n, 2 * m_bytes.size() + 4096));
    // The resize may move the data, so both pointers are rebuilt from the new buffer.
    m_pos = m_bytes.data() + used;
    m_end = m_bytes.data() + m_bytes.size();
}

QByteArray ExportText::take()
{
    m_bytes.truncate(size());
    // With null pointers the next reserve finds no room and grows from empty, so the object can be
    // filled again.
    m_pos = m_end = nullptr;
    return std::move(m_bytes);
}

bool ExportText::flush()
{
    if (!m_sink) return true;
    // A device may take part of a chunk; what it refuses ends the file.
    for (qsizetype done = 0; !m_failed && done < size();) {
        // A device may take fewer bytes than offered; the loop goes on from done until all are
        // taken or a write returns nothing.
        const qint64 n = m_sink->write(m_bytes.constData() + done, size() - done);
        if (n <= 0) {
            m_failed = true;
            m_error = m_sink->errorString();
            // An empty or generic error string says nothing useful in the report, so a plain
            // reason replaces it.
            if (m_error.isEmpty() || m_error == QLatin1String("Unknown error"))
                m_error = QStringLiteral("the data could not be written whole");
        }
        done += qMax<qint64>(n, 0);
    }
    // The buffer keeps its room for the next chunk.
    m_pos = m_bytes.data();
    return !m_failed;
}

qsizetype ExportText::appendEncoded(QStringView text, bool blanks)
{
    if (blanks && std::any_of(text.begin(), text.end(), [](QChar c) { return isLineControl(c.unicode()); })) {
        const QByteArray flat = controlsAsBlanks(text.toString()).toUtf8();
        memcpy(room(flat.size()), flat.constData(), size_t(flat.size()));
        return flat.size();
    }
    const char16_t *s = text.utf16();
    qsizetype i = 0;
    // The caller has already copied the text one byte per unit at m_pos (copyAscii), so the
    // leading ASCII units are kept by moving m_pos over them and only the rest is encoded.
    while (i < text.size() && s[i] < 0x80)
        ++i;
    // Rare in logs: from the first other unit on, the platform's encoder, which also settles stray surrogates.
    m_pos += i;
    const QByteArray rest = text.sliced(i).toUtf8();
    memcpy(room(rest.size()), rest.constData(), size_t(rest.size()));
    // Bytes added: the ASCII units plus the encoded rest.
    return i + rest.size();
}

char *ExportText::writeNumber(char *at, qint64 n)
{
    if (n >= 0 && n < 10) {
        *at = char('0' + n);
        return at + 1;
    }
    char digits[MAX_DIGITS];
    char *p = digits + sizeof digits;
    const bool negative = n < 0;
    // Taking 0 - quint64(n) gives the magnitude even for the lowest qint64, where -n would
    // overflow; n = -42 gives "42" and then '-' in front.
    quint64 v = negative ? 0 - quint64(n) : quint64(n);
    do {
        *--p = char('0' + v % 10);
        v /= 10;
    } while (v);
    if (negative) *--p = '-';
    const qsizetype len = digits + sizeof digits - p;
    memcpy(at, p, size_t(len));
    return at + len;
}

ExportText &ExportText::upperPadded(QStringView text, int width)
{
    const qsizetype bytes = appendUtf8(text);
    // The count is in UTF-8 bytes and only ASCII bytes can be a..z, so "dl1abc" with width 10
    // gives "DL1ABC" and four blanks.
    for (char *d = m_pos - bytes; d < m_pos; ++d)
        if (*d >= 'a' && *d <= 'z') *d = char(*d - 32);
    blanks(width - bytes);
    return *this;
}

ExportText &ExportText::csvValue(QStringView text)
{
    // The usual value: ASCII without a comma or a quote, copied in one pass.
    char *d = reserve(text.size());
    const char16_t *s = text.utf16();
    char16_t all = 0;
    bool special = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        all |= s[i];
        special |= (s[i] == u',') | (s[i] == u'"');
        d[i] = char(s[i]);
    }
    if (!special) {
        if (all < 0x80) {
            blankControls(d, text.size());
            m_pos = d + text.size();
        } else {
            // The bytes already at d are the copy appendEncoded expects at m_pos.
            appendEncoded(text, true);
        }
        return *this;
    }
    *this << '"';
    // Each quote is copied with its slice and written once more: a"b becomes "a""b".
    for (qsizetype from = 0;;) {
        const qsizetype quote = text.indexOf(u'"', from);
        if (quote < 0) {
            appendUtf8(text.sliced(from));
            break;
        }
        appendUtf8(text.sliced(from, quote + 1 - from));
        *this << '"';
        from = quote + 1;
    }
    return *this << '"';
}

namespace {

bool isAscii(QStringView text)
{
    const char16_t *s = text.utf16();
    char16_t all = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        all |= s[i];
    return all < 0x80;
}

} // namespace

qsizetype utf8Length(QStringView text)
{
    return isAscii(text) ? text.size() : text.toUtf8().size();
}

QStringView bytePrefix(QStringView text, int maxBytes)
{
    if (maxBytes <= 0) return text.first(0);
    // Each UTF-16 unit takes at most 3 bytes; ASCII units one each.
    if (text.size() * 3 <= maxBytes) return text;
    // At most maxBytes units; when they are all ASCII they take exactly that many bytes.
    const QStringView head = text.first(qMin<qsizetype>(text.size(), maxBytes));
    if (isAscii(head)) return head;
    return text.first(cutBytes(text.toString(), maxBytes).size());
}

bool equalsAsciiUpper(QStringView text, const char *upper)
{
    qsizetype i = 0;
    for (; upper[i]; ++i) {
        if (i >= text.size()) return false;
        char16_t c = text[i].unicode();
        if (c >= 'a' && c <= 'z') c -= 32;
        if (c != char16_t(uchar(upper[i]))) return false;
    }
    // Both texts must end together: "abc" does not equal "AB".
    return i == text.size();
}

QString withoutFolder(const QString &fileName)
{
    // With no separator cut stays -1, so mid(0) keeps the whole name; "C:\logs\x.csv" gives
    // "x.csv".
    qsizetype cut = -1;
    for (qsizetype i = 0; i < fileName.size(); ++i)
        if (fileName[i] == '\\' || fileName[i] == '/' || fileName[i] == ':') cut = i;
    return fileName.mid(cut + 1);
}

QString exportFileName(const QString &logFileName, const QString &band, const QString &suffix)
{
    const QString file = withoutFolder(logFileName);
    const qsizetype point = file.indexOf('.');
    // A name without a point gives an empty base, leaving just band, point and suffix.
    const QString base = point < 0 ? QString() : file.left(point);
    return asciiLower(paths::exportFolder + base + band + "." + suffix);
}

QString writeExport(const QString &path, const QByteArray &bytes, const QString &doneWord)
{
    if (const auto error = writeWholeFile(path, bytes)) return fileWriteErrorText(*error);
    return path + " " + doneWord;
}

QString writeExport(const QString &path, const std::function<void(ExportText &)> &write, const QString &doneWord)
{
    return writeExports(
               {path}, [&](const QList<ExportText *> &out) { write(*out[0]); }, doneWord)
        .constFirst();
}

QStringList writeExports(const QStringList &paths, const std::function<void(const QList<ExportText *> &)> &write,
                         const QString &doneWord)
{
    std::vector<std::unique_ptr<QSaveFile>> files;
    std::vector<std::unique_ptr<ExportText>> texts;
    QList<ExportText *> out;
    QStringList reports;
    for (const QString &path : paths) {
        files.push_back(std::make_unique<QSaveFile>(path));
        QSaveFile &file = *files.back();
        // Unbuffered: each chunk reaches the temporary file at once and its failure is seen where it happens.
        const bool open = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        // A failed open keeps its report; its ExportText sees the closed device and drops what it
        // is given, and the final loop skips that path.
        reports << (open ? QString() : fileWriteErrorText(path + ": " + file.errorString()));
        // The files are held by unique_ptr so each QSaveFile keeps its address while the vector
        // grows, as the ExportText keeps a pointer to it.
        texts.push_back(std::make_unique<ExportText>(&file));
        out << texts.back().get();
    }
    write(out);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (!reports[i].isEmpty()) continue;
        // The last partial chunk goes out here; on a failure cancelWriting keeps commit from
        // replacing the old file.
        if (!texts[i]->flush()) {
            files[i]->cancelWriting();
            reports[i] = fileWriteErrorText(paths[i] + ": " + texts[i]->error());
        } else if (!files[i]->commit()) {
            reports[i] = fileWriteErrorText(paths[i] + ": " + files[i]->errorString());
        } else {
            reports[i] = paths[i] + " " + doneWord;
        }
    }
    return reports;
}

QString frequencyMhz(const QString &logged, FrequencyUnit unit)
{
    const QString mhz = cutBytes(trimCtl(logged), 50);
    if (unit != FrequencyUnit::kHz) return mhz;
    // For kHz logs: "50" gives ".50" and "144300" gives "144.300".
    if (mhz.size() <= 3) return "." + mhz;
    return mhz.left(mhz.size() - 3) + "." + mhz.right(3);
}

} // namespace vj
