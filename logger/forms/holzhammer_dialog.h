// HolzhammerDialog: the participant dialog of the Holzhammer contest export.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

// True when the dialog ended with "OK"; the contest year shown in its title line.
extern bool X11WRITELOG;
extern QString X11DATE;

class HolzhammerDialog : public QDialog {
    Q_OBJECT
public:
    explicit HolzhammerDialog(QWidget *parent = nullptr);

    void FormCreate();
    void FormActivate();
    void confirm();
    void cancel();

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
};
