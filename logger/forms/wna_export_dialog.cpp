#include "wna_export_dialog.h"

#include "ini_file.h"
#include "message_box.h"
#include "program_folder.h"
#include "ui_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

using vj::makeWidget;

bool XWNACANCEL = false;

namespace {

const char *const WNA_INI = "cfg/wna.ini";
const char *const WNA_SECTION = "WNA";
// Edit2 to Edit8 in this order.
const char *const WNA_KEYS[] = {"DOK",          "NAME",         "MAILADDRESS1", "MAILADDRESS2",
                                "MAILADDRESS3", "MAILADDRESS4", "E-MAIL"};

} // namespace

WnaExportDialog::WnaExportDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("WNAexportForm");
    setWindowTitle("WNA Export");
    resize(420, 470);
    struct Row {
        QLineEdit **edit;
        const char *name, *label, *caption;
    };
    const Row rows[] = {
        {&Edit1, "Edit1", "Label1", "Operators"}, {&Edit2, "Edit2", "Label2", "DOK"},
        {&Edit9, "Edit9", "Label9", "From UTC"},  {&Edit10, "Edit10", "Label10", "To UTC"},
        {&Edit3, "Edit3", "Label3", "Name"},      {&Edit4, "Edit4", "Label4", "Address 1"},
        {&Edit5, "Edit5", "Label5", "Address 2"}, {&Edit6, "Edit6", "Label6", "Address 3"},
        {&Edit7, "Edit7", "Label7", "Address 4"}, {&Edit8, "Edit8", "Label8", "E-Mail"},
    };
    int y = 16;
    for (const Row &row : rows) {
        makeWidget<QLabel>(this, row.label, {16, y, 100, 24})->setText(row.caption);
        *row.edit = makeWidget<QLineEdit>(this, row.name, {120, y, 280, 24});
        y += 36;
    }
    Edit1->setValidator(new vj::UpperCaseValidator(Edit1));
    Edit2->setValidator(new vj::UpperCaseValidator(Edit2));
    for (QLineEdit *e : {Edit9, Edit10})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
    Button1 = makeWidget<QPushButton>(this, "Button1", {120, y + 8, 100, 28});
    Button1->setText("&Export");
    Button2 = makeWidget<QPushButton>(this, "Button2", {240, y + 8, 100, 28});
    Button2->setText("&Cancel");
    connect(Button1, &QPushButton::clicked, this, &WnaExportDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &WnaExportDialog::Button2Click);
    FormCreate();
}

void WnaExportDialog::FormCreate()
{
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8})
        e->clear();
    Edit9->setText("1700");
    Edit10->setText("1900");
    const vj::IniFile ini(vj::programPath(WNA_INI));
    QLineEdit *stored[] = {Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8};
    for (int i = 0; i < 7; ++i)
        stored[i]->setText(ini.readString(WNA_SECTION, WNA_KEYS[i]));
}

void WnaExportDialog::FormShow()
{
    XWNACANCEL = false;
}

void WnaExportDialog::Button1Click()
{
    const QLineEdit *stored[] = {Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8};
    QList<std::pair<QString, QString>> values;
    for (int i = 0; i < 7; ++i)
        values.append({WNA_KEYS[i], stored[i]->text()});
    // One rewrite for all seven keys: the file is whole after it or as it was before.
    if (const auto error = vj::IniFile(vj::programPath(WNA_INI)).writeStrings(WNA_SECTION, values))
        vj::MessageBox::show(this, "File handling error occurred. Details: " + *error);
    XWNACANCEL = false;
    accept();
}

void WnaExportDialog::Button2Click()
{
    XWNACANCEL = true;
    reject();
}

vj::WnaEntry WnaExportDialog::entry() const
{
    vj::WnaEntry e;
    e.operators = Edit1->text();
    e.dok = Edit2->text();
    e.fromUtc = Edit9->text();
    e.toUtc = Edit10->text();
    e.name = Edit3->text();
    e.address[0] = Edit4->text();
    e.address[1] = Edit5->text();
    e.address[2] = Edit6->text();
    e.address[3] = Edit7->text();
    e.email = Edit8->text();
    return e;
}

void WnaExportDialog::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}
