// vj: the activation logger with its dialogs, the chat and the cluster window.
#include "end_signals.h"
#include "main_window.h"
#include "vj_windows.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("vj");
    QApplication::setApplicationDisplayName("vj");
    VjWindows windows;
    // Ended from outside as a session end does: the main window writes what is pending on the way out.
    vj::endOnSignals([] { QCoreApplication::exit(0); });
    mainWindow->show();
    return app.exec();
}
