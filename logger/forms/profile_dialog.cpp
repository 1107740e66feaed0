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
    const vj::EditorCommand c = vj::editorCommand(editor, path);
    if (!c.refusal.isEmpty()) {
        vj::MessageBox::show(parent, c.refusal, "Editor", QMessageBox::Ok, QMessageBox::Warning);
        return;
    }
    if (auto error = vj::startAndWait(c.program, c.arguments))
        vj::MessageBox::show(parent, "The editor cannot be started: " + *error, "Editor", QMessageBox::Ok,
                             QMessageBox::Warning);
}

namespace {
QString cfgFolder()
{
    return vj::programPath(X10PATHCFG);
}
} // namespace

ProfileDialog::ProfileDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form10");
    setWindowTitle("Load Configuration File");
    resize(640, 300);

    StringGrid1 = makeWidget<QTableWidget>(this, "StringGrid1", QRect(8, 8, 624, 220));
    StringGrid1->setColumnCount(2);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);

    Button1 = makeWidget<QPushButton>(this, "Button1", QRect(8, 236, 90, 28));
    Button1->setText("&Select");
    Button3 = makeWidget<QPushButton>(this, "Button3", QRect(106, 236, 90, 28));
    Button3->setText("&Edit");
    Button2 = makeWidget<QPushButton>(this, "Button2", QRect(542, 236, 90, 28));
    Button2->setText("Cancel");
    StatusBar1 = makeWidget<QStatusBar>(this, "StatusBar1", QRect(0, 272, 640, 28));
    StatusBar1->setSizeGripEnabled(false);

    // The current row is the choice, whether a click, the arrow keys or a double click made it current.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, &ProfileDialog::StringGrid1Click);
    connect(StringGrid1, &QTableWidget::cellClicked, this, &ProfileDialog::StringGrid1Click);
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, &ProfileDialog::StringGrid1DblClick);
    connect(Button1, &QPushButton::clicked, this, &ProfileDialog::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &ProfileDialog::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &ProfileDialog::Button2Click);
}

// Filled when shown as well, so the list is there even when the platform does not activate the dialog.
void ProfileDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void ProfileDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isVisible() && isActiveWindow()) FormActivate();
}

void ProfileDialog::FormActivate()
{
    X10RESTART = false;
    X10NEWCFG.clear();
    setWindowTitle("Load Configuration File [" + X10CFGCFG + "]");
    StringGrid1->clearContents();
    StringGrid1->setRowCount(0);
    StringGrid1->setColumnCount(2);
    StringGrid1->setColumnWidth(0, 100);
    StringGrid1->setColumnWidth(1, 520);
    StatusBar1->clearMessage();
    for (const vj::ProfileEntry &p : vj::listProfiles(cfgFolder())) {
        const int row = StringGrid1->rowCount();
        StringGrid1->insertRow(row);
        StringGrid1->setItem(row, 0, new QTableWidgetItem(p.fileName));
        StringGrid1->setItem(row, 1, new QTableWidgetItem(p.description));
        if (!p.error.isEmpty()) StatusBar1->showMessage("File handling error occurred. Details: " + p.error);
    }
    StringGrid1->setCurrentCell(-1, -1);
    // The list takes the keys, so Up and Down choose a row at once.
    StringGrid1->setFocus();
}

void ProfileDialog::StringGrid1Click()
{
    const int row = StringGrid1->currentRow();
    if (row < 0 || !StringGrid1->item(row, 0) || !StringGrid1->item(row, 1)) {
        X10NEWCFG.clear();
        return;
    }
    // The whole file name: the column may show it cut, but cfg.cfg and the editor need all of it.
    const QString name = StringGrid1->item(row, 0)->text();
    StatusBar1->showMessage(vj::profileSelectedText(name, StringGrid1->item(row, 1)->text()));
    X10NEWCFG = name;
}

void ProfileDialog::StringGrid1DblClick()
{
    StringGrid1Click();
    Button1Click();
}

void ProfileDialog::Button1Click()
{
    if (!X10NEWCFG.isEmpty()) {
        if (auto error = vj::writeProfileChoice(cfgFolder(), X10NEWCFG)) {
            vj::MessageBox::show(this, "File handling error occurred. Details: EInOutError\\" + *error, "Error",
                                 QMessageBox::Ok, QMessageBox::Critical);
        } else {
            X10RESTART = true;
        }
    }
    accept();
}

void ProfileDialog::Button3Click()
{
    if (X10NEWCFG.isEmpty()) return;
    editWithEditor(this, X10EDITOR, cfgFolder() + X10NEWCFG);
    // Coming back from the editor shows the list anew, as a reactivation does.
    FormActivate();
}

void ProfileDialog::Button2Click()
{
    reject();
}
