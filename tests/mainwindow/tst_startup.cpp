// Start-up of the main window: defaults, the configuration files, the start-up style and the layout per style.
#include "file_limit.h"
#include "main_window.h"
#include "message_box.h"
#include "test_station.h"
#include "vj_windows.h"

#include "activation_dialog.h"
#include "chat_window.h"
#include "cluster_window.h"
#include "startup_dialog.h"
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        vj::MessageBox::setTestMode(true);
        vj::FileDialog::setTestMode(true);
    }

    void noConfigFolder()
    {
        TestStation st(false);
        VjWindows w;
        QCOMPARE(Form1->windowTitle(), QString("VJ Marten Activator Log v1.0.1.0"));
        QCOMPARE(Form1->entryStyle, vj::EntryStyle::Default);
        QVERIFY(Form1->defaultStyleAction->isChecked());
        QVERIFY(Form1->liveUploadAction->isChecked());
        QCOMPARE(Form1->panelText(0), QString("upload ok"));
        QCOMPARE(Form1->panelText(1), QString("Thesaurus File pkr.ths not found"));
        QCOMPARE(Form1->frequencyCaption->text(), QString("MHz"));
        QCOMPARE(Form1->counterLabel->text(), QString("QSO 001"));
        QCOMPARE(Form1->nextNumberLabel->text(), QString("001"));
        QCOMPARE(Form1->sendEdit->text(), QString("59"));
        QCOMPARE(Form1->rcvdEdit->text(), QString("59"));
        QVERIFY(!Form1->logButton->isEnabled());
        QVERIFY(!Form1->exportMenu->isEnabled());
        QVERIFY(!Form1->recentLogsMenu->menuAction()->isVisible());
        QStringList bands;
        for (int i = 0; i < Form1->frequencyBox->count(); ++i)
            bands << Form1->frequencyBox->itemText(i);
        QCOMPARE(bands, QStringList({"5", "7", "10", "14", "144", "432", "1296"}));
        QVERIFY(Form1->isHidden());
        QVERIFY(activationDialog && activationDialog->isHidden());
        // Only the main window ends the program when it is closed.
        QVERIFY(Form1->testAttribute(Qt::WA_QuitOnClose));
        QVERIFY(!chatWindow->testAttribute(Qt::WA_QuitOnClose));
        QVERIFY(!clusterWindow->testAttribute(Qt::WA_QuitOnClose));
    }

    void profileCannotSwitchLiveBackOn()
    {
        TestStation st;
        st.writeLines("cfg/global.cfg", {"[global]", "live=no", "log=y", "dupe=2"});
        st.writeLines("cfg/cfg.cfg", {"  other.cfg  "});
        st.writeLines("cfg/other.cfg", {"live=yes", "log=n", "dupe=0", "pkr=http://127.0.0.1:1/", "freq=kHz"});
        VjWindows w;
        QCOMPARE(Form1->profileFile, QString("other.cfg"));
        QVERIFY(!Form1->liveUploadAction->isChecked());
        QCOMPARE(Form1->panelText(0), QString("no upload"));
        QCOMPARE(Form1->journalOn, quint8(0));
        QCOMPARE(Form1->duplicateRule, quint8(2));
        QCOMPARE(Form1->serviceUrl, QString("http://127.0.0.1:1/"));
        QCOMPARE(Form1->frequencyCaption->text(), QString("kHz"));
    }

    void emptyProfileName()
    {
        TestStation st;
        st.writeLines("cfg/cfg.cfg", {""});
        st.writeLines("cfg/pkr.cfg", {"pkr=http://from-default-profile/"});
        VjWindows w;
        QCOMPARE(Form1->profileFile, QString());
        QCOMPARE(Form1->serviceUrl, QString());
    }

    void contestMode()
    {
        TestStation st;
        st.writeLines("cfg/global.cfg", {"hhc=1", "style=H"});
        VjWindows w;
        QCOMPARE(Form1->windowTitle(), QString("VJ Marten Holzhammer-Contest Log v1.0.1.0"));
        QCOMPARE(Form1->entryStyle, vj::EntryStyle::Holzhammer);
        QVERIFY(!Form1->StyleMenu->menuAction()->isVisible());
        QVERIFY(!Form1->LiveMenu->menuAction()->isVisible());
        QVERIFY(!Form1->liveUploadAction->isChecked());
        QVERIFY(Form1->referenceEdit->isHidden());
        QCOMPARE(Form1->remarksEdit->width(), 220);
        QCOMPARE(Form1->counterLabel->x(), Form1->logButton->x());
    }

    void startupStyle_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("style");
        QTest::newRow("L") << "L" << 6;
        QTest::newRow("H") << "H" << 5;
        QTest::newRow("h") << "h" << 1;
        QTest::newRow("l") << "l" << 1;
        QTest::newRow("3") << "3" << 4;
        QTest::newRow("2") << "2" << 3;
        QTest::newRow("1") << "1" << 2;
        QTest::newRow("0") << "0" << 1;
        QTest::newRow("empty") << "" << 1;
    }
    void startupStyle()
    {
        QFETCH(QString, value);
        QFETCH(int, style);
        TestStation st;
        st.writeLines("cfg/global.cfg", {"style=" + value});
        VjWindows w;
        QCOMPARE(int(Form1->entryStyle), style);
        QAction *items[6] = {Form1->defaultStyleAction,       Form1->noLocatorStyleAction,
                             Form1->locatorSerialStyleAction, Form1->serialStyleAction,
                             Form1->holzhammerStyleAction,    Form1->holzhammerLocatorStyleAction};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(items[i]->isChecked(), i + 1 == style);
    }

    void modesAndBands()
    {
        TestStation st;
        st.writeLines("cfg/global.cfg", {"freq=khz"});
        st.writeLines("cfg/modes.cfg", {" CW ", "", "FT8"});
        st.writeLines("cfg/bands.cfg", {"7", "#14", " #21", "144.3", "1234567890123456789012"});
        VjWindows w;
        QStringList modes, bands;
        for (int i = 0; i < Form1->modeBox->count(); ++i)
            modes << Form1->modeBox->itemText(i);
        for (int i = 0; i < Form1->frequencyBox->count(); ++i)
            bands << Form1->frequencyBox->itemText(i);
        QCOMPARE(modes, QStringList({"CW", "", "FT8"}));
        QCOMPARE(bands, QStringList({"7000", "#21000", "144300", "12345678901234567890"}));
    }

    void styleThreeSwitchesBandFileForTheRun()
    {
        TestStation st;
        st.writeLines("cfg/bands.cfg", {"7", "14"});
        st.writeLines("cfg/bands_vhf.cfg", {"144", "432"});
        VjWindows w;
        QCOMPARE(Form1->frequencyBox->count(), 2);
        QCOMPARE(Form1->frequencyBox->itemText(0), QString("7"));
        Form1->locatorSerialStyleAction->trigger();
        QCOMPARE(Form1->frequencyBox->itemText(0), QString("144"));
        Form1->defaultStyleAction->trigger();
        QCOMPARE(Form1->frequencyBox->itemText(0), QString("144"));
        QVERIFY(Form1->defaultStyleAction->isChecked());
        QVERIFY(!Form1->locatorSerialStyleAction->isChecked());
    }

    void positions_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QList<int>>("lefts"); // serial, locator, MHz, mode, remarks, wkd Ref, counter (-1 hidden)
        QTest::newRow("1") << 1 << QList<int>{-1, 204, 268, 356, 424, 640, 640};
        QTest::newRow("2") << 2 << QList<int>{-1, -1, 204, 292, 360, 576, 576};
        QTest::newRow("3") << 3 << QList<int>{204, 256, 320, 408, 476, 692, 692};
        QTest::newRow("4") << 4 << QList<int>{204, -1, 256, 344, 412, 628, 628};
        QTest::newRow("5") << 5 << QList<int>{204, -1, 282, 370, 438, 616, 616};
        QTest::newRow("6") << 6 << QList<int>{204, 282, 346, 434, 502, 680, 680};
    }
    void positions()
    {
        QFETCH(int, style);
        QFETCH(QList<int>, lefts);
        TestStation st;
        VjWindows w;
        Form1->runStyle(vj::EntryStyle(style));
        QWidget *fields[7] = {Form1->serialEdit,  Form1->locatorEdit,   Form1->frequencyBox, Form1->modeBox,
                              Form1->remarksEdit, Form1->referenceEdit, Form1->counterLabel};
        for (int i = 0; i < 7; ++i) {
            if (lefts[i] < 0) {
                QVERIFY2(fields[i]->isHidden(), qPrintable(fields[i]->objectName()));
            } else {
                QVERIFY2(!fields[i]->isHidden(), qPrintable(fields[i]->objectName()));
                QCOMPARE(fields[i]->x(), lefts[i]);
            }
        }
        const bool hh = style >= 5;
        QCOMPARE(Form1->serialCaption->text(), QString(hh ? "HH-No." : "Serial"));
        QCOMPARE(Form1->holzhammerGrid->isHidden(), !hh);
        QCOMPARE(Form1->distanceLabel->isHidden(), Form1->locatorEdit->isHidden());
    }

    void holzhammerGridHeadings()
    {
        TestStation st;
        VjWindows w;
        Form1->holzhammerLocatorStyleAction->trigger();
        QCOMPARE(Form1->holzhammerGrid->rowCount(), 4);
        QCOMPARE(Form1->holzhammerGrid->item(0, 3)->text(), QString("Pts"));
        QCOMPARE(Form1->holzhammerGrid->item(3, 0)->text(), QString("432"));
        QCOMPARE(Form1->remarksEdit->width(), 170);
        Form1->defaultStyleAction->trigger();
        QCOMPARE(Form1->remarksEdit->width(), 208);
        QVERIFY(Form1->holzhammerGrid->isHidden());
    }

    // "OK" on a full disk: global.cfg stays whole, the error is shown, no restart follows.
    void quickStartUpOnAFullDisk()
    {
        TestStation st;
        QStringList cfg{"[global]", "first=1"};
        for (int i = 0; i < 150; ++i)
            cfg << QString("note%1=a line the user wrote").arg(i);
        st.writeLines("cfg/global.cfg", cfg);
        const QByteArray before = st.readBytes("cfg/global.cfg");
        StartupDialog form;
        form.FormActivate();
        QTest::keyClicks(form.userEdit, "OE2XYZ");
        vj::MessageBox::clearShown();
        const auto seen = inChildWithFileLimit(before.size() - 100, [&] {
            form.saveSettings();
            return (QStringList{form.saved() ? "save" : "no save"} + vj::MessageBox::shownTexts()).join('\n').toUtf8();
        });
        QVERIFY(seen);
        const QStringList child = QString::fromUtf8(*seen).split('\n');
        QCOMPARE(child.at(0), QString("no save"));
        QCOMPARE(child.size(), 2);
        QVERIFY2(child.at(1).startsWith("File handling error occurred. Details: EInOutError\\"), seen->constData());
        QVERIFY2(child.at(1).contains("global.cfg") && child.at(1).contains("File too large"), seen->constData());
        QCOMPARE(st.readBytes("cfg/global.cfg"), before);
    }

    // global.cfg holds the passwords: made for its owner only, and a mode the user chose stays.
    void globalCfgForItsOwnerOnly()
    {
        TestStation st;
        StartupDialog form;
        form.FormActivate();
        QTest::keyClicks(form.passwordEdit, "secret");
        form.saveSettings();
        const auto mode = [&] {
            return QFile(st.path("cfg/global.cfg")).permissions() &
                   ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
        };
        QCOMPARE(mode(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const auto chosen = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(st.path("cfg/global.cfg"), chosen));
        form.cancel();
        QCOMPARE(mode(), chosen);
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
