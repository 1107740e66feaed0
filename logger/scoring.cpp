#include "scoring.h"

#include "band.h"
#include "text.h"
#include "vjqrb.h"

#include <QSet>
#include <cstring>

namespace vj {

namespace {

// Byte by byte from the left; a text that begins a longer one is the smaller.
int compareBytes(const QByteArray &a, const char *b)
{
    const size_t lb = std::strlen(b);
    const size_t la = size_t(a.size());
    const int c = std::memcmp(a.constData(), b, std::min(la, lb));
    if (c != 0) return c;
    return la < lb ? -1 : (la > lb ? 1 : 0);
}

bool countsForScore(const LogRecord &r)
{
    const QString &own = r[F_MYLOCATOR];
    const QString &other = r[F_LOCATOR];
    return own.size() == 6 && other.size() == 6 && CHECKLOC(own) == "!" && CHECKLOC(other) == "!";
}

// Nearest whole number, a half to the even neighbour.
qint32 averageHalfEven(qint32 total, qint32 n)
{
    const qint32 q = total / n;
    const qint64 twice = 2 * qint64(total % n);
    if (twice > n || (twice == n && q % 2 != 0)) return q + 1;
    return q;
}

} // namespace

int holzhammerPoints(const QString &serial)
{
    const QByteArray x = serial.toUtf8();
    if (compareBytes(x, "1900") > 0 && compareBytes(x, "2099") < 0) return 3;
    if (x.contains("HHC")) return 2;
    if (compareBytes(x, "2099") > 0) return 1;
    if (compareBytes(x, "0") > 0 && compareBytes(x, "1900") < 0) return 1;
    return 0;
}

// The square list and the call lists grow as needed: a log with more squares or calls than the program
// used to hold still scores every one of them.
ScoreResult computeScore(const QVector<LogRecord> &records)
{
    ScoreResult s;
    QSet<QString> squares;
    qint32 n = 0;
    for (const LogRecord &r : records) {
        if (!countsForScore(r)) continue;
        INI_LOC(r[F_MYLOCATOR]);
        const qint32 d = QRB(r[F_LOCATOR]);
        ++n;
        if (n == 1) {
            s.YDATEFROM = cutChars(r[F_DATE], 8);
            s.YLOGQRG = cutChars(r[F_MHZ], 20);
        }
        s.YDATETO = cutChars(r[F_DATE], 8);
        s.YTOTQSO = n;
        if (d > s.YODX) {
            s.YODX = d;
            s.YODXCALL = cutChars(r[F_CALL], 20);
            s.YODXLOC = r[F_LOCATOR];
        }
        const QString square = cutChars(r[F_LOCATOR], 4);
        if (!squares.contains(square)) {
            squares.insert(square);
            s.squareScore += 500;
            ++s.YLOGWWL;
        }
        s.YTOTQRB += d;
    }
    if (s.YTOTQRB > 0) {
        s.average = averageHalfEven(s.YTOTQRB, n);
        s.writeLabels = true;
        s.totalText = QString::number(s.YTOTQRB) + " km";
        s.averageText = QString::number(s.average) + " km/qso";
        s.squareText = QString::number(s.squareScore) + " PKRC";
    }
    return s;
}

std::array<HhcRow, 3> computeScoreHHC(const QVector<LogRecord> &records, bool khz)
{
    std::array<HhcRow, 3> rows;
    std::array<QSet<QString>, 3> calls;
    for (const LogRecord &r : records) {
        const QString band = GetBand(r[F_MHZ], khz);
        const int i = band == "80M" ? 0 : band == "2M" ? 1 : band == "70CM" ? 2 : -1;
        if (i < 0 || calls[i].contains(r[F_CALL])) continue;
        // Held to 12 characters: a longer call never finds its stored copy and counts every time.
        calls[i].insert(cutChars(r[F_CALL], 12));
        rows[i].counted = true;
        ++rows[i].qso;
        rows[i].points += holzhammerPoints(r[F_SERIAL]);
    }
    return rows;
}

} // namespace vj
