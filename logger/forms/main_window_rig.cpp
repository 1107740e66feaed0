// MainWindow: the radio's frequency and mode in the MHz and Mode boxes, and the boxes tuning the radio.
#include "main_window.h"

#include "rig_link.h"
#include "rig_values.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
// Sets an editable box's text; a text the operator had selected whole (as Tab leaves it) stays selected, so the
// next key still types over it.
void setBoxText(QComboBox *box, const QString &text)
{
    if (box->currentText() == text) return;
    QLineEdit *edit = box->lineEdit();
    const bool whole = edit->hasSelectedText() && edit->selectedText() == edit->text();
    const int index = box->findText(text, Qt::MatchExactly);
    box->setCurrentIndex(index);
    if (index < 0) box->setEditText(text);
    if (whole) edit->selectAll();
}

QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}
} // namespace

void MainWindow::startRig()
{
    if (!settings.rig.active()) return;
    rigLabel->show();
    // Only what the operator does holds a box: typing (textEdited) or picking an item (activated).
    connect(frequencyBox->lineEdit(), &QLineEdit::textEdited, this, [this] {
        m_frequencyHeld = true;
        m_frequencyTyped = true;
    });
    connect(frequencyBox, &QComboBox::activated, this, [this](int index) {
        m_frequencyHeld = true;
        m_frequencyTyped = false;
        tuneRigTo(frequencyBox->itemText(index));
    });
    connect(frequencyBox->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!m_frequencyTyped) return;
        m_frequencyTyped = false;
        tuneRigTo(frequencyBox->currentText());
    });
    connect(modeBox->lineEdit(), &QLineEdit::textEdited, this, [this] { m_modeHeld = true; });
    connect(modeBox, &QComboBox::activated, this, [this] { m_modeHeld = true; });
    m_rig = std::make_unique<vj::RigLink>(settings.rig);
    connect(m_rig.get(), &vj::RigLink::status, this, &MainWindow::showRigStatus);
}

void MainWindow::showRigStatus(const vj::RigStatus &status)
{
    m_rigStatus = status;
    followRig();
}

void MainWindow::followRig()
{
    const bool connected = m_rigStatus.state == vj::RigState::Connected;
    const std::optional<QString> mode = vj::rigModeItem(m_rigStatus.mode, itemsOf(modeBox));
    if (connected && !m_frequencyHeld) {
        const QString text = vj::rigFrequencyText(m_rigStatus.hz, settings.frequencyUnit);
        if (!text.isEmpty()) setBoxText(frequencyBox, text);
    }
    if (connected && !m_modeHeld && mode) setBoxText(modeBox, *mode);
    const QString state = vj::rigStateText(m_rigStatus, settings.frequencyUnit, settings.rig.port,
                                           connected && !m_rigStatus.mode.isEmpty() && !mode);
    if (rigLabel->text() != state) rigLabel->setText(state);
}

void MainWindow::releaseRigHold()
{
    m_frequencyHeld = m_modeHeld = m_frequencyTyped = false;
    if (m_rig) followRig();
}

void MainWindow::tuneRigTo(const QString &frequency)
{
    if (!m_rig) return;
    if (const std::optional<qint64> hz = vj::frequencyHzFromText(frequency, settings.frequencyUnit)) m_rig->tune(*hz);
}
