// TForm7: the live info text dialog: sends a free text to the operator's live page.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

// Service base URL, user and password, whole.
extern QString X7URL, X7USR, X7PWD;

class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(QWidget *parent = nullptr);

    void Ini(const QString &YCFGURL, const QString &YCFGUSR, const QString &YCFGPWD);
    void FormCreate();
    void Button1Click(); // Upload
    void Button2Click(); // Cancel / Close

    QString panelText() const;

    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    QStatusBar *StatusBar1 = nullptr;

private:
    void setPanel(const QString &text);
    QLabel *m_panel = nullptr;
};
