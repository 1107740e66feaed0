/*
 * Builds a fixed-size dialog of five labelled line edits with Save, Clear and Cancel buttons, and
 * keeps their text in the ini file given at construction, under section natter, keys moni1 to
 * moni5. The fields are emptied on construction and refilled from the file whenever the program
 * shows the dialog. Save writes them back and closes the dialog with accept only when every key
 * was written. Clear empties the fields without touching the file, and Cancel rejects.
 */
#include "chat_monitor_dialog.h"

#include "chat_parser.h"
#include "chat_widgets.h"
#include "ini_file.h"
#include "message_box.h"
#include "text.h"
#include "text_file.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace {
using vj::chat::makeWidget;
} // namespace

ChatMonitorDialog::ChatMonitorDialog(QString windowsIniPath, QWidget *parent)
    : QDialog(parent), m_windowsIniPath(std::move(windowsIniPath))
{
    setObjectName("NATTER_monitorForm");
    createControls();
    clearTerms();
    connect(saveButton, &QPushButton::clicked, this, &ChatMonitorDialog::saveTerms);
    connect(clearButton, &QPushButton::clicked, this, &ChatMonitorDialog::clearTerms);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

ChatMonitorDialog::~ChatMonitorDialog() = default;

void ChatMonitorDialog::createControls()
{
    setWindowTitle("NATTER Chat Monitor");
    setFixedSize(330, 260);
    for (int n = 1; n <= 5; ++n) {
        const int y = 16 + (n - 1) * 36;
        QLabel *label = makeWidget<QLabel>(this, QString("Label%1").arg(n), QRect(16, y + 4, 130, 20));
        label->setText(QString("Callsign or Term %1").arg(n));
        termEdits[n - 1] = makeWidget<QLineEdit>(this, QString("Edit%1").arg(n), QRect(150, y, 160, 24));
    }
    saveButton = makeWidget<QPushButton>(this, "Button1", QRect(16, 212, 90, 28));
    saveButton->setText("&Save");
    clearButton = makeWidget<QPushButton>(this, "Button2", QRect(120, 212, 90, 28));
    clearButton->setText("C&lear");
    cancelButton = makeWidget<QPushButton>(this, "Button3", QRect(224, 212, 90, 28));
    cancelButton->setText("&Cancel");
}

void ChatMonitorDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized dialog is
    // restored; only a show made by the program reloads, so unsaved edits survive that.
    if (!event->spontaneous()) loadTerms();
}

void ChatMonitorDialog::loadTerms()
{
    const vj::IniFile ini(m_windowsIniPath);
    for (int n = 1; n <= 5; ++n)
        termEdits[n - 1]->setText(ini.readString("natter", QString("moni%1").arg(n)));
}

void ChatMonitorDialog::saveTerms()
{
    vj::IniFile ini(m_windowsIniPath);
    for (int n = 1; n <= 5; ++n) {
        // Stops at the first key that fails: the keys before it stay written, the dialog stays
        // open and the error is shown.
        if (const auto error =
                ini.writeString("natter", QString("moni%1").arg(n), vj::trimCtl(termEdits[n - 1]->text()))) {
            vj::MessageBox::show(this, vj::fileWriteErrorText(*error), windowTitle(), QMessageBox::Ok,
                                 QMessageBox::Critical);
            return;
        }
    }
    accept();
}

void ChatMonitorDialog::clearTerms()
{
    for (QLineEdit *e : termEdits)
        e->clear();
}
