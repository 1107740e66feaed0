// Message box and file dialog hooks, and the table model of the log grid.
#include "csv_table_model.h"
#include "message_box.h"
#include "test_station.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

class PlatformUiTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls cleanup after every test function, so the test modes and recorded texts set by
    // one test do not carry over into the next.
    void cleanup()
    {
        vj::MessageBox::setTestMode(false);
        vj::MessageBox::clearShown();
        vj::FileDialog::setTestMode(false);
    }

    void messageBoxTestMode()
    {
        vj::MessageBox::setTestMode(true);
        // The OR of the flags carries no order, so the "first button" is Yes here even though No
        // is written first.
        QCOMPARE(vj::MessageBox::show(nullptr, "Overwrite?", "vj", QMessageBox::No | QMessageBox::Yes),
                 QMessageBox::Yes); // nothing queued: the first button
        // Queued answers are used one per show call, in the order they were queued: No first, then
        // Cancel.
        vj::MessageBox::setNextAnswer(QMessageBox::No);
        vj::MessageBox::setNextAnswer(QMessageBox::Cancel);
        QCOMPARE(vj::MessageBox::show(nullptr, "a", "", QMessageBox::Yes | QMessageBox::No), QMessageBox::No);
        QCOMPARE(vj::MessageBox::show(nullptr, "b", "", QMessageBox::Ok | QMessageBox::Cancel), QMessageBox::Cancel);
        // information records its text under test mode just as show does.
        vj::MessageBox::information(nullptr, "No Internet Connection to cqPKR");
        QCOMPARE(vj::MessageBox::lastText(), "No Internet Connection to cqPKR");
        // Every text shown is recorded in call order, including the one answered by the default.
        QCOMPARE(vj::MessageBox::shownTexts(),
                 (QStringList{"Overwrite?", "a", "b", "No Internet Connection to cqPKR"}));
        // clearShown empties both the list and the last text.
        vj::MessageBox::clearShown();
        QVERIFY(vj::MessageBox::shownTexts().isEmpty());
        QCOMPARE(vj::MessageBox::lastText(), QString());
    }

    void messageBoxShowsAndReturnsTheClickedButton()
    {
        // A zero timer fires only once the modal box runs its own event loop, so the lambda finds
        // the box as the active modal widget, checks its text and clicks No. A failed QVERIFY
        // inside the lambda only returns from the lambda.
        QTimer::singleShot(0, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->text(), "Save?");
            box->button(QMessageBox::No)->click();
        });
        QCOMPARE(vj::MessageBox::show(nullptr, "Save?", "vj", QMessageBox::Yes | QMessageBox::No), QMessageBox::No);
    }

    void fileDialogTestMode()
    {
        vj::FileDialog::setTestMode(true);
        vj::FileDialog::setNextFileName("/x/log/act.csv");
        // The queued name is returned, and the directory passed in is recorded.
        QCOMPARE(vj::FileDialog::getOpenFileName(nullptr, "Open", "/x/log/", "csv|*.csv"), "/x/log/act.csv");
        QCOMPARE(vj::FileDialog::lastDirectory(), "/x/log/");
        // The queued name is used once; then, and for an empty name, the dialog counts as cancelled.
        QCOMPARE(vj::FileDialog::getOpenFileName(nullptr, "Open", "/y/", "csv|*.csv"), QString());
        // The directory is recorded even when the dialog counts as cancelled.
        QCOMPARE(vj::FileDialog::lastDirectory(), "/y/");
        vj::FileDialog::setNextFileName(QString());
        QCOMPARE(vj::FileDialog::getOpenFileName(nullptr, "Open", "/y/", "csv|*.csv"), QString());
    }

    // Each '|'-separated name and pattern pair becomes "name (patterns)", pairs are joined with
    // ";;", and ';' inside a pattern list becomes a space. A filter without '|' is passed through
    // as it is.
    void filterTranslation_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("qt");
        QTest::newRow("one pair") << "csv|*.csv"
                                  << "csv (*.csv)";
        QTest::newRow("two pairs") << "csv|*.csv|all|*.*"
                                   << "csv (*.csv);;all (*.*)";
        QTest::newRow("pattern list") << "logs|*.csv;*.txt"
                                      << "logs (*.csv *.txt)";
        QTest::newRow("qt form stays") << "CSV files (*.csv)"
                                       << "CSV files (*.csv)";
    }
    void filterTranslation()
    {
        QFETCH(QString, filter);
        QFETCH(QString, qt);
        QCOMPARE(vj::FileDialog::qtFilter(filter), qt);
    }

    void modelOverTheDataset()
    {
        TestStation st;
        st.writeLines("log/a.csv", {"QSO,Date,Call", "1,20240512,dl1abc", "2,20240512,OE1XYZ"});
        // Each field is given as a name with a number, and the names become the column titles.
        vj::CsvDataset ds({{"QSO", 53}, {"Date", 62}, {"Call", 53}});
        ds.setFileName(st.path("log/a.csv"));
        vj::CsvTableModel model(&ds);
        // Before the dataset is opened there are no rows, but the columns already come from the
        // field list.
        QCOMPARE(model.rowCount(), 0); // closed: nothing shown
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(ds.open(), std::nullopt);
        // reload is called after open, and again after close, so that the model shows the new row
        // count.
        model.reload();
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.data(model.index(0, 2), Qt::DisplayRole).toString(), "dl1abc");
        QCOMPARE(model.data(model.index(1, 0), Qt::EditRole).toString(), "2");
        QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Call");
        // setColumnTitle overrides a header, and resetColumnTitles restores the field name.
        model.setColumnTitle(2, "Callsign");
        QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Callsign");
        model.resetColumnTitles();
        QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Call");

        // A read-only field can be neither edited nor set through the model.
        ds.setReadOnly(0, true);
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        QVERIFY(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
        QSignalSpy edited(&model, &vj::CsvTableModel::cellEdited);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The refused write leaves the dataset value unchanged and not modified. The spy counts
        // further down show that it emitted neither signal.
        QVERIFY(!model.setData(model.index(0, 0), "9", Qt::EditRole));
        QCOMPARE(ds.value(0, 0), "1");
        QVERIFY(!ds.isModified());
        // A successful edit emits cellEdited with the row and column once, and dataChanged once.
        QVERIFY(model.setData(model.index(0, 2), "DL1ABC", Qt::EditRole));
        QCOMPARE(edited.size(), 1);
        QCOMPARE(edited.first(), (QVariantList{0, 2}));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(ds.value(0, 2), "DL1ABC");
        // The model refuses to add or remove rows.
        QVERIFY(!model.insertRows(0, 1));
        QVERIFY(!model.removeRows(0, 1));

        // close writes the edit back to the file with CRLF line ends, as the final comparison
        // shows.
        QCOMPARE(ds.close(), std::nullopt);
        model.reload();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(st.readBytes("log/a.csv"), QByteArray("QSO,Date,Call\r\n1,20240512,DL1ABC\r\n2,20240512,OE1XYZ\r\n"));
    }
};

// QTEST_MAIN provides the full QApplication needed for the real QMessageBox shown in
// messageBoxShowsAndReturnsTheClickedButton.
QTEST_MAIN(PlatformUiTest)
#include "tst_platform_ui.moc"
