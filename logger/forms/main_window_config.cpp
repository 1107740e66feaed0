// TForm1: the quick start-up dialog, service profiles and the editor, the help and tool windows.
#include "main_window.h"

#include "chat_window.h"
#include "cluster_window.h"
#include "control_keys_window.h"
#include "info_dialog.h"
#include "message_box.h"
#include "partial_check_window.h"
#include "process.h"
#include "profile_dialog.h"
#include "program_folder.h"
#include "service.h"
#include "startup_dialog.h"
#include "text.h"
#include "vhf_spots_window.h"
#include "vj_windows.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

namespace {
// Calls back on the main window's activation; an own object, since the window's event filter serves the entry
// line.
class ActivationHook : public QObject {
public:
    ActivationHook(TForm1 *form) : QObject(form), m_form(form) { form->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Later, so a modal dialog does not run inside the activation itself.
        if (watched == m_form && event->type() == QEvent::WindowActivate)
            QTimer::singleShot(0, m_form, &TForm1::FormActivate);
        return false;
    }

private:
    TForm1 *m_form;
};

// The reachability test of the windows that talk to the service; unreachable: the box, and nothing opens.
bool reachableOrSaySo(TForm1 *form)
{
    if (form->CheckInternet(1)) return true;
    vj::MessageBox::show(form, vj::unreachableText);
    return false;
}

// The tool windows leave the keyboard with the entry line.
void backToCallField(TForm1 *form)
{
    form->activateWindow();
    form->callEdit->setFocus();
}

// Shows a companion window and gives it the keyboard.
void showActive(QWidget *w)
{
    w->show();
    w->raise();
    w->activateWindow();
}
} // namespace

void TForm1::connectWindowsAndConfig()
{
    new ActivationHook(this);
    connect(quickStartAction, &QAction::triggered, this, &TForm1::showQuickStart);
    connect(frequenciesAction, &QAction::triggered, this, &TForm1::editFrequencies);
    connect(modesAction, &QAction::triggered, this, &TForm1::editModes);
    connect(profilesAction, &QAction::triggered, this, &TForm1::editProfiles);
    connect(loadConfigAction, &QAction::triggered, this, &TForm1::loadConfig);
    connect(globalConfigAction, &QAction::triggered, this, &TForm1::editGlobalConfig);
    connect(restartAction, &QAction::triggered, this, &TForm1::restart);
    connect(controlKeysAction, &QAction::triggered, this, &TForm1::showControlKeys);
    connect(infoAction, &QAction::triggered, this, &TForm1::showInfo);
    connect(partialCheckAction, &QAction::triggered, this, &TForm1::showPartialCheck);
    connect(vhfSpotsAction, &QAction::triggered, this, &TForm1::showVhfSpots);
    connect(dxSpiderAction, &QAction::triggered, this, &TForm1::showDxSpider);
    connect(chatAction, &QAction::triggered, this, &TForm1::showChat);
}

// ---- quick start-up, profiles, editor and restart ----

void TForm1::FormActivate()
{
    if (firstRun != "1") return;
    // Cleared first: the activation that follows the dialog must not offer it again.
    firstRun = "0";
    showQuickStart();
}

void TForm1::showQuickStart()
{
    if (!startupDialog) return;
    startupDialog->exec();
    if (startupDialog->saved()) restart();
}

void TForm1::editConfigFile(const QString &name)
{
    editWithEditor(this, editor, vj::programPath(YPATHCFG + name));
}

void TForm1::editFrequencies()
{
    editConfigFile(bandFile);
}

void TForm1::editModes()
{
    editConfigFile("modes.cfg");
}

void TForm1::editProfiles()
{
    editConfigFile(profileFile);
}

void TForm1::editGlobalConfig()
{
    editConfigFile("global.cfg");
}

void TForm1::loadConfig()
{
    if (!profileDialog) return;
    profileDialog->setProfiles(YPATHCFG, profileFile, editor);
    profileDialog->exec();
    if (profileDialog->restartNeeded()) restart();
}

void TForm1::restart()
{
    if (!leaveLog()) return;
    // Without a new instance this one keeps running, so the operator is never left without the program.
    if (auto error = vj::restartSelf()) {
        vj::MessageBox::show(this, "VJ cannot be restarted: " + *error, "restart VJ", QMessageBox::Ok,
                             QMessageBox::Warning);
        return;
    }
    QCoreApplication::exit(0);
}

// ---- help and tool windows, Window menu ----

void TForm1::showControlKeys()
{
    if (!controlKeysWindow) return;
    controlKeysWindow->windowsIniPath = vj::programPath(YWINDOWSINI);
    controlKeysWindow->show();
    backToCallField(this);
}

void TForm1::showInfo()
{
    setPanel(1, QString());
    if (!infoDialog) return;
    infoDialog->setProgram(vj::cutBytes(programCaption, 50), YPGMVERSION, YPGMDATE);
    infoDialog->exec();
}

void TForm1::showPartialCheck()
{
    if (!partialCheckWindow) return;
    partialCheckWindow->windowsIniPath = vj::programPath(YWINDOWSINI);
    partialCheckWindow->matchesMemo->clear();
    partialCheckWindow->show();
    backToCallField(this);
}

void TForm1::showVhfSpots()
{
    if (!reachableOrSaySo(this)) return;
    if (!vhfSpotsWindow) return;
    vhfSpotsWindow->windowsIniPath = vj::programPath(YWINDOWSINI);
    vhfSpotsWindow->spotsMemo->clear();
    vhfSpotsWindow->show();
    backToCallField(this);
}

void TForm1::showDxSpider()
{
    if (!reachableOrSaySo(this)) return;
    if (!clusterWindow) return;
    clusterWindow->infoAction->setVisible(false);
    clusterWindow->clusterPane->clear();
    showActive(clusterWindow);
}

void TForm1::showChat()
{
    if (!reachableOrSaySo(this)) return;
    if (!chatWindow) return;
    chatWindow->ownLocator = vj::cutBytes(YMYLOCATOR, 6);
    chatWindow->startedByLogger = true;
    showActive(chatWindow);
}
