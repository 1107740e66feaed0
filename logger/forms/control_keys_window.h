// ControlKeysWindow: the control-key help window ("CTL-Keys"), which keeps its placement in cfg/windows.ini.
#pragma once

#include <QString>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class ControlKeysWindow : public QWidget {
    Q_OBJECT
public:
    explicit ControlKeysWindow(QWidget *parent = nullptr);

    void FormShow();
    void FormHide();
    void Button1Click();

    QString X12_INI; // full path of cfg/windows.ini, set before the window is shown
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *Button1 = nullptr; // "&Close"

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};
