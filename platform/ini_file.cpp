/*
 * Reads and rewrites an INI file by loading it whole into a Document on every call. Each trimmed,
 * non-empty line keeps its raw bytes for writing back and its decoded text for lookups, and goes
 * either to the preamble or to the last section seen. Readers find a section, then a key line, by
 * case-insensitive name and take the trimmed text after the first "=". Writers edit or append
 * lines in that in-memory copy and save it back through writeWholeFile. A load error stops every
 * write, so a file that could not be read is never replaced.
 */
#include "ini_file.h"

#include "text.h"
#include "text_file.h"

#include <QDir>
#include <QFileInfo>

namespace vj {

namespace {

QByteArray trimRaw(QByteArrayView line)
{
    // Strips every byte at or below 32 (space and all ASCII controls) from both ends, so "  a=1\r"
    // gives "a=1" and a blank line gives an empty array.
    qsizetype b = 0, e = line.size();
    while (b < e && uchar(line.at(b)) <= 32)
        ++b;
    while (e > b && uchar(line.at(e - 1)) <= 32)
        --e;
    return line.sliced(b, e - b).toByteArray();
}

// One non-empty line of the file, trimmed: raw bytes for writing it back, decoded text for finding things.
struct Line {
    QByteArray raw;
    QString text;
};

bool isComment(const QString &text)
{
    return text.startsWith(u';') || text.startsWith(u'#');
}

// The key of a key line, or a null text for comments and lines without "=".
QString keyOf(const QString &text)
{
    if (isComment(text)) return QString();
    const qsizetype eq = text.indexOf(u'=');
    // The key is the trimmed text before the first "=", so "a = b=c" has the key "a".
    return eq < 0 ? QString() : trimCtl(text.left(eq));
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

struct Section {
    QString name;
    Line header;
    QList<Line> lines;

    qsizetype keyLine(const QString &key) const
    {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString k = keyOf(lines.at(i).text);
            // Comment lines and lines without "=" are skipped because keyOf gives a null text.
            // With duplicate keys the first one wins, for reads and writes alike.
            if (!k.isNull() && sameName(k, key)) return i;
        }
        return -1;
    }
};

// The file as the reader sees it: the lines before the first section, then the sections in order.
// Empty lines are not kept: a rewrite separates the sections by one empty line.
struct Document {
    bool exists = false;
    QString error;
    QList<Line> preamble;
    QList<Section> sections;

    static Document load(const QString &path)
    {
        Document d;
        const RawFileResult raw = readWholeFile(path);
        d.exists = raw.exists;
        d.error = raw.error;
        const QList<QByteArrayView> lines = splitRawLines(raw.bytes);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            Line l{trimRaw(lines.at(i)), QString()};
            l.text = decodeLine(l.raw);
            // A byte-order mark decoded at the start of the first line is dropped and the rest
            // trimmed again, so a header written right after the mark is still recognised.
            if (i == 0 && l.text.startsWith(QChar(0xFEFF))) l.text = trimCtl(l.text.mid(1));
            if (l.text.isEmpty()) continue;
            // The name is the trimmed text between the brackets, so "[ Main ]" names "Main".
            if (l.text.startsWith(u'[') && l.text.endsWith(u']')) {
                d.sections.append(Section{trimCtl(l.text.mid(1, l.text.size() - 2)), l, {}});
                continue;
            }
            (d.sections.isEmpty() ? d.preamble : d.sections.last().lines).append(l);
        }
        return d;
    }

    const Section *find(const QString &name) const
    {
        // The first section of a name wins; a later duplicate is kept on save but never read or
        // written.
        for (const Section &s : sections)
            if (sameName(s.name, name)) return &s;
        return nullptr;
    }
    Section *find(const QString &name) { return const_cast<Section *>(std::as_const(*this).find(name)); }

    // Every line ends with CR LF, the preamble comes first, and one empty line precedes each
    // section after the first. Failing to create the folder returns an error text without writing.
    std::optional<QString> save(const QString &path, NewFileMode mode) const
    {
        QByteArray out;
        for (const Line &l : preamble)
            out += l.raw + "\r\n";
        for (qsizetype i = 0; i < sections.size(); ++i) {
            if (i > 0) out += "\r\n";
            out += sections.at(i).header.raw + "\r\n";
            for (const Line &l : sections.at(i).lines)
                out += l.raw + "\r\n";
        }
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder))
            return path + QStringLiteral(": cannot create the folder ") + QDir::toNativeSeparators(folder);
        return writeWholeFile(path, out, mode);
    }
};

Line makeLine(const QString &text)
{
    return Line{text.toUtf8(), text};
}

} // namespace

IniFile::IniFile(QString path, NewFileMode createMode) : m_path(std::move(path)), m_createMode(createMode) {}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Document d = Document::load(m_path);
    const Section *s = d.find(section);
    const qsizetype i = s ? s->keyLine(key) : -1;
    if (i < 0) return defaultValue;
    const QString &text = s->lines.at(i).text;
    // keyLine only matches lines holding "=", so indexOf never returns -1 here. "Key = a=b" gives
    // "a=b".
    return trimCtl(text.mid(text.indexOf(u'=') + 1));
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    return toIntOr(readString(section, key), defaultValue);
}

bool IniFile::sectionExists(const QString &section) const
{
    return Document::load(m_path).find(section) != nullptr;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    const Document d = Document::load(m_path);
    const Section *s = d.find(section);
    return s && s->keyLine(key) >= 0;
}

QStringList IniFile::readSection(const QString &section) const
{
    QStringList keys;
    const Document d = Document::load(m_path);
    if (const Section *s = d.find(section))
        for (const Line &l : s->lines) {
            const QString k = keyOf(l.text);
            if (!k.isNull()) keys.append(k);
        }
    return keys;
}

std::optional<QString> IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    return writeStrings(section, {{key, value}});
}

std::optional<QString> IniFile::writeStrings(const QString &section, const QList<std::pair<QString, QString>> &values)
{
    return writeSections({{section, values}});
}

std::optional<QString> IniFile::writeSections(const IniSections &sections)
{
    Document d = Document::load(m_path);
    if (!d.error.isEmpty()) return d.error; // never replace a file that could not be read
    for (const auto &[section, values] : sections) {
        // The section is looked up anew for each entry because appending a section can move the
        // list's elements and leave an older pointer dangling.
        Section *s = d.find(section);
        if (!s) {
            d.sections.append(Section{section, makeLine(QLatin1Char('[') + section + QLatin1Char(']')), {}});
            s = &d.sections.last();
        }
        for (const auto &[key, value] : values) {
            // A line break in a value would end its line and start a line of its own (a key, a section).
            QString flat = value;
            flat.remove(u'\r').remove(u'\n');
            const qsizetype i = s->keyLine(key);
            if (i >= 0)
                s->lines[i] = makeLine(keyOf(s->lines.at(i).text) + QLatin1Char('=') + flat);
            else
                s->lines.append(makeLine(key + QLatin1Char('=') + flat));
        }
    }
    return d.save(m_path, m_createMode);
}

std::optional<QString> IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

std::optional<QString> IniFile::eraseSection(const QString &section)
{
    Document d = Document::load(m_path);
    if (!d.error.isEmpty()) return d.error;
    // Every section of that name is removed, whatever its case. When none matches, nothing is
    // written and no error is returned.
    if (d.sections.removeIf([&](const Section &s) { return sameName(s.name, section); }) == 0) return std::nullopt;
    return d.save(m_path, m_createMode);
}

} // namespace vj
