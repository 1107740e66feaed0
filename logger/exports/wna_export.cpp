#include "wna_export.h"

#include "band.h"
#include "clock.h"
#include "holzhammer_numbers.h"
#include "text.h"

namespace vj {

namespace {

int modePoints(const QString &mode)
{
    const QString m = asciiUpper(mode);
    return m == "SSB" ? 4 : m == "CW" ? 6 : m == "FM" ? 2 : 0;
}

QString modeColumn(const QString &mode)
{
    const QString m = asciiUpper(mode);
    return lengthto(m == "SSB" || m == "CW" || m == "FM" ? m : "??", 7);
}

QString bandColumn(const QString &band)
{
    // The contest has 2 m and 70 cm only; other bands keep their name in the same width.
    return band == "2M" ? "2    " : band == "70CM" ? "70   " : lengthto(band, 5);
}

QString header(const QString &keyword, const QString &value)
{
    return lengthto(keyword, 13) + value;
}

} // namespace

bool wnaInWindow(const QString &utc, const QString &fromUtc, const QString &toUtc)
{
    const QByteArray t = utc.toUtf8();
    return !(t < fromUtc.toUtf8()) && !(t > toUtc.toUtf8());
}

QString wnaToken(const QString &remarks)
{
    const QString rem = cutBytes(asciiUpper(trimCtl(remarks)), 20);
    if (rem == "WN" || rem == "Z14" || rem == "Z41" || rem == "Z60") return rem;
    const auto isDigit = [](QChar c) { return c >= '0' && c <= '9'; };
    if (rem.size() == 3 && rem[0] == 'N' && isDigit(rem[1]) && isDigit(rem[2])) return rem;
    return {};
}

WnaScore wnaScore(const QVector<LogRecord> &records, const QString &fromUtc, const QString &toUtc, bool khz)
{
    WnaScore score;
    QStringList counted;           // calls held to 12 bytes
    QStringList tokens2, tokens70; // multipliers per band
    for (const LogRecord &r : records) {
        if (!wnaInWindow(r[F_UTC], fromUtc, toUtc)) continue;
        // A contact without a call sign scores nothing.
        if (r[F_CALL].isEmpty() || counted.contains(r[F_CALL])) continue;
        ++score.qsos;
        counted << cutBytes(r[F_CALL], 12);
        score.points += modePoints(r[F_MODE]);
        const QString token = wnaToken(r[F_REMARKS]);
        if (token.isEmpty()) continue;
        const QString band = GetBand(r[F_MHZ], khz);
        QStringList *tokens = band == "2M" ? &tokens2 : band == "70CM" ? &tokens70 : nullptr;
        if (tokens && !tokens->contains(token)) {
            *tokens << token;
            ++score.multis;
        }
    }
    return score;
}

QStringList wnaLines(const QVector<LogRecord> &records, const WnaEntry &entry, const QString &myCall,
                     const QDateTime &now, bool khz)
{
    const WnaScore score = wnaScore(records, entry.fromUtc, entry.toUtc, khz);
    QStringList lines = {"STF1",
                         "# [VJ Marten (Win) Version v1.0.1.0]",
                         "# Log generated on " + formatDateTime("dd/mm/yyyy,hhnn", now) + "z",
                         "# Support: vj developers, see README.md",
                         "HEADER",
                         header("CONTEST", "WNA"),
                         header("MYCALL", myCall),
                         header("OPERATORS", unportable(entry.operators)),
                         header("CATEGORY", "ALLE")};
    for (const QString &line : {entry.name, entry.address[0], entry.address[1], entry.address[2], entry.address[3]})
        if (!line.isEmpty()) lines << header("MAILADDRESS", line);
    lines << header("EMAIL", entry.email) << header("CLAIMEDQSO", QString::number(score.qsos))
          << header("CLAIMEDPTS", QString::number(score.points)) << header("CLAIMEDMULT", QString::number(score.multis))
          << header("CLAIMEDSCORE", QString::number(score.points * score.multis)) << header("SPECIFIC", entry.dok)
          << header("QSOORDER", "DATE TIME BAND MODE CALL SRST SENT RRST RCVD") << "ENDHEADER"
          << ""
          << "QSOLIST";
    const QString myDok = lengthto(entry.dok.isEmpty() ? "-" : cutBytes(entry.dok, 20), 18);
    for (const LogRecord &r : records) {
        if (!wnaInWindow(r[F_UTC], entry.fromUtc, entry.toUtc)) continue;
        const QString remarks = cutBytes(asciiUpper(r[F_REMARKS]), 20);
        lines << r[F_DATE] + " " + r[F_UTC] + " " + bandColumn(GetBand(r[F_MHZ], khz)) + modeColumn(r[F_MODE]) +
                     lengthto(cutBytes(r[F_CALL], 20), 15) + lengthto(cutBytes(r[F_SEND], 10), 4) + myDok +
                     lengthto(cutBytes(r[F_RCVD], 10), 4) + lengthto(remarks.isEmpty() ? " -" : remarks, 10);
    }
    lines << "ENDQSOLIST";
    return lines;
}

} // namespace vj
