/*
 * Reads a log's QSL message from the first line of its text file, and builds the default message
 * that is proposed when none is stored.
 */
#include "qsl_message.h"

#include "text.h"
#include "text_file.h"

namespace vj {

QslMessage readQslMessage(const QString &path)
{
    const TextFileResult file = readTextLines(path);
    QslMessage msg;
    msg.exists = file.exists;
    msg.error = file.error;
    if (!file.lines.isEmpty()) msg.text = trimCtl(file.lines.first());
    return msg;
}

QString qslProposal(const QString &reference, const QString &locator)
{
    QString text = reference;
    // "ABC" with locator "JO62QM" gives "ABC (JO62QM) tnx fr qso, 73 de "; without a locator, the
    // brackets are left out.
    if (!locator.isEmpty()) text += " (" + locator + ")";
    return text + " tnx fr qso, 73 de ";
}

} // namespace vj
