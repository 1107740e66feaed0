// Whole-km distances against an outside implementation: hamlib's qrb() uses the same 111.2 km per degree, so
// wherever its distance is not within 1e-6 of a whole number ours must be that distance rounded up.
#include "vjqrb.h"

#include <QtTest>
#include <cmath>
#include <hamlib/rotator.h>

namespace {

// Fixed pseudo-random locators, so a failure names the same pair on every run.
struct Lcg {
    quint32 s;
    int next(int n)
    {
        s = s * 1664525u + 1013904223u;
        return int((s >> 8) % quint32(n));
    }
};

QString locator(Lcg &g)
{
    QString l(6, QChar());
    l[0] = QChar('A' + g.next(18));
    l[1] = QChar('A' + g.next(18));
    l[2] = QChar('0' + g.next(10));
    l[3] = QChar('0' + g.next(10));
    l[4] = QChar('A' + g.next(24));
    l[5] = QChar('A' + g.next(24));
    return l;
}

// A neighbour up to two squares away, for the short distances where rounding up shows most.
QString near(Lcg &g, const QString &from)
{
    QString l = from;
    l[2] = QChar('0' + (from[2].unicode() - '0' + g.next(3)) % 10);
    l[3] = QChar('0' + (from[3].unicode() - '0' + g.next(3)) % 10);
    l[4] = QChar('A' + g.next(24));
    l[5] = QChar('A' + g.next(24));
    return l;
}

} // namespace

class TestQrbHamlib : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { rig_set_debug(RIG_DEBUG_NONE); }
    void againstHamlib();
};

void TestQrbHamlib::againstHamlib()
{
    Lcg g{20240601u};
    QList<QPair<QString, QString>> pairs;
    for (int i = 0; i < 300; ++i)
        pairs.append({locator(g), locator(g)});
    for (int i = 0; i < 150; ++i) {
        const QString a = locator(g);
        pairs.append({a, near(g, a)});
    }
    // Both directions along meridians and parallels, where whole-number distances sit.
    for (const char *o : {"JO62QM", "FN31PR", "QF56OD", "KP20LE"})
        for (const char *p : {"JO72QM", "JP62QM", "JO62QA", "IO62QM", "QF56OX", "KP20LA"})
            pairs.append({QString(o), QString(p)});

    int checked = 0;
    for (const auto &[a, b] : pairs) {
        double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0, dist = 0, az = 0;
        QCOMPARE(locator2longlat(&lon1, &lat1, a.toLatin1().constData()), int(RIG_OK));
        QCOMPARE(locator2longlat(&lon2, &lat2, b.toLatin1().constData()), int(RIG_OK));
        QCOMPARE(qrb(lon1, lat1, lon2, lat2, &dist, &az), int(RIG_OK));
        // hamlib answers pairs within a few km of the antipode with half the circumference.
        if (std::abs(dist - std::round(dist)) < 1e-6 || dist >= 180 * 111.2 - 10) continue;
        const int km = vj::qrb::distanceBearing(a, b).km;
        QVERIFY2(km == int(std::floor(dist)) + 1,
                 qPrintable(QString("%1-%2: %3 km, hamlib %4").arg(a, b).arg(km).arg(dist, 0, 'f', 9)));
        ++checked;
    }
    QVERIFY2(checked > 400, qPrintable(QString::number(checked)));
}

QTEST_APPLESS_MAIN(TestQrbHamlib)
#include "tst_qrb_hamlib.moc"
