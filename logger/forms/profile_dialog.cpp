/*
 * Lists the configuration profiles of a folder below the program folder, stores the one chosen, or
 * opens one in an external editor. showProfiles rebuilds the list and forgets the choice on every
 * show and every reactivation. Making a row current or clicking it sets m_chosen and the status
 * text. useProfile writes the choice and accepts, or rejects when nothing is chosen or the write
 * fails. The free function editWithEditor runs the editor and blocks until it exits.
 */
#include "profile_dialog.h"

#include "config_profiles.h"
#include "message_box.h"
#include "process.h"
#include "program_folder.h"
#include "ui_helpers.h"

#include <QEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>

using vj::makeWidget;

void editWithEditor(QWidget *parent, const QString &editor, const QString &path)
{
    // When no command can be built, editorCommand gives a refusal text; it is shown as a warning
    // and nothing is started.
    const vj::EditorCommand c = vj::editorCommand(editor, path);
    if (!c.refusal.isEmpty()) {
        vj::MessageBox::show(parent, c.refusal, "Editor", QMessageBox::Ok, QMessageBox::Warning);
        return;
    }
    // startAndWait blocks until the editor exits; only a failure to start gives an error text for
    // the box.
    if (auto error = vj::startAndWait(c.program, c.arguments))
        vj::MessageBox::show(parent, "The editor cannot be started: " + *error, "Editor", QMessageBox::Ok,
                             QMessageBox::Warning);
}

ProfileDialog::ProfileDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form10");
    setWindowTitle("Load Configuration File");
    resize(640, 300);

    profileGrid = makeWidget<QTableWidget>(this, "StringGrid1", QRect(8, 8, 624, 220));
    profileGrid->setColumnCount(2);
    profileGrid->horizontalHeader()->hide();
    profileGrid->verticalHeader()->hide();
    // Read-only cells, whole rows, one at a time: the current row is the only selection there is.
    profileGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    profileGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    profileGrid->setSelectionMode(QAbstractItemView::SingleSelection);

    selectButton = makeWidget<QPushButton>(this, "Button1", QRect(8, 236, 90, 28));
    selectButton->setText("&Select");
    editButton = makeWidget<QPushButton>(this, "Button3", QRect(106, 236, 90, 28));
    editButton->setText("&Edit");
    cancelButton = makeWidget<QPushButton>(this, "Button2", QRect(542, 236, 90, 28));
    cancelButton->setText("Cancel");
    statusBar = makeWidget<QStatusBar>(this, "StatusBar1", QRect(0, 272, 640, 28));
    statusPanel = vj::addStatusPanel(statusBar, "StatusBar1Panel0");

    // The current row is the choice, whether a click, the arrow keys or a double click made it current.
    connect(profileGrid, &QTableWidget::currentCellChanged, this, &ProfileDialog::selectProfile);
    // Clicking the row that is already current sends no current-cell change, so the click sets the
    // choice and status text again.
    connect(profileGrid, &QTableWidget::cellClicked, this, &ProfileDialog::selectProfile);
    // A double click selects its row and uses it at once, as Select would.
    connect(profileGrid, &QTableWidget::cellDoubleClicked, this, &ProfileDialog::chooseProfile);
    connect(selectButton, &QPushButton::clicked, this, &ProfileDialog::useProfile);
    connect(editButton, &QPushButton::clicked, this, &ProfileDialog::editProfile);
    connect(cancelButton, &QPushButton::clicked, this, &ProfileDialog::cancel);
}

// Filled when shown as well, so the list is there even when the platform does not activate the dialog.
void ProfileDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    showProfiles();
}

void ProfileDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The list is rebuilt only when the visible dialog becomes the active window; losing
    // activation, or any change while hidden, leaves it as it is.
    if (event->type() == QEvent::ActivationChange && isVisible() && isActiveWindow()) showProfiles();
}

void ProfileDialog::setProfiles(const QString &folder, const QString &active, const QString &editor)
{
    m_folder = folder;
    m_active = active;
    m_editor = editor;
}

QString ProfileDialog::folderPath() const
{
    return vj::programPath(m_folder);
}

void ProfileDialog::showProfiles()
{
    // Each rebuild forgets the choice, so Select before a new pick counts as Cancel.
    m_chosen.clear();
    setWindowTitle("Load Configuration File [" + m_active + "]");
    // Old items are dropped and the columns set again, so repeated rebuilds never add rows twice.
    profileGrid->clearContents();
    profileGrid->setRowCount(0);
    profileGrid->setColumnCount(2);
    profileGrid->setColumnWidth(0, 100);
    profileGrid->setColumnWidth(1, 520);
    statusBar->clearMessage();
    for (const vj::ProfileEntry &p : vj::listProfiles(folderPath())) {
        const int row = profileGrid->rowCount();
        profileGrid->insertRow(row);
        profileGrid->setItem(row, 0, new QTableWidgetItem(p.fileName));
        profileGrid->setItem(row, 1, new QTableWidgetItem(p.description));
        // Each entry with an error overwrites the panel, so only the last error stays shown.
        if (!p.error.isEmpty()) statusPanel->setText("File handling error occurred. Details: " + p.error);
    }
    // No row is current after a rebuild, which keeps m_chosen empty until the user picks one.
    profileGrid->setCurrentCell(-1, -1);
    // The list takes the keys, so Up and Down choose a row at once.
    profileGrid->setFocus();
}

void ProfileDialog::selectProfile()
{
    const int row = profileGrid->currentRow();
    // No current row, or a row lacking a cell, clears the choice rather than keeping an older one.
    if (row < 0 || !profileGrid->item(row, 0) || !profileGrid->item(row, 1)) {
        m_chosen.clear();
        return;
    }
    // The whole file name: the column may show it cut, but cfg.cfg and the editor need all of it.
    const QString name = profileGrid->item(row, 0)->text();
    statusPanel->setText(vj::profileSelectedText(name, profileGrid->item(row, 1)->text()));
    m_chosen = name;
}

void ProfileDialog::chooseProfile()
{
    selectProfile();
    useProfile();
}

void ProfileDialog::useProfile()
{
    // Nothing chosen: Select closes the dialog as Cancel does.
    if (m_chosen.isEmpty()) {
        reject();
        return;
    }
    // A write error is shown as critical and the dialog rejected, so the caller does not act as if
    // the choice were stored.
    if (auto error = vj::writeProfileChoice(folderPath(), m_chosen)) {
        vj::MessageBox::show(this, "File handling error occurred. Details: EInOutError\\" + *error, "Error",
                             QMessageBox::Ok, QMessageBox::Critical);
        reject();
        return;
    }
    accept();
}

void ProfileDialog::editProfile()
{
    // Edit does nothing until a row is chosen.
    if (m_chosen.isEmpty()) return;
    // The path is the folder path followed directly by the name, so the folder needs its trailing
    // separator ("cfg/").
    editWithEditor(this, m_editor, folderPath() + m_chosen);
    // Coming back from the editor shows the list anew, as a reactivation does.
    showProfiles();
}

void ProfileDialog::cancel()
{
    reject();
}
