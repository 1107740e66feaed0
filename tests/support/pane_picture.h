// What a rich-text pane shows, block by block: its text, its own format (the height of an empty line), the
// formats of its pieces, and whether it is the line still arriving.
#pragma once

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

inline QStringList panePicture(const QTextEdit *pane)
{
    const auto describe = [](const QTextCharFormat &f) {
        return QString("%1/%2/%3").arg(f.foreground().color().name()).arg(f.fontWeight()).arg(f.fontPointSize());
    };
    QStringList out;
    for (QTextBlock b = pane->document()->begin(); b.isValid(); b = b.next()) {
        QString line = b.text() + " | " + describe(b.charFormat()) + (b.userState() == -1 ? "" : " | tail");
        for (auto it = b.begin(); !it.atEnd(); ++it)
            line += " | " + describe(it.fragment().charFormat());
        out << line;
    }
    return out;
}
