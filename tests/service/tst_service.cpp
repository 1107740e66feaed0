#include <QtTest>
class TestService : public QObject {
    Q_OBJECT
};
QTEST_GUILESS_MAIN(TestService)
#include "tst_service.moc"
