// The QSL message file of a log: one line that every ADIF export of the log writes into each record.
#pragma once

#include <QString>

namespace vj {

struct QslMessage {
    bool exists = false;
    QString text;  // the first line, trimmed
    QString error; // a read error's text
};

QslMessage readQslMessage(const QString &path);

// The dialog's proposal when no message is stored: reference, the locator in brackets when known, the greeting.
QString qslProposal(const QString &reference, const QString &locator);

} // namespace vj
