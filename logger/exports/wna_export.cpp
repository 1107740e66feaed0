/*
 * Scores the WNA contest and writes its STF1 log. WnaScoring filters rows by a UTC window,
 * compared as UTF-8 bytes with both bounds included. It then counts contacts, mode points and
 * per-band multiplier tokens in log order. wnaWrite scores first, because the header claims the
 * totals before the QSO list. It then writes one fixed-width line for every row in the window.
 */
#include "wna_export.h"

#include "band.h"
#include "clock.h"
#include "holzhammer_numbers.h"
#include "program_version.h"
#include "text.h"

#include <QSet>

namespace vj {

namespace {

int modePoints(QStringView mode)
{
    // Modes are matched in any case: SSB scores 4, CW 6 and FM 2; any other mode scores 0.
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
    // The keyword is padded to 13 columns: "CONTEST" followed by six spaces, then "WNA".
    out.padded(QString::fromLatin1(keyword), 13) << value;
    out.endLine();
}

void header(ExportText &out, const char *keyword, qint64 value)
{
    out.padded(QString::fromLatin1(keyword), 13).number(value);
    out.endLine();
}

// Compares the UTF-8 bytes of the two texts. UTF-16 units below the surrogates order as their UTF-8 bytes do,
// so only a difference at another unit needs the bytes themselves.
int compareBytes(QStringView text, QStringView bound)
{
    const char16_t *t = text.utf16(), *b = bound.utf16();
    const qsizetype n = qMin(text.size(), bound.size());
    qsizetype i = 0;
    while (i < n && t[i] == b[i])
        ++i;
    // When the first differing units are both below the surrogate range, their order matches the
    // order of their UTF-8 bytes.
    if (i < n && t[i] < 0xD800 && b[i] < 0xD800) return t[i] < b[i] ? -1 : 1;
    // When one text is a prefix of the other and the shared part does not end in a surrogate, the
    // shorter text sorts first.
    if (i == n && (i == 0 || !QChar::isSurrogate(t[i - 1])))
        return text.size() < bound.size() ? -1 : text.size() > bound.size() ? 1 : 0;
    // In every other case, the full UTF-8 encodings are compared.
    const QByteArray tb = text.toUtf8(), bb = bound.toUtf8();
    return tb < bb ? -1 : tb > bb ? 1 : 0;
}

// The running score of one export, fed record by record in log order.
class WnaScoring {
public:
    WnaScoring(const QString &fromUtc, const QString &toUtc, FrequencyUnit unit)
        : m_from(fromUtc), m_to(toUtc), m_unit(unit)
    {
    }

    // With the window "1700" to "1900", both "1700" and "1900" are inside, while "1901" is
    // outside.
    bool inWindow(QStringView utc) const { return compareBytes(utc, m_from) >= 0 && compareBytes(utc, m_to) <= 0; }
    // The rows of the contest window, in log order.
    QVector<int> rowsInWindow(const LogRows &rows) const
    {
        QVector<int> in;
        for (int row = 0; row < rows.size(); ++row)
            if (inWindow(rows.view(row, F_UTC))) in.append(row);
        return in;
    }

    void add(const LogRows &rows, int row)
    {
        const QStringView call = rows.view(row, F_CALL);
        // A contact without a call sign scores nothing. Calls are kept cut to 12 bytes, so a longer call never
        // matches a kept one.
        if (call.isEmpty()) return;
        const QStringView kept = bytePrefix(call, 12);
        const qsizetype known = m_counted.size();
        m_counted.insert(kept);
        // A repeated call is skipped without points. A call cut to 12 bytes is always counted as
        // new.
        if (m_counted.size() == known && kept.size() == call.size()) return;
        ++score.qsos;
        score.points += modePoints(rows.view(row, F_MODE));
        // Only a contact with a token in its remarks can add a multiplier.
        const QString token = wnaToken(rows.view(row, F_REMARKS));
        if (token.isEmpty()) return;
        const int band = m_bands(rows.view(row, F_MHZ), [this](const QString &mhz) {
            const QString band = bandName(mhz, m_unit);
            // Frequencies are sorted into 2 m, 70 cm or other, and the index is kept per frequency
            // text.
            return band == u"2M" ? 0 : band == u"70CM" ? 1 : 2;
        });
        // Tokens are counted once per band: the same token on 2 m and on 70 cm gives two
        // multipliers, and on another band none.
        QSet<QString> *tokens = band == 0 ? &m_tokens2 : band == 1 ? &m_tokens70 : nullptr;
        if (tokens && !tokens->contains(token)) {
            tokens->insert(token);
            ++score.multis;
        }
    }

