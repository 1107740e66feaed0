#include "vhf_spots_window.h"

#include "config_windows.h"
#include "ini_file.h"
#include "program_folder.h"
#include "service.h"
#include "serviceops.h"
#include "transfer_wait.h"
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

VhfSpotsWindow::VhfSpotsWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("Form14");
    setWindowTitle("VHF/UHF/Microwave Spots");
    resize(640, 400);
    X14_INI = vj::programPath("cfg/windows.ini");

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed("Courier New");
    fixed.setStyleHint(QFont::TypeWriter);
    Memo1->setFont(fixed);
    setCentralWidget(Memo1);

    MenuItem1 = new QMenu("Sp&ots", this);
    MenuItem1->setObjectName("MenuItem1");
    menuBar()->addMenu(MenuItem1);
    MenuItem2 = MenuItem1->addAction("manual refresh");
    MenuItem2->setObjectName("MenuItem2");
    MenuItem3 = MenuItem1->addAction("Close");
    MenuItem3->setObjectName("MenuItem3");
    connect(MenuItem3, &QAction::triggered, this, &VhfSpotsWindow::MenuItem3Click);

    statusBar()->setObjectName("StatusBar1");
    statusBar()->setSizeGripEnabled(false);
    m_panel = new QLabel(this);
    m_panel->setObjectName("StatusBar1Panel0");
    statusBar()->addWidget(m_panel, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(20000);
    connect(Timer1, &QTimer::timeout, this, &VhfSpotsWindow::GetSpots);
    // The timer's start fetches once, so start-up waits for the first page.
    Timer1->start();
    GetSpots();
}

void VhfSpotsWindow::GetSpots()
{
    // A tick while another request waits fetches once that one is over.
    if (vj::deferWhileWaiting(this, [this] { GetSpots(); })) return;
    const vj::ServiceReply r = vj::fetchVhfSpotsPage(vj::serviceWebHost());
    if (!r.error) {
        setPanel(vj::VHF_OK_TEXT);
        setPage(vj::plainLines(r.text()));
        return;
    }
    setPanel(vj::vhfFailureText(*r.error));
    Timer1->stop();
    Memo1->clear();
}

// A refresh keeps the reader's place: the scroll position, the cursor and the selection. Only a reader at the top
// stays at the top, where the new spots come in.
void VhfSpotsWindow::setPage(const QString &text)
{
    QScrollBar *down = Memo1->verticalScrollBar();
    QScrollBar *across = Memo1->horizontalScrollBar();
    const bool atTop = down->value() == down->minimum();
    const int line = down->value(), column = across->value();
    const QTextCursor old = Memo1->textCursor();
    const int anchor = old.anchor(), position = old.position();

    Memo1->setPlainText(text);

    const int end = Memo1->document()->characterCount() - 1;
    QTextCursor kept(Memo1->document());
    kept.setPosition(qMin(anchor, end));
    kept.setPosition(qMin(position, end), QTextCursor::KeepAnchor);
    Memo1->setTextCursor(kept);
    down->setValue(atTop ? down->minimum() : line);
    across->setValue(column);
}

void VhfSpotsWindow::FormShow()
{
    if (!X14_INI.isEmpty()) {
        // A missing or damaged value keeps the placement the window has.
        const vj::IniFile ini(X14_INI);
        const QRect g = vj::placementOf(this);
        vj::placeWindow(
            this, QRect(ini.readInteger(SECTION, "left", g.left()), ini.readInteger(SECTION, "top", g.top()),
                        ini.readInteger(SECTION, "width", g.width()), ini.readInteger(SECTION, "height", g.height())));
    }
    setPanel(vj::VHF_READING_TEXT);
    GetSpots();
}

void VhfSpotsWindow::FormHide()
{
    if (X14_INI.isEmpty()) return;
    vj::IniFile ini(X14_INI);
    vj::reportWindowStateError(this, vj::writePlacement(ini, SECTION, vj::placementOf(this)));
}

void VhfSpotsWindow::MenuItem3Click()
{
    close();
}

void VhfSpotsWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void VhfSpotsWindow::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    if (!event->spontaneous()) FormHide();
}

QString VhfSpotsWindow::panelText() const
{
    return m_panel->text();
}

void VhfSpotsWindow::setPanel(const QString &text)
{
    m_panel->setText(text);
    statusBar()->repaint();
}
