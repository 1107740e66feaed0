#include "holzhammer_dialog.h"

#include "ui_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

using vj::makeWidget;

bool X11WRITELOG = false;
QString X11DATE;

HolzhammerDialog::HolzhammerDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form11");
    setFixedSize(424, 364);
    Label1 = makeWidget<QLabel>(this, "Label1", {24, 16, 380, 32});
    QFont big = Label1->font();
    big.setBold(true);
    big.setPointSize(16);
    Label1->setFont(big);
    const char *names[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
    const char *labels[] = {"Label2", "Label3", "Label4", "Label5", "Label6"};
    const char *captions[] = {"Name", "Straße", "Ort", "Rufzeichen", "DOK"};
    QLineEdit **edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
    for (int i = 0; i < 5; ++i) {
        auto *label = makeWidget<QLabel>(this, labels[i], {24, 68 + i * 44, 100, 24});
        label->setText(QString::fromUtf8(captions[i]));
        *edits[i] = makeWidget<QLineEdit>(this, names[i], {130, 68 + i * 44, 270, 24});
    }
    Edit4->setValidator(new vj::UpperCaseValidator(Edit4));
    Edit5->setValidator(new vj::UpperCaseValidator(Edit5));
    Button1 = makeWidget<QPushButton>(this, "Button1", {130, 296, 100, 28});
    Button1->setText("OK");
    Button1->setDefault(true);
    Button2 = makeWidget<QPushButton>(this, "Button2", {250, 296, 100, 28});
    Button2->setText("Cancel");
    StatusBar1 = makeWidget<QStatusBar>(this, "StatusBar1", {0, 340, 424, 24});
    StatusBar1->setSizeGripEnabled(false);
    connect(Button1, &QPushButton::clicked, this, &HolzhammerDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &HolzhammerDialog::Button2Click);
    FormCreate();
}

void HolzhammerDialog::FormCreate()
{
    setWindowTitle("Holzhammer-Contest Log Export");
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit5})
        e->clear();
}

void HolzhammerDialog::FormActivate()
{
    X11WRITELOG = false;
    Label1->setText("Holzhammer-Contest " + X11DATE.left(4));
}

void HolzhammerDialog::Button1Click()
{
    X11WRITELOG = true;
    accept();
}

void HolzhammerDialog::Button2Click()
{
    reject();
}

void HolzhammerDialog::showEvent(QShowEvent *event)
{
    FormActivate();
    QDialog::showEvent(event);
}
