// TNATTER_monitorForm: the dialog that edits the five terms watched by the chat window's monitor tabs.
#pragma once

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

class TNATTER_monitorForm : public QDialog {
    Q_OBJECT
public:
    explicit TNATTER_monitorForm(QWidget *parent = nullptr);
    ~TNATTER_monitorForm() override;

    // The dialog the program created first; the chat window shows that one.
    static TNATTER_monitorForm *instance();

    QString windowsIniPath; // cfg/windows.ini of the program folder, set by the chat window before each showing

    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    std::array<QLineEdit *, 5> edits() const { return {Edit1, Edit2, Edit3, Edit4, Edit5}; }
    void FormShow();
    void Button1Click();
    void Button2Click();
};
