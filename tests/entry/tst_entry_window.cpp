#include <QtTest>
class EntryWindowTest : public QObject {
    Q_OBJECT
};
QTEST_MAIN(EntryWindowTest)
#include "tst_entry_window.moc"
