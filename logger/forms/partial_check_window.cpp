#include "partial_check_window.h"

#include "config_windows.h"
#include "window_placement.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

PartialCheckWindow::PartialCheckWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName("Form13");
    setWindowTitle("Partial Check");
    setFixedSize(360, 150);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(8, 8, 344, 100);
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->viewport()->setCursor(Qt::ForbiddenCursor);
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Base, QColor(0xD7, 0xE4, 0xF2)); // the inactive caption gradient of the desktop
    Memo1->setPalette(p);

    Button1 = new QPushButton("&Close", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(140, 116, 80, 25);
    connect(Button1, &QPushButton::clicked, this, &PartialCheckWindow::Button1Click);
}

void PartialCheckWindow::Button1Click()
{
    hide();
}

void PartialCheckWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void PartialCheckWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous()) FormHide();
}

// The fixed size of the frame wins over a stored size.
void PartialCheckWindow::FormShow()
{
    if (auto r = vj::readPlacement(vj::IniFile(X13_INI), "partial")) vj::placeWindow(this, *r);
}

void PartialCheckWindow::FormHide()
{
    if (X13_INI.isEmpty()) return;
    vj::IniFile ini(X13_INI);
    vj::reportWindowStateError(this, vj::writePlacement(ini, "partial", vj::placementOf(this)));
}
