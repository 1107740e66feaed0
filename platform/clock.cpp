/*
 * Keeps a settable clock and date separator in function-local statics, and formats dates by the
 * program's own pattern letters. nowUtc and dateSeparator give the fixed value while one is set,
 * else the system's. formatDateTime walks the pattern once: quoted text is copied, "/" becomes the
 * separator, and each run of one letter becomes a zero-padded number or a locale name.
 */
#include "clock.h"

#include <QLocale>

namespace vj {

namespace {
QDateTime &fixedNow()
{
    // Starts invalid, so the real clock runs until a test sets a time.
    static QDateTime t;
    return t;
}
QString &fixedSeparator()
{
    static QString s;
    return s;
}

QString number(int v, int digits)
{
    // Pads but never cuts: number(7, 2) gives "07", number(123, 2) gives "123".
    return QString::number(v).rightJustified(digits, u'0');
}
} // namespace

QDateTime nowUtc()
{
    // A fixed value in local time is still returned as UTC.
    return fixedNow().isValid() ? fixedNow().toUTC() : QDateTime::currentDateTimeUtc();
}

void setFixedNow(const QDateTime &utc)
{
    fixedNow() = utc;
}

QString dateSeparator()
{
    if (!fixedSeparator().isEmpty()) return fixedSeparator();
    const QLocale locale = QLocale::system();
    // The C locale has no regional date form of its own ("d MMM yyyy"): keep the pattern's "/".
    if (locale.language() == QLocale::C) return QStringLiteral("/");
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    // The first character of the short format that is neither a letter nor a quote is taken:
    // "dd.MM.yy" gives ".".
    for (const QChar c : format)
        if (!c.isLetter() && c != u'\'') return QString(c);
    return QStringLiteral("/");
}

void setDateSeparator(const QString &sep)
{
    fixedSeparator() = sep;
}

// Letters are read in runs of one kind; "m" right after an hour (only non-letters between) means minutes.
QString formatDateTime(const QString &pattern, const QDateTime &dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    const QLocale locale = QLocale::system();
    QString out;
    QChar lastLetter;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        if (c == u'"' || c == u'\'') {
            // An unclosed quote copies the rest of the pattern.
            const qsizetype close = pattern.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (c == u'/') {
            out += dateSeparator();
            ++i;
            continue;
        }
        if (!c.isLetter()) {
            out += c;
            ++i;
            continue;
        }
        QChar kind = c.toLower();
        qsizetype n = 1;
        while (i + n < pattern.size() && pattern.at(i + n).toLower() == kind)
            ++n;
        // Non-letters do not reset lastLetter: "hh:mm" gives minutes, "dd/mm" gives the month.
        if (kind == u'm' && lastLetter == u'h') kind = u'n';
        lastLetter = kind;
        switch (kind.unicode()) {
        case 'y':
            // "yy" for 2024 gives "24"; three or more letters give "2024".
            out += n <= 2 ? number(d.year() % 100, 2) : number(d.year(), 4);
            break;
        case 'm':
            if (n <= 2)
                out += number(d.month(), int(n));
            else
                out += locale.monthName(d.month(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case 'd':
            if (n <= 2)
                out += number(d.day(), int(n));
            else
                out += locale.dayName(d.dayOfWeek(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case 'h':
            // Capped at two digits: "hhh" at 9 o'clock gives "09".
            out += number(t.hour(), int(qMin<qsizetype>(n, 2)));
            break;
        case 'n':
            out += number(t.minute(), int(qMin<qsizetype>(n, 2)));
            break;
        case 's':
            out += number(t.second(), int(qMin<qsizetype>(n, 2)));
            break;
        default:
            out += pattern.mid(i, n);
            break;
        }
        i += n;
    }
    return out;
}

} // namespace vj
