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

// A locator of six characters of one byte each as a number, for the distance cache; 0 when it has others.
quint64 packLocator(const QString &l)
{
    if (l.size() != 6) return 0;
    quint64 v = 0;
    for (QChar c : l) {
        if (c.unicode() == 0 || c.unicode() > 0xFF) return 0;
        v = v << 8 | c.unicode();
    }
    return v;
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

qint32 ScoreTally::distance(const QString &myLocator, const QString &locator)
{
    if (myLocator.size() != 6 || locator.size() != 6) return -1;
    const QPair<quint64, quint64> key{packLocator(myLocator), packLocator(locator)};
    const bool cacheable = key.first != 0 && key.second != 0;
    if (cacheable) {
        const auto it = m_distances.constFind(key);
        if (it != m_distances.constEnd()) return *it;
    }
    qint32 d = -1;
    if (CHECKLOC(myLocator) == "!" && CHECKLOC(locator) == "!") {
        INI_LOC(myLocator);
        d = QRB(locator);
    }
    if (cacheable) m_distances.insert(key, d);
    return d;
}

// The square list and the call lists grow as needed: a log with more squares or calls than the program
// used to hold still scores every one of them.
void ScoreTally::add(const QString &myLocator, const QString &locator, const QString &date, const QString &mhz,
                     const QString &call)
{
    const qint32 d = distance(myLocator, locator);
    if (d < 0) return;
    ++m_n;
    if (m_n == 1) {
        m_s.YDATEFROM = cutChars(date, 8);
        m_s.YLOGQRG = cutChars(mhz, 20);
    }
    m_s.YDATETO = cutChars(date, 8);
    m_s.YTOTQSO = m_n;
    if (d > m_s.YODX) {
        m_s.YODX = d;
        m_s.YODXCALL = cutChars(call, 20);
        m_s.YODXLOC = locator;
    }
    const QString square = cutChars(locator, 4);
    if (!m_squares.contains(square)) {
        m_squares.insert(square);
        m_s.squareScore += 500;
        ++m_s.YLOGWWL;
    }
    m_s.YTOTQRB += d;
}

void ScoreTally::add(const LogRecord &r)
{
    add(r[F_MYLOCATOR], r[F_LOCATOR], r[F_DATE], r[F_MHZ], r[F_CALL]);
}

void ScoreTally::add(const CsvDataset &ds, int row)
{
    add(ds.value(row, F_MYLOCATOR), ds.value(row, F_LOCATOR), ds.value(row, F_DATE), ds.value(row, F_MHZ),
        ds.value(row, F_CALL));
}

ScoreResult ScoreTally::result() const
{
    ScoreResult s = m_s;
    if (s.YTOTQRB > 0) {
        s.average = averageHalfEven(s.YTOTQRB, m_n);
        s.writeLabels = true;
        s.totalText = QString::number(s.YTOTQRB) + " km";
        s.averageText = QString::number(s.average) + " km/qso";
        s.squareText = QString::number(s.squareScore) + " PKRC";
    }
    return s;
}

ScoreResult computeScore(const QVector<LogRecord> &records)
{
    ScoreTally t;
    for (const LogRecord &r : records)
        t.add(r);
    return t.result();
}

void HhcTally::add(const QString &mhz, const QString &call, const QString &serial)
{
    const QString band = GetBand(mhz, m_khz);
    const int i = band == "80M" ? 0 : band == "2M" ? 1 : band == "70CM" ? 2 : -1;
    if (i < 0 || m_calls[i].contains(call)) return;
    // Held to 12 characters: a longer call never finds its stored copy and counts every time.
    m_calls[i].insert(cutChars(call, 12));
    m_rows[i].counted = true;
    ++m_rows[i].qso;
    m_rows[i].points += holzhammerPoints(serial);
}

void HhcTally::add(const CsvDataset &ds, int row)
{
    add(ds.value(row, F_MHZ), ds.value(row, F_CALL), ds.value(row, F_SERIAL));
}

std::array<HhcRow, 3> computeScoreHHC(const QVector<LogRecord> &records, bool khz)
{
    HhcTally t(khz);
    for (const LogRecord &r : records)
        t.add(r[F_MHZ], r[F_CALL], r[F_SERIAL]);
    return t.rows();
}

} // namespace vj
