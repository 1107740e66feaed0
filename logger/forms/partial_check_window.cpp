/*
 * A fixed-size tool window whose read-only memo shows the lines handed to showMatches and gives
 * them back through matches. Close only hides it. Its placement is read from section "partial" of
 * the ini file when the program shows it and written there when the program hides it, so the
 * position carries over between showings and runs.
 */
#include "partial_check_window.h"

#include "placement_ini.h"
#include "window_placement.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

PartialCheckWindow::PartialCheckWindow(QString windowsIniPath, QWidget *parent)
    : QWidget(parent), m_windowsIniPath(std::move(windowsIniPath))
{
    setObjectName("Form13");
    setWindowTitle("Partial Check");
    setFixedSize(360, 150);

    matchesMemo = new QPlainTextEdit(this);
    matchesMemo->setObjectName("Memo1");
    matchesMemo->setGeometry(8, 8, 344, 100);
    matchesMemo->setReadOnly(true);
    // Without focus and with a forbidden cursor, the memo is display only and typed keys stay with
    // the window that had them.
    matchesMemo->setFocusPolicy(Qt::NoFocus);
    matchesMemo->viewport()->setCursor(Qt::ForbiddenCursor);
    QPalette p = matchesMemo->palette();
    p.setColor(QPalette::Base, QColor(0xD7, 0xE4, 0xF2)); // the inactive caption gradient of the desktop
    matchesMemo->setPalette(p);

    closeButton = new QPushButton("&Close", this);
    closeButton->setObjectName("Button1");
    closeButton->setGeometry(140, 116, 80, 25);
    connect(closeButton, &QPushButton::clicked, this, &PartialCheckWindow::closeWindow);
}

void PartialCheckWindow::closeWindow()
{
    // Hiding keeps the widget and its lines; hideEvent then stores the placement.
    hide();
}

QStringList PartialCheckWindow::matches() const
{
    // An empty memo gives a list with one empty string, not an empty list.
    return matchesMemo->toPlainText().split('\n');
}

void PartialCheckWindow::showMatches(const QStringList &lines)
{
    matchesMemo->setPlainText(lines.join('\n'));
}

void PartialCheckWindow::clearMatches()
{
    matchesMemo->clear();
}

void PartialCheckWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show and hide events come from the window system, e.g. minimizing and restoring,
    // so only showing and hiding by the program read or write the placement.
    if (!event->spontaneous()) restorePlacement();
}

void PartialCheckWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous()) savePlacement();
}

// The fixed size of the frame wins over a stored size.
void PartialCheckWindow::restorePlacement()
{
    // With no stored placement the window keeps the position Qt gives it.
    if (auto r = vj::readPlacement(vj::IniFile(m_windowsIniPath), "partial")) vj::placeWindow(this, *r);
}

void PartialCheckWindow::savePlacement()
{
    // Without an ini path nothing is written and no error is reported.
    if (m_windowsIniPath.isEmpty()) return;
    vj::IniFile ini(m_windowsIniPath);
    vj::reportWindowStateError(this, vj::writePlacement(ini, "partial", vj::placementOf(this)));
}
