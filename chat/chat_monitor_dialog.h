// The dialog that edits the five terms watched by the chat window's monitor tabs.
#pragma once

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

class ChatMonitorDialog : public QDialog {
    Q_OBJECT
public:
    // The terms are kept in cfg/windows.ini, beside the chat window's placement.
    explicit ChatMonitorDialog(QString windowsIniPath, QWidget *parent = nullptr);
    ~ChatMonitorDialog() override;

private:
    QString m_windowsIniPath;
    std::array<QLineEdit *, 5> termEdits = {};
    QPushButton *saveButton = nullptr, *clearButton = nullptr, *cancelButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void loadTerms();
    void saveTerms();
    void clearTerms();
};
