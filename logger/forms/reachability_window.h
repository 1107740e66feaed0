// ReachabilityWindow: the never-shown window that carries the reachability test; ReachabilityProbe: the probe itself.
#pragma once

#include "http_client.h"

#include <QString>
#include <QWidget>

class ReachabilityProbe : public vj::HttpClient {
public:
    // A plain TCP connection to port 80 of server (or the port "host:port" names), closed at once; nothing is
    // sent. Every failure gives false.
    static bool isReachable(const QString &server);
};

class ReachabilityWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReachabilityWindow(QWidget *parent = nullptr);

    // isReachable with the service's web host (`webhost=`). It needs no window, so the main window's creation
    // can run it before this window exists.
    static bool isServiceReachable(const QString &webHost);
};
