// Running the program's modal dialogs and handlers from a test as the event loop runs them.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

// Runs act inside the dialog's own event loop when trigger shows it, and rejects a dialog still open then.
// True when the dialog was shown; a dialog that never opened leaves no action behind. The dialog is looked for
// on every pass of the event loop, since a request the trigger waits for first runs loops of its own.
inline bool whileShown(QDialog *dialog, const std::function<void()> &act, const std::function<void()> &trigger)
{
    bool shown = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, dialog, [&] {
        if (shown || !dialog->isVisible()) return;
        shown = true;
        poll.stop();
        act();
        if (dialog->isVisible()) dialog->reject();
    });
    poll.start();
    trigger();
    poll.stop();
    QCoreApplication::processEvents();
    return shown;
}

// Runs fn inside the application's event loop, as the program runs its handlers: a handler that ends the program
// (a restart) ends this loop. Returns the loop's code: the program's, or 7 when fn returned and ended() says the
// program did not end; 9 when the loop was still running 5 s later.
inline int inAppLoop(const std::function<void()> &fn, const std::function<bool()> &ended)
{
    QTimer::singleShot(0, qApp, [fn, ended] {
        fn();
        if (!ended()) QCoreApplication::exit(7);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(9); });
    guard.start(5000);
    return QCoreApplication::exec();
}
