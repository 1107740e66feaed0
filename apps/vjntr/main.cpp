// vjntr: the chat window as a program of its own.
#include "chat_monitor_dialog.h"
#include "chat_window.h"
#include "end_signals.h"
#include "program_folder.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString windowsIni = vj::programPath(vj::paths::windowsIniFile);
    ChatMonitorDialog monitor(windowsIni);
    ChatWindow chat(monitor, windowsIni);
    // Ended from outside: every window closes as the user would close it.
    vj::endOnSignals([] { QCoreApplication::quit(); });
    chat.show();
    return app.exec();
}
