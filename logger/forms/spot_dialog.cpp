/*
 * Builds a fixed-size spot form with call, reference, kHz, mode and info fields, and four send
 * buttons that differ only in the target code they pass on. prepare stores a SpotProposal in
 * m_proposal; the self-spot fill and each send later read myCall, user, password and url from it.
 * Each send first checks the fields, then builds one line into lastSpot and posts it. After one
 * send, the send buttons are disabled and Cancel becomes Close until the next prepare. The mode
 * list is loaded from modes.cfg when the dialog is constructed.
 */
#include "spot_dialog.h"

#include "program_folder.h"
#include "serviceops.h"
#include "text.h"
#include "text_file.h"
#include "ui_helpers.h"

#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>

SpotDialog::SpotDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form8");
    setFixedSize(520, 200);
    // Captions default to y 8, the top row, above edits placed at y 28.
    auto label = [this](const char *name, const char *text, int x, int y = 8) {
        vj::makeWidget<QLabel>(this, name, QRect(x, y, 100, 18))->setText(text);
    };
    auto upper = [](QLineEdit *e) { e->setValidator(new vj::UpperCaseValidator(e)); };
    label("Label1", "DX", 8);
    callEdit = vj::makeWidget<QLineEdit>(this, "Edit1", QRect(8, 28, 90, 23));
    upper(callEdit);
    label("Label4", "Reference", 106);
    referenceEdit = vj::makeWidget<QLineEdit>(this, "Edit4", QRect(106, 28, 90, 23));
    // The call and the reference hold what the dialog is given for them; typing stops there.
    callEdit->setMaxLength(SPOT_FIELD_WIDTH);
    referenceEdit->setMaxLength(SPOT_FIELD_WIDTH);
    label("Label2", "kHz", 204);
    frequencyEdit = vj::makeWidget<QLineEdit>(this, "Edit2", QRect(204, 28, 70, 23));
    // Only digits are accepted, so kHz is typed without a decimal point.
    frequencyEdit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), frequencyEdit));
    label("Label3", "Mode", 282);
    modeBox = vj::makeWidget<QComboBox>(this, "ComboBox1", QRect(282, 28, 70, 23));
    modeBox->setEditable(true);
    // NoInsert keeps a typed mode out of the item list.
    modeBox->setInsertPolicy(QComboBox::NoInsert);
    modeBox->lineEdit()->setValidator(new vj::UpperCaseValidator(modeBox));
    label("Label5", "Info", 8, 58);
    infoEdit = vj::makeWidget<QLineEdit>(this, "Edit3", QRect(8, 78, 344, 23));

    auto button = [this](const char *name, const char *text, const QRect &r) {
        auto *b = vj::makeWidget<QPushButton>(this, name, r);
        b->setText(text);
        // With auto-default off, Enter in a field does not press a button that last had focus.
        b->setAutoDefault(false);
        return b;
    };
    pkrButton = button("Button1", "&PKR", QRect(8, 120, 90, 27));
    pkrSotaButton = button("Button2", "PKR, SOTA", QRect(106, 120, 90, 27));
    pkrSotaDxcButton = button("Button3", "PKR, SOTA, DXC", QRect(204, 120, 110, 27));
    dxcButton = button("Button4", "DXC", QRect(322, 120, 60, 27));
    closeButton = button("Button5", "C&ancel", QRect(420, 120, 90, 27));
    selfSpotButton = button("Button6", "Fill Fields for Selfspot", QRect(362, 28, 150, 27));
    statusBar = vj::makeWidget<QStatusBar>(this, "StatusBar1", QRect(0, 176, 520, 24));
    m_panel = vj::addStatusPanel(statusBar, "StatusBar1Panel0");

    connect(pkrButton, &QPushButton::clicked, this, &SpotDialog::sendToPkr);
    connect(pkrSotaButton, &QPushButton::clicked, this, &SpotDialog::sendToPkrSota);
    connect(pkrSotaDxcButton, &QPushButton::clicked, this, &SpotDialog::sendToPkrSotaDxc);
    connect(dxcButton, &QPushButton::clicked, this, &SpotDialog::sendToDxc);
    connect(closeButton, &QPushButton::clicked, this, &SpotDialog::closeDialog);
    connect(selfSpotButton, &QPushButton::clicked, this, &SpotDialog::fillSelfSpot);
    // The filter lets a typed key on Cancel close the dialog; see eventFilter.
    closeButton->installEventFilter(this);
    clearFieldsAndLoadModes();
    vj::keepFieldsSingleLine(this);
}

void SpotDialog::clearFieldsAndLoadModes()
{
    setWindowTitle("Send Spot");
    for (QLineEdit *e : {callEdit, frequencyEdit, infoEdit, referenceEdit})
        e->clear();
    const QString modes = vj::programPath(vj::paths::cfgFolder + "modes.cfg");
    // Without modes.cfg, the box keeps the items it already has, which is none at construction.
    if (!QFileInfo(modes).isFile()) return;
    const vj::TextFileResult r = vj::readTextLines(modes);
    modeBox->clear();
    for (const QString &line : r.lines)
        modeBox->addItem(vj::spotModeItem(line));
    // Index -1 leaves no mode chosen until prepare or the operator picks one.
    modeBox->setCurrentIndex(-1);
    // Items read before an error stay in the list, and the panel shows the error.
    if (!r.error.isEmpty()) setPanel("File handling error occurred. Details: " + r.error);
}

