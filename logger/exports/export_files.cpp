#include "export_files.h"

#include "text.h"
#include "text_file.h"

namespace vj {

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

QString writeExport(const QString &path, const QStringList &lines, const QString &doneWord)
{
    if (const auto error = writeTextLines(path, lines)) return fileWriteErrorText(*error);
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
