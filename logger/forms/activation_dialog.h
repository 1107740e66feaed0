// ActivationDialog: the activation parameters dialog: own call sign, references and locator of the activation, in
// create mode or update mode.
#pragma once

#include "contact_entry.h"
#include "main_settings.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
namespace vj {
class StatusPanel;
}

using vj::ActivationValues; // handed in and out trimmed and cut to 20 bytes, the locator to 6

class ActivationDialog : public QDialog {
    Q_OBJECT
public:
    explicit ActivationDialog(QWidget *parent = nullptr);

    // Create mode: Start and Cross-References; the fields keep what they hold.
    void prepareCreate(const QString &url, const QString &webHost, vj::ContestMode mode);
    // Update mode: the fields filled from values, Update and Cancel; the user is shown read-only, whole.
    void prepareUpdate(const QString &url, const QString &webHost, vj::ContestMode mode, const ActivationValues &values,
                       const QString &user);
    // What the dialog was given or, once confirmed, what was entered; they stay until the next ones.
    const ActivationValues &values() const { return m_values; }
    QString serviceUrl() const { return m_url; }

    void clearFields();
    void startLogging();
    void updateActivation();
    void cancel();
    // Only "Cancel" turns an update down: closed by its frame or Escape, the update dialog confirms the values it
    // was given.
    void reject() override;
    void loadCrossReferences();
    void referenceChanged();
    void referenceLeft();
    void locatorLeft();

    QString panelText() const;

    vj::ContestMode contestMode = vj::ContestMode::Activation;

private:
    QLabel *callLabel = nullptr, *operatorLabel = nullptr, *userLabel = nullptr, *referenceLabel = nullptr,
           *crossReferencesLabel = nullptr, *locatorLabel = nullptr, *promptLabel = nullptr;
    QLineEdit *callEdit = nullptr, *operatorEdit = nullptr, *userEdit = nullptr, *referenceEdit = nullptr,
              *reference2Edit = nullptr, *reference3Edit = nullptr, *reference4Edit = nullptr,
              *reference5Edit = nullptr, *locatorEdit = nullptr;
    QPushButton *crossReferencesButton = nullptr, *startButton = nullptr, *updateButton = nullptr,
                *cancelButton = nullptr;
    QStatusBar *statusBar = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void prepare(const QString &url, const QString &webHost, vj::ContestMode mode);
    void applyHolzhammerLayout();
    void takeFields();
    void setPanel(const QString &text);
    vj::StatusPanel *m_panel = nullptr;
    QString m_url;     // service base URL, whole
    QString m_webHost; // tested before the cross-references are fetched
    ActivationValues m_values;
    bool m_updateMode = false;
};
