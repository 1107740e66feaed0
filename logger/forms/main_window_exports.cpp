// MainWindow: the export menu. LogExport names and writes the files; these handlers gather the values, show the
// dialogs and report in status panel 1.
#include "main_window.h"

#include "clock.h"
#include "holzhammer_dialog.h"
#include "log_export.h"
#include "new_log_dialog.h"
#include "program_folder.h"
#include "qsl_message_dialog.h"
#include "reg1test_dialog.h"
#include "vj_windows.h"
#include "wna_export_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

vj::LogExport MainWindow::logExport() const
{
    // Built anew on each call from the open log's dataset, file name, activation values and
    // frequency unit, so each export uses the current state.
    return vj::LogExport(logData(), m_openLog.fileName(), activation, settings.frequencyUnit);
}

void MainWindow::exportAdif(bool wwff)
{
    // A QSL message that cannot be read stops the export before any file is written. A message
    // that was found is shown and the status bar repainted at once, before the write runs. The
    // write's report then replaces it in panel 1.
    const vj::LogExport exports = logExport();
    const vj::QslMessage qsl = exports.qslMessage();
    if (!qsl.error.isEmpty()) {
        // Without its message the export would silently lose it from every record.
        setPanel(StatusPanelId::Message, "File handling error occurred. Details: " + qsl.error);
        return;
    }
    if (qsl.exists) {
        setPanel(StatusPanelId::Message, "QSL MSG found: " + qsl.text);
        statusBar()->repaint();
    }
    infoLabel->setText(exports.adifFile(wwff));
    setPanel(StatusPanelId::Message, exports.writeAdif(wwff, qsl.text));
}

void MainWindow::exportAdifForWwff()
{
    exportAdif(true);
}

void MainWindow::exportAdifWithQslMessages()
{
    // The dialog loads the log's QSL message file with the own call, reference and locator. The
    // plain ADIF export, not the WWFF one, runs only when the dialog is accepted.
    const QString qslMessagePath = logExport().qslMessageFile();
    m_windows.qslMessageDialog()->loadMessage(qslMessagePath, activation.myCall, activation.reference,
                                              activation.locator);
    if (m_windows.qslMessageDialog()->exec() == QDialog::Accepted) exportAdif();
}

void MainWindow::exportSotaCsv()
{
    setPanel(StatusPanelId::Message, logExport().writeSotaCsv());
}

void MainWindow::exportReg1TestIaru()
{
    exportReg1Test(vj::EdiType::Iaru);
}

void MainWindow::exportReg1TestNac()
{
    exportReg1Test(vj::EdiType::Nac);
}

void MainWindow::exportReg1Test(vj::EdiType ediType)
{
    m_windows.reg1TestDialog()->setProgramVersion(programVersion);
    // The log is scored first, so the dialog gets the current distances, counts and dates.
    scoreLog();
    const vj::ScoreResult &score = m_score.distances();
    m_windows.reg1TestDialog()->prepare(activation.myCall, activation.operatorCall, activation.locator,
                                        QString::number(score.bestKm), score.bestCall, score.bestLocator,
                                        QString::number(score.contactCount), score.firstDate, score.lastDate,
                                        QString::number(score.totalKm), vj::paths::cfgFolder, score.firstFrequency,
                                        settings.frequencyUnit, QString::number(score.squareCount), ediType);
    if (m_windows.reg1TestDialog()->exec() != QDialog::Accepted) return;
    // The file is written only after the dialog is accepted; reg1test.cfg is read from the cfg
    // folder.
    setPanel(StatusPanelId::Message, logExport().writeReg1Test(vj::programPath(vj::paths::cfgFolder + "reg1test.cfg")));
}

void MainWindow::exportHolzhammer()
{
    // The year comes from the first four characters of the first record's date; an empty log
    // leaves the dialog's year as it was.
    if (logData().recordCount() > 0) m_windows.holzhammerDialog()->setYear(logData().value(0, vj::F_DATE).left(4));
    if (m_windows.holzhammerDialog()->exec() != QDialog::Accepted) return;
    const vj::HolzhammerParticipant p = m_windows.holzhammerDialog()->participant();
    // Each report line from the write goes to status panel 1 in turn.
    for (const QString &report : logExport().writeHolzhammer(m_windows.holzhammerDialog()->year(), p))
        setPanel(StatusPanelId::Message, report);
}

void MainWindow::exportWna()
{
    m_windows.wnaExportDialog()->setWindowTitle("WNA Export [" + activation.myCall + "]");
    m_windows.wnaExportDialog()->setOperators(activation.myCall);
    if (m_windows.wnaExportDialog()->exec() != QDialog::Accepted) return;
    // The UTC time is taken only after the dialog is accepted, so the export carries the moment it
    // was confirmed.
    const QDateTime now = vj::nowUtc();
    const vj::WnaEntry entry = m_windows.wnaExportDialog()->entry();
    setPanel(StatusPanelId::Message, logExport().writeWna(entry, now));
}
