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

// True when the dialog ended through "Cancel"; the version of the first header line.
extern bool X9CANCEL;
extern QString X9PGMVERSION;

class Reg1TestDialog : public QDialog {
    Q_OBJECT
public:
    explicit Reg1TestDialog(QWidget *parent = nullptr);

    void FormCreate();
    void FormShow();
    // Fills the dialog from the log's values and the score, then from reg1test.cfg in YPATHCFG.
    void Ini(const QString &YMYCALL, const QString &YOPCALL, const QString &YMYLOCATOR, const QString &YODX,
             const QString &YODXCALL, const QString &YODXLOC, const QString &YTOTQSO, const QString &YDATEFROM,
             const QString &YDATETO, const QString &YTOTPTS, const QString &YPATHCFG, const QString &YLOGQRG,
             const QString &YCFGFREQ, const QString &YLOGWWL, quint8 YEDITYPE);
    void Button1Click(); // Export
    void Button2Click(); // Cancel
    void Label20Click() {}

    vj::Reg1TestFields fields() const;
    void setFields(const vj::Reg1TestFields &f);
    QString panelText() const;

    QString Y9PATHCFG, Y9LOGQRG, Y9CFGFREQ, Y9LOGWWL;
    quint8 Y9EDITYPE = 1;

    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
              *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr, *Edit9 = nullptr, *Edit10 = nullptr,
              *Edit11 = nullptr, *Edit12 = nullptr, *Edit13 = nullptr, *Edit14 = nullptr, *Edit15 = nullptr,
              *Edit16 = nullptr, *Edit17 = nullptr, *Edit18 = nullptr, *Edit19 = nullptr, *Edit20 = nullptr,
              *Edit21 = nullptr, *Edit22 = nullptr, *Edit23 = nullptr, *Edit24 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QLabel *Label20 = nullptr;
    QLabel *Label24 = nullptr, *Label25 = nullptr, *Label27 = nullptr, *Label28 = nullptr, *Label30 = nullptr,
           *Label34 = nullptr, *Label35 = nullptr, *Label36 = nullptr;
    QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr, *GroupBox3 = nullptr, *GroupBox4 = nullptr,
              *GroupBox5 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QStatusBar *StatusBar1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    vj::Reg1TestSummary summary() const;
    QLabel *m_panel = nullptr;
};
