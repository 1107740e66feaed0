/*
 * Gives each test a temporary folder, with the usual subfolders when asked, and makes it both the
 * program folder and the working directory. The destructor restores the previous working
 * directory. Every reader and writer takes a path relative to the station and turns it into an
 * absolute one through path().
 */
#include "test_station.h"

#include "program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// m_oldCwd is captured in the initialiser, before the working directory changes below.
TestStation::TestStation(bool withFolders) : m_oldCwd(QDir::currentPath())
{
    if (withFolders)
        for (const char *sub : {"cfg", "log", "export", "tmp", "misc"})
            QDir(m_dir.path()).mkpath(sub);
    vj::setProgramFolder(m_dir.path());
    QDir::setCurrent(m_dir.path());
}

TestStation::~TestStation()
{
    QDir::setCurrent(m_oldCwd);
}

QString TestStation::path(const QString &relative) const
{
    // An empty relative path gives the station root itself.
    return relative.isEmpty() ? m_dir.path() : m_dir.path() + '/' + relative;
}

void TestStation::writeBytes(const QString &relative, const QByteArray &bytes) const
{
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    // A file that cannot be opened is skipped without any report.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

void TestStation::writeLines(const QString &relative, const QStringList &lines) const
{
    QByteArray bytes;
    // For example, {"a", "b"} gives "a\r\nb\r\n", and an empty list writes an empty file.
    for (const QString &l : lines)
        bytes += l.toUtf8() + "\r\n";
    writeBytes(relative, bytes);
}

QByteArray TestStation::readBytes(const QString &relative) const
{
    QFile f(path(relative));
    // A missing file reads the same as an empty one.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

bool TestStation::exists(const QString &relative) const
{
    return QFileInfo::exists(path(relative));
}

QString testData(const QString &relative)
{
    return QStringLiteral(VJ_TEST_DATA_DIR) + '/' + relative;
}
