// RigFollow: the radio in the MHz and Mode boxes.
#include "rig_follow.h"

#include "rig_values.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
// Sets an editable box's text; a text the operator had selected whole (as Tab leaves it) stays selected, so the
// next key still types over it.
void setBoxText(QComboBox *box, const QString &text)
{
    // Returning early on equal text keeps each status update from disturbing the operator's cursor
    // or selection.
    if (box->currentText() == text) return;
    QLineEdit *edit = box->lineEdit();
    // Whether the whole text was selected is taken before the change, because replacing the text
    // drops the selection.
    const bool whole = edit->hasSelectedText() && edit->selectedText() == edit->text();
    const int index = box->findText(text, Qt::MatchExactly);
    // An index of -1 deselects every item, so a frequency that is not in the list is then set as
    // edit text.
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

RigFollow::RigFollow(const vj::RigSettings &rig, vj::FrequencyUnit unit, QComboBox *frequencyBox, QComboBox *modeBox,
                     QLabel *stateLabel)
    : m_unit(unit), m_port(rig.port), m_frequencyBox(frequencyBox), m_modeBox(modeBox), m_stateLabel(stateLabel)
{
    m_stateLabel->show();
    // Only what the operator does holds a box: typing (textEdited) or picking an item (activated).
    connect(frequencyBox->lineEdit(), &QLineEdit::textEdited, this, [this] {
        m_frequencyHeld = true;
        m_frequencyTyped = true;
    });
    connect(frequencyBox, &QComboBox::activated, this, [this](int index) {
        m_frequencyHeld = true;
        m_frequencyTyped = false;
        tuneTo(m_frequencyBox->itemText(index));
    });
    // editingFinished fires on Enter or when focus leaves. Picking an item already tuned and
    // cleared the flag, so only typed text tunes here.
    connect(frequencyBox->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (!m_frequencyTyped) return;
        m_frequencyTyped = false;
        tuneTo(m_frequencyBox->currentText());
    });
    connect(modeBox->lineEdit(), &QLineEdit::textEdited, this, [this] { m_modeHeld = true; });
    connect(modeBox, &QComboBox::activated, this, [this] { m_modeHeld = true; });
    m_rig = std::make_unique<vj::RigLink>(rig);
    connect(m_rig.get(), &vj::RigLink::status, this, &RigFollow::showStatus);
}

RigFollow::~RigFollow() = default;

void RigFollow::showStatus(const vj::RigStatus &status)
{
    m_status = status;
    follow();
}

void RigFollow::follow()
{
    const bool connected = m_status.state == vj::RigState::Connected;
    const std::optional<QString> mode = vj::rigModeItem(m_status.mode, itemsOf(m_modeBox));
    // The frequency follows only while connected and not held. An empty text from rigFrequencyText
    // leaves the box untouched.
    if (connected && !m_frequencyHeld) {
        const QString text = vj::rigFrequencyText(m_status.hz, m_unit);
        if (!text.isEmpty()) setBoxText(m_frequencyBox, text);
    }
    if (connected && !m_modeHeld && mode) setBoxText(m_modeBox, *mode);
    // The last argument is true when the radio reports a mode that matches no item in the Mode
    // box.
    const QString state = vj::rigStateText(m_status, m_unit, m_port, connected && !m_status.mode.isEmpty() && !mode);
    if (m_stateLabel->text() != state) m_stateLabel->setText(state);
}

void RigFollow::release()
{
    // Clearing all holds and calling follow applies the last status at once, without waiting for
    // the next one.
    m_frequencyHeld = m_modeHeld = m_frequencyTyped = false;
    follow();
}

void RigFollow::tuneTo(const QString &frequency)
{
    // Text that yields no Hz value does not tune the radio.
    if (const std::optional<qint64> hz = vj::frequencyHzFromText(frequency, m_unit)) m_rig->tune(*hz);
}
