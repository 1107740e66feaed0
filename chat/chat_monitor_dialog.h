// The dialog that edits the five terms watched by the chat window's monitor tabs.
#pragma once

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

class ChatMonitorDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChatMonitorDialog(QWidget *parent = nullptr);
    ~ChatMonitorDialog() override;

    QString windowsIniPath; // set by the chat window before each showing
    void setWindowsIniPath(const QString &path) { windowsIniPath = path; }

private:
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
