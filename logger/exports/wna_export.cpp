#include "wna_export.h"

#include "band.h"
#include "clock.h"
#include "holzhammer_numbers.h"
#include "text.h"

#include <QSet>

namespace vj {

namespace {

int modePoints(QStringView mode)
{
    return equalsAsciiUpper(mode, "SSB") ? 4 : equalsAsciiUpper(mode, "CW") ? 6 : equalsAsciiUpper(mode, "FM") ? 2 : 0;
}

void modeColumn(ExportText &out, QStringView mode)
{
    if (equalsAsciiUpper(mode, "SSB") || equalsAsciiUpper(mode, "CW") || equalsAsciiUpper(mode, "FM"))
        out.upperPadded(mode, 7);
    else
        out << "??     ";
}

void bandColumn(ExportText &out, const QString &band)
{
    // The contest has 2 m and 70 cm only; other bands keep their name in the same width.
    if (band == u"2M")
        out << "2    ";
    else if (band == u"70CM")
        out << "70   ";
    else
        out.padded(band, 5);
}

void header(ExportText &out, const char *keyword, QStringView value)
{
    out.padded(QString::fromLatin1(keyword), 13) << value;
    out.endLine();
}

void header(ExportText &out, const char *keyword, qint64 value)
{
    out.padded(QString::fromLatin1(keyword), 13).number(value);
    out.endLine();
}

// Compares the UTF-8 bytes of text with bytes; an ASCII text, the usual case, needs no conversion.
int compareBytes(QStringView text, const QByteArray &bytes)
{
    if (utf8Length(text) != text.size()) {
        const QByteArray t = text.toUtf8();
        return t < bytes ? -1 : t > bytes ? 1 : 0;
    }
    const qsizetype n = qMin(text.size(), bytes.size());
    for (qsizetype i = 0; i < n; ++i)
        if (text[i].unicode() != uchar(bytes[i])) return text[i].unicode() < uchar(bytes[i]) ? -1 : 1;
    return text.size() < bytes.size() ? -1 : text.size() > bytes.size() ? 1 : 0;
}

// The running score of one export, fed record by record in log order.
class WnaScoring {
public:
    WnaScoring(const QString &fromUtc, const QString &toUtc, bool khz)
        : m_from(fromUtc.toUtf8()), m_to(toUtc.toUtf8()), m_khz(khz)
    {
    }

    bool inWindow(QStringView utc) const { return compareBytes(utc, m_from) >= 0 && compareBytes(utc, m_to) <= 0; }

    void add(const LogRows &rows, int row)
    {
        const QString call = rows(row, F_CALL);
        // A contact without a call sign scores nothing. Calls are kept cut to 12 bytes, so a longer call never
        // matches a kept one.
        if (call.isEmpty() || m_counted.contains(call)) return;
        ++score.qsos;
        m_counted.insert(cutBytes(call, 12));
        score.points += modePoints(rows(row, F_MODE));
        const QString token = wnaToken(rows(row, F_REMARKS));
        if (token.isEmpty()) return;
        const QString band = GetBand(rows(row, F_MHZ), m_khz);
        QSet<QString> *tokens = band == u"2M" ? &m_tokens2 : band == u"70CM" ? &m_tokens70 : nullptr;
        if (tokens && !tokens->contains(token)) {
            tokens->insert(token);
            ++score.multis;
        }
    }

