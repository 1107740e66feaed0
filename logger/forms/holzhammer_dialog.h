// HolzhammerDialog: the participant dialog of the Holzhammer contest export.
#pragma once

#include "holzhammer_export.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

class HolzhammerDialog : public QDialog {
    Q_OBJECT
public:
    explicit HolzhammerDialog(QWidget *parent = nullptr);

    void clearFields();
    void showContestYear();
    // The contest year shown in the title line; it stays until the next one is given.
    void setYear(const QString &year) { m_year = year; }
    QString year() const { return m_year; }
    // The participant as typed.
    vj::HolzhammerParticipant participant() const;
    void confirm();
    void cancel();

private:
    QLabel *titleLabel = nullptr;
    QLineEdit *nameEdit = nullptr;
    QLineEdit *streetEdit = nullptr;
    QLineEdit *cityEdit = nullptr;
    QLineEdit *callEdit = nullptr;
    QLineEdit *dokEdit = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QStatusBar *statusBar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_year;
};