void SpotDialog::selectMode(const QString &mode)
{
    QStringList items;
    for (int i = 0; i < modeBox->count(); ++i)
        items << modeBox->itemText(i);
    // An index of -1 from findSpotMode clears the edit text, so no earlier mode stays visible.
    const int i = vj::findSpotMode(items, mode);
    modeBox->setCurrentIndex(i);
    if (i < 0) modeBox->setEditText(QString());
}

void SpotDialog::prepare(const SpotProposal &proposal)
{
    // The whole proposal is stored first; its info is then replaced with the proposed text, which
    // the form shows.
    m_proposal = proposal;
    for (QPushButton *b : {pkrButton, pkrSotaButton, pkrSotaDxcButton, dxcButton})
        b->setEnabled(true);
    closeButton->setText("C&ancel");
    m_proposal.info = vj::proposedSpotInfo(m_proposal.reference, m_proposal.info);
    callEdit->setText(m_proposal.call);
    frequencyEdit->setText(m_proposal.khz);
    infoEdit->setText(m_proposal.info);
    referenceEdit->setText(m_proposal.reference);
    selectMode(m_proposal.mode);
    setWindowTitle("Send Spot as " + m_proposal.myCall);
}

void SpotDialog::fillSelfSpot()
{
    callEdit->setText(m_proposal.myCall);
    referenceEdit->setText(m_proposal.myReference);
    infoEdit->setText(m_proposal.selfSpotInfo);
    frequencyEdit->setText(m_proposal.actualKhz);
    selectMode(m_proposal.actualMode);
}

void SpotDialog::send(const QString &target, const QString &statusText)
{
    // Checking here keeps the success text from appearing for a refused spot; sendSpot checks
    // again for its own callers.
    if (refuseFields()) return;
    setPanel(statusText);
    sendSpot(target);
}

void SpotDialog::sendToPkr()
{
    // The target codes "1" to "4" go unchanged into the spot line's first field.
    send("1", "PKR Spot sent");
}

void SpotDialog::sendToPkrSota()
{
    send("2", "PKR and SOTA Spot sent");
}

void SpotDialog::sendToPkrSotaDxc()
{
    send("3", "PKR, SOTA AND DX-Cluster Spot sent");
}

void SpotDialog::sendToDxc()
{
    send("4", "DX-Cluster Spot sent");
}

void SpotDialog::closeDialog()
{
    close();
}

// A spot without a usable frequency, or one the service would misread, is not sent: the buttons stay for a
// corrected one. The line joins the fields with commas and quotes the info, and its format has no escape, so a
// comma in a bare field or a double quote in the info would shift every field after it.
bool SpotDialog::refuseFields()
{
    const auto holding = [](const QString &name, const QString &text, QChar c,
                            const QString &what) -> std::optional<QString> {
        if (!text.contains(c)) return std::nullopt;
        return name + ": " + what + " cannot be sent in a spot";
    };
    const std::pair<QWidget *, std::optional<QString>> checks[] = {
        {callEdit, holding("DX", callEdit->text(), ',', "a comma")},
        {referenceEdit, holding("Reference", referenceEdit->text(), ',', "a comma")},
        {frequencyEdit, vj::spotKhzRefusal(frequencyEdit->text())},
        {modeBox, holding("Mode", modeBox->currentText(), ',', "a comma")},
        {infoEdit, holding("Info", infoEdit->text(), '"', "a double quote")},
    };
    // The first refusal in the order call, reference, frequency, mode, info is shown, and focus
    // moves to that field.
    for (const auto &[field, refusal] : checks) {
        if (!refusal) continue;
        setPanel(*refusal);
        field->setFocus();
        return true;
    }
    return false;
}

void SpotDialog::sendSpot(const QString &target)
{
    if (refuseFields()) return;
    lastSpot = vj::spotLine({target, m_proposal.myCall, callEdit->text(), referenceEdit->text(), frequencyEdit->text(),
                             modeBox->currentText(), infoEdit->text(), m_proposal.user, m_proposal.password});
    const vj::ServiceReply r = vj::sendSpot(m_proposal.url, lastSpot);
    // The reply text is shown first and is replaced by the connection text when there was an
    // error.
    m_panel->setText(r.shownText());
    // The send buttons are disabled after any attempt, including a failed one; only prepare
    // enables them again.
    for (QPushButton *b : {pkrButton, pkrSotaButton, pkrSotaDxcButton, dxcButton})
        b->setEnabled(false);
    closeButton->setText("&Close");
    if (r.error) m_panel->setText(vj::CONNECTION_PREFIX + r.error->text);
    statusBar->repaint();
}

// Any character typed while Cancel has the focus closes the dialog.
bool SpotDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Keys with no text, such as arrows or Shift alone, pass through without closing the dialog.
    if (watched == closeButton && event->type() == QEvent::KeyPress &&
        !static_cast<QKeyEvent *>(event)->text().isEmpty()) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QString SpotDialog::panelText() const
{
    return m_panel->text();
}

void SpotDialog::setPanel(const QString &text)
{
    m_panel->setText(text);
    // The repaint makes the text visible before a send that may block.
    statusBar->repaint();
}
