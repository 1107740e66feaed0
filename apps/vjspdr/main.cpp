// vjspdr: the cluster window as a program of its own.
#include "cluster_window.h"
#include "end_signals.h"
#include "program_folder.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ClusterWindow cluster(vj::programPath(vj::paths::windowsIniFile));
    // Ended from outside: every window closes as the user would close it.
    vj::endOnSignals([] { QCoreApplication::quit(); });
    cluster.show();
    return app.exec();
}
