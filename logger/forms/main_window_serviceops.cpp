// MainWindow: its menu items and buttons of the log upload, live text and spots, version check and thesaurus
// download, and the dialogs they open.
#include "live_text_dialog.h"
#include "log_record.h"
#include "main_window.h"
#include "modal_dialog.h"
#include "program_folder.h"
#include "service.h"
#include "spot_dialog.h"
#include "station_panel.h"
#include "upload_dialog.h"
#include "vj_windows.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void MainWindow::connectServiceOperations()
{
    connect(uploadButton, &QPushButton::clicked, this, &MainWindow::uploadLog);
    connect(spotButton, &QPushButton::clicked, this, &MainWindow::spotCall);
}

// ---- log upload ----

void MainWindow::uploadLog()
{
    if (!m_service.reachableOrSay()) return;
    const QVector<vj::LogRecord> records = logData().isActive() ? vj::allRecords(logData()) : QVector<vj::LogRecord>();
    const ServiceOperations::Upload upload =
        m_service.createUpload(vj::paths::tmpFolder, m_openLog.fileName(), records);
    m_windows.uploadDialog()->setUpload(upload.url, upload.path);
    m_windows.uploadDialog()->setWindowTitle(upload.title);
    // Tried (how it went told in a message box) or cancelled, the upload file goes.
    vj::showUntilClosed(*m_windows.uploadDialog());
    QFile::remove(upload.path);
    callEdit->setFocus();
}

// ---- live text and spots ----

void MainWindow::uploadInfoText()
{
    if (!m_service.reachableOrSay()) return;
    m_windows.liveTextDialog()->prepare(settings.serviceUrl, settings.serviceUser, settings.servicePassword);
    // The dialog sends the text and shows the reply itself.
    vj::showUntilClosed(*m_windows.liveTextDialog());
}

void MainWindow::spotCall()
{
    if (!m_service.reachableOrSay()) return;
    const SpotProposal previous = m_windows.spotDialog()->proposal();
    SpotContext c;
    // The spot is proposed from the log as the file holds it now.
    if (showReading(m_openLog.reread()) && logData().isActive()) {
        c.lastRecord = m_openLog.lastRecord();
        c.frequency = frequencyBox->currentText();
        c.mode = modeBox->currentText();
        configureLogGrid();
    }
    c.myCall = activation.myCall;
    c.myReference = m_station->myReference();
    c.crossReferences12 = m_station->crossReferences12();
    c.crossReferences34 = m_station->crossReferences34();
    c.myLocator = m_station->myLocator();
    const SpotProposal p = m_service.spotProposal(previous, c);
    infoLabel->setText(vj::urlForDisplay(p.url));
    m_windows.spotDialog()->prepare(p);
    // The dialog sends the spot and shows the reply itself.
    vj::showUntilClosed(*m_windows.spotDialog());
}

// ---- version check and thesaurus download ----

void MainWindow::checkVersion()
{
    if (!m_service.reachableOrSay()) return;
    m_service.checkVersion(versionNumber);
}

void MainWindow::downloadThesaurus()
{
    if (!m_service.reachableOrSay()) return;
    m_service.downloadThesaurus(thesaurus, vj::programPath(vj::paths::thesaurusFile));
}
