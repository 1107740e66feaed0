// vjspdr: the cluster window as a program of its own.
#include "cluster_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ClusterWindow cluster;
    cluster.show();
    return app.exec();
}
