/*
 * Converts rig frequencies between Hz and text in the log's kHz or MHz unit. It maps a rig's mode
 * name onto an entry of the window's mode list, either directly or through a family of related rig
 * modes, and words the rig status line from a RigStatus.
 */
#include "rig_values.h"

#include "text.h"

namespace vj {

QString rigFrequencyText(qint64 hz, FrequencyUnit unit)
{
    if (hz <= 0) return QString();
    const qint64 khz = hz / 1000;
    if (unit == FrequencyUnit::kHz) return QString::number(khz);
    // Sub-kHz Hz are dropped first. In MHz, 14074500 Hz gives 14074 kHz and then "14.074".
    return QString("%1.%2").arg(khz / 1000).arg(khz % 1000, 3, 10, QChar('0'));
}

std::optional<qint64> frequencyHzFromText(const QString &text, FrequencyUnit unit)
{
    QString t = trimCtl(text);
    // A comma is accepted as the decimal point.
    t.replace(',', '.');
    const qsizetype point = t.indexOf('.');
    const QString whole = point < 0 ? t : t.left(point);
    const QString fraction = point < 0 ? QString() : t.mid(point + 1);
    auto digits = [](const QString &s) {
        for (QChar c : s)
            if (c < u'0' || c > u'9') return false;
        return true;
    };
    if (whole.isEmpty() && fraction.isEmpty()) return std::nullopt;
    // The whole part is limited to 9 digits so that scaling by up to 10^6 stays well inside
    // qint64.
    if (!digits(whole) || !digits(fraction) || whole.size() > 9) return std::nullopt;
    const int scale = unit == FrequencyUnit::kHz ? 3 : 6; // decimal places down to Hz
    qint64 hz = whole.isEmpty() ? 0 : whole.toLongLong();
    for (int i = 0; i < scale; ++i)
        hz = hz * 10 + (i < fraction.size() ? fraction[i].digitValue() : 0);
    // Zero, as in "0" or "0.000", is rejected like non-numeric text.
    if (hz <= 0) return std::nullopt;
    return hz;
}

namespace {
struct ModeFamily {
    QStringList rigModes;
    // Tried in this order: for a packet mode, "DATA" wins over "PKT" when both are listed.
    QStringList items; // tried in this order
};

const QList<ModeFamily> &modeFamilies()
{
    static const QList<ModeFamily> families = {
        {{"USB", "LSB", "ECSSUSB", "ECSSLSB", "SAL", "SAH", "DSB", "ISBUSB", "ISBLSB"}, {"SSB"}},
        {{"CW", "CWR", "CWN"}, {"CW"}},
        {{"FM", "FMN", "WFM"}, {"FM"}},
        {{"AM", "AMS", "SAM", "AMN"}, {"AM"}},
        {{"RTTY", "RTTYR"}, {"RTTY"}},
        {{"PSK", "PSKR"}, {"PSK"}},
        {{"PKTUSB", "PKTLSB", "PKTFM", "PKTFMN", "PKTAM"}, {"DATA", "PKT"}},
        {{"D-STAR"}, {"DSTAR", "DV"}},
    };
    return families;
}

std::optional<QString> itemNamed(const QString &name, const QStringList &items)
{
    for (const QString &item : items)
        if (!item.isEmpty() && item.compare(name, Qt::CaseInsensitive) == 0) return item;
    return std::nullopt;
}
} // namespace

std::optional<QString> rigModeItem(const QString &rigMode, const QStringList &items)
{
    if (rigMode.isEmpty()) return std::nullopt;
    // An item named exactly like the rig mode (any case) comes first, so "USB" in the list beats
    // the "SSB" family item.
    if (auto same = itemNamed(rigMode, items)) return same;
    for (const ModeFamily &f : modeFamilies()) {
        // Only families whose rig modes contain the name are searched. The first family item found
        // in the list is returned.
        if (!f.rigModes.contains(rigMode, Qt::CaseInsensitive)) continue;
        for (const QString &name : f.items)
            if (auto item = itemNamed(name, items)) return item;
    }
    return std::nullopt;
}

QString rigStateText(const RigStatus &status, FrequencyUnit unit, const QString &port, bool modeMissing)
{
    const QString where = port.isEmpty() ? QString() : " " + port;
    switch (status.state) {
    case RigState::Opening:
        return "Rig: opening" + where;
    case RigState::Connected: {
        // The frequency uses the same unit text as rigFrequencyText, so a 0 Hz reading shows an
        // empty number.
        QString text = "Rig: " + rigFrequencyText(status.hz, unit) + (unit == FrequencyUnit::kHz ? " kHz" : " MHz");
        if (!status.mode.isEmpty()) text += " " + status.mode;
        if (modeMissing) text += " (not in the Mode list)";
        return text;
    }
    case RigState::NoDevice:
        return "Rig: no such device" + where;
    case RigState::NoAccess:
        // With no port named, the text reads "the port" instead.
        return "Rig: no access to" + (where.isEmpty() ? QString(" the port") : where);
    case RigState::Refused:
        return "Rig: refused" + (where.isEmpty() ? QString() : " by" + where);
    case RigState::NoAnswer:
        return "Rig: no answer" + (where.isEmpty() ? QString() : " on" + where) + ", trying again";
    case RigState::UnknownModel:
        return "Rig: unknown model " + status.detail;
    }
    // This is reached only for a state value outside the listed cases.
    return QString();
}

} // namespace vj
