// UploadDialog: the log upload dialog: posts the upload file to the service and shows how much of it was read.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

class UploadDialog : public QDialog {
    Q_OBJECT
public:
    explicit UploadDialog(QWidget *parent = nullptr);

    void resetProgress();
    // The service's upload address and the path of the file to post; starts the progress afresh.
    void setUpload(const QString &url, const QString &path);
    void upload();
    void cancel();
    // Posts sourcePath as the form field fieldName under the name targetName; true when the service accepted
    // it. error gets the service's detail, the error text or the reply.
    bool uploadFile(const QString &url, const QString &fieldName, const QString &sourcePath, const QString &targetName,
                    QString &error);
    static QString formatSize(qint64 size);
    void showProgress(qint64 position);

    qint64 totalSize = 0;

    void reject() override;

private:
    bool m_uploading = false;
    QString m_url, m_path;

    QPushButton *uploadButton = nullptr, *cancelButton = nullptr;
    QProgressBar *progressBar = nullptr;
    QLabel *zeroLabel = nullptr, *fullLabel = nullptr, *progressCaption = nullptr, *progressLabel = nullptr;
};
