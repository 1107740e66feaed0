#include "text_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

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
    if (!f.open(QIODevice::ReadOnly)) {
        r.error = errorText(path, f.errorString());
        return r;
    }
    r.bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) r.error = errorText(path, f.errorString());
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

std::optional<QString> writeWholeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return errorText(path, f.errorString());
    if (f.write(bytes) != bytes.size()) {
        const QString error = f.errorString();
        f.cancelWriting();
        return errorText(path, error);
    }
    if (!f.commit()) return errorText(path, f.errorString());
    return std::nullopt;
}

std::optional<QString> writeTextLines(const QString &path, const QStringList &lines)
{
    return writeWholeFile(path, joinLines(lines));
}

std::optional<QString> appendTextLines(const QString &path, const QStringList &lines)
{
    const QByteArray bytes = joinLines(lines);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return errorText(path, f.errorString());
    // One unbuffered write of everything, so the lines reach the file together or not at all.
    if (f.write(bytes) != bytes.size()) return errorText(path, f.errorString());
    return std::nullopt;
}

} // namespace vj
