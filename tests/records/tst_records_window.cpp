// Records stay records through the real main window: typed commas, quotes and line breaks in every entry field,
// logs with CR-only lines, bytes kept by a grid edit, recent logs that reopen their own file, failures of the
// QSL message and of cfg/windows.ini that reach the user, and a quit from outside with a cell editor open.
#include "clock.h"
#include "control_keys_window.h"
#include "controls.h"
#include "csv_dataset.h"
#include "file_limit.h"
#include "ini_file.h"
#include "log_record.h"
#include "main_window.h"
#include "message_box.h"
#include "new_log_dialog.h"
#include "open_windows.h"
#include "partial_check_window.h"
#include "pkr_server.h"
#include "plain_csv.h"
#include "platform_keys.h"
#include "qsl_message_dialog.h"
#include "test_station.h"
#include "vhf_spots_window.h"
#include "vj_windows.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {
const QByteArray SCHEMA = vj::LOG_SCHEMA_LINE;
const QDateTime NOW(QDate(2024, 3, 5), QTime(15, 30, 9), Qt::UTC);

QStringList header(const QString &ref2 = QString())
{
    return {"mycall=DL0XYZ", "opcall=", "ref1  =DLFF-0001", "ref2  =" + ref2, "ref3  =",
            "ref4  =",       "ref5  =", "loca  =JO31AB",    "style =1"};
}

struct Station : TestStation {
    explicit Station(const QString &ref2 = QString())
    {
        writeLines("cfg/global.cfg", {"first=0", "log=n", "live=no", "webhost=127.0.0.1:1"});
        writeLines("cfg/modes.cfg", {"CW", "SSB", "FM", "PSK,31", "Q\"65"});
        writeLines("log/act.csv", {QString(SCHEMA)});
        writeLines("log/act.hdr", header(ref2));
    }
};

void show()
{
    mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowActive(mainWindow()));
}

void openLog(const TestStation &st, const QString &name)
{
    vj::FileDialog::setNextFileName(st.path("log/" + name));
    control<QAction>(mainWindow(), "MenuItem2")->trigger();
}

// Puts text into the focused field as a paste would: line breaks cannot be typed into one line.
void paste(const QString &text)
{
    QApplication::clipboard()->setText(text);
    keys::ctrl(mainWindow(), Qt::Key_V);
}

QModelIndex cell(int row, int column)
{
    return control<QTableView>(mainWindow(), "DBGrid1")->model()->index(row, column);
}

void clickCell(int row, int column)
{
    control<QTableView>(mainWindow(), "DBGrid1")->scrollTo(cell(row, column));
    QTest::mouseClick(control<QTableView>(mainWindow(), "DBGrid1")->viewport(), Qt::LeftButton, {},
                      control<QTableView>(mainWindow(), "DBGrid1")->visualRect(cell(row, column)).center());
    QTRY_VERIFY(control<QTableView>(mainWindow(), "DBGrid1")->hasFocus());
    QCOMPARE(control<QTableView>(mainWindow(), "DBGrid1")->currentIndex(), cell(row, column));
}

// F2 opens the cell's editor; its text is replaced by what is typed. The editor stays open.
QPointer<QLineEdit> typeIntoCell(int row, int column, const QString &text)
{
    clickCell(row, column);
    keys::click(mainWindow(), Qt::Key_F2);
    QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!editor || !control<QTableView>(mainWindow(), "DBGrid1")->isAncestorOf(editor)) return nullptr;
    keys::click(mainWindow(), Qt::Key_A, Qt::ControlModifier);
    keys::type(mainWindow(), text);
    return editor;
}

// Clicks into a field and replaces its text with what is typed.
void fill(QWidget *field, const QString &text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    QTRY_VERIFY(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()));
    keys::click(mainWindow(), Qt::Key_A, Qt::ControlModifier);
    keys::click(mainWindow(), Qt::Key_Delete);
    keys::type(mainWindow(), text);
}

void leaveGridToCall()
{
    QTest::mouseClick(control<QLineEdit>(mainWindow(), "Edit1"), Qt::LeftButton);
    QTRY_VERIFY(control<QLineEdit>(mainWindow(), "Edit1")->hasFocus());
}
} // namespace

class RecordsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        vj::setFixedNow(NOW);
        QLocale::setDefault(QLocale::c());
        vj::MessageBox::setTestMode(true);
        vj::MessageBox::clearShown();
        vj::FileDialog::setTestMode(true);
    }
    void cleanup() { vj::setFixedNow(QDateTime()); }

    // Whatever a field holds, the record keeps its 19 values: the log reader and a plain CSV reader both give
    // back what was entered, in its own field.
    void loggedValuesReadBackInTheirFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("stored");
        const struct {
            const char *name;
            int column;
        } fields[] = {{"Edit1", vj::F_CALL},
                      {"Edit4", vj::F_LOCATOR},
                      {"ComboBox2", vj::F_MHZ},
                      {"Edit7", vj::F_REMARKS},
                      {"Edit8", vj::F_REFERENCE}};
        const struct {
            const char *name;
            QString text;
        } texts[] = {{"comma", "OK2BB,X"}, {"quote", "OK2\"BB"}, {"leading quote", "\"OK2BB"},
                     {"CR", "OK2\rBB"},    {"LF", "OK2\nBB"},    {"all", "\"A\",\r\nB\"\""}};
        // stored empty: what the field shows (upper case where the field makes it so).
        for (const auto &f : fields)
            for (const auto &t : texts)
                QTest::newRow(qPrintable(QString("%1 %2").arg(f.name, t.name)))
                    << QString(f.name) << t.text << f.column << QString();
        // An activation value from the header file; the MHz box turns a decimal comma into a point; the mode comes
        // from the mode list.
        QTest::newRow("header ref2") << "header"
                                     << "DA/BW,\"01\"" << int(vj::F_CROSSREF1) << "DA/BW,\"01\"";
        QTest::newRow("ComboBox2 decimal comma") << "ComboBox2"
                                                 << "14,285" << int(vj::F_MHZ) << "14.285";
        QTest::newRow("ComboBox1 comma") << "ComboBox1"
                                         << "PSK,31" << int(vj::F_MODE) << QString();
        QTest::newRow("ComboBox1 quote") << "ComboBox1"
                                         << "Q\"65" << int(vj::F_MODE) << QString();
    }
    void loggedValuesReadBackInTheirFields()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, column);
        QFETCH(QString, stored);
        Station st(field == "header" ? text : QString("DA/BW-001"));
        VjWindows w;
        show();
        openLog(st, "act.csv");
        QCOMPARE(mainWindow()->currentLog().fileName(), QString("act.csv"));
        QMap<int, QString> expected{{vj::F_CALL, "OK2BB"}, {vj::F_SEND, "599"}, {vj::F_RCVD, "599"},
                                    {vj::F_MHZ, "14.285"}, {vj::F_MODE, "CW"},  {vj::F_CROSSREF1, "DA/BW-001"}};
        const QString mode = column == vj::F_MODE ? text : "CW";
        const QString mhz = column == vj::F_MHZ ? text : "14.285";
        QMap<QString, QString> typed{
            {"Edit1", "ok2bb"}, {"Edit2", "599"}, {"Edit3", "599"}, {"ComboBox2", mhz}, {"ComboBox1", mode}};
        QString shown = text;
        if (field != "header") typed[field] = text;
        for (const char *name : {"Edit1", "Edit2", "Edit3", "Edit4", "ComboBox2", "ComboBox1", "Edit7", "Edit8"}) {
            QWidget *w = mainWindow()->findChild<QWidget *>(name);
            QVERIFY(w);
            const QString value = typed.value(QString(name));
            const bool lineBreak = value.contains(u'\r') || value.contains(u'\n');
            fill(w, lineBreak ? QString() : value);
            if (lineBreak) paste(value);
            if (field == QLatin1String(name)) {
                auto *box = qobject_cast<QComboBox *>(w);
                shown = box ? box->currentText() : qobject_cast<QLineEdit *>(w)->text();
            }
        }
        // The field holds the characters the row is about; a pasted line break is a blank in a one-line field.
        QCOMPARE(shown.toUpper(), QString(text).replace(u'\r', u' ').replace(u'\n', u' ').toUpper());
        if (column == vj::F_CALL) shown = shown.trimmed();
        if (column == vj::F_MHZ) shown.replace(u',', u'.');
        if (stored.isEmpty()) stored = shown;
        expected[column] = stored;
        QTest::mouseClick(control<QPushButton>(mainWindow(), "Button1"), Qt::LeftButton);
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message), QString());
        QCOMPARE(control<QLabel>(mainWindow(), "Label17")->text(), QString("QSO 002"));

        const QByteArray bytes = st.readBytes("log/act.csv");
        vj::CsvDataset ds(vj::logFields());
        ds.setFileName(st.path("log/act.csv"));
        QCOMPARE(ds.open(), std::nullopt);
        QCOMPARE(ds.recordCount(), 1);
        const QList<QStringList> plain = plainCsv(QString::fromUtf8(bytes));
        QCOMPARE(plain.size(), 2);
        QCOMPARE(plain.at(1).size(), int(vj::LOG_FIELD_COUNT));
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
            QCOMPARE(ds.value(0, it.key()), it.value());
            QCOMPARE(plain.at(1).at(it.key()), it.value());
        }
        // So does the open log and its grid.
        QCOMPARE(mainWindow()->currentLog().dataset().value(0, column), stored);
        QCOMPARE(mainWindow()->currentLog().dataset().value(0, vj::F_REFERENCE), expected.value(vj::F_REFERENCE));
    }

    // Ordinary contacts stay byte for byte as ever: only Remarks and wkd Ref in quotes.
    void ordinaryRecordKeepsItsBytes()
    {
        Station st;
        VjWindows w;
        show();
        openLog(st, "act.csv");
        fill(control<QLineEdit>(mainWindow(), "Edit1"), "ok2bb");
        fill(control<QLineEdit>(mainWindow(), "Edit2"), "599");
        fill(control<QLineEdit>(mainWindow(), "Edit3"), "599");
        fill(control<QComboBox>(mainWindow(), "ComboBox2"), "14.285");
        fill(control<QComboBox>(mainWindow(), "ComboBox1"), "CW");
        keys::click(mainWindow(), Qt::Key_Return);
        QCOMPARE(st.readBytes("log/act.csv"),
                 SCHEMA + "\r\n1,20240305,1530,DL0XYZ,DLFF-0001,,,,,JO31AB,OK2BB,599,599,,,14.285,CW,\"\",\"\"\r\n");
    }

    // Records ended by a lone CR open as records, and a grid edit takes from the record only the value edited:
    // every other value keeps its bytes (Latin-1 included), and each contact stays a line of its own.
    void gridEditKeepsRecordsAndBytes()
    {
        Station st;
        const QByteArray line1 = "1,20240305,1500,DL0XYZ,DLFF-0001,,,,,JO31AB,OK1AA,59,59,,,7.010,CW,\"\",\"\"";
        const QByteArray line2 =
            "2,20240305,1510,DL0XYZ,DLFF-0001,,,,,JO31AB,DL2BBB,57,55,,,14.200,SSB,\"M\xfcller\",\"A, \"\"B\"\"\"";
        const QByteArray line3 = "3,20240305,1520,DL0XYZ,DLFF-0001,,,,,JO31AB,OK3CC,59,59,,,7.020,CW,\"x\",\"\"";
        st.writeBytes("log/act.csv", SCHEMA + "\r\n" + line1 + "\r" + line2 + "\r" + line3 + "\r");
        VjWindows w;
        show();
        openLog(st, "act.csv");
        QCOMPARE(control<QTableView>(mainWindow(), "DBGrid1")->model()->rowCount(), 3);
        QCOMPARE(mainWindow()->currentLog().dataset().value(2, vj::F_CALL), QString("OK3CC"));
        QCOMPARE(control<QLabel>(mainWindow(), "Label17")->text(), QString("QSO: 004"));
        QVERIFY(typeIntoCell(1, vj::F_CALL, "dl2bbb/p"));
        keys::click(mainWindow(), Qt::Key_Return);
        leaveGridToCall();
        QByteArray edited = line2;
        edited.replace("DL2BBB", "DL2BBB/P").replace("\"M\xfc", "M\xfc").replace("ller\"", "ller");
        QCOMPARE(st.readBytes("log/act.csv"), SCHEMA + "\r\n" + line1 + "\r\n" + edited + "\r\n" + line3 + "\r\n");
        QCOMPARE(control<QTableView>(mainWindow(), "DBGrid1")->model()->rowCount(), 3);
        QCOMPARE(mainWindow()->currentLog().dataset().value(2, vj::F_CALL), QString("OK3CC"));
    }

    // A line another program or a hand edit left with a quote open is a contact of its own, however it ends and
    // wherever it stands: vj shows it so, and its first write into the log (a Log press, a grid edit) repairs
    // every such line first and says which in panel 1. The file then reads as a plain CSV reader reads it, each
    // record in 19 values, each contact in its own row, a quoted value with a line break whole; the lines that
    // were not damaged keep every byte, and contacts another program appended meanwhile stay.
    void damagedLinesAreRepairedBeforeTheFirstWrite_data()
    {
        QTest::addColumn<QByteArrayList>("records"); // after the schema line
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::addColumn<bool>("finalEnd");
        QTest::addColumn<bool>("bom");
        QTest::addColumn<QVector<int>>("damaged"); // line numbers, the schema line is 1
        QTest::addColumn<QString>("write");        // "log", "edit", or "log after an append"
        const auto record = [](int n, const QByteArray &tail) {
            return QByteArray::number(n) + ",20240305,15" + QByteArray::number(10 + n) +
                   ",DL0XYZ,DLFF-0001,,,,,JO31AB,OK" + QByteArray::number(n) + "AA,59,59,,,7.010,CW," + tail;
        };
        const QByteArray ok = "\"\",\"\"", remark = "\"QRM\",\"OKFF-0001\"";
        const QByteArray crlf = "\r\n";
        QTest::newRow("open remark in the middle")
            << QByteArrayList{record(1, ok), record(2, "\"QSB, weak"), record(3, ok), record(4, remark)} << crlf << true
            << false << QVector<int>{3} << "log";
        QTest::newRow("ending in a doubled quote")
            << QByteArrayList{record(1, ok), record(2, "\"a,\"\""), record(3, remark)} << crlf << true << false
            << QVector<int>{3} << "log";
        QTest::newRow("doubled quotes, several in a row")
            << QByteArrayList{record(1, "\"x\"\"\"\""), record(2, "\"\"\"\"\""), record(3, ok), record(4, remark)}
            << crlf << true << false << QVector<int>{2, 3} << "log";
        QTest::newRow("three damaged in a row") << QByteArrayList{record(1, ok), record(2, "\"x"), record(3, "\"y\"\""),
                                                                  record(4, "\"z,\"open"), record(5, remark)}
                                                << crlf << true << false << QVector<int>{3, 4, 5} << "log";
        QTest::newRow("first line") << QByteArrayList{record(1, "\"tnx"), record(2, remark), record(3, ok)} << crlf
                                    << true << false << QVector<int>{2} << "log";
        QTest::newRow("last line") << QByteArrayList{record(1, ok), record(2, remark), record(3, "\"QSB\"\"")} << crlf
                                   << true << false << QVector<int>{4} << "log";
        QTest::newRow("last line, no final line end")
            << QByteArrayList{record(1, ok), record(2, remark), record(3, "\"QSB, weak")} << crlf << false << false
            << QVector<int>{4} << "log";
        QTest::newRow("open reference") << QByteArrayList{record(1, "\"ok\",\"DLFF-00"), record(2, remark)} << crlf
                                        << true << false << QVector<int>{2} << "log";
        QTest::newRow("stray quote in the open value")
            << QByteArrayList{record(1, ok), record(2, "\"say \"hi"), record(3, remark)} << crlf << true << false
            << QVector<int>{3} << "log";
        QTest::newRow("byte order mark") << QByteArrayList{record(1, "\"QSB"), record(2, "\"x\"\""), record(3, remark)}
                                         << crlf << true << true << QVector<int>{2, 3} << "log";
        QTest::newRow("CR-only lines") << QByteArrayList{record(1, "\"QSB"), record(2, ok), record(3, "\"a\"\""),
                                                         record(4, remark)}
                                       << QByteArray("\r") << true << false << QVector<int>{2, 4} << "log";
        QTest::newRow("CR-only lines, no final line end")
            << QByteArrayList{record(1, ok), record(2, remark), record(3, "\"a\"\"")} << QByteArray("\r") << false
            << false << QVector<int>{4} << "log";
        QTest::newRow("LF-only lines") << QByteArrayList{record(1, "\"QSB"), record(2, "\"a\"\""), record(3, ok)}
                                       << QByteArray("\n") << true << false << QVector<int>{2, 3} << "log";
        QTest::newRow("quoted line break stays whole")
            << QByteArrayList{record(1, "\"line one\r\nline two\",\"\""), record(2, "\"QSB"), record(3, remark)} << crlf
            << true << false << QVector<int>{3} << "log";
        QTest::newRow("grid edit") << QByteArrayList{record(1, ok), record(2, "\"QSB, weak"), record(3, "\"x\"\""),
                                                     record(4, ok)}
                                   << crlf << true << false << QVector<int>{3, 4} << "edit";
        QTest::newRow("another program appends before the Log press")
            << QByteArrayList{record(1, ok), record(2, "\"QSB, weak"), record(3, ok)} << crlf << true << false
            << QVector<int>{3} << "log after an append";
    }
    void damagedLinesAreRepairedBeforeTheFirstWrite()
    {
        QFETCH(QByteArrayList, records);
        QFETCH(QByteArray, lineEnd);
        QFETCH(bool, finalEnd);
        QFETCH(bool, bom);
        QFETCH(QVector<int>, damaged);
        QFETCH(QString, write);
        Station st;
        QByteArrayList lines = QByteArrayList{SCHEMA} + records;
        const QByteArray original = (bom ? "\xEF\xBB\xBF" : "") + lines.join(lineEnd) + (finalEnd ? lineEnd : "");
        st.writeBytes("log/act.csv", original);
        // Each contact as it was meant: its own call, in order.
        QStringList calls;
        for (int n = 1; n <= records.size(); ++n)
            calls << QString("OK%1AA").arg(n);
        VjWindows w;
        show();
        openLog(st, "act.csv");
        const auto grid = [] { return control<QTableView>(mainWindow(), "DBGrid1")->model(); };
        QCOMPARE(grid()->rowCount(), records.size());
        for (int r = 0; r < records.size(); ++r)
            QCOMPARE(cell(r, vj::F_CALL).data().toString(), calls.at(r));

        if (write == "edit") {
            QVERIFY(typeIntoCell(0, vj::F_REMARKS, "QRM, 9+"));
            keys::click(mainWindow(), Qt::Key_Return);
            leaveGridToCall();
        } else {
            if (write == "log after an append") {
                QFile file(st.path("log/act.csv"));
                QVERIFY(file.open(QIODevice::Append));
                for (int n = records.size() + 1; n <= records.size() + 2; ++n) {
                    QByteArray line = QByteArray::number(n) + ",20240305,1550,DL0XYZ,DLFF-0001,,,,,JO31AB,OK" +
                                      QByteArray::number(n) + "AA,59,59,,,7.010,CW,\"from elsewhere\",\"\"";
                    QVERIFY(file.write(line + lineEnd) == line.size() + lineEnd.size());
                    lines << line;
                    calls << QString("OK%1AA").arg(n);
                }
                file.close();
            }
            fill(control<QLineEdit>(mainWindow(), "Edit1"), "dl5ee");
            fill(control<QLineEdit>(mainWindow(), "Edit2"), "599");
            fill(control<QLineEdit>(mainWindow(), "Edit3"), "599");
            fill(control<QComboBox>(mainWindow(), "ComboBox2"), "7.010");
            fill(control<QComboBox>(mainWindow(), "ComboBox1"), "CW");
            fill(control<QLineEdit>(mainWindow(), "Edit7"), "tnx \"QSL\"");
            keys::click(mainWindow(), Qt::Key_Return);
            calls << "DL5EE";
        }
        QStringList numbers;
        for (int line : damaged)
            numbers << QString::number(line);
        QCOMPARE(mainWindow()->panelText(StatusPanelId::Message),
                 damaged.size() == 1
                     ? "Repaired line " + numbers.first() + " of act.csv: its open quote is closed at the line end"
                     : "Repaired lines " + numbers.join(", ") +
                           " of act.csv: their open quotes are closed at the "
                           "line ends");
        QList<QStringList> shown;
        for (int r = 0; r < grid()->rowCount(); ++r) {
            QStringList record;
            for (int f = 0; f < vj::LOG_FIELD_COUNT; ++f)
                record << cell(r, f).data().toString();
            shown << record;
        }

        // The repaired file as a plain CSV reader reads it: the contacts vj shows, each in 19 values.
        const QByteArray after = st.readBytes("log/act.csv");
        QList<QStringList> plain = plainCsv(QString::fromUtf8(after));
        QVERIFY(!plain.isEmpty());
        plain.removeFirst();
        QCOMPARE(plain.size(), calls.size());
        QCOMPARE(shown.size(), calls.size());
        for (int r = 0; r < calls.size(); ++r) {
            QCOMPARE(plain.at(r).size(), vj::LOG_FIELD_COUNT);
            QCOMPARE(plain.at(r).at(vj::F_CALL), calls.at(r));
            QCOMPARE(shown.at(r).at(vj::F_CALL), calls.at(r));
            QCOMPARE(plain.at(r).at(vj::F_QSO), QString::number(r + 1));
            QCOMPARE(plain.at(r).at(vj::F_REMARKS), shown.at(r).at(vj::F_REMARKS));
            QCOMPARE(plain.at(r).at(vj::F_REFERENCE), shown.at(r).at(vj::F_REFERENCE));
        }
        if (write == "edit")
            QCOMPARE(shown.first().at(vj::F_REMARKS), QString("QRM, 9+"));
        else
            QCOMPARE(shown.last().at(vj::F_REMARKS), QString("tnx \"QSL\""));

        // The lines that were not damaged, byte for byte (a grid edit rebuilds its own line).
        QVERIFY(after.startsWith(bom ? "\xEF\xBB\xBF" : ""));
        for (qsizetype i = 0, at = bom ? 3 : 0; i < lines.size(); ++i) {
            const QByteArray end = write == "edit" ? QByteArray("\r\n") : lineEnd;
            if (damaged.contains(i + 1) || (write == "edit" && i == 1)) {
                QVERIFY(!lines.at(i).contains('\r') && !lines.at(i).contains('\n'));
                while (at < after.size() && after.at(at) != '\r' && after.at(at) != '\n')
                    ++at;
            } else {
                QCOMPARE(after.mid(at, lines.at(i).size()), lines.at(i));
                at += lines.at(i).size();
            }
            if (after.mid(at).startsWith(end))
                at += end.size();
            else
                QCOMPARE(i, lines.size() - 1);
        }

        // Opened again, the log holds what the grid showed.
        openLog(st, "act.csv");
        QCOMPARE(grid()->rowCount(), int(shown.size()));
        for (int r = 0; r < shown.size(); ++r)
            for (int f = 0; f < vj::LOG_FIELD_COUNT; ++f)
                QCOMPARE(cell(r, f).data().toString(), shown.at(r).at(f));
    }

    // The recent-log items open the very file they name, whatever its name; one whose file is gone says so and
    // leaves the open log as it is.
    void recentLogsReopenTheirOwnFile()
    {
        Station st;
        const QString schema = QString(SCHEMA);
        auto record = [](const QString &call) {
            return "1,20240305,1500,DL0XYZ,DLFF-0001,,,,,JO31AB," + call + ",59,59,,,7.010,CW,\"\",\"\"";
        };
        st.writeLines("log/x.csv.csv", {schema, record("OK1XX")});
        st.writeLines("log/x.csv", {schema, record("OK9OTHER")});
        st.writeLines("log/Trip.CSV", {schema, record("OK2TRIP")});
        {
            VjWindows w;
            show();
            openLog(st, "x.csv.csv");
            openLog(st, "Trip.CSV");
            QCOMPARE(control<QAction>(mainWindow(), "MenuItem59")->isVisible(), true);
            control<QAction>(mainWindow(), "MenuItem59")->trigger();
            QCOMPARE(mainWindow()->currentLog().fileName(), QString("x.csv.csv"));
            QCOMPARE(mainWindow()->currentLog().dataset().value(0, vj::F_CALL), QString("OK1XX"));
            control<QAction>(mainWindow(), "MenuItem59")->trigger();
            QCOMPARE(mainWindow()->currentLog().fileName(), QString("Trip.CSV"));
            QCOMPARE(mainWindow()->currentLog().dataset().value(0, vj::F_CALL), QString("OK2TRIP"));
            mainWindow()->close();
        }
        const vj::IniFile ini(st.path("cfg/windows.ini"));
        QCOMPARE(ini.readString("lastlog", "1"), QString("Trip.CSV"));
        QCOMPARE(ini.readString("lastlog", "2"), QString("x.csv.csv"));
        VjWindows w;
        show();
        QVERIFY(control<QMenu>(mainWindow(), "MenuItem57")->menuAction()->isVisible());
        control<QAction>(mainWindow(), "MenuItem59")->trigger();
        QCOMPARE(mainWindow()->currentLog().fileName(), QString("x.csv.csv"));
        QFile::remove(st.path("log/Trip.CSV"));
        const QString title = mainWindow()->windowTitle();
        control<QAction>(mainWindow(), "MenuItem59")->trigger();
        QCOMPARE(vj::MessageBox::shownTexts().size(), 1);
        QVERIFY2(vj::MessageBox::shownTexts().constLast().contains("log/Trip.CSV"),
                 qPrintable(vj::MessageBox::shownTexts().constLast()));
        QVERIFY(mainWindow()->panelText(StatusPanelId::Message).contains("Trip.CSV"));
        QCOMPARE(mainWindow()->currentLog().fileName(), QString("x.csv.csv"));
        QCOMPARE(mainWindow()->windowTitle(), title);
        QCOMPARE(control<QTableView>(mainWindow(), "DBGrid1")->model()->rowCount(), 1);
        QCOMPARE(mainWindow()->currentLog().dataset().value(0, vj::F_CALL), QString("OK1XX"));
    }

    // A QSL message that cannot be saved (full disk) keeps the dialog open with the error and starts no export.
    void unsavedQslMessageStartsNoExport()
    {
        Station st;
        st.writeLines("log/act.csv", {QString(SCHEMA),
                                      "1,20240305,1500,DL0XYZ,DLFF-0001,,,,,JO31AB,OK1AA,59,59,,,7.010,CW,\"\",\"\""});
        st.writeLines("export/act.qsl", {"old message"});
        const QByteArray oldQsl = st.readBytes("export/act.qsl");
        VjWindows w;
        show();
        openLog(st, "act.csv");
        QCOMPARE(mainWindow()->currentLog().fileName(), QString("act.csv"));
        // The click on "Export" runs with the disk full; nothing in that child paints.
        QByteArray seen;
        QTimer::singleShot(0, qslMessageDialog(), [&] {
            QTest::mouseClick(control<QLineEdit>(qslMessageDialog(), "Edit1qsl"), Qt::LeftButton);
            keys::click(qslMessageDialog(), Qt::Key_A, Qt::ControlModifier);
            keys::type(qslMessageDialog(), "new message " + QString(300, 'x'));
            QTest::qWait(50);
            const auto out = inChildWithFileLimit(200, [] {
                QTest::mouseClick(control<QPushButton>(qslMessageDialog(), "Button1"), Qt::LeftButton);
                return QByteArray(qslMessageDialog()->isVisible() ? "open" : "closed") + "|" +
                       (qslMessageDialog()->result() == QDialog::Accepted ? "export" : "none") + "|" +
                       qslMessageDialog()->panelText().toUtf8();
            });
            seen = out.value_or("the child failed");
            QTest::mouseClick(control<QPushButton>(qslMessageDialog(), "Button2"), Qt::LeftButton);
        });
        control<QAction>(mainWindow(), "MenuItem24")->trigger();
        const QList<QByteArray> parts = seen.split('|');
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts.at(0), QByteArray("open"));
        QCOMPARE(parts.at(1), QByteArray("none"));
        QVERIFY2(parts.at(2).startsWith("File handling error occurred. Details: EInOutError\\"), parts.at(2));
        QVERIFY2(parts.at(2).contains("act.qsl"), parts.at(2));
        // Cancelled afterwards: no export, the old message as it was.
        QVERIFY(!qslMessageDialog()->isVisible());
        QCOMPARE(control<QLabel>(mainWindow(), "Label16")->text(), QString());
        QVERIFY(!st.exists("export/act.adi"));
        QCOMPARE(st.readBytes("export/act.qsl"), oldQsl);
    }

    // Closing writes windows.ini once; a write that fails is said in a box, as the other windows say theirs.
    void windowsIniWrittenOnceAndFailuresShown()
    {
        PkrServer server;
        QVERIFY(server.start());
        Station st;
        st.writeLines("cfg/global.cfg", {"first=0", "log=n", "live=no", "webhost=" + server.webHost()});
        st.writeLines("cfg/windows.ini", {"[Main]", "top=40", "left=30", "height=420", "width=900"});
        VjWindows w;
        show();
        control<QAction>(mainWindow(), "MenuItem44")->trigger();
        control<QAction>(mainWindow(), "MenuItem46")->trigger();
        control<QAction>(mainWindow(), "MenuItem47")->trigger();
        QVERIFY(controlKeysWindow()->isVisible() && partialCheckWindow()->isVisible() && vhfSpotsWindow()->isVisible());
        QTest::qWait(50);
        const auto out = inChildWithFileLimit(20, [&] {
            QByteArray seen;
            for (QWidget *window :
                 {static_cast<QWidget *>(controlKeysWindow()), static_cast<QWidget *>(partialCheckWindow()),
                  static_cast<QWidget *>(vhfSpotsWindow())}) {
                vj::MessageBox::clearShown();
                window->close();
                seen += QByteArray::number(vj::MessageBox::shownTexts().size()) + "|";
            }
            vj::MessageBox::clearShown();
            mainWindow()->close();
            const QStringList shown = vj::MessageBox::shownTexts();
            return seen + QByteArray::number(shown.size()) + "|" + shown.value(0).toUtf8();
        });
        QVERIFY(out);
        const QList<QByteArray> parts = out->split('|');
        QCOMPARE(parts.size(), 5);
        QCOMPARE(parts.at(0), QByteArray("1")); // control-key help
        QCOMPARE(parts.at(1), QByteArray("1")); // Partial Check
        QCOMPARE(parts.at(2), QByteArray("1")); // VHF spots
        QCOMPARE(parts.at(3), QByteArray("1")); // the main window, one write
        QVERIFY2(parts.at(4).startsWith("File handling error occurred. Details: EInOutError\\"), parts.at(4));
        QVERIFY2(parts.at(4).contains("windows.ini"), parts.at(4));
        for (QWidget *window : {static_cast<QWidget *>(controlKeysWindow()),
                                static_cast<QWidget *>(partialCheckWindow()), static_cast<QWidget *>(vhfSpotsWindow())})
            window->hide();
    }

    // Told to quit from outside with a typed change in a cell editor (asked to quit, or ended at once as the
    // session's end does): the change is written as closing the window writes it, and nothing in the tear-down
    // reaches a dataset that is gone.
    void quitFromOutsideWritesThePendingEdit_data()
    {
        QTest::addColumn<bool>("exitAtOnce");
        QTest::newRow("quit") << false;
        QTest::newRow("exit") << true;
    }
    void quitFromOutsideWritesThePendingEdit()
    {
        QFETCH(bool, exitAtOnce);
        Station st;
        const QByteArray line1 = "1,20240305,1500,DL0XYZ,DLFF-0001,,,,,JO31AB,OK1AA,59,59,,,7.010,CW,\"\",\"\"";
        st.writeBytes("log/act.csv", SCHEMA + "\r\n" + line1 + "\r\n");
        {
            VjWindows w;
            show();
            openLog(st, "act.csv");
            QPointer<QLineEdit> editor = typeIntoCell(0, vj::F_REMARKS, "typed late");
            QVERIFY(editor);
            QTimer::singleShot(0, qApp, [exitAtOnce] {
                if (exitAtOnce)
                    QCoreApplication::exit(0);
                else
                    QCoreApplication::quit();
            });
            QCoreApplication::exec();
        }
        QByteArray edited = line1;
        edited.replace(",\"\",\"\"", ",typed late,");
        QCOMPARE(st.readBytes("log/act.csv"), SCHEMA + "\r\n" + edited + "\r\n");
        QVERIFY(vj::IniFile(st.path("cfg/windows.ini")).sectionExists("Main"));
    }
};

QTEST_MAIN(RecordsWindowTest)
#include "tst_records_window.moc"
