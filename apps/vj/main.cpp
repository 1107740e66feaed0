// vj: the activation logger with its dialogs, the chat and the cluster window.
#include "main_window.h"
#include "vj_windows.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("vj");
    QApplication::setApplicationDisplayName("vj");
    VjWindows windows;
    VjWindows::endOnSignals();
    windows.mainWindow()->show();
    return app.exec();
}
