// MainWindow: the export menu. The file layouts live in logger/exports; these handlers gather the values, show the
// dialogs, write the file and report in status panel 1.
#include "main_window.h"

#include "adif_export.h"
#include "clock.h"
#include "export_files.h"
#include "holzhammer_dialog.h"
#include "holzhammer_export.h"
#include "new_log_dialog.h"
#include "program_folder.h"
#include "qsl_message.h"
#include "qsl_message_dialog.h"
#include "reg1test_dialog.h"
#include "reg1test_export.h"
#include "sota_export.h"
#include "text_file.h"
#include "vj_windows.h"
#include "wna_export.h"
#include "wna_export_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

QString MainWindow::exportFilePath(const QString &bandPart, const QString &suffix) const
{
    return vj::exportFileName(logFileName, bandPart, suffix);
}

QString MainWindow::qslMessageFile() const
{
    return exportFilePath(QString(), "qsl");
}

void MainWindow::exportAdif(bool wwff)
{
    const vj::QslMessage qsl = vj::readQslMessage(qslMessageFile());
    if (!qsl.error.isEmpty()) {
        // Without its message the export would silently lose it from every record.
        setPanel(StatusPanelId::Message, "File handling error occurred. Details: " + qsl.error);
        return;
    }
    if (qsl.exists) {
        setPanel(StatusPanelId::Message, "QSL MSG found: " + qsl.text);
        statusBar()->repaint();
    }
    vj::AdifOptions options;
    options.opCall = activation.operatorCall;
    options.khz = settings.frequencyUnit == vj::FrequencyUnit::kHz;
    options.wwff = wwff;
    options.qslMessage = qsl.text;
    QString file;
    if (wwff) {
        options.wwffRef = vj::wwffReference({activation.reference, activation.reference2, activation.reference3,
                                             activation.reference4, activation.reference5});
        file = vj::wwffAdifFileName(activation.myCall, options.wwffRef, logData.value(0, vj::F_DATE));
    } else {
        file = vj::adifFileName(logFileName);
    }
    infoLabel->setText(file);
    setPanel(StatusPanelId::Message,
             vj::writeExport(
                 file, [&](vj::ExportText &out) { vj::adifWrite(out, logData, options); }, "created."));
}

void MainWindow::exportAdifForWwff()
{
    exportAdif(true);
}

void MainWindow::exportAdifWithQslMessages()
{
    qslMessagePath = exportFilePath(QString(), "qsl");
    m_windows.qslMessageDialog()->loadMessage(qslMessagePath, activation.myCall, activation.reference,
                                              activation.locator);
    if (m_windows.qslMessageDialog()->exec() == QDialog::Accepted) exportAdif();
}

void MainWindow::exportSotaCsv()
{
    const QString file = exportFilePath(QString(), "csv");
    setPanel(
        StatusPanelId::Message,
        vj::writeExport(
            file,
            [&](vj::ExportText &out) { vj::sotaWrite(out, logData, settings.frequencyUnit == vj::FrequencyUnit::kHz); },
            "created."));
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
    scoreLog();
    const vj::ScoreResult &score = m_score.distances();
    m_windows.reg1TestDialog()->prepare(activation.myCall, activation.operatorCall, activation.locator,
                                        QString::number(score.bestKm), score.bestCall, score.bestLocator,
                                        QString::number(score.contactCount), score.firstDate, score.lastDate,
                                        QString::number(score.totalKm), cfgFolder, score.firstFrequency,
                                        settings.frequencyUnit, QString::number(score.squareCount), ediType);
    if (m_windows.reg1TestDialog()->exec() != QDialog::Accepted) return;
    // A read error ends the header block; the records are still written.
    const vj::TextFileResult header = vj::readTextLines(vj::programPath(cfgFolder + "reg1test.cfg"));
    const QString file = exportFilePath(QString(), "edi");
    setPanel(StatusPanelId::Message,
             vj::writeExport(
                 file, [&](vj::ExportText &out) { vj::ediWrite(out, header.lines, logData); }, "exported."));
}

void MainWindow::exportHolzhammer()
{
    if (logData.recordCount() > 0) m_windows.holzhammerDialog()->setYear(logData.value(0, vj::F_DATE).left(4));
    if (m_windows.holzhammerDialog()->exec() != QDialog::Accepted) return;
    const vj::HolzhammerParticipant p = m_windows.holzhammerDialog()->participant();
    QStringList files;
    for (const char *band : vj::HOLZHAMMER_BANDS)
        files << exportFilePath(vj::holzhammerBandPart(band), "txt");
    // One pass over the log fills all three band files.
    const auto write = [&](const QList<vj::ExportText *> &out) {
        vj::holzhammerWrite({out[0], out[1], out[2]}, logData, m_windows.holzhammerDialog()->year(), p,
                            settings.frequencyUnit == vj::FrequencyUnit::kHz);
    };
    for (const QString &report : vj::writeExports(files, write, "created."))
        setPanel(StatusPanelId::Message, report);
}

void MainWindow::exportWna()
{
    m_windows.wnaExportDialog()->setWindowTitle("WNA Export [" + activation.myCall + "]");
    m_windows.wnaExportDialog()->setOperators(activation.myCall);
    if (m_windows.wnaExportDialog()->exec() != QDialog::Accepted) return;
    const QDateTime now = vj::nowUtc();
    const QString file = exportFilePath(QString(), "stf");
    const vj::WnaEntry entry = m_windows.wnaExportDialog()->entry();
    const auto write = [&](vj::ExportText &out) {
        vj::wnaWrite(out, logData, entry, activation.myCall, now, settings.frequencyUnit == vj::FrequencyUnit::kHz);
    };
    setPanel(StatusPanelId::Message, vj::writeExport(file, write, "exported."));
}
