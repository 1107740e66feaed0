// A CSV reader of its own, as other programs read a log, to hold the program's reading against.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A plain CSV reader as other programs read the log (RFC 4180): quoted values may hold commas, doubled quotes
// and line breaks; a record ends at a line break outside quotes.
inline QList<QStringList> plainCsv(const QString &text)
{
    QList<QStringList> records;
    QStringList record;
    QString value;
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                value += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                value += c;
            }
        } else if (c == u'"') {
            quoted = true;
            any = true;
        } else if (c == u',') {
            record << value;
            value.clear();
            any = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
            record << value;
            records << record;
            record.clear();
            value.clear();
            any = false;
        } else {
            value += c;
            any = true;
        }
    }
    if (any) records << (record << value);
    return records;
}
