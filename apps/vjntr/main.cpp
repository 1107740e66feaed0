// vjntr: the chat window as a program of its own.
#include "chat_window.h"
#include "natter_monitor_form.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ChatWindow chat;
    TNATTER_monitorForm monitor;
    chat.show();
    return app.exec();
}
