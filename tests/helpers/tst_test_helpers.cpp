// The waits of the tests' own helpers end: a dialog that never opens fails the test that waited for it, and
// the test goes on to its end instead of hanging until ctest's time-out.
#include "main_window_user.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QtTest>

class TestHelpersTest : public QObject {
    Q_OBJECT
private slots:
    // Another modal dialog holds the event loop where the awaited one was meant to open: the helper fails and
    // closes it.
    void whenShownFailsOnADialogThatNeverOpens()
    {
        QDialog awaited;
        awaited.setObjectName("Awaited");
        QDialog other;
        bool acted = false;
        QElapsedTimer elapsed;
        elapsed.start();
        QEXPECT_FAIL("", "the awaited dialog never opens", Continue);
        user::whenShown(
            &awaited, [&] { acted = true; }, 300);
        other.exec();
        QVERIFY(!acted);
        QVERIFY(!other.isVisible());
        QVERIFY2(elapsed.elapsed() < 15000, "the helper ended the wait at its deadline");
    }

    void whenShownActsOnTheDialogShown()
    {
        QDialog awaited;
        bool acted = false;
        user::whenShown(&awaited, [&] {
            acted = true;
            awaited.accept();
        });
        QCOMPARE(awaited.exec(), int(QDialog::Accepted));
        QVERIFY(acted);
    }
};

QTEST_MAIN(TestHelpersTest)
#include "tst_test_helpers.moc"
