/*
 * Gives the folder of the executable, or a test override when one is set, in native separators
 * with exactly one trailing separator, and joins relative paths onto it.
 */
#include "program_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace vj {

namespace {
QString &overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    QString f = overrideFolder().isEmpty() ? QCoreApplication::applicationDirPath() : overrideFolder();
    f = QDir::toNativeSeparators(f);
    if (!f.endsWith(QDir::separator())) f += QDir::separator();
    return f;
}

void setProgramFolder(const QString &folder)
{
    overrideFolder() = folder;
}

QString programPath(const QString &relative)
{
    return programFolder() + QDir::toNativeSeparators(relative);
}

} // namespace vj
