// ControlKeysWindow: the control-key help window ("CTL-Keys"), which keeps its placement in cfg/windows.ini.
#pragma once

#include <QString>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class ControlKeysWindow : public QWidget {
    Q_OBJECT
public:
    // The placement is kept in windowsIniPath (cfg/windows.ini).
    explicit ControlKeysWindow(QString windowsIniPath, QWidget *parent = nullptr);

    void restorePlacement();
    void savePlacement();
    void closeWindow();

    const QString &windowsIniPath() const { return m_windowsIniPath; }

private:
    QString m_windowsIniPath;
    QPlainTextEdit *keysMemo = nullptr;
    QPushButton *closeButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};
