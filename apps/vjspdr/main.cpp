// vjspdr: the cluster window as a program of its own.
#include "dxspider_form.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TDXSpiderForm cluster;
    cluster.show();
    return app.exec();
}
