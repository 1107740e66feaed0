// QslMessageDialog: the QSL message dialog of the ADIF export.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
namespace vj {
class StatusPanel;
}

class QslMessageDialog : public QDialog {
    Q_OBJECT
public:
    explicit QslMessageDialog(QWidget *parent = nullptr);

    void setCaption();
    // Fills the edit field with the stored message or a proposal from the reference and locator.
    void loadMessage(const QString &fileName, const QString &myCall, const QString &myReference,
                     const QString &myLocator);
    void saveAndExport();
    void cancel();

    QString panelText() const;

private:
    QLineEdit *messageEdit = nullptr;
    QPushButton *exportButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QStatusBar *statusBar = nullptr;

private:
    vj::StatusPanel *m_panel = nullptr;
    QString m_fileName; // the message file the dialog reads and writes
};
