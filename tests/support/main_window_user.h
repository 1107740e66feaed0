// The main window driven as the operator drives it: shown, a log opened through File > Open a Log, the entry
// line filled by a click into Call and Tab from field to field, every key through the window system. Header
// only: for the tests that link the windows.
#pragma once

#include "controls.h"
#include "main_window.h"
#include "message_box.h"
#include "open_windows.h"
#include "platform_keys.h"
#include "test_station.h"
#include "vj_windows.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace user {

// A station past its first run ("first=0"), so the main window shows without the quick start-up dialog;
// `globalCfg` adds lines to its global.cfg.
struct Station : TestStation {
    explicit Station(const QStringList &globalCfg = {})
    {
        writeLines("cfg/global.cfg", QStringList{"first=0"} + globalCfg);
    }
};

// Shows the main window (a station with "first=0": no quick start-up dialog) and waits until it is active.
inline bool showMain()
{
    mainWindow()->show();
    return QTest::qWaitForWindowActive(mainWindow());
}

// File > Open a Log, the file dialog answered with the path.
inline void openLog(const QString &path)
{
    vj::FileDialog::setNextFileName(path);
    control<QAction>(mainWindow(), "MenuItem2")->trigger();
}

// The main window shown and the log opened through File > Open a Log; false when the window does not become
// active.
inline bool showAndOpenLog(const QString &path)
{
    if (!showMain()) return false;
    openLog(path);
    return true;
}

// Types over the selected text of the field that holds the cursor; an empty text deletes the selection.
inline void typeOver(QWidget *window, const QString &text)
{
    if (text.isEmpty())
        keys::click(window, Qt::Key_Backspace);
    else
        keys::type(window, text);
}

// Tab to the next field, which takes the cursor with its text selected, and type over it.
inline void tabAndType(QWidget *window, const QString &text)
{
    keys::click(window, Qt::Key_Tab);
    typeOver(window, text);
}

// Puts the cursor in a field by a click and selects its text (Ctrl+A).
inline void clickInto(QWidget *field)
{
    field->window()->activateWindow();
    QTest::mouseClick(field, Qt::LeftButton);
    keys::ctrl(field, Qt::Key_A);
}

struct Contact {
    QString call;
    QString send = "59";
    QString rcvd = "59";
    QString mode = "SSB";
    QString mhz = "7,155";
    QString locator;
    QString serial;
    QString remarks;
    QString ref;
};

// The entry line in its tab order: Call, send, rcvd, Serial and Locator where the style shows them, MHz, Mode,
// then Remarks and wkd Ref when the contact has them. Nothing is pressed at the end.
inline void typeContact(const Contact &c)
{
    clickInto(control<QLineEdit>(mainWindow(), "Edit1"));
    typeOver(mainWindow(), c.call);
    tabAndType(mainWindow(), c.send);
    tabAndType(mainWindow(), c.rcvd);
    if (control<QLineEdit>(mainWindow(), "Edit12")->isVisible()) tabAndType(mainWindow(), c.serial);
    if (control<QLineEdit>(mainWindow(), "Edit4")->isVisible()) tabAndType(mainWindow(), c.locator);
    tabAndType(mainWindow(), c.mhz);
    tabAndType(mainWindow(), c.mode);
    if (!c.remarks.isEmpty() || !c.ref.isEmpty()) {
        tabAndType(mainWindow(), c.remarks);
        tabAndType(mainWindow(), c.ref);
    }
}

// Runs `act` once the dialog is shown and active (polled from the event loop), as the operator first sees it.
// A dialog that is not shown within the deadline fails the test, naming the dialog, and the modal window that
// holds the event loop instead (if any) is closed, so the test ends rather than hangs.
inline void whenShown(QWidget *dialog, const std::function<void()> &act, int deadlineMs = 20000)
{
    auto *poll = new QTimer(dialog);
    QElapsedTimer started;
    started.start();
    QObject::connect(poll, &QTimer::timeout, dialog, [dialog, poll, act, started, deadlineMs] {
        if (!dialog->isVisible() || !dialog->isActiveWindow()) {
            if (started.elapsed() < deadlineMs) return;
            poll->stop();
            poll->deleteLater();
            const QString what = QString("%1 (%2) was not shown and active within %3 ms")
                                     .arg(dialog->objectName(), dialog->metaObject()->className())
                                     .arg(deadlineMs);
            QTest::qFail(qPrintable(what), __FILE__, __LINE__);
            if (QWidget *modal = QApplication::activeModalWidget()) modal->close();
            return;
        }
        poll->stop();
        poll->deleteLater();
        act();
    });
    poll->start(10);
}

// Enter in the field that holds the cursor: the Log button is the default button.
inline void pressEnter()
{
    keys::click(mainWindow(), Qt::Key_Return);
}

} // namespace user
