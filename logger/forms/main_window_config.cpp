// MainWindow: the quick start-up dialog, service profiles and the editor, the help and tool windows.
#include "main_window.h"

#include "chat_window.h"
#include "cluster_window.h"
#include "control_keys_window.h"
#include "info_dialog.h"
#include "message_box.h"
#include "modal_dialog.h"
#include "partial_check_window.h"
#include "process.h"
#include "profile_dialog.h"
#include "program_folder.h"
#include "startup_dialog.h"
#include "text.h"
#include "vhf_spots_window.h"
#include "vj_windows.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <functional>

namespace {
// Calls back on the main window's activation; an own object, since the window's event filter serves the entry
// line.
class ActivationHook : public QObject {
public:
    ActivationHook(QWidget *form, std::function<void()> activated)
        : QObject(form), m_form(form), m_activated(std::move(activated))
    {
        form->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Later, so a modal dialog does not run inside the activation itself.
        if (watched == m_form && event->type() == QEvent::WindowActivate) QTimer::singleShot(0, m_form, m_activated);
        return false;
    }

private:
    QWidget *m_form;
    std::function<void()> m_activated;
};

// Shows a companion window and gives it the keyboard.
void showActive(QWidget *w)
{
    w->show();
    w->raise();
    w->activateWindow();
}
} // namespace

// The tool windows leave the keyboard with the entry line.
void MainWindow::returnToCallField()
{
    activateWindow();
    callEdit->setFocus();
}

void MainWindow::connectWindowsAndConfig()
{
    new ActivationHook(this, [this] { offerQuickStart(); });
}

// ---- quick start-up, profiles, editor and restart ----

void MainWindow::offerQuickStart()
{
    if (!settings.firstRun) return;
    // Cleared first: the activation that follows the dialog must not offer it again.
    settings.firstRun = false;
    showQuickStart();
}

void MainWindow::showQuickStart()
{
    if (!m_windows.startupDialog()) return;
    if (m_windows.startupDialog()->exec() == QDialog::Accepted) restart();
}

void MainWindow::editConfigFile(const QString &name)
{
    editWithEditor(this, settings.editor, vj::programPath(vj::paths::cfgFolder + name));
}

void MainWindow::editFrequencies()
{
    editConfigFile(settings.bandFile);
}

void MainWindow::editModes()
{
    editConfigFile("modes.cfg");
}

void MainWindow::editProfiles()
{
    editConfigFile(settings.profileFile);
}

void MainWindow::editGlobalConfig()
{
    editConfigFile("global.cfg");
}

void MainWindow::loadConfig()
{
    if (!m_windows.profileDialog()) return;
    m_windows.profileDialog()->setProfiles(vj::paths::cfgFolder, settings.profileFile, settings.editor);
    if (m_windows.profileDialog()->exec() == QDialog::Accepted) restart();
}

void MainWindow::restart()
{
    if (!runClosingSteps()) return;
    // Where the program cannot be replaced, this one goes on as it was, so the operator is never left without it.
    if (auto error = vj::restartSelf()) {
        m_closed = false;
        vj::MessageBox::show(this, "VJ cannot be restarted: " + *error, "restart VJ", QMessageBox::Ok,
                             QMessageBox::Warning);
        return;
    }
    // Only a test's stand-in comes back: the program ends as the replaced one would.
    QCoreApplication::exit(0);
}

// ---- help and tool windows, Window menu ----

void MainWindow::showControlKeys()
{
    if (!m_windows.controlKeysWindow()) return;
    m_windows.controlKeysWindow()->show();
    returnToCallField();
}

void MainWindow::showInfo()
{
    setPanel(StatusPanelId::Message, QString());
    if (!m_windows.infoDialog()) return;
    m_windows.infoDialog()->setProgram(vj::cutBytes(settings.programCaption, 50), programVersion, programDate);
    vj::showUntilClosed(*m_windows.infoDialog());
}

void MainWindow::showPartialCheck()
{
    if (!m_windows.partialCheckWindow()) return;
    m_windows.partialCheckWindow()->clearMatches();
    m_windows.partialCheckWindow()->show();
    returnToCallField();
}

void MainWindow::showVhfSpots()
{
    if (!m_service.reachableOrSay()) return;
    if (!m_windows.vhfSpotsWindow()) return;
    m_windows.vhfSpotsWindow()->clearSpots();
    m_windows.vhfSpotsWindow()->show();
    returnToCallField();
}

void MainWindow::showDxSpider()
{
    if (!m_service.reachableOrSay()) return;
    if (!m_windows.clusterWindow()) return;
    m_windows.clusterWindow()->openFromLogger();
    showActive(m_windows.clusterWindow());
}

void MainWindow::showChat()
{
    if (!m_service.reachableOrSay()) return;
    if (!m_windows.chatWindow()) return;
    m_windows.chatWindow()->openFromLogger(vj::cutBytes(activation.locator, 6));
    showActive(m_windows.chatWindow());
}
