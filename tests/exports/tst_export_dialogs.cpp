#include <QTest>
class TestExportDialogs : public QObject {
    Q_OBJECT
};
QTEST_MAIN(TestExportDialogs)
#include "tst_export_dialogs.moc"
