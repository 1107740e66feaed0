// Golden-file helpers of the export tests: fixture logs in, exact bytes compared.
#pragma once

#include "csv_dataset.h"
#include "log_record.h"
#include "test_station.h"

#include <QFile>
#include <QTest>

inline QVector<vj::LogRecord> fixtureLog(const QString &name)
{
    vj::CsvDataset ds(vj::logFields());
    ds.setFileName(testData("exports/" + name));
    const auto error = ds.open();
    if (error) qWarning() << "fixture" << name << *error;
    return vj::allRecords(ds);
}

inline QByteArray goldenBytes(const QString &name)
{
    QFile f(testData("exports/" + name));
    if (!f.open(QIODevice::ReadOnly)) qWarning() << "missing golden file" << name;
    return f.readAll();
}

inline QByteArray crlfBytes(const QStringList &lines)
{
    QByteArray out;
    for (const QString &l : lines)
        out += l.toUtf8() + "\r\n";
    return out;
}

// Compares line by line first, so a failure names the first differing line, then the whole bytes.
inline bool sameAsGolden(const QByteArray &actual, const QString &name)
{
    const QByteArray expected = goldenBytes(name);
    if (actual == expected) return true;
    const QList<QByteArray> a = actual.split('\n'), e = expected.split('\n');
    for (qsizetype i = 0; i < qMax(a.size(), e.size()); ++i) {
        const QByteArray al = a.value(i), el = e.value(i);
        if (al != el) {
            qWarning().noquote() << name << "line" << i + 1 << "\n  actual:  " << al << "\n  expected:" << el;
            break;
        }
    }
    return false;
}
