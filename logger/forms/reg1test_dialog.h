// Reg1TestDialog: the REG1TEST export dialog: the score, the EDI header data, and cfg/reg1test.cfg as their store.
#pragma once

#include "reg1test_export.h"

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
namespace vj {
class StatusPanel;
}

class Reg1TestDialog : public QDialog {
    Q_OBJECT
public:
    explicit Reg1TestDialog(QWidget *parent = nullptr);

    void clearFields();
    void focusContestName();
    // Fills the dialog from the log's values and the score, then from reg1test.cfg in configFolder.
    void prepare(const QString &myCall, const QString &operatorCall, const QString &myLocator, const QString &odx,
                 const QString &odxCall, const QString &odxLocator, const QString &qsos, const QString &dateFrom,
                 const QString &dateTo, const QString &points, const QString &configFolder, const QString &frequency,
                 vj::FrequencyUnit unit, const QString &squareCount, vj::EdiType type);
    void startExport();
    void cancel();
    // Only "Cancel" stops the export: the close box and Escape accept, and the EDI file is then written with the
    // header reg1test.cfg already holds.
    void reject() override;

    vj::Reg1TestFields fields() const;
    // The version of the first header line.
    void setProgramVersion(const QString &version) { m_programVersion = version; }
    void setFields(const vj::Reg1TestFields &f);
    QString panelText() const;

    QString cfgFolder, logFrequency, squares;
    vj::FrequencyUnit frequencyUnit = vj::FrequencyUnit::MHz;
    vj::EdiType ediType = vj::EdiType::Iaru;

private:
    QLineEdit *contestNameEdit = nullptr, *dateFromEdit = nullptr, *dateToEdit = nullptr, *callEdit = nullptr,
              *locatorEdit = nullptr, *exchangeEdit = nullptr, *sectionEdit = nullptr, *clubEdit = nullptr,
              *operatorCallEdit = nullptr, *operatorNameEdit = nullptr, *address1Edit = nullptr,
              *address2Edit = nullptr, *postcodeEdit = nullptr, *cityEdit = nullptr, *countryEdit = nullptr,
              *txEquipmentEdit = nullptr, *txPowerEdit = nullptr, *rxEquipmentEdit = nullptr, *antennaEdit = nullptr,
              *aboveGroundEdit = nullptr, *aboveSeaEdit = nullptr, *mailEdit = nullptr, *contestAddress1Edit = nullptr,
              *contestAddress2Edit = nullptr;
    QPlainTextEdit *remarksMemo = nullptr;
    QLabel *aboveGroundLabel = nullptr;
    QLabel *odxCallLabel = nullptr, *odxLabel = nullptr, *qsosLabel = nullptr, *pointsLabel = nullptr,
           *odxLocatorLabel = nullptr, *squaresLabel = nullptr, *nacCaption = nullptr, *nacScoreLabel = nullptr;
    QGroupBox *contestGroup = nullptr, *operatorGroup = nullptr, *stationGroup = nullptr, *remarksGroup = nullptr,
              *infoGroup = nullptr;
    QPushButton *exportButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QStatusBar *statusBar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    vj::Reg1TestSummary summary() const;
    vj::StatusPanel *m_panel = nullptr;
    QString m_programVersion;
};
