#include "export_files.h"

#include "text.h"
#include "text_file.h"

#include <QSaveFile>
#include <cstring>

namespace vj {

ExportText::ExportText(QIODevice *sink) : m_sink(sink)
{
    grow(CHUNK + 4096);
}

void ExportText::grow(qsizetype n)
{
    const qsizetype used = m_pos ? size() : 0;
    m_bytes.resize(qMax(used + n, 2 * m_bytes.size() + 4096));
    m_pos = m_bytes.data() + used;
    m_end = m_bytes.data() + m_bytes.size();
}

QByteArray ExportText::take()
{
    m_bytes.truncate(size());
    m_pos = m_end = nullptr;
    return std::move(m_bytes);
}

bool ExportText::flush()
{
    if (!m_sink) return true;
    // A device may take part of a chunk; what it refuses ends the file.
    for (qsizetype done = 0; !m_failed && done < size();) {
        const qint64 n = m_sink->write(m_bytes.constData() + done, size() - done);
        if (n <= 0) {
            m_failed = true;
            m_error = m_sink->errorString();
            if (m_error.isEmpty() || m_error == QLatin1String("Unknown error"))
                m_error = QStringLiteral("the data could not be written whole");
        }
        done += qMax<qint64>(n, 0);
    }
    // The buffer keeps its room for the next chunk.
    m_pos = m_bytes.data();
    return !m_failed;
}

qsizetype ExportText::appendUtf8(QStringView text)
{
    const qsizetype n = text.size();
    char *d = room(n);
    const char16_t *s = text.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        if (s[i] >= 0x80) {
            // Rare in logs: the rest goes through the platform's encoder, which also settles stray surrogates.
            m_pos = d + i;
            const QByteArray rest = text.sliced(i).toUtf8();
            memcpy(room(rest.size()), rest.constData(), size_t(rest.size()));
            return i + rest.size();
        }
        d[i] = char(s[i]);
    }
    return n;
}

void ExportText::blanks(qsizetype n)
{
    if (n > 0) memset(room(n), ' ', size_t(n));
}

ExportText &ExportText::operator<<(const char *ascii)
{
    const qsizetype n = qsizetype(strlen(ascii));
    memcpy(room(n), ascii, size_t(n));
    return *this;
}

ExportText &ExportText::number(qint64 n)
{
    char digits[24];
    char *p = digits + sizeof digits;
    const bool negative = n < 0;
    quint64 v = negative ? 0 - quint64(n) : quint64(n);
    do {
        *--p = char('0' + v % 10);
        v /= 10;
    } while (v);
    if (negative) *--p = '-';
    const qsizetype len = digits + sizeof digits - p;
    memcpy(room(len), p, size_t(len));
    return *this;
}

ExportText &ExportText::padded(QStringView text, int width)
{
    blanks(width - appendUtf8(text));
    return *this;
}

ExportText &ExportText::upperPadded(QStringView text, int width)
{
    const qsizetype bytes = appendUtf8(text);
    for (char *d = m_pos - bytes; d < m_pos; ++d)
        if (*d >= 'a' && *d <= 'z') *d = char(*d - 32);
    blanks(width - bytes);
    return *this;
}

ExportText &ExportText::csvValue(QStringView text)
{
    if (!text.contains(u',') && !text.contains(u'"')) return *this << text;
    *this << '"';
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

qsizetype utf8Length(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80) return text.toUtf8().size();
    return text.size();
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
    return i == text.size();
}

QString withoutFolder(const QString &fileName)
{
    qsizetype cut = -1;
    for (qsizetype i = 0; i < fileName.size(); ++i)
        if (fileName[i] == '\\' || fileName[i] == '/' || fileName[i] == ':') cut = i;
    return fileName.mid(cut + 1);
}

QString exportFileName(const QString &logFileName, const QString &band, const QString &suffix)
{
    const QString file = withoutFolder(logFileName);
    const qsizetype point = file.indexOf('.');
    const QString base = point < 0 ? QString() : file.left(point);
    return asciiLower("export/" + base + band + "." + suffix);
}

QString writeExport(const QString &path, const QByteArray &bytes, const QString &doneWord)
{
    if (const auto error = writeWholeFile(path, bytes)) return fileWriteErrorText(*error);
    return path + " " + doneWord;
}

QString writeExport(const QString &path, const std::function<void(ExportText &)> &write, const QString &doneWord)
{
    QSaveFile file(path);
    // Unbuffered: each chunk reaches the temporary file at once and its failure is seen where it happens.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fileWriteErrorText(path + ": " + file.errorString());
    ExportText out(&file);
    write(out);
    if (!out.flush()) {
        file.cancelWriting();
        return fileWriteErrorText(path + ": " + out.error());
    }
    if (!file.commit()) return fileWriteErrorText(path + ": " + file.errorString());
    return path + " " + doneWord;
}

QString frequencyMhz(const QString &logged, bool khz)
{
    const QString mhz = cutBytes(trimCtl(logged), 50);
    if (!khz) return mhz;
    if (mhz.size() <= 3) return "." + mhz;
    return mhz.left(mhz.size() - 3) + "." + mhz.right(3);
}

} // namespace vj
