#include "vhf_spots_window.h"

#include "config_windows.h"
#include "ini_file.h"
#include "program_folder.h"
#include "service.h"
#include "serviceops.h"
#include "window_placement.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>

TForm14::TForm14(QWidget *parent) : QMainWindow(parent)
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
    connect(MenuItem3, &QAction::triggered, this, &TForm14::MenuItem3Click);

    statusBar()->setObjectName("StatusBar1");
    statusBar()->setSizeGripEnabled(false);
    m_panel = new QLabel(this);
    m_panel->setObjectName("StatusBar1Panel0");
    statusBar()->addWidget(m_panel, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(20000);
    connect(Timer1, &QTimer::timeout, this, &TForm14::GetSpots);
    // The timer's start fetches once, so start-up waits for the first page.
    Timer1->start();
    GetSpots();
}

void TForm14::GetSpots()
{
    const vj::ServiceReply r = vj::fetchVhfSpotsPage(vj::serviceWebHost());
    if (!r.error) {
        setPanel(vj::VHF_OK_TEXT);
        Memo1->setPlainText(r.text());
        return;
    }
    setPanel(vj::vhfFailureText(*r.error));
    Timer1->stop();
    Memo1->clear();
}

void TForm14::FormShow()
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

void TForm14::FormHide()
{
    if (X14_INI.isEmpty()) return;
    vj::IniFile ini(X14_INI);
    vj::reportWindowStateError(this, vj::writePlacement(ini, SECTION, vj::placementOf(this)));
}

void TForm14::MenuItem3Click()
{
    close();
}

void TForm14::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TForm14::hideEvent(QHideEvent *event)
{
    QMainWindow::hideEvent(event);
    if (!event->spontaneous()) FormHide();
}

QString TForm14::panelText() const
{
    return m_panel->text();
}

void TForm14::setPanel(const QString &text)
{
    m_panel->setText(text);
    statusBar()->repaint();
}
