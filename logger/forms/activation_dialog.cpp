/*
 * Runs the activation dialog, which collects the own call, operator, main reference, up to four
 * cross references and the locator. prepareCreate and prepareUpdate choose between a "Start
 * Logging" form and an "Update"/"Cancel" form, and both go through prepare. The Holzhammer mode
 * hides the cross-reference row and moves the locator into its place. startLogging checks the
 * required fields, copies the trimmed values into m_values with takeFields, and accepts. Focus-out
 * events on the reference and locator fields, caught in eventFilter, enable the cross-reference
 * button and check the locator. loadCrossReferences fills the four cross-reference fields from the
 * service.
 */
#include "activation_dialog.h"

#include "contact_entry.h"
#include "message_box.h"
#include "reachability_window.h"
#include "service.h"
#include "text.h"
#include "ui_helpers.h"
#include "vjqrb.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>

namespace {
// Trims control characters and cuts the text to 20 bytes. This is used for every field except the
// locator.
QString value20(const QLineEdit *e)
{
    return vj::cutBytes(vj::trimCtl(e->text()), 20);
}

// The background of a locator still to be filled.
const QColor LOCATOR_TODO_COLOUR(0xF2, 0xEC, 0x6F);

// These are the caption and field rows of the cross references. The Holzhammer layout moves the
// locator into the same rows.
constexpr int CROSS_CAPTION_Y = 120, CROSS_FIELDS_Y = 140;
} // namespace

ActivationDialog::ActivationDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form4");
    setFixedSize(470, 330);
    auto label = [this](const char *name, const char *text, int x, int y, int w) {
        QLabel *l = vj::makeWidget<QLabel>(this, name, QRect(x, y, w, 18));
        l->setText(text);
        return l;
    };
    auto edit = [this](const char *name, int x, int y, int w) {
        QLineEdit *e = vj::makeWidget<QLineEdit>(this, name, QRect(x, y, w, 23));
        // The validator is created with the edit as its parent, so Qt deletes it with the edit.
        e->setValidator(new vj::UpperCaseValidator(e));
        return e;
    };
    // The captions of the first row are longer than their fields: each wraps within its own column.
    auto caption = [&label](const char *name, const char *text, int x) {
        QLabel *l = label(name, text, x, 2, 144);
        // The height of 32 fits two wrapped lines. Bottom alignment keeps the text just above the
        // fields at y 36.
        l->resize(l->width(), 32);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        return l;
    };
    callLabel = caption("Label10", "Callsign (what you use over the air)", 24);
    callEdit = edit("Edit9", 24, 36, 120);
    operatorLabel = caption("Label3", "Operator Call (if different)", 176);
    operatorEdit = edit("Edit5", 176, 36, 120);
    userLabel = caption("Label4", "PKR User", 328);
    userEdit = vj::makeWidget<QLineEdit>(this, "Edit6", QRect(328, 36, 120, 23));
    // The user field only displays a value: it is disabled, takes no focus, and only prepareUpdate
    // fills it.
    userEdit->setEnabled(false);
    userEdit->setFocusPolicy(Qt::NoFocus);
    referenceLabel = label("Label11", "MyRef (the main reference you activate)", 24, 64, 300);
    referenceEdit = edit("Edit10", 24, 84, 120);
    crossReferencesLabel =
        label("Label2", "Crossreferences (the references that are valid for this location)", 24, CROSS_CAPTION_Y, 420);
    reference2Edit = edit("Edit1", 24, CROSS_FIELDS_Y, 96);
    reference3Edit = edit("Edit2", 128, CROSS_FIELDS_Y, 96);
    reference4Edit = edit("Edit3", 232, CROSS_FIELDS_Y, 96);
    reference5Edit = edit("Edit4", 336, CROSS_FIELDS_Y, 96);
    crossReferencesButton = vj::makeWidget<QPushButton>(this, "BitBtn1", QRect(176, 82, 150, 27));
    crossReferencesButton->setText("Get Crossreferences");
    crossReferencesButton->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    // The button starts disabled. referenceLeft enables it once the reference field loses focus
    // holding text.
    crossReferencesButton->setEnabled(false);
    locatorLabel = label("Label12", "MyLocator", 24, 176, 120);
    locatorEdit = edit("Edit11", 24, 196, 80);
    startButton = vj::makeWidget<QPushButton>(this, "Button1", QRect(32, 240, 96, 27));
    startButton->setText("Start Logging");
    // Start is the default button, so Enter starts logging. Update and Cancel are kept from
    // becoming default.
    startButton->setDefault(true);
    updateButton = vj::makeWidget<QPushButton>(this, "Button2", QRect(240, 240, 96, 27));
    updateButton->setText("Update");
    updateButton->setAutoDefault(false);
    cancelButton = vj::makeWidget<QPushButton>(this, "Button3", QRect(344, 240, 96, 27));
    cancelButton->setText("Cancel");
    cancelButton->setAutoDefault(false);
    promptLabel = vj::makeWidget<QLabel>(this, "Label1", QRect(24, 274, 420, 18));
    promptLabel->setStyleSheet("color: red; font-weight: bold;");
    statusBar = vj::makeWidget<QStatusBar>(this, "StatusBar1", QRect(0, 306, 470, 24));
    // panelText and setPanel read and write this panel.
    m_panel = vj::addStatusPanel(statusBar, "StatusBar1Panel0");

    // The disabled user field is left out of the tab chain. The cross-reference button comes after
    // Start.
    QWidget::setTabOrder(callEdit, operatorEdit);
    QWidget::setTabOrder(operatorEdit, referenceEdit);
    QWidget::setTabOrder(referenceEdit, reference2Edit);
    QWidget::setTabOrder(reference2Edit, reference3Edit);
    QWidget::setTabOrder(reference3Edit, reference4Edit);
    QWidget::setTabOrder(reference4Edit, reference5Edit);
    QWidget::setTabOrder(reference5Edit, locatorEdit);
    QWidget::setTabOrder(locatorEdit, startButton);
    QWidget::setTabOrder(startButton, crossReferencesButton);
    QWidget::setTabOrder(crossReferencesButton, updateButton);
    QWidget::setTabOrder(updateButton, cancelButton);

    connect(startButton, &QPushButton::clicked, this, &ActivationDialog::startLogging);
    connect(updateButton, &QPushButton::clicked, this, &ActivationDialog::updateActivation);
    connect(cancelButton, &QPushButton::clicked, this, &ActivationDialog::cancel);
    connect(crossReferencesButton, &QPushButton::clicked, this, &ActivationDialog::loadCrossReferences);
    connect(referenceEdit, &QLineEdit::textChanged, this, &ActivationDialog::referenceChanged);
    // The filters let eventFilter react when these two fields lose focus.
    referenceEdit->installEventFilter(this);
    locatorEdit->installEventFilter(this);
    clearFields();
    vj::keepFieldsSingleLine(this);
}

