#include "upload_dialog.h"

#include "message_box.h"
#include "serviceops.h"
#include "ui_helpers.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

QString X9URL, X9CSV, X9FILE;

TFormUpload::TFormUpload(QWidget *parent) : QDialog(parent)
{
    setObjectName("FormUpload");
    setWindowTitle("Upload to PKR");
    setFixedSize(420, 130);
    lbProgressCap = vj::makeWidget<QLabel>(this, "lbProgressCap", QRect(16, 12, 120, 18));
    lbProgressCap->setText("Uploaded so far:");
    lbProgress = vj::makeWidget<QLabel>(this, "lbProgress", QRect(140, 12, 264, 18));
    lb0 = vj::makeWidget<QLabel>(this, "lb0", QRect(16, 40, 30, 20));
    lb0->setText("0%");
    pb = vj::makeWidget<QProgressBar>(this, "pb", QRect(48, 40, 318, 20));
    pb->setRange(0, 100);
    pb->setTextVisible(false);
    lb100 = vj::makeWidget<QLabel>(this, "lb100", QRect(370, 40, 40, 20));
    lb100->setText("100%");
    bUpload = vj::makeWidget<QPushButton>(this, "bUpload", QRect(120, 84, 80, 27));
    bUpload->setText("Upload");
    Button1 = vj::makeWidget<QPushButton>(this, "Button1", QRect(220, 84, 80, 27));
    Button1->setText("Cancel");
    connect(bUpload, &QPushButton::clicked, this, &TFormUpload::bUploadClick);
    connect(Button1, &QPushButton::clicked, this, &TFormUpload::Button1Click);
    FormCreate();
}

void TFormUpload::FormCreate()
{
    pb->setValue(0);
    lbProgress->clear();
}

void TFormUpload::Button1Click()
{
    close();
}

// While the post waits the program handles events: the dialog stays open and sends nothing twice.
void TFormUpload::reject()
{
    if (!m_uploading) QDialog::reject();
}

void TFormUpload::bUploadClick()
{
    if (m_uploading) return;
    lbProgress->clear();
    QString error;
    m_uploading = true;
    bUpload->setEnabled(false);
    Button1->setEnabled(false);
    const bool ok = UPLOADFILE(X9URL, "upl", X9CSV, X9FILE, error);
    m_uploading = false;
    bUpload->setEnabled(true);
    Button1->setEnabled(true);
    vj::MessageBox::show(this, ok ? "Successfully uploaded!\r\n" + error : "Cannot upload file: \r\n" + error);
    close();
}

bool TFormUpload::UPLOADFILE(const QString &AURL, const QString &AFIELDNAME, const QString &ASRCFILENAME,
                             const QString &ADSTFILENAME, QString &AERROR)
{
    AERROR.clear();
    FTOTSIZE = QFileInfo(ASRCFILENAME).size();
    const vj::UploadOutcome o = vj::uploadLog(AURL, AFIELDNAME, ASRCFILENAME, ADSTFILENAME,
                                              [this](qint64 pos, qint64) { DOONREADSTREAM(pos); });
    AERROR = o.text;
    return o.accepted;
}

QString TFormUpload::FORMATSIZE(qint64 size)
{
    return vj::formatSize(size);
}

void TFormUpload::DOONREADSTREAM(qint64 APos)
{
    if (FTOTSIZE == 0) return;
    lbProgress->setText(FORMATSIZE(APos) + "/" + FORMATSIZE(FTOTSIZE));
    const int p = vj::progressPercent(APos, FTOTSIZE);
    if (p < pb->maximum()) {
        // One step past and back makes the native bar draw the value at once, without its animation.
        pb->setValue(p + 1);
        pb->setValue(p);
    } else {
        pb->setMaximum(pb->maximum() + 1);
        pb->setValue(pb->maximum());
        pb->setValue(pb->maximum() - 1);
        pb->setMaximum(pb->maximum() - 1);
    }
}
