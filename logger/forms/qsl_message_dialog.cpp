/*
 * Edits the one-line QSL message of the ADIF export, kept in its own text file. loadMessage has to
 * run first: it sets that file and fills the field from it, or, with no file, with a proposal from
 * the reference and locator. saveAndExport writes the field as one line and accepts only when the
 * write succeeds. The status panel shows the file name, "File Found" or the write error.
 */
#include "qsl_message_dialog.h"

#include "export_files.h"
#include "qsl_message.h"
#include "text.h"
#include "text_file.h"
#include "ui_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

using vj::makeWidget;

QslMessageDialog::QslMessageDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form6");
    resize(520, 130);
    messageEdit = makeWidget<QLineEdit>(this, "Edit1qsl", {16, 16, 480, 24});
    exportButton = makeWidget<QPushButton>(this, "Button1", {16, 56, 90, 28});
    exportButton->setText("Export");
    cancelButton = makeWidget<QPushButton>(this, "Button2", {120, 56, 90, 28});
    cancelButton->setText("Cancel");
    statusBar = makeWidget<QStatusBar>(this, "StatusBar1", {0, 104, 520, 24});
    m_panel = vj::addStatusPanel(statusBar, "StatusBar1Panel0");
    connect(exportButton, &QPushButton::clicked, this, &QslMessageDialog::saveAndExport);
    connect(cancelButton, &QPushButton::clicked, this, &QslMessageDialog::cancel);
    setCaption();
    vj::keepFieldsSingleLine(this);
}

void QslMessageDialog::setCaption()
{
    setWindowTitle("Enter a QSL-Message for ADIF");
}

QString QslMessageDialog::panelText() const
{
    return m_panel->text();
}

void QslMessageDialog::loadMessage(const QString &fileName, const QString &, const QString &myReference,
                                   const QString &myLocator)
{
    m_fileName = fileName;
    m_panel->setText(fileName);
    // repaint shows the file name in the panel at once, before the file is read.
    m_panel->repaint();
    const vj::QslMessage stored = vj::readQslMessage(m_fileName);
    if (stored.exists) {
        messageEdit->setText(stored.text);
        m_panel->setText("File Found: " + m_fileName);
    } else {
        messageEdit->setText(vj::qslProposal(myReference, myLocator));
    }
}

// A message that could not be saved starts no export: the dialog stays with the error, to try again or cancel.
void QslMessageDialog::saveAndExport()
{
    // On a failed write the text stays in the field and the dialog stays open with the error, to
    // retry or cancel.
    if (const auto error = vj::writeTextLines(m_fileName, {vj::controlsAsBlanks(messageEdit->text())})) {
        m_panel->setText(vj::fileWriteErrorText(*error));
        return;
    }
    accept();
}

void QslMessageDialog::cancel()
{
    reject();
}
