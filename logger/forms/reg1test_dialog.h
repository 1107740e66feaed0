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
                 const QString &unit, const QString &squareCount, quint8 ediType);
    void startExport();
    void cancel();

    vj::Reg1TestFields fields() const;
    // True when the dialog ended through "Cancel".
    bool cancelled() const { return m_cancelled; }
    // The version of the first header line.
    void setProgramVersion(const QString &version) { m_programVersion = version; }
    void setFields(const vj::Reg1TestFields &f);
    QString panelText() const;

    QString cfgFolder, logFrequency, frequencyUnit, squares;
    quint8 entryStyle = 1;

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
    bool m_cancelled = false;
    QString m_programVersion;
};
