#include "export_files.h"

#include "text.h"
#include "text_file.h"

#include <cstring>

namespace vj {

qsizetype ExportText::appendUtf8(QStringView text)
{
    const qsizetype at = m_bytes.size();
    const qsizetype n = text.size();
    m_bytes.resize(at + n);
    char *d = m_bytes.data() + at;
    const char16_t *s = text.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        if (s[i] >= 0x80) {
            // Rare in logs: the rest goes through the platform's encoder, which also settles stray surrogates.
            m_bytes.resize(at + i);
            m_bytes.append(text.sliced(i).toUtf8());
            return m_bytes.size() - at;
        }
        d[i] = char(s[i]);
    }
    return n;
}

ExportText &ExportText::operator<<(QStringView text)
{
    appendUtf8(text);
    return *this;
}

ExportText &ExportText::operator<<(const char *ascii)
{
    m_bytes.append(ascii, qsizetype(strlen(ascii)));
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
    m_bytes.append(p, digits + sizeof digits - p);
    return *this;
}

ExportText &ExportText::padded(QStringView text, int width)
{
    const qsizetype bytes = appendUtf8(text);
    if (bytes < width) m_bytes.append(width - bytes, ' ');
    return *this;
}

ExportText &ExportText::upperPadded(QStringView text, int width)
{
    const qsizetype at = m_bytes.size();
    const qsizetype bytes = appendUtf8(text);
    char *d = m_bytes.data() + at;
    for (qsizetype i = 0; i < bytes; ++i)
        if (d[i] >= 'a' && d[i] <= 'z') d[i] = char(d[i] - 32);
    if (bytes < width) m_bytes.append(width - bytes, ' ');
    return *this;
}

ExportText &ExportText::csvValue(QStringView text)
{
    if (!text.contains(u',') && !text.contains(u'"')) return *this << text;
    m_bytes.append('"');
    for (qsizetype from = 0;;) {
        const qsizetype quote = text.indexOf(u'"', from);
        if (quote < 0) {
            appendUtf8(text.sliced(from));
            break;
        }
        appendUtf8(text.sliced(from, quote + 1 - from));
        m_bytes.append('"');
        from = quote + 1;
    }
    m_bytes.append('"');
    return *this;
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

QString fileWriteErrorText(const QString &error)
{
    return "File handling error occurred. Details: EInOutError\\" + error;
}

QString writeExport(const QString &path, const QByteArray &bytes, const QString &doneWord)
{
    if (const auto error = writeWholeFile(path, bytes)) return fileWriteErrorText(*error);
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
