// vjntr: the chat window as a program of its own.
#include "chat_monitor_dialog.h"
#include "chat_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ChatMonitorDialog monitor;
    ChatWindow chat(monitor);
    chat.show();
    return app.exec();
}
