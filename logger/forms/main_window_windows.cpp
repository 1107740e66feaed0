// TForm1: showing and closing the main window (placement and recent logs), the activation parameters dialog
// from the log road.
#include "main_window.h"

#include "activation_dialog.h"
#include "ini_file.h"
#include "program_folder.h"
#include "text.h"
#include "vj_windows.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QShowEvent>

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TForm1::closeEvent(QCloseEvent *event)
{
    FormClose();
    QMainWindow::closeEvent(event);
}

void TForm1::FormShow()
{
    vj::IniFile ini(vj::programPath(YWINDOWSINI));
    // A first run or a damaged section keeps the designed placement.
    bool ok[4] = {false, false, false, false};
    const int top = vj::toIntOr(ini.readString("Main", "top"), 0, &ok[0]);
    const int left = vj::toIntOr(ini.readString("Main", "left"), 0, &ok[1]);
    const int height = vj::toIntOr(ini.readString("Main", "height"), 0, &ok[2]);
    const int width = vj::toIntOr(ini.readString("Main", "width"), 0, &ok[3]);
    if (ok[0] && ok[1] && ok[2] && ok[3] && width > 0 && height > 0) setGeometry(left, top, width, height);

    QAction *entries[3] = {MenuItem58, MenuItem59, MenuItem60};
    for (int i = 0; i < 3; ++i) {
        const QString value = vj::cutBytes(vj::trimCtl(ini.readString("lastlog", QString::number(i + 1))), 50);
        if (value.isEmpty()) continue;
        QString caption = value;
        caption.remove(".csv", Qt::CaseInsensitive);
        entries[i]->setText(caption);
        entries[i]->setVisible(true);
        if (i == 0) MenuItem57->menuAction()->setVisible(true);
    }
    if (!YCFGUSR.isEmpty()) setWindowTitle(YPGMCAPTION + " " + YPGMVERSION + " [PKR-User: " + YCFGUSR + "]");
}

void TForm1::FormClose()
{
    vj::IniFile ini(vj::programPath(YWINDOWSINI));
    const QRect g = geometry();
    ini.writeString("Main", "top", QString::number(g.top()));
    ini.writeString("Main", "left", QString::number(g.left()));
    ini.writeString("Main", "height", QString::number(g.height()));
    ini.writeString("Main", "width", QString::number(g.width()));
    QAction *entries[3] = {MenuItem58, MenuItem59, MenuItem60};
    for (int i = 0; i < 3; ++i) {
        const QString caption = entries[i]->text();
        ini.writeString("lastlog", QString::number(i + 1), caption.isEmpty() ? QString() : caption + ".csv");
    }
}

void TForm1::askActivationParameters()
{
    if (Form4) {
        Form4->ini(YCFGURL, YCFGHHC);
        Form4->exec();
    }
    MoveFieldsForm4();
}