void ActivationDialog::clearFields()
{
    for (QLineEdit *e : {callEdit, operatorEdit, userEdit, referenceEdit, reference2Edit, reference3Edit,
                         reference4Edit, reference5Edit, locatorEdit})
        e->clear();
    promptLabel->clear();
    setWindowTitle("Enter Your Activation Parameters");
}

void ActivationDialog::prepare(const QString &url, const QString &webHost, vj::ContestMode mode)
{
    // Whole: a cut address loses its "@" and shows the account in the error text.
    m_url = url;
    m_webHost = webHost;
    contestMode = mode;
}

void ActivationDialog::prepareCreate(const QString &url, const QString &webHost, vj::ContestMode mode)
{
    startButton->setVisible(true);
    crossReferencesButton->setVisible(true);
    updateButton->setVisible(false);
    cancelButton->setVisible(false);
    m_updateMode = false;
    // m_updateMode is false here, so closing the dialog rejects it.
    prepare(url, webHost, mode);
    // This must come after prepare, which sets contestMode.
    if (contestMode == vj::ContestMode::Holzhammer) applyHolzhammerLayout();
    setPanel(QString());
}

void ActivationDialog::prepareUpdate(const QString &url, const QString &webHost, vj::ContestMode mode,
                                     const ActivationValues &values, const QString &user)
{
    m_values = values;
    startButton->setVisible(false);
    crossReferencesButton->setVisible(false);
    // Update and Cancel move into the left-hand places, where Start would be in create mode.
    updateButton->move(32, updateButton->y());
    cancelButton->move(136, cancelButton->y());
    updateButton->setVisible(true);
    cancelButton->setVisible(true);
    prepare(url, webHost, mode);
    setWindowTitle("Update Your Activation Parameters");
    // In update mode, closing the dialog accepts it and keeps the values passed in (see reject).
    m_updateMode = true;
    callEdit->setText(m_values.myCall);
    operatorEdit->setText(m_values.operatorCall);
    userEdit->setText(user);
    referenceEdit->setText(m_values.reference);
    reference2Edit->setText(m_values.reference2);
    reference3Edit->setText(m_values.reference3);
    reference4Edit->setText(m_values.reference4);
    reference5Edit->setText(m_values.reference5);
    locatorEdit->setText(m_values.locator);
    if (contestMode == vj::ContestMode::Holzhammer) applyHolzhammerLayout();
    setPanel(QString());
}

