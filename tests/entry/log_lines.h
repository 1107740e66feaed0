// One log line of an activation around the fields the entry tests read.
#pragma once

#include <QString>
#include <QStringList>

// serial and locator default to empty, and the own locator defaults to JN58TD.
inline QString logLine(int qso, const QString &call, const QString &mhz, const QString &mode,
                       const QString &serial = {}, const QString &locator = {}, const QString &myLocator = "JN58TD")
{
    // The fields are, in order: contact number, three fixed values, the reference, four empty
    // fields, own locator, call, both reports, serial, locator, frequency, mode, and two fields
    // that each hold a pair of double quotes.
    return QStringList{QString::number(qso),
                       "20240101",
                       "1200",
                       "DL0XX",
                       "DA/BB-001",
                       "",
                       "",
                       "",
                       "",
                       myLocator,
                       call,
                       "59",
                       "59",
                       serial,
                       locator,
                       mhz,
                       mode,
                       "\"\"",
                       "\"\""}
        .join(',');
}
