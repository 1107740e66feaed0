// WindowPlacementStore: where the main window stood, which other windows were open and the recent logs, kept in
// the windows file between runs.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;
class VjWindows;

class WindowPlacementStore {
public:
    // How to open each window the last run may have left open.
    struct Openers {
        std::function<void()> controlKeys, dxSpider, partialCheck, vhfSpots, chat;
    };

    WindowPlacementStore(VjWindows &windows, QString iniPath);

    // Puts the main window where it stood and opens each window left open; the windows that talk to the service
    // come back only when it was reachable at start.
    void restore(QWidget *mainWindow, bool internetReachable, const Openers &open) const;
    // The three recent logs, most recent first; an unset one is empty.
    QStringList recentLogs() const;
    // Puts the log just opened at the head of the recent logs in the file (no write when nothing moves); the
    // names now kept, and a write error.
    struct RecentLogs {
        QStringList names;
        std::optional<QString> error;
    };
    RecentLogs rememberOpened(const QString &fileName) const;
    // Everything in one write; a failed write is reported in a box of the main window.
    void save(QWidget *mainWindow, const QStringList &recentLogs) const;

private:
    VjWindows &m_windows;
    QString m_iniPath;
};
