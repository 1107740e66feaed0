// WaitIndicator: the modal box that names the request the program waits for, with Cancel; shown once a wait
// takes longer than a moment.
#pragma once

#include "transfer_wait.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

class WaitIndicator : public QDialog, public vj::WaitPresenter {
    Q_OBJECT
public:
    // The one indicator of the program, made and set as the presenter of every wait on first use.
    static void install();
    static WaitIndicator *instance();

    void showWaiting(const QString &what, const std::function<void()> &cancel) override;
    void hideWaiting() override;
    bool takesInput(QObject *receiver) const override;

    QLabel *waitText = nullptr;
    QPushButton *cancelButton = nullptr;

    void reject() override; // Escape and the window's close button cancel too

private:
    WaitIndicator();
    void cancelWait();
    std::function<void()> m_cancel;
};
