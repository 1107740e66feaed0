// INI file: sections and keys found without regard to case, every write stores the whole file at once.
#pragma once

#include "text_file.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace vj {

// Keys and values of sections, in the order they are written.
using IniSections = QList<std::pair<QString, QList<std::pair<QString, QString>>>>;

class IniFile {
public:
    // createMode: the permissions a write gives the file when it makes it; an existing file keeps its own.
    explicit IniFile(QString path, NewFileMode createMode = {});

    const QString &path() const { return m_path; }

    // Reads the file anew for every call, so two objects on one file never see stale data.
    QString readString(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    QStringList readSection(const QString &section) const; // the keys of a section, in file order

    // Each write rewrites the whole file (temporary file and rename) and keeps every other line, comments and
    // lines before the first section included; lines are stored trimmed, empty lines dropped and sections
    // separated by one empty line. An existing key keeps its place and letter case, a new key ends its
    // section, a new section ends the file. Carriage returns and line feeds of a value are left out, so a value
    // stays on its line. Creates the file's folder when missing.
    // Returns an error text when the file could not be written.
    std::optional<QString> writeString(const QString &section, const QString &key, const QString &value);
    // Several keys of one section in one rewrite, in the given order.
    std::optional<QString> writeStrings(const QString &section, const QList<std::pair<QString, QString>> &values);
    // Keys of several sections in one rewrite, in the given order.
    std::optional<QString> writeSections(const IniSections &sections);
    std::optional<QString> writeInteger(const QString &section, const QString &key, int value);
    std::optional<QString> eraseSection(const QString &section);

private:
    QString m_path;
    NewFileMode m_createMode;
};

} // namespace vj
