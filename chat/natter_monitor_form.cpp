/*
 * Edits five watch terms kept in section natter of the ini at windowsIniPath, under keys moni1 to
 * moni5. A show the program asks for loads them. Save writes them and accepts. Clear empties only
 * the fields, and Cancel rejects without writing.
 */
#include "natter_monitor_form.h"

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
TNATTER_monitorForm *firstInstance = nullptr;
} // namespace

TNATTER_monitorForm::TNATTER_monitorForm(QWidget *parent) : QDialog(parent)
{
    setObjectName("NATTER_monitorForm");
    // While the first dialog lives, later dialogs never replace it as the one instance() returns.
    if (!firstInstance) firstInstance = this;
    createControls();
    for (QLineEdit *e : edits())
        e->clear();
    connect(Button1, &QPushButton::clicked, this, &TNATTER_monitorForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TNATTER_monitorForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
}

TNATTER_monitorForm::~TNATTER_monitorForm()
{
    if (firstInstance == this) firstInstance = nullptr;
}

TNATTER_monitorForm *TNATTER_monitorForm::instance()
{
    return firstInstance;
}

void TNATTER_monitorForm::createControls()
{
    setWindowTitle("NATTER Chat Monitor");
    setFixedSize(330, 260);
    for (int n = 1; n <= 5; ++n) {
        // Rows sit 36 pixels apart: row 1 at y 16 and row 5 at 16 + 4 * 36 = 160. The last edit
        // therefore ends at 184, above the buttons at 212.
        const int y = 16 + (n - 1) * 36;
        QLabel *label = makeWidget<QLabel>(this, QString("Label%1").arg(n), QRect(16, y + 4, 130, 20));
        label->setText(QString("Callsign or Term %1").arg(n));
        QLineEdit *edit = makeWidget<QLineEdit>(this, QString("Edit%1").arg(n), QRect(150, y, 160, 24));
        // Stores the new edit by row, so n = 3 fills Edit3.
        QLineEdit **fields[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
        *fields[n - 1] = edit;
    }
    Button1 = makeWidget<QPushButton>(this, "Button1", QRect(16, 212, 90, 28));
    Button1->setText("&Save");
    Button2 = makeWidget<QPushButton>(this, "Button2", QRect(120, 212, 90, 28));
    Button2->setText("C&lear");
    Button3 = makeWidget<QPushButton>(this, "Button3", QRect(224, 212, 90, 28));
    Button3->setText("&Cancel");
}

void TNATTER_monitorForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Reloads only on shows the program asks for. A restore from the window system is spontaneous,
    // so it keeps unsaved edits.
    if (!event->spontaneous()) FormShow();
}

void TNATTER_monitorForm::FormShow()
{
    const vj::IniFile ini(windowsIniPath);
    for (int n = 1; n <= 5; ++n)
        edits()[n - 1]->setText(ini.readString("natter", QString("moni%1").arg(n)));
}

void TNATTER_monitorForm::Button1Click()
{
    vj::IniFile ini(windowsIniPath);
    // Writing stops at the first failure, which is reported while the dialog stays open. Keys
    // written before it keep their new values.
    for (int n = 1; n <= 5; ++n) {
        if (const auto error =
                ini.writeString("natter", QString("moni%1").arg(n), vj::trimCtl(edits()[n - 1]->text()))) {
            vj::MessageBox::show(this, vj::fileWriteErrorText(*error), windowTitle(), QMessageBox::Ok,
                                 QMessageBox::Critical);
            return;
        }
    }
    accept();
}

void TNATTER_monitorForm::Button2Click()
{
    for (QLineEdit *e : edits())
        e->clear();
}
