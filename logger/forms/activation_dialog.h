// ActivationDialog: the activation parameters dialog: own call sign, references and locator of the activation, in
// create mode (ini) or update mode (update).
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

// Values handed in and out (trimmed and cut to 20 bytes, the locator to 6).
extern QString XMYCALL, XOPCALL, XMYREF, XMYREF2, XMYREF3, XMYREF4, XMYREF5, XMYLOCATOR;
extern QString XCFGUSR; // shown read-only, at most 20
extern QString X4URL;   // service base URL, at most 100
extern bool X4UPDATE;   // the update was confirmed

class ActivationDialog : public QDialog {
    Q_OBJECT
public:
    explicit ActivationDialog(QWidget *parent = nullptr);

    void ini(const QString &url, quint8 hhc);
    void update(const QString &url, quint8 hhc);

    void FormCreate();
    void Button1Click(); // Start Logging
    void Button2Click(); // Update
    void Button3Click(); // Cancel
    void BitBtn1Click(); // Get Crossreferences
    void Edit10Change();
    void Edit10Exit();
    void Edit11Exit();

    QString panelText() const;

    quint8 X4HHC = 0;

    QLabel *Label10 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label11 = nullptr, *Label2 = nullptr,
           *Label12 = nullptr, *Label1 = nullptr;
    QLineEdit *Edit9 = nullptr, *Edit5 = nullptr, *Edit6 = nullptr, *Edit10 = nullptr, *Edit1 = nullptr,
              *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit11 = nullptr;
    QPushButton *BitBtn1 = nullptr, *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;
    QStatusBar *StatusBar1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void prepare(const QString &url, quint8 hhc);
    void applyHolzhammerLayout();
    void takeFields();
    void setPanel(const QString &text);
    QLabel *m_panel = nullptr;
};
