/*
 * Shows the service's spot page in a read-only, fixed-pitch text view and keeps it current. Each
 * program-initiated show and the constructor run a blocking fetch, and a 20 s timer starts
 * background fetches, one at a time. Each fetch draws a number from m_fetchCount, and only the
 * newest reply reaches showReply. A failed reply stops the timer and empties the view, while
 * placement is read from the windows ini file on showing and written back on hiding.
 */
#include "vhf_spots_window.h"

#include "config_windows.h"
#include "ini_file.h"
#include "program_folder.h"
#include "service.h"
#include "serviceops.h"
#include "transfer_wait.h"
#include "ui_helpers.h"
#include "window_placement.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

VhfSpotsWindow::VhfSpotsWindow(QString webHost, QWidget *parent) : QMainWindow(parent), m_webHost(std::move(webHost))
{
    setObjectName("Form14");
    setWindowTitle("VHF/UHF/Microwave Spots");
    resize(640, 400);
    windowsIniPath = vj::programPath(vj::paths::windowsIniFile);

    spotsMemo = new QPlainTextEdit(this);
    spotsMemo->setObjectName("Memo1");
    spotsMemo->setReadOnly(true);
    spotsMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed("Courier New");
    fixed.setStyleHint(QFont::TypeWriter);
    spotsMemo->setFont(fixed);
    setCentralWidget(spotsMemo);

    spotsMenu = new QMenu("Sp&ots", this);
    spotsMenu->setObjectName("MenuItem1");
    menuBar()->addMenu(spotsMenu);
    refreshAction = spotsMenu->addAction("manual refresh");
    refreshAction->setObjectName("MenuItem2");
    closeAction = spotsMenu->addAction("Close");
    closeAction->setObjectName("MenuItem3");
    connect(closeAction, &QAction::triggered, this, &VhfSpotsWindow::closeWindow);

    statusBar()->setObjectName("StatusBar1");
    m_panel = vj::addStatusPanel(statusBar(), "StatusBar1Panel0");

    refreshTimer = new QTimer(this);
    refreshTimer->setObjectName("Timer1");
    // 20000 ms; the timer's ticks go to the background fetch, so the window is not blocked between
    // showings.
    refreshTimer->setInterval(20000);
    connect(refreshTimer, &QTimer::timeout, this, &VhfSpotsWindow::fetchSpotsInBackground);
    // The timer's start fetches once, so start-up waits for the first page.
    refreshTimer->start();
    fetchSpots();
}

void VhfSpotsWindow::fetchSpots()
{
    // A tick while another request waits fetches once that one is over.
    if (vj::deferWhileWaiting(this, [this] { fetchSpots(); })) return;
    // Numbering lets an older background reply be dropped: a tick takes number 3, this call takes
    // 4 and shows its page, and when reply 3 arrives, 3 != 4, so it is discarded.
    const int fetch = ++m_fetchCount;
    const vj::ServiceReply r = vj::fetchVhfSpotsPage(m_webHost);
    if (fetch == m_fetchCount) showReply(r);
}

void VhfSpotsWindow::fetchSpotsInBackground()
{
    // A tick while a background request is still out is skipped, not queued.
    if (m_fetchingInBackground) return;
    m_fetchingInBackground = true;
    const int fetch = ++m_fetchCount;
    vj::fetchVhfSpotsPageInBackground(m_webHost, this, [this, fetch](const vj::ServiceReply &r) {
        // Cleared before the number check, so even a discarded reply frees the next tick.
        m_fetchingInBackground = false;
        if (fetch == m_fetchCount) showReply(r);
    });
}

void VhfSpotsWindow::showReply(const vj::ServiceReply &r)
{
    if (!r.error) {
        setPanel(vj::VHF_OK_TEXT);
        setPage(vj::plainLines(r.text()));
        return;
    }
    setPanel(vj::vhfFailureText(*r.error));
    // Ticks stop after a failure; prepareShow still fetches on the next showing.
    refreshTimer->stop();
    spotsMemo->clear();
}

void VhfSpotsWindow::clearSpots()
{
    spotsMemo->clear();
}

// A refresh keeps the reader's place: the scroll position, the cursor and the selection. Only a reader at the top
// stays at the top, where the new spots come in.
void VhfSpotsWindow::setPage(const QString &text)
{
    QScrollBar *down = spotsMemo->verticalScrollBar();
    QScrollBar *across = spotsMemo->horizontalScrollBar();
    // Read before setPlainText, which moves the scroll bars and the cursor back to the start.
    const bool atTop = down->value() == down->minimum();
    const int line = down->value(), column = across->value();
    const QTextCursor old = spotsMemo->textCursor();
    const int anchor = old.anchor(), position = old.position();

    spotsMemo->setPlainText(text);

    // characterCount includes the closing paragraph separator, so the last valid position is one
    // less: a 10-character page gives 11, end is 10, and an old cursor at 25 lands at 10.
    const int end = spotsMemo->document()->characterCount() - 1;
    QTextCursor kept(spotsMemo->document());
    // Anchor first, then position with KeepAnchor, so a selection survives with its direction.
    kept.setPosition(qMin(anchor, end));
    kept.setPosition(qMin(position, end), QTextCursor::KeepAnchor);
    spotsMemo->setTextCursor(kept);
    // QScrollBar::setValue clamps to the range, so a shorter page leaves the view at its new end.
    down->setValue(atTop ? down->minimum() : line);
    across->setValue(column);
}

void VhfSpotsWindow::prepareShow()
{
    if (!windowsIniPath.isEmpty()) {
        // A missing or damaged value keeps the placement the window has.
        const vj::IniFile ini(windowsIniPath);
        const QRect g = vj::placementOf(this);
        vj::placeWindow(
            this, QRect(ini.readInteger(SECTION, "left", g.left()), ini.readInteger(SECTION, "top", g.top()),
                        ini.readInteger(SECTION, "width", g.width()), ini.readInteger(SECTION, "height", g.height())));
    }
    setPanel(vj::VHF_READING_TEXT);
    fetchSpots();
}

void VhfSpotsWindow::savePlacement()
{
    if (windowsIniPath.isEmpty()) return;
    vj::IniFile ini(windowsIniPath);
    vj::reportWindowStateError(this, vj::writePlacement(ini, SECTION, vj::placementOf(this)));
}

void VhfSpotsWindow::closeWindow()
{
    close();
}

void VhfSpotsWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Spontaneous shows come from the window system, such as un-minimizing; only a show the
    // program asks for rereads the placement and fetches.
    if (!event->spontaneous()) prepareShow();
}

void VhfSpotsWindow::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    // Likewise, only a hide the program asks for, such as close(), writes the placement.
    if (!event->spontaneous()) savePlacement();
}

QString VhfSpotsWindow::panelText() const
{
    return m_panel->text();
}

void VhfSpotsWindow::setPanel(const QString &text)
{
    m_panel->setText(text);
    // Painted at once because fetchSpots then blocks before the event loop could paint, so the
    // reading text is visible during the wait.
    statusBar()->repaint();
}
