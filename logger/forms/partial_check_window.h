// PartialCheckWindow: the Partial Check window, listing the thesaurus calls that contain the typed call.
#pragma once

#include <QString>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class PartialCheckWindow : public QWidget {
    Q_OBJECT
public:
    explicit PartialCheckWindow(QWidget *parent = nullptr);

    QPlainTextEdit *matchesMemo = nullptr;
    QPushButton *closeButton = nullptr;
    QString windowsIniPath; // full path of cfg/windows.ini, set before the window is shown

    void closeWindow();
    // The placement of section "partial", read when shown and written when hidden.
    void restorePlacement();
    void savePlacement();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
};
