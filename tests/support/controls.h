// A window's control found by its objectName, the name scripts and tests know it by, as the operator finds it on
// the screen. Fatal when the window holds none or several of that class and name: a test must never drive a
// control other than the one it means. Header only: for the tests and the benchmark that link the windows.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QtGlobal>

template <typename T> T *control(const QObject *window, const char *name)
{
    if (!window) qFatal("no window to find control %s in", name);
    const QList<T *> found = window->findChildren<T *>(QString::fromLatin1(name));
    if (found.size() != 1)
        qFatal("%s holds %lld controls named %s of class %s", window->metaObject()->className(),
               qlonglong(found.size()), name, T::staticMetaObject.className());
    return found.first();
}

template <typename T> T *control(const QObject &window, const char *name)
{
    return control<T>(&window, name);
}