void ActivationDialog::applyHolzhammerLayout()
{
    for (QWidget *w : std::initializer_list<QWidget *>{crossReferencesLabel, reference2Edit, reference3Edit,
                                                       reference4Edit, reference5Edit, crossReferencesButton})
        w->setVisible(false);
    referenceLabel->setText("Enter your Holzhammer Exchange");
    // The locator moves up into the rows freed by the hidden cross references.
    locatorLabel->move(locatorLabel->x(), CROSS_CAPTION_Y);
    locatorEdit->move(locatorEdit->x(), CROSS_FIELDS_Y);
}

void ActivationDialog::startLogging()
{
    // Holzhammer needs only the call. Other modes need the call and the reference. A missing field
    // is coloured, the locator gets its to-do colour, a prompt is shown, and the dialog stays
    // open.
    if (contestMode == vj::ContestMode::Holzhammer) {
        if (callEdit->text().isEmpty()) {
            vj::setFieldColour(callEdit, vj::entryErrorColour);
            vj::setFieldColour(locatorEdit, LOCATOR_TODO_COLOUR);
            promptLabel->setText("Enter your Callsign");
            return;
        }
        vj::resetFieldColour(callEdit);
        vj::resetFieldColour(locatorEdit);
    } else {
        if (callEdit->text().isEmpty() || referenceEdit->text().isEmpty()) {
            vj::setFieldColour(callEdit, vj::entryErrorColour);
            vj::setFieldColour(referenceEdit, vj::entryErrorColour);
            vj::setFieldColour(locatorEdit, LOCATOR_TODO_COLOUR);
            promptLabel->setText("Enter your Callsign and Reference");
            return;
        }
        for (QLineEdit *e : {callEdit, referenceEdit, locatorEdit})
            vj::resetFieldColour(e);
    }
    promptLabel->clear();
    // The values are copied before accept, so they are ready when the dialog returns.
    takeFields();
    accept();
}

void ActivationDialog::takeFields()
{
    m_values.myCall = value20(callEdit);
    m_values.operatorCall = value20(operatorEdit);
    m_values.reference = value20(referenceEdit);
    m_values.reference2 = value20(reference2Edit);
    m_values.reference3 = value20(reference3Edit);
    m_values.reference4 = value20(reference4Edit);
    m_values.reference5 = value20(reference5Edit);
    // The locator is cut to 6 bytes instead of 20.
    m_values.locator = vj::cutBytes(vj::trimCtl(locatorEdit->text()), 6);
}

void ActivationDialog::updateActivation()
{
    // Update uses the same checks and path as Start.
    startLogging();
}

void ActivationDialog::cancel()
{
    // This calls the base reject directly and bypasses the override below, so Cancel rejects even
    // in update mode.
    QDialog::reject();
}

void ActivationDialog::reject()
{
    // In update mode, closing or pressing Escape accepts without takeFields, so m_values stays as
    // prepareUpdate set it.
    if (m_updateMode)
        accept();
    else
        QDialog::reject();
}

void ActivationDialog::referenceChanged()
{
    // The error colours are cleared only once the reference holds text.
    if (referenceEdit->text().isEmpty()) return;
    vj::resetFieldColour(referenceEdit);
    vj::resetFieldColour(locatorEdit);
}

void ActivationDialog::referenceLeft()
{
    crossReferencesButton->setEnabled(!referenceEdit->text().isEmpty());
}

void ActivationDialog::locatorLeft()
{
    vj::resetFieldColour(locatorEdit);
    // The colour is reset first. Any check result other than "!" marks the locator with the error
    // colour.
    if (vj::qrb::checkLocator(locatorEdit->text()) != "!") vj::setFieldColour(locatorEdit, vj::entryErrorColour);
}

void ActivationDialog::loadCrossReferences()
{
    // When the service is not reachable, the panel and a message box say so, and nothing is
    // fetched.
    if (!ReachabilityWindow::isServiceReachable(m_webHost)) {
        setPanel("No Internet Connection to cqPKR");
        vj::MessageBox::information(this, "No Internet Connection to cqPKR");
        return;
    }
    // The reference is sent as typed, without trimming or cutting.
    const vj::ServiceReply reply = vj::fetchCrossRefs(m_url, referenceEdit->text());
    if (reply.error) {
        setPanel("No connection to PKR Server possible. Details: " + reply.error->text);
        return;
    }
    const QStringList parts = vj::crossReferenceParts(reply.text());
    QLineEdit *fields[] = {reference2Edit, reference3Edit, reference4Edit, reference5Edit};
    for (int i = 0; i < 4; ++i)
        fields[i]->setText(parts.value(i));
    setPanel("Crossreferences loaded");
}

QString ActivationDialog::panelText() const
{
    return m_panel->text();
}

void ActivationDialog::setPanel(const QString &text)
{
    m_panel->setText(text);
}

bool ActivationDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == referenceEdit)
            referenceLeft();
        else if (watched == locatorEdit)
            locatorLeft();
    }
    // The event is always passed on, so the fields still handle their own focus loss.
    return QDialog::eventFilter(watched, event);
}
