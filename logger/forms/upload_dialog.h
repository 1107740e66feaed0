// TFormUpload: the log upload dialog: posts the upload file to the service and shows how much of it was read.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

// Set by the main window before the dialog is shown.
extern QString X9URL;  // base URL + "rxvjup.php"
extern QString X9CSV;  // path of the upload file
extern QString X9FILE; // the upload file's name without folder

class TFormUpload : public QDialog {
    Q_OBJECT
public:
    explicit TFormUpload(QWidget *parent = nullptr);

    void FormCreate();
    void bUploadClick();
    void Button1Click(); // Cancel
    // Posts ASRCFILENAME as the form field AFIELDNAME under the name ADSTFILENAME; true when the service accepted
    // it. AERROR gets the service's detail, the error text or the reply.
    bool UPLOADFILE(const QString &AURL, const QString &AFIELDNAME, const QString &ASRCFILENAME,
                    const QString &ADSTFILENAME, QString &AERROR);
    static QString FORMATSIZE(qint64 size);
    void DOONREADSTREAM(qint64 APos);

    QPushButton *bUpload = nullptr, *Button1 = nullptr;
    QProgressBar *pb = nullptr;
    QLabel *lb0 = nullptr, *lb100 = nullptr, *lbProgressCap = nullptr, *lbProgress = nullptr;
    qint64 FTOTSIZE = 0;

    void reject() override;

private:
    bool m_uploading = false;
};
