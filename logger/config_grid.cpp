#include "config_grid.h"

#include "contact_entry.h"

#include <QStringList>

namespace vj {

const QList<int> &gridUpperCaseFields()
{
    static const QList<int> fields{F_LOCATOR, F_CALL, F_REFERENCE, F_MODE};
    return fields;
}

QString correctedRecordLine(const LogRecord &r)
{
    QStringList values;
    for (int f = F_QSO; f <= F_MODE; ++f)
        values << r[f];
    values << quoted(r[F_REMARKS]) << quoted(r[F_REFERENCE]);
    return values.join(',');
}

QList<int> hiddenColumnsAfterGridExit(int style)
{
    QList<int> hidden;
    for (int c = F_MYCALL; c <= F_MYLOCATOR; ++c)
        hidden << c;
    if (style == 1 || style == 2) hidden << F_SERIAL;
    if (style == 2 || style == 4 || style == 5 || style == 6) hidden << F_LOCATOR;
    return hidden;
}

} // namespace vj
