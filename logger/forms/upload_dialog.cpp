/*
 * Posts one file to a URL with a progress bar and label. setUpload stores the URL and path and
 * resets progress, and is meant to come before upload. upload runs the post synchronously, with
 * m_uploading and disabled buttons blocking a second start and closing until it returns. Each
 * progress callback passes through showProgress, which measures the position against the file size
 * read just before the post.
 */
#include "upload_dialog.h"

#include "message_box.h"
#include "serviceops.h"
#include "ui_helpers.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

UploadDialog::UploadDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("FormUpload");
    setWindowTitle("Upload to PKR");
    setFixedSize(420, 130);
    progressCaption = vj::makeWidget<QLabel>(this, "lbProgressCap", QRect(16, 12, 120, 18));
    progressCaption->setText("Uploaded so far:");
    progressLabel = vj::makeWidget<QLabel>(this, "lbProgress", QRect(140, 12, 264, 18));
    zeroLabel = vj::makeWidget<QLabel>(this, "lb0", QRect(16, 40, 30, 20));
    zeroLabel->setText("0%");
    progressBar = vj::makeWidget<QProgressBar>(this, "pb", QRect(48, 40, 318, 20));
    progressBar->setRange(0, 100);
    progressBar->setTextVisible(false);
    fullLabel = vj::makeWidget<QLabel>(this, "lb100", QRect(370, 40, 40, 20));
    fullLabel->setText("100%");
    uploadButton = vj::makeWidget<QPushButton>(this, "bUpload", QRect(120, 84, 80, 27));
    uploadButton->setText("Upload");
    cancelButton = vj::makeWidget<QPushButton>(this, "Button1", QRect(220, 84, 80, 27));
    cancelButton->setText("Cancel");
    connect(uploadButton, &QPushButton::clicked, this, &UploadDialog::upload);
    connect(cancelButton, &QPushButton::clicked, this, &UploadDialog::cancel);
    resetProgress();
}

void UploadDialog::resetProgress()
{
    progressBar->setValue(0);
    progressLabel->clear();
}

void UploadDialog::setUpload(const QString &url, const QString &path)
{
    m_url = url;
    m_path = path;
    // A new upload starts with an empty bar and label.
    resetProgress();
}

void UploadDialog::cancel()
{
    // close goes through reject, so Cancel cannot close the dialog while a post is running.
    close();
}

// While the post waits the program handles events: the dialog stays open and sends nothing twice.
void UploadDialog::reject()
{
    if (!m_uploading) QDialog::reject();
}

void UploadDialog::upload()
{
    // Events handled during the post could deliver another click; this guard drops it.
    if (m_uploading) return;
    progressLabel->clear();
    QString error;
    m_uploading = true;
    uploadButton->setEnabled(false);
    cancelButton->setEnabled(false);
    // The file goes in the form field "upl" under its own file name, without the folder.
    const bool ok = uploadFile(m_url, "upl", m_path, QFileInfo(m_path).fileName(), error);
    m_uploading = false;
    uploadButton->setEnabled(true);
    cancelButton->setEnabled(true);
    // Both outcomes append the returned text, so a server reply is shown on success as well.
    vj::MessageBox::show(this, ok ? "Successfully uploaded!\r\n" + error : "Cannot upload file: \r\n" + error);
    // Accepted once the post was tried; how it went the message box has told.
    accept();
}

bool UploadDialog::uploadFile(const QString &url, const QString &fieldName, const QString &sourcePath,
                              const QString &targetName, QString &error)
{
    error.clear();
    // The size is read before the post; for a file that cannot be read it is 0 and showProgress
    // does nothing.
    totalSize = QFileInfo(sourcePath).size();
    const vj::UploadOutcome o =
        vj::uploadLog(url, fieldName, sourcePath, targetName, [this](qint64 pos, qint64) { showProgress(pos); });
    error = o.text;
    return o.accepted;
}

QString UploadDialog::formatSize(qint64 size)
{
    return vj::formatSize(size);
}

void UploadDialog::showProgress(qint64 position)
{
    // With a total of 0 nothing is shown and no percent is computed.
    if (totalSize == 0) return;
    progressLabel->setText(formatSize(position) + "/" + formatSize(totalSize));
    const int p = vj::progressPercent(position, totalSize);
    if (p < progressBar->maximum()) {
        // One step past and back makes the native bar draw the value at once, without its animation.
        progressBar->setValue(p + 1);
        progressBar->setValue(p);
    } else {
        // At 100 % no higher value exists, so the maximum is raised to 101 for the same step past
        // and back (101, then 100) and then restored to 100.
        progressBar->setMaximum(progressBar->maximum() + 1);
        progressBar->setValue(progressBar->maximum());
        progressBar->setValue(progressBar->maximum() - 1);
        progressBar->setMaximum(progressBar->maximum() - 1);
    }
}
