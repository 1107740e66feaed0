// LiveTextDialog: the live info text dialog: sends a free text to the operator's live page.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
namespace vj {
class StatusPanel;
}

class LiveTextDialog : public QDialog {
    Q_OBJECT
public:
    explicit LiveTextDialog(QWidget *parent = nullptr);

    void prepare(const QString &url, const QString &user, const QString &password);
    void clearText();
    void sendText();
    void closeDialog();

    QString panelText() const;

private:
    QPlainTextEdit *textMemo = nullptr;
    QPushButton *uploadButton = nullptr, *closeButton = nullptr;
    QStatusBar *statusBar = nullptr;

private:
    void setPanel(const QString &text);
    vj::StatusPanel *m_panel = nullptr;
    // Whole, as every other request sends them: a cut address or account reaches the wrong place.
    QString m_url, m_user, m_password;
};
