/*
 * Shows a fixed, read-only list of the logger's control-key shortcuts, with a Close button that
 * only hides the window. The window's placement is kept in the ini file given at construction,
 * under the "ctlhelp" key. It is restored whenever the program itself shows the window and saved
 * whenever the program hides it. Show and hide events that come from the window system leave the
 * file alone.
 */
#include "control_keys_window.h"

#include "placement_ini.h"
#include "ui_helpers.h"
#include "window_placement.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

ControlKeysWindow::ControlKeysWindow(QString windowsIniPath, QWidget *parent)
    : QWidget(parent), m_windowsIniPath(std::move(windowsIniPath))
{
    setObjectName("Form12");
    setWindowTitle("CTL-Keys");
    resize(300, 240);

    keysMemo = vj::makeWidget<QPlainTextEdit>(this, "Memo1", QRect(8, 8, 284, 190));
    keysMemo->setReadOnly(true);
    // The forbidden cursor over the text marks the list as something to read, not to edit.
    keysMemo->viewport()->setCursor(Qt::ForbiddenCursor);
    QPalette p = keysMemo->palette();
    p.setColor(QPalette::Base, QColor(0xD7, 0xE4, 0xF2)); // the inactive caption gradient of the desktop
    keysMemo->setPalette(p);
    keysMemo->setPlainText(QStringList{"Enter: log", "Pos1:  jump to wkd call", "",
                                       "CTL-L: get locator or callsign from list", "CTL-N: jump to remarks/notes",
                                       "CTL-R: jump to references", "CTL-S: check calls for this locator",
                                       "CTL-W: wipe input fields", "", "Tab: next Field", "Space: mostly next field"}
                               .join('\n'));

    closeButton = vj::makeWidget<QPushButton>(this, "Button1", QRect(110, 206, 80, 25));
    closeButton->setText("&Close");
    connect(closeButton, &QPushButton::clicked, this, &ControlKeysWindow::closeWindow);
}

void ControlKeysWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as restoring from the taskbar; only a
    // show the program asks for moves the window.
    if (!event->spontaneous()) restorePlacement();
}

void ControlKeysWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous()) savePlacement();
}

void ControlKeysWindow::restorePlacement()
{
    // When no placement is read, the window stays where it is; focus still goes to Close, so Enter
    // or Space closes it at once.
    if (auto r = vj::readPlacement(vj::IniFile(m_windowsIniPath), "ctlhelp")) vj::placeWindow(this, *r);
    closeButton->setFocus();
}

void ControlKeysWindow::savePlacement()
{
    // With no ini path there is nowhere to save, so nothing is written and no error is reported.
    if (m_windowsIniPath.isEmpty()) return;
    vj::IniFile ini(m_windowsIniPath);
    vj::reportWindowStateError(this, vj::writePlacement(ini, "ctlhelp", vj::placementOf(this)));
}

void ControlKeysWindow::closeWindow()
{
    // Hiding keeps the object for the next show, and the non-spontaneous hide event saves the
    // placement.
    hide();
}