    WnaScore score;

private:
    QByteArray m_from, m_to;
    bool m_khz;
    QSet<QString> m_counted, m_tokens2, m_tokens70;
};

} // namespace

bool wnaInWindow(const QString &utc, const QString &fromUtc, const QString &toUtc)
{
    return WnaScoring(fromUtc, toUtc, false).inWindow(utc);
}

QString wnaToken(const QString &remarks)
{
    // Every token has three characters or fewer, so a longer trimmed text (cut or not) gives none.
    qsizetype b = 0, e = remarks.size();
    while (b < e && remarks.at(b).unicode() <= 32)
        ++b;
    while (e > b && remarks.at(e - 1).unicode() <= 32)
        --e;
    const QStringView rem = QStringView(remarks).sliced(b, e - b);
    if (rem.size() > 3) return {};
    for (const char *token : {"WN", "Z14", "Z41", "Z60"})
        if (equalsAsciiUpper(rem, token)) return QString::fromLatin1(token);
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (rem.size() == 3 && (rem[0] == u'N' || rem[0] == u'n') && isDigit(rem[1]) && isDigit(rem[2]))
        return u'N' + rem.sliced(1).toString();
    return {};
}

WnaScore wnaScore(const LogRows &rows, const QString &fromUtc, const QString &toUtc, bool khz)
{
    WnaScoring scoring(fromUtc, toUtc, khz);
    for (int row = 0; row < rows.size(); ++row)
        if (scoring.inWindow(rows.view(row, F_UTC))) scoring.add(rows, row);
    return scoring.score;
}

void wnaWrite(ExportText &out, const LogRows &rows, const WnaEntry &entry, const QString &myCall, const QDateTime &now,
              bool khz)
{
    const WnaScore score = wnaScore(rows, entry.fromUtc, entry.toUtc, khz);
    out.line(u"STF1");
    out.line(u"# [VJ Marten (Win) Version v1.0.1.0]");
    out << "# Log generated on " << formatDateTime("dd/mm/yyyy,hhnn", now) << 'z';
    out.endLine();
    out.line(u"# Support: vj developers, see README.md");
    out.line(u"HEADER");
    header(out, "CONTEST", u"WNA");
    header(out, "MYCALL", myCall);
    header(out, "OPERATORS", unportable(entry.operators));
    header(out, "CATEGORY", u"ALLE");
    for (const QString &line : {entry.name, entry.address[0], entry.address[1], entry.address[2], entry.address[3]})
        if (!line.isEmpty()) header(out, "MAILADDRESS", line);
    header(out, "EMAIL", entry.email);
    header(out, "CLAIMEDQSO", score.qsos);
    header(out, "CLAIMEDPTS", score.points);
    header(out, "CLAIMEDMULT", score.multis);
    header(out, "CLAIMEDSCORE", score.points * score.multis);
    header(out, "SPECIFIC", entry.dok);
    header(out, "QSOORDER", u"DATE TIME BAND MODE CALL SRST SENT RRST RCVD");
    out.line(u"ENDHEADER");
    out.endLine();
    out.line(u"QSOLIST");

    const WnaScoring window(entry.fromUtc, entry.toUtc, khz);
    const QString myDok = lengthto(entry.dok.isEmpty() ? QString("-") : cutBytes(entry.dok, 20), 18);
    for (int row = 0; row < rows.size(); ++row) {
        const QStringView utc = rows.view(row, F_UTC);
        if (!window.inWindow(utc)) continue;
        const QString remarks = rows(row, F_REMARKS);
        out << rows.view(row, F_DATE) << ' ' << utc << ' ';
        bandColumn(out, GetBand(rows(row, F_MHZ), khz));
        modeColumn(out, rows(row, F_MODE));
        out.padded(cutBytes(rows(row, F_CALL), 20), 15).padded(cutBytes(rows(row, F_SEND), 10), 4) << myDok;
        out.padded(cutBytes(rows(row, F_RCVD), 10), 4);
        if (remarks.isEmpty())
            out << " -        ";
        else
            out.upperPadded(cutBytes(remarks, 20), 10);
        out.endLine();
    }
    out << "ENDQSOLIST";
    out.endLine();
}

QByteArray wnaText(const LogRows &rows, const WnaEntry &entry, const QString &myCall, const QDateTime &now, bool khz)
{
    ExportText out;
    wnaWrite(out, rows, entry, myCall, now, khz);
    return out.take();
}

} // namespace vj
