/*
 * Builds the WNA export dialog's ten labelled fields in one column. It fills seven of them from
 * the WNA section of wna.ini and gives the two time fields fixed defaults. Pressing Export writes
 * those seven back in one rewrite. fillDefaults and startExport pair the seven fields with
 * WNA_KEYS by position, so both field arrays and the key list must keep the same order. entry()
 * gathers all ten fields as they stand. setOperators fills the operators field, which is not among
 * the stored keys.
 */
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

namespace {

// Relative to the program folder; each read and write passes it through programPath.
const QString WNA_INI = vj::paths::cfgFolder + "wna.ini";
const char *const WNA_SECTION = "WNA";
// dokEdit to mailEdit in this order.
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
    // Each row names the member pointer it fills, so the loop can create and store every edit; the
    // order here sets the top-to-bottom order on screen.
    const Row rows[] = {
        {&operatorsEdit, "Edit1", "Label1", "Operators"}, {&dokEdit, "Edit2", "Label2", "DOK"},
        {&fromUtcEdit, "Edit9", "Label9", "From UTC"},    {&toUtcEdit, "Edit10", "Label10", "To UTC"},
        {&nameEdit, "Edit3", "Label3", "Name"},           {&address1Edit, "Edit4", "Label4", "Address 1"},
        {&address2Edit, "Edit5", "Label5", "Address 2"},  {&address3Edit, "Edit6", "Label6", "Address 3"},
        {&address4Edit, "Edit7", "Label7", "Address 4"},  {&mailEdit, "Edit8", "Label8", "E-Mail"},
    };
    // Rows are 36 pixels apart from y 16, so the tenth row sits at 16 + 9 * 36 = 340, the loop
    // ends with y at 376, and the buttons go to 376 + 8 = 384.
    int y = 16;
    for (const Row &row : rows) {
        makeWidget<QLabel>(this, row.label, {16, y, 100, 24})->setText(row.caption);
        *row.edit = makeWidget<QLineEdit>(this, row.name, {120, y, 280, 24});
        y += 36;
    }
    // Operators and DOK go through the upper-case validator; the two time fields accept digits
    // only, of any length, the empty text included.
    operatorsEdit->setValidator(new vj::UpperCaseValidator(operatorsEdit));
    dokEdit->setValidator(new vj::UpperCaseValidator(dokEdit));
    for (QLineEdit *e : {fromUtcEdit, toUtcEdit})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
    exportButton = makeWidget<QPushButton>(this, "Button1", {120, y + 8, 100, 28});
    exportButton->setText("&Export");
    cancelButton = makeWidget<QPushButton>(this, "Button2", {240, y + 8, 100, 28});
    cancelButton->setText("&Cancel");
    connect(exportButton, &QPushButton::clicked, this, &WnaExportDialog::startExport);
    connect(cancelButton, &QPushButton::clicked, this, &WnaExportDialog::cancel);
    // Defaults come last because fillDefaults writes into edits that must already exist.
    fillDefaults();
    vj::keepFieldsSingleLine(this);
}

void WnaExportDialog::fillDefaults()
{
    // The operators field is cleared too, though no key of the file fills it; the two time fields
    // are set to fixed values instead of being cleared.
    for (QLineEdit *e :
         {operatorsEdit, dokEdit, nameEdit, address1Edit, address2Edit, address3Edit, address4Edit, mailEdit})
        e->clear();
    fromUtcEdit->setText("1700");
    toUtcEdit->setText("1900");
    // stored[i] pairs with WNA_KEYS[i] by index, from DOK at 0 to E-MAIL at 6; the bound 7 matches
    // both arrays.
    const vj::IniFile ini(vj::programPath(WNA_INI));
    QLineEdit *stored[] = {dokEdit, nameEdit, address1Edit, address2Edit, address3Edit, address4Edit, mailEdit};
    for (int i = 0; i < 7; ++i)
        stored[i]->setText(ini.readString(WNA_SECTION, WNA_KEYS[i]));
}

void WnaExportDialog::startExport()
{
    // Same order as in fillDefaults, so each key is written from the field it was read into.
    const QLineEdit *stored[] = {dokEdit, nameEdit, address1Edit, address2Edit, address3Edit, address4Edit, mailEdit};
    QList<std::pair<QString, QString>> values;
    for (int i = 0; i < 7; ++i)
        values.append({WNA_KEYS[i], stored[i]->text()});
    // One rewrite for all seven keys: the file is whole after it or as it was before.
    if (const auto error = vj::IniFile(vj::programPath(WNA_INI)).writeStrings(WNA_SECTION, values))
        vj::MessageBox::show(this, "File handling error occurred. Details: " + *error);
    // The dialog is accepted even after a failed write, once the message has been shown.
    accept();
}

void WnaExportDialog::cancel()
{
    // Calls the base reject directly because reject is overridden to accept; of the shown code,
    // only this path closes the dialog as rejected.
    QDialog::reject();
}

void WnaExportDialog::reject()
{
    accept();
}

void WnaExportDialog::setOperators(const QString &operators)
{
    operatorsEdit->setText(operators);
}

// Copies each field's text as it stands; the four address fields go to address[0] through
// address[3] in field order.
vj::WnaEntry WnaExportDialog::entry() const
{
    vj::WnaEntry e;
    e.operators = operatorsEdit->text();
    e.dok = dokEdit->text();
    e.fromUtc = fromUtcEdit->text();
    e.toUtc = toUtcEdit->text();
    e.name = nameEdit->text();
    e.address[0] = address1Edit->text();
    e.address[1] = address2Edit->text();
    e.address[2] = address3Edit->text();
    e.address[3] = address4Edit->text();
    e.email = mailEdit->text();
    return e;
}
