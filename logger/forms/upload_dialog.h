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

    void FormCreate();
    // The service's upload address and the path of the file to post; starts the progress afresh.
    void setUpload(const QString &url, const QString &path);
    void upload();
    void cancel();
    // Posts ASRCFILENAME as the form field AFIELDNAME under the name ADSTFILENAME; true when the service accepted
    // it. AERROR gets the service's detail, the error text or the reply.
    bool UPLOADFILE(const QString &AURL, const QString &AFIELDNAME, const QString &ASRCFILENAME,
                    const QString &ADSTFILENAME, QString &AERROR);
    static QString FORMATSIZE(qint64 size);
    void DOONREADSTREAM(qint64 APos);

    QPushButton *uploadButton = nullptr, *cancelButton = nullptr;
    QProgressBar *progressBar = nullptr;
    QLabel *zeroLabel = nullptr, *fullLabel = nullptr, *progressCaption = nullptr, *progressLabel = nullptr;
    qint64 FTOTSIZE = 0;

    void reject() override;

private:
    bool m_uploading = false;
    QString m_url, m_path;
};
