// Note for window tests: a station without "first=0" in cfg/global.cfg is a first run, so showing the main
// window and running the event loop opens the quick start-up dialog modally.
//
// TestStation: a fresh temporary station (program folder = working folder with cfg, log, export, tmp, misc)
// per test, and small writers for the files the programs read.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TestStation {
public:
    // Creates the folders, makes the station the program folder and the working folder.
    explicit TestStation(bool withFolders = true);
    ~TestStation();

    QString path(const QString &relative = QString()) const; // absolute path below the station
    // Writes lines joined with CR LF (each line ended by CR LF) below the station, creating folders.
    void writeLines(const QString &relative, const QStringList &lines) const;
    void writeBytes(const QString &relative, const QByteArray &bytes) const;
    QByteArray readBytes(const QString &relative) const;
    bool exists(const QString &relative) const;

private:
    QTemporaryDir m_dir;
    QString m_oldCwd;
};

// Absolute path of a fixture in tests/data.
QString testData(const QString &relative);
