/*
 * Collects the participant's name, street, city, call sign and DOK for the Holzhammer contest
 * export in a fixed-size dialog. The caller sets the contest year, which is written into the large
 * title label each time the dialog is shown. After OK accepts or Cancel rejects the dialog, the
 * caller reads the typed values back through participant(). Construction lays out every widget at
 * fixed coordinates and starts with empty fields.
 */
#include "holzhammer_dialog.h"

#include "ui_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

using vj::makeWidget;

HolzhammerDialog::HolzhammerDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form11");
    setFixedSize(424, 364);
    titleLabel = makeWidget<QLabel>(this, "Label1", {24, 16, 380, 32});
    QFont big = titleLabel->font();
    big.setBold(true);
    big.setPointSize(16);
    titleLabel->setFont(big);
    // The four arrays run in parallel: index i gives a row's edit name, label name, caption and
    // the member that receives the edit.
    const char *names[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
    const char *labels[] = {"Label2", "Label3", "Label4", "Label5", "Label6"};
    const char *captions[] = {"Name", "Straße", "Ort", "Rufzeichen", "DOK"};
    QLineEdit **edits[] = {&nameEdit, &streetEdit, &cityEdit, &callEdit, &dokEdit};
    for (int i = 0; i < 5; ++i) {
        // Each row lies 44 pixels below the one before it; row 2 (city) sits at y = 68 + 88 = 156.
        auto *label = makeWidget<QLabel>(this, labels[i], {24, 68 + i * 44, 100, 24});
        // Read as UTF-8 so the non-ASCII caption "Straße" is shown correctly.
        label->setText(QString::fromUtf8(captions[i]));
        *edits[i] = makeWidget<QLineEdit>(this, names[i], {130, 68 + i * 44, 270, 24});
    }
    // Call sign and DOK are turned to upper case as they are typed.
    callEdit->setValidator(new vj::UpperCaseValidator(callEdit));
    dokEdit->setValidator(new vj::UpperCaseValidator(dokEdit));
    okButton = makeWidget<QPushButton>(this, "Button1", {130, 296, 100, 28});
    okButton->setText("OK");
    // As the default button, OK is pressed by Enter in any field.
    okButton->setDefault(true);
    cancelButton = makeWidget<QPushButton>(this, "Button2", {250, 296, 100, 28});
    cancelButton->setText("Cancel");
    statusBar = makeWidget<QStatusBar>(this, "StatusBar1", {0, 340, 424, 24});
    statusBar->setSizeGripEnabled(false);
    connect(okButton, &QPushButton::clicked, this, &HolzhammerDialog::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &HolzhammerDialog::cancel);
    // Besides emptying the fields, this sets the window title, which is set nowhere else.
    clearFields();
    vj::keepFieldsSingleLine(this);
}

void HolzhammerDialog::clearFields()
{
    setWindowTitle("Holzhammer-Contest Log Export");
    for (QLineEdit *e : {nameEdit, streetEdit, cityEdit, callEdit, dokEdit})
        e->clear();
}

vj::HolzhammerParticipant HolzhammerDialog::participant() const
{
    return {nameEdit->text(), streetEdit->text(), cityEdit->text(), callEdit->text(), dokEdit->text()};
}

void HolzhammerDialog::showContestYear()
{
    // Only the first four characters of the year are shown; a longer string such as "2023x" shows
    // "2023".
    titleLabel->setText("Holzhammer-Contest " + m_year.left(4));
}

void HolzhammerDialog::confirm()
{
    accept();
}

void HolzhammerDialog::cancel()
{
    reject();
}

void HolzhammerDialog::showEvent(QShowEvent *event)
{
    // The title is set before the base handler runs, so every show reflects a year set since the
    // last one.
    showContestYear();
    QDialog::showEvent(event);
}
