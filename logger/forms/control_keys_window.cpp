#include "control_keys_window.h"

#include "config_windows.h"
#include "ui_helpers.h"
#include "window_placement.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

ControlKeysWindow::ControlKeysWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName("Form12");
    setWindowTitle("CTL-Keys");
    resize(300, 240);

    Memo1 = vj::makeWidget<QPlainTextEdit>(this, "Memo1", QRect(8, 8, 284, 190));
    Memo1->setReadOnly(true);
    Memo1->viewport()->setCursor(Qt::ForbiddenCursor);
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Base, QColor(0xD7, 0xE4, 0xF2)); // the inactive caption gradient of the desktop
    Memo1->setPalette(p);
    Memo1->setPlainText(QStringList{"Enter: log", "Pos1:  jump to wkd call", "",
                                    "CTL-L: get locator or callsign from list", "CTL-N: jump to remarks/notes",
                                    "CTL-R: jump to references", "CTL-S: check calls for this locator",
                                    "CTL-W: wipe input fields", "", "Tab: next Field", "Space: mostly next field"}
                            .join('\n'));

    Button1 = vj::makeWidget<QPushButton>(this, "Button1", QRect(110, 206, 80, 25));
    Button1->setText("&Close");
    connect(Button1, &QPushButton::clicked, this, &ControlKeysWindow::Button1Click);
}

void ControlKeysWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void ControlKeysWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous()) FormHide();
}

void ControlKeysWindow::FormShow()
{
    if (auto r = vj::readPlacement(vj::IniFile(X12_INI), "ctlhelp")) vj::placeWindow(this, *r);
    Button1->setFocus();
}

void ControlKeysWindow::FormHide()
{
    if (X12_INI.isEmpty()) return;
    vj::IniFile ini(X12_INI);
    vj::reportWindowStateError(this, vj::writePlacement(ini, "ctlhelp", vj::placementOf(this)));
}

void ControlKeysWindow::Button1Click()
{
    hide();
}
