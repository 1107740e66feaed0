// SpotDialog: the spot dialog: proposes a spot from the last contact, or a self-spot, and sends it to the service.
#pragma once

#include "service_operations.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
namespace vj {
class StatusPanel;
}

class SpotDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int SPOT_FIELD_WIDTH = 15; // DX and Reference, as the proposal's call and reference are cut
    explicit SpotDialog(QWidget *parent = nullptr);

    void clearFieldsAndLoadModes();
    // The proposal stays with the dialog until the next one.
    void prepare(const SpotProposal &proposal);
    const SpotProposal &proposal() const { return m_proposal; }
    void sendSpot(const QString &target);
    void sendToPkr();
    void sendToPkrSota();
    void sendToPkrSotaDxc();
    void sendToDxc();
    void closeDialog();
    void fillSelfSpot();

    QString panelText() const;
    QString lastSpot; // the spot line sent last

private:
    QLineEdit *callEdit = nullptr, *referenceEdit = nullptr, *frequencyEdit = nullptr, *infoEdit = nullptr;
    QComboBox *modeBox = nullptr;
    QPushButton *pkrButton = nullptr, *pkrSotaButton = nullptr, *pkrSotaDxcButton = nullptr, *dxcButton = nullptr,
                *closeButton = nullptr, *selfSpotButton = nullptr;
    QStatusBar *statusBar = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void send(const QString &target, const QString &statusText);
    bool refuseFields();
    void selectMode(const QString &mode);
    void setPanel(const QString &text);
    vj::StatusPanel *m_panel = nullptr;
    SpotProposal m_proposal;
};
