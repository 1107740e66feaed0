// The menu paths the README sends an operator to (File > "Create a Log", Config > "QRGs", "Modes" and ...)
// are the menus and items the windows of vj show, so a renamed item cannot leave the guide pointing nowhere.
#include "test_station.h"
#include "vj_windows.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QtTest>

namespace {
QString shown(QString text)
{
    return text.remove('&');
}

// Every menu path the text names: the menu's title, then each item below it. A list after a menu
// (Config > "QRGs", "Modes" and "PKR") is one path per item.
QList<QStringList> menuPaths(QString text)
{
    text.replace(QRegularExpression("\\s+"), " ");
    static const QRegularExpression path(R"re(\b([A-Za-z]+)((?: > "[^"]+")+)((?:(?:,|,? and|,? or) "[^"]+")*))re");
    static const QRegularExpression quoted(R"re("([^"]+)")re");
    QList<QStringList> out;
    for (auto m = path.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch found = m.next();
        QStringList chain{found.captured(1)};
        for (auto q = quoted.globalMatch(found.captured(2)); q.hasNext();)
            chain << q.next().captured(1);
        out << chain;
        for (auto q = quoted.globalMatch(found.captured(3)); q.hasNext();)
            out << (chain.mid(0, chain.size() - 1) << q.next().captured(1));
    }
    return out;
}

// The menu bars' menus of every window there is now, by their shown titles.
QList<QMenu *> topMenus()
{
    QList<QMenu *> out;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *bar = qobject_cast<QMenuBar *>(w))
            for (QAction *a : bar->actions())
                if (a->menu()) out << a->menu();
    return out;
}

// Empty when the path leads to an item; else where it breaks off.
QString follow(const QStringList &chain)
{
    QList<QAction *> level;
    for (QMenu *m : topMenus())
        if (shown(m->title()) == chain.first()) level << m->menuAction();
    if (level.isEmpty()) return "no menu \"" + chain.first() + "\"";
    for (int i = 1; i < chain.size(); ++i) {
        QList<QAction *> next;
        for (QAction *a : level)
            if (a->menu())
                for (QAction *item : a->menu()->actions())
                    if (shown(item->text()) == chain[i]) next << item;
        if (next.isEmpty()) return "no item \"" + chain[i] + "\" in " + chain.mid(0, i).join(" > ");
        level = next;
    }
    return QString();
}
} // namespace

class ReadmeNamesTest : public QObject {
    Q_OBJECT
private slots:
    void pathsAreFound_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QStringList>>("paths");
        QTest::newRow("one item") << R"(File > "Close" or the close box)" << QList<QStringList>{{"File", "Close"}};
        QTest::newRow("submenu") << R"(File > "Download" > "PKR Thesaurus" fetches)"
                                 << QList<QStringList>{{"File", "Download", "PKR Thesaurus"}};
        QTest::newRow("list") << R"(Config > "QRGs", "Modes", "PKR" and "Edit Global Config" open)"
                              << QList<QStringList>{{"Config", "QRGs"},
                                                    {"Config", "Modes"},
                                                    {"Config", "PKR"},
                                                    {"Config", "Edit Global Config"}};
        QTest::newRow("across a line end")
            << "while live > \"Live QSO\n  Upload\" is ticked" << QList<QStringList>{{"live", "Live QSO Upload"}};
    }

    // The reader of the README finds what an operator reads as a path.
    void pathsAreFound()
    {
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, paths);
        QCOMPARE(menuPaths(text), paths);
    }

    void everyMenuPathOfTheReadmeIsShown()
    {
        QFile readme(VJ_README);
        QVERIFY2(readme.open(QIODevice::ReadOnly), qPrintable(readme.errorString()));
        const QList<QStringList> paths = menuPaths(QString::fromUtf8(readme.readAll()));
        QVERIFY(!paths.isEmpty());

        TestStation station;
        station.writeLines("cfg/global.cfg", {"first=0"});
        VjWindows windows;
        QStringList broken;
        for (const QStringList &chain : paths)
            if (const QString why = follow(chain); !why.isEmpty()) broken << chain.join(" > ") + ": " + why;
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join("\n")));
    }
};

QTEST_MAIN(ReadmeNamesTest)
#include "tst_readme_names.moc"
