// NewLogDialog: the new-log dialog; makes an empty log file in the log folder and hands its name back.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class NewLogDialog : public QDialog {
    Q_OBJECT
public:
    explicit NewLogDialog(QWidget *parent = nullptr);

    // Each showing starts from the placeholder name; coming back from another window keeps what was typed.
    void offerDefaultName();
    void createLog();
    void closeDialog();
    void clearFileName();

    // Accepted once "create Log" has made the file (or tried to: the message line says why not); then the name
    // of the file, without folder. The window frame and Escape count as "Close".
    QString fileName() const { return m_fileName; }
    // Why the file could not be made, as the message line shows it.
    QString message() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_fileName;

    QLabel *messageLabel = nullptr;
    QLineEdit *fileNameEdit = nullptr;
    QPushButton *createButton = nullptr;
    QPushButton *closeButton = nullptr;
};
