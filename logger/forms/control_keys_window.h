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

    void restorePlacement();
    void savePlacement();
    void closeWindow();

    QString windowsIniPath; // full path of cfg/windows.ini, set before the window is shown
    void setWindowsIniPath(const QString &path) { windowsIniPath = path; }

private:
    QPlainTextEdit *keysMemo = nullptr;
    QPushButton *closeButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};
