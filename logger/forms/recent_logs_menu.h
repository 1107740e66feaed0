// RecentLogsMenu: File > "LastLog", the three logs opened last, each item opening its log.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class WindowPlacementStore;

class RecentLogsMenu {
public:
    // Adds the submenu to fileMenu where the next item would go; open gets the file name of the item chosen.
    RecentLogsMenu(QMenu *fileMenu, std::function<void(const QString &fileName)> open);

    // Nothing shown, until names are.
    void clear();
    // The names windows.ini keeps, most recent first; an empty one leaves its item as it is.
    void show(const QStringList &names);
    // The log just opened heads the list, in the store and in the menu; the store's write error, if any.
    std::optional<QString> remember(const WindowPlacementStore &store, const QString &opened);
    // The file name an item opens and stores (0 the most recent).
    QString fileName(int item) const;
    // The names to store, most recent first.
    QStringList names() const;

private:
    void setItem(int item, const QString &fileName);

    QMenu *m_menu = nullptr;
    std::array<QAction *, 3> m_items{};
};
