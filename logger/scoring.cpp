#include "scoring.h"

#include "band.h"
#include "text.h"
#include "vjqrb.h"

#include <QSet>
#include <cstring>

namespace vj {

namespace {

// Byte by byte from the left, as the UTF-8 bytes of a would compare; a text that begins a longer one is the
// smaller. A character outside ASCII is bytes above every ASCII one in UTF-8 and a unit above it in UTF-16, so
// the units decide without an encoded copy.
int compareBytes(QStringView a, const char *ascii)
{
    const qsizetype lb = qsizetype(std::strlen(ascii));
    for (qsizetype i = 0; i < std::min(a.size(), lb); ++i) {
        const char16_t x = a[i].unicode();
        const auto y = static_cast<unsigned char>(ascii[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < lb ? -1 : (a.size() > lb ? 1 : 0);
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

int holzhammerPoints(QStringView x)
{
    if (compareBytes(x, "1900") > 0 && compareBytes(x, "2099") < 0) return 3;
    if (x.contains(QLatin1StringView("HHC"))) return 2;
    if (compareBytes(x, "2099") > 0) return 1;
    if (compareBytes(x, "0") > 0 && compareBytes(x, "1900") < 0) return 1;
    return 0;
}

qint32 LocatorDistances::km(QStringView own, QStringView other)
{
    const int a = qrb::locatorNumber(own), b = qrb::locatorNumber(other);
    if (a < 0 || b < 0) return -1;
    const quint64 key = quint64(a) << 32 | quint32(b);
    auto it = m_known.constFind(key);
    if (it != m_known.constEnd()) return *it;
    if (a != m_own) {
        m_from = qrb::DistanceFrom(own);
        m_own = a;
    }
    return *m_known.insert(key, m_from.km(other));
}

// The square list and the call lists grow as needed: a log with more squares or calls than the program
// used to hold still scores every one of them.
void ScoreTally::add(QStringView myLocator, QStringView locator, QStringView date, QStringView mhz, QStringView call)
{
    const qint32 d = m_distances.km(myLocator, locator);
    if (d < 0) return;
    ++m_n;
    if (m_n == 1) {
        m_s.firstDate = cutChars(date.toString(), 8);
        m_s.firstFrequency = cutChars(mhz.toString(), 20);
    }
    // Eight units are at most eight characters, so such a date is its own cut; most contacts repeat the last one.
    if (date.size() > 8)
        m_s.lastDate = cutChars(date.toString(), 8);
    else if (m_s.lastDate != date)
        m_s.lastDate = date.toString();
    m_s.contactCount = m_n;
    if (d > m_s.bestKm) {
        m_s.bestKm = d;
        m_s.bestCall = cutChars(call.toString(), 20);
        m_s.bestLocator = locator.toString();
    }
    // The locator is valid here: its number over the 576 subsquares numbers its square.
    const int square = qrb::locatorNumber(locator) / (24 * 24);
    if (!m_squares.test(square)) {
        m_squares.set(square);
        m_s.squareScore += 500;
        ++m_s.squareCount;
    }
    m_s.totalKm += d;
}

void ScoreTally::add(const LogRecord &r)
{
    add(r[F_MYLOCATOR], r[F_LOCATOR], r[F_DATE], r[F_MHZ], r[F_CALL]);
}

void ScoreTally::add(const CsvDataset &ds, int row)
{
    add(ds.view(row, F_MYLOCATOR), ds.view(row, F_LOCATOR), ds.view(row, F_DATE), ds.view(row, F_MHZ),
        ds.view(row, F_CALL));
}

std::array<QString, 3> scoreLabelTexts(qint32 totalKm, qint32 averageKm, qint32 squareScore)
{
    return {QString::number(totalKm) + " km", QString::number(averageKm) + " km/qso",
            QString::number(squareScore) + " PKRC"};
}

ScoreResult ScoreTally::result() const
{
    ScoreResult s = m_s;
    if (s.totalKm > 0) {
        s.average = averageHalfEven(s.totalKm, m_n);
        s.writeLabels = true;
        const auto texts = scoreLabelTexts(s.totalKm, s.average, s.squareScore);
        s.totalText = texts[0];
        s.averageText = texts[1];
        s.squareText = texts[2];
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

void HhcTally::add(const QString &mhz, const QString &call, QStringView serial)
{
    const QString band = bandName(mhz, m_unit);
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
    add(ds.value(row, F_MHZ), ds.value(row, F_CALL), ds.view(row, F_SERIAL));
}

std::array<HhcRow, 3> scoreHolzhammerRows(const QVector<LogRecord> &records, FrequencyUnit unit)
{
    HhcTally t(unit);
    for (const LogRecord &r : records)
        t.add(r[F_MHZ], r[F_CALL], r[F_SERIAL]);
    return t.rows();
}

} // namespace vj
