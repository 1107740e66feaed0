// RecentLogsMenu: File > "LastLog".
#include "recent_logs_menu.h"

#include "window_placement_store.h"

#include <QAction>
#include <QMenu>

RecentLogsMenu::RecentLogsMenu(QMenu *fileMenu, std::function<void(const QString &fileName)> open)
{
    // The submenu is a child of fileMenu, which owns and deletes it.
    m_menu = new QMenu("LastLog", fileMenu);
    m_menu->setObjectName("MenuItem57");
    fileMenu->addMenu(m_menu);
    // One object name for each of the three items in m_items.
    const char *names[] = {"MenuItem58", "MenuItem59", "MenuItem60"};
    for (int i = 0; i < int(m_items.size()); ++i) {
        m_items[i] = m_menu->addAction(QString());
        m_items[i]->setObjectName(QString::fromLatin1(names[i]));
        // The item captures its index, not a name, and reads the file name when triggered, so a
        // later setItem changes what it opens.
        QObject::connect(m_items[i], &QAction::triggered, m_menu, [this, i, open] { open(fileName(i)); });
    }
}

void RecentLogsMenu::clear()
{
    // The submenu itself is hidden too; show makes it visible again only through a non-empty first
    // name.
    m_menu->menuAction()->setVisible(false);
    for (QAction *a : m_items) {
        a->setVisible(false);
        a->setText(QString());
    }
}

void RecentLogsMenu::show(const QStringList &names)
{
    for (int i = 0; i < int(m_items.size()); ++i) {
        // value gives an empty string past the list's end, so {"a.csv"} sets only item 0 and the
        // other two keep what they showed.
        if (names.value(i).isEmpty()) continue;
        setItem(i, names.value(i));
        if (i == 0) m_menu->menuAction()->setVisible(true);
    }
}

std::optional<QString> RecentLogsMenu::remember(const WindowPlacementStore &store, const QString &opened)
{
    const WindowPlacementStore::RecentLogs recent = store.rememberOpened(opened);
    // The first item shows the log as it was opened, also when the list kept another spelling of it.
    QStringList shown = recent.names;
    // Only a non-empty first name is replaced, so an empty list stays empty.
    if (!shown.value(0).isEmpty()) shown[0] = opened;
    show(shown);
    return recent.error;
}

// The caption leaves ".csv" out; the item keeps the file name itself, which it opens and which is stored.
void RecentLogsMenu::setItem(int item, const QString &fileName)
{
    QString caption = fileName;
    // All occurrences go, ignoring case: "Day1.CSV" is captioned "Day1" and still opens and stores
    // "Day1.CSV".
    caption.remove(".csv", Qt::CaseInsensitive);
    m_items[item]->setText(caption);
    m_items[item]->setData(fileName);
    m_items[item]->setVisible(true);
}

QString RecentLogsMenu::fileName(int item) const
{
    const QAction *entry = m_items[item];
    const QString name = entry->data().toString();
    // An item with a caption but no data opens its caption plus ".csv"; an item never set gives an
    // empty name.
    return name.isEmpty() && !entry->text().isEmpty() ? entry->text() + ".csv" : name;
}

QStringList RecentLogsMenu::names() const
{
    QStringList out;
    // Always three names, an unset item giving an empty one.
    for (int i = 0; i < int(m_items.size()); ++i)
        out.append(fileName(i));
    return out;
}
