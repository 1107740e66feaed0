#include "wait_indicator.h"

#include "ui_helpers.h"

#include <QLabel>
#include <QPushButton>
#include <QWindow>

namespace {
WaitIndicator *g_indicator = nullptr;
}

void WaitIndicator::install()
{
    if (!g_indicator) g_indicator = new WaitIndicator;
    vj::setWaitPresenter(g_indicator);
}

WaitIndicator *WaitIndicator::instance()
{
    return g_indicator;
}

WaitIndicator::WaitIndicator()
{
    setObjectName("WaitIndicator");
    setWindowTitle("Please wait");
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(360, 100);
    waitText = vj::makeWidget<QLabel>(this, "WaitText", QRect(16, 12, 328, 40));
    waitText->setWordWrap(true);
    cancelButton = vj::makeWidget<QPushButton>(this, "WaitCancel", QRect(140, 60, 80, 27));
    cancelButton->setText("Cancel");
    connect(cancelButton, &QPushButton::clicked, this, &WaitIndicator::cancelWait);
}

void WaitIndicator::showWaiting(const QString &what, const std::function<void()> &cancel)
{
    m_cancel = cancel;
    waitText->setText(what + " ...");
    if (!isVisible()) show();
}

void WaitIndicator::hideWaiting()
{
    m_cancel = nullptr;
    hide();
}

bool WaitIndicator::takesInput(QObject *receiver) const
{
    if (auto *w = qobject_cast<QWidget *>(receiver)) return w->window() == this;
    return receiver && receiver == windowHandle();
}

void WaitIndicator::reject()
{
    cancelWait();
}

void WaitIndicator::cancelWait()
{
    if (m_cancel) std::exchange(m_cancel, nullptr)();
}