    WnaScore score;

private:
    QString m_from, m_to;
    FrequencyUnit m_unit;
    // The set holds views into the rows, so the rows must outlive the scoring and be the same rows
    // on every add call.
    QSet<QStringView> m_counted;
    QSet<QString> m_tokens2, m_tokens70;
    PerText<int> m_bands; // 0: 2 m, 1: 70 cm, 2: another
};

} // namespace

bool wnaInWindow(const QString &utc, const QString &fromUtc, const QString &toUtc)
{
    // The frequency unit plays no part in the window test.
    return WnaScoring(fromUtc, toUtc, FrequencyUnit::MHz).inWindow(utc);
}

QString wnaToken(QStringView remarks)
{
    // Every token has three characters or fewer, so a longer trimmed text (cut or not) gives none.
    qsizetype b = 0, e = remarks.size();
    // Characters up to 32 (spaces and controls) are trimmed from both ends.
    while (b < e && remarks.at(b).unicode() <= 32)
        ++b;
    while (e > b && remarks.at(e - 1).unicode() <= 32)
        --e;
    const QStringView rem = remarks.sliced(b, e - b);
    if (rem.size() > 3) return {};
    for (const char *token : {"WN", "Z14", "Z41", "Z60"})
        if (equalsAsciiUpper(rem, token)) return QString::fromLatin1(token);
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    // "n07" gives "N07"; only ASCII digits count.
    if (rem.size() == 3 && (rem[0] == u'N' || rem[0] == u'n') && isDigit(rem[1]) && isDigit(rem[2]))
        return u'N' + rem.sliced(1).toString();
    return {};
}

WnaScore wnaScore(const LogRows &rows, const QString &fromUtc, const QString &toUtc, FrequencyUnit unit)
{
    WnaScoring scoring(fromUtc, toUtc, unit);
    for (const int row : scoring.rowsInWindow(rows))
        scoring.add(rows, row);
    return scoring.score;
}

void wnaWrite(ExportText &out, const LogRows &rows, const WnaEntry &entry, const QString &myCall, const QDateTime &now,
              FrequencyUnit unit)
{
    WnaScoring scoring(entry.fromUtc, entry.toUtc, unit);
    const QVector<int> inWindow = scoring.rowsInWindow(rows);
    for (const int row : inWindow)
        scoring.add(rows, row);
    const WnaScore &score = scoring.score;
    out.line(u"STF1");
    out << "# [VJ Marten (Win) Version " << VERSION_TEXT << "]";
    out.endLine();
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
    // For example, ten CW contacts give 60 points, and with 3 multipliers the claimed score is
    // 180.
    header(out, "CLAIMEDSCORE", score.points * score.multis);
    header(out, "SPECIFIC", entry.dok);
    header(out, "QSOORDER", u"DATE TIME BAND MODE CALL SRST SENT RRST RCVD");
    out.line(u"ENDHEADER");
    out.endLine();
    out.line(u"QSOLIST");

    // The own DOK is the same on every line, so it is built once: "-" when empty, otherwise cut to
    // 20 bytes, then padded to 18 bytes.
    const QString myDok = padToBytes(entry.dok.isEmpty() ? QString("-") : cutBytes(entry.dok, 20), 18);
    PerText<QByteArray> bandColumns;
    const auto bandOf = [unit](const QString &mhz) {
        ExportText column;
        bandColumn(column, bandName(mhz, unit));
        return column.take();
    };
    // Every row in the window gets a line, including repeated calls and rows without a call, even
    // though neither was scored.
    for (const int row : inWindow) {
        const QStringView remarks = rows.view(row, F_REMARKS);
        out << rows.view(row, F_DATE) << ' ' << rows.view(row, F_UTC) << ' ';
        out.append(bandColumns(rows.view(row, F_MHZ), bandOf));
        modeColumn(out, rows.view(row, F_MODE));
        out.padded(bytePrefix(rows.view(row, F_CALL), 20), 15).padded(bytePrefix(rows.view(row, F_SEND), 10), 4)
            << myDok;
        out.padded(bytePrefix(rows.view(row, F_RCVD), 10), 4);
        // Empty remarks are written as a dash.
        if (remarks.isEmpty())
            out << " -        ";
        else
            out.upperPadded(bytePrefix(remarks, 20), 10);
        out.endLine();
    }
    out << "ENDQSOLIST";
    out.endLine();
}

QByteArray wnaText(const LogRows &rows, const WnaEntry &entry, const QString &myCall, const QDateTime &now,
                   FrequencyUnit unit)
{
    ExportText out;
    wnaWrite(out, rows, entry, myCall, now, unit);
    return out.take();
}

} // namespace vj
