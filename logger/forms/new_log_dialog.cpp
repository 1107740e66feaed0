/*
 * Builds a fixed-size dialog that takes a log file name, checks it, and creates that file in the
 * log folder holding only the schema line. Each showing puts the placeholder name in the field and
 * selects it. createLog refuses an empty name, folder parts or an existing file, adds ".csv" when
 * missing, writes the file and accepts with the bare name kept in m_fileName. An event filter on
 * the field empties it on a mouse press and selects its text when focus arrives other than by
 * mouse.
 */
#include "new_log_dialog.h"

#include "log_record.h"
#include "program_folder.h"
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
    // Any of the three refuses the name, e.g. "day1/log" or "..x.csv"; a plain "day1.csv" passes.
    return name.contains("..") || name.contains('/') || name.contains('\\');
}
} // namespace

NewLogDialog::NewLogDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form2");
    setWindowTitle("Create ...");
    setFixedSize(320, 130);
    messageLabel = vj::makeWidget<QLabel>(this, "Label14", QRect(16, 12, 290, 20));
    messageLabel->setText("create a new logfile");
    fileNameEdit = vj::makeWidget<QLineEdit>(this, "Edit13", QRect(16, 40, 288, 23));
    createButton = vj::makeWidget<QPushButton>(this, "Button4", QRect(16, 84, 120, 27));
    createButton->setText("create Log");
    // As default button, Enter in the field runs createLog.
    createButton->setDefault(true);
    createButton->setAutoDefault(true);
    closeButton = vj::makeWidget<QPushButton>(this, "Button1", QRect(184, 84, 120, 27));
    closeButton->setText("Close");
    // Close never becomes the default on focus, so Enter keeps meaning "create Log".
    closeButton->setAutoDefault(false);
    fileNameEdit->installEventFilter(this);
    connect(createButton, &QPushButton::clicked, this, &NewLogDialog::createLog);
    connect(closeButton, &QPushButton::clicked, this, &NewLogDialog::closeDialog);
    vj::keepFieldsSingleLine(this);
}

void NewLogDialog::offerDefaultName()
{
    fileNameEdit->setText("enter_log_name.csv");
    createButton->setFocus();
    fileNameEdit->setFocus();
    fileNameEdit->selectAll();
    setWindowTitle("Create Log");
}

void NewLogDialog::createLog()
{
    QString name = fileNameEdit->text();
    if (name.isEmpty()) {
        messageLabel->setText("you entered no file name ...");
        return;
    }
    if (hasFolderPart(name)) {
        messageLabel->setText("a file name only, please: no \"..\", \"/\" or \"\\\"");
        return;
    }
    // The test is for ".csv" anywhere and ignores case: "day.CSV" and "a.csv.bak" stay as typed,
    // while "day" becomes "day.csv" in the field too.
    if (!name.toLower().contains(".csv")) {
        name += ".csv";
        fileNameEdit->setText(name);
    }
    // The log folder below the working folder, where the main window opens the log.
    const QString path = vj::paths::logFolder + name;
    // An existing file is never overwritten; the dialog stays open with the message.
    if (QFileInfo::exists(path)) {
        messageLabel->setText("File exists!");
        return;
    }
    // A write error only goes to the message line; the dialog is still accepted with the name, so
    // the caller tells success from failure by message().
    if (const auto error = vj::writeTextLines(path, {QString::fromLatin1(vj::LOG_SCHEMA_LINE)}))
        messageLabel->setText("File handling error occurred. Details: EInOutError\\" + *error);
    m_fileName = name;
    accept();
}

void NewLogDialog::closeDialog()
{
    reject();
}

void NewLogDialog::clearFileName()
{
    fileNameEdit->clear();
    // The stored name goes too, so fileName() is empty until the next successful createLog.
    m_fileName.clear();
}

QString NewLogDialog::message() const
{
    return messageLabel->text();
}

void NewLogDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Every showing, not only the first, resets the field to the placeholder.
    offerDefaultName();
}

bool NewLogDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == fileNameEdit) {
        // A click into the field starts from an empty name, while Tab or a shortcut selects the
        // text so typing replaces it; mouse focus is left alone so the click's own cursor
        // placement stands.
        if (event->type() == QEvent::MouseButtonPress)
            clearFileName();
        else if (event->type() == QEvent::FocusIn &&
                 static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
            fileNameEdit->selectAll();
    }
    // Events are only watched, never swallowed: the field still handles every press and focus
    // change.
    return QDialog::eventFilter(watched, event);
}
