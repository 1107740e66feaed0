#include "new_log_dialog.h"

#include "log_record.h"
#include "text_file.h"
#include "ui_helpers.h"

#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// A name with folder parts would make the file outside the log folder.
bool hasFolderPart(const QString &name)
{
    return name.contains("..") || name.contains('/') || name.contains('\\');
}
} // namespace

TForm2::TForm2(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form2");
    setWindowTitle("Create ...");
    setFixedSize(320, 130);
    Label14 = vj::makeWidget<QLabel>(this, "Label14", QRect(16, 12, 290, 20));
    Label14->setText("create a new logfile");
    Edit13 = vj::makeWidget<QLineEdit>(this, "Edit13", QRect(16, 40, 288, 23));
    Button4 = vj::makeWidget<QPushButton>(this, "Button4", QRect(16, 84, 120, 27));
    Button4->setText("create Log");
    Button4->setDefault(true);
    Button4->setAutoDefault(true);
    Button1 = vj::makeWidget<QPushButton>(this, "Button1", QRect(184, 84, 120, 27));
    Button1->setText("Close");
    Button1->setAutoDefault(false);
    Edit13->installEventFilter(this);
    connect(Button4, &QPushButton::clicked, this, &TForm2::Button4Click);
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
}

void TForm2::FormShow()
{
    Edit13->setText("enter_log_name.csv");
    Button4->setFocus();
    Edit13->setFocus();
    Edit13->selectAll();
    setWindowTitle("Create Log");
}

void TForm2::Button4Click()
{
    QString name = Edit13->text();
    if (name.isEmpty()) {
        Label14->setText("you entered no file name ...");
        return;
    }
    if (hasFolderPart(name)) {
        Label14->setText("a file name only, please: no \"..\", \"/\" or \"\\\"");
        return;
    }
    if (!name.toLower().contains(".csv")) {
        name += ".csv";
        Edit13->setText(name);
    }
    // The log folder below the working folder, where the main window opens the log.
    const QString path = "log/" + name;
    if (QFileInfo::exists(path)) {
        Label14->setText("File exists!");
        return;
    }
    if (const auto error = vj::writeTextLines(path, {QString::fromLatin1(vj::LOG_SCHEMA_LINE)}))
        Label14->setText("File handling error occurred. Details: EInOutError\\" + *error);
    XFILENAME = name;
    accept();
}

void TForm2::Button1Click()
{
    reject();
}

void TForm2::reject()
{
    XFILENAME.clear();
    QDialog::reject();
}

void TForm2::Edit13Click()
{
    Edit13->clear();
    XFILENAME.clear();
}

void TForm2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

bool TForm2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit13) {
        if (event->type() == QEvent::MouseButtonPress)
            Edit13Click();
        else if (event->type() == QEvent::FocusIn &&
                 static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
            Edit13->selectAll();
    }
    return QDialog::eventFilter(watched, event);
}
