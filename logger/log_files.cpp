#include "log_files.h"

#include "text.h"

namespace vj {

QString replaceExtension(const QString &name, const QString &ext)
{
    const int dot = name.lastIndexOf('.');
    if (dot < 0) return name + ext;
    const QString oldExt = name.mid(dot, 5);
    QString result = name;
    result.replace(oldExt, ext, Qt::CaseSensitive);
    if (result == name) return name + ext;
    return result;
}

QStringList headerLines(const LogHeader &h)
{
    return {"mycall=" + h.mycall, "opcall=" + h.opcall, "ref1  =" + h.ref1,
            "ref2  =" + h.ref2,   "ref3  =" + h.ref3,   "ref4  =" + h.ref4,
            "ref5  =" + h.ref5,   "loca  =" + h.loca,   "style =" + QString::number(h.style)};
}

ParsedHeader parseHeaderLines(const QStringList &lines)
{
    ParsedHeader p;
    for (const QString &raw : lines) {
        const QString line = trimCtl(raw);
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QString key = asciiLower(line.left(4));
        const QString value = cutChars(trimCtl(line.mid(7)), 20);
        if (key == "opca") {
            p.values.opcall = value;
            p.hasOpcall = true;
        } else if (key == "myca") {
            p.values.mycall = value;
            p.hasMycall = true;
        } else if (key == "ref1") {
            p.values.ref1 = value;
            p.hasRef1 = true;
        } else if (key == "ref2") {
            p.values.ref2 = value;
            p.hasRef2 = true;
        } else if (key == "ref3") {
            p.values.ref3 = value;
            p.hasRef3 = true;
        } else if (key == "ref4") {
            p.values.ref4 = value;
            p.hasRef4 = true;
        } else if (key == "ref5") {
            p.values.ref5 = value;
            p.hasRef5 = true;
        } else if (key == "loca") {
            p.values.loca = trimCtl(line.mid(7, 6));
            p.hasLoca = true;
        } else if (key == "styl") {
            // A style line without a digit in its eighth character opens the log in the default style.
            const QChar c = line.size() > 7 ? line[7] : QChar();
            p.values.style = (c >= '0' && c <= '9') ? c.digitValue() : 0;
            p.hasStyle = true;
        }
    }
    return p;
}

} // namespace vj
