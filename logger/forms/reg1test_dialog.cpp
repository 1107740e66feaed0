/*
 * Builds the REG1TEST export form from fixed-geometry Qt widgets: groups for contest, operator,
 * station and remarks, plus an info block of score labels. The caller calls prepare, which puts
 * the log's values into the edits and score labels. It then reads reg1test.cfg from cfgFolder,
 * lets applyReg1TestConfig change a Reg1TestFields taken from the form, and writes the result
 * back. fields and setFields map each edit onto one Reg1TestFields member, and summary reads the
 * info labels back as numbers. startExport writes fields, summary and header data to the same
 * reg1test.cfg and accepts only if that write succeeds.
 */
#include "reg1test_dialog.h"

#include "clock.h"
#include "message_box.h"
#include "program_folder.h"
#include "text.h"
#include "text_file.h"
#include "ui_helpers.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>

using vj::makeWidget;

namespace {

// Makes a caption label and an edit in one row of a group box.
QLineEdit *addRow(QGroupBox *box, int row, const char *editName, const char *caption, const char *labelName)
{
    // Rows start at y 24 and are 28 pixels apart. Row 2, for example, lands at y 80, with the
    // caption at x 10 (width 160) and the edit at x 172 (width 262).
    const int y = 24 + row * 28;
    makeWidget<QLabel>(box, labelName, {10, y, 160, 24})->setText(caption);
    return makeWidget<QLineEdit>(box, editName, {172, y, 262, 24});
}

void digitsOnly(QLineEdit *e)
{
    // The validator is parented to the edit, so Qt deletes it with the edit. The pattern allows
    // the empty string, so a cleared field stays acceptable.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
}

void upperCase(QLineEdit *e)
{
    e->setValidator(new vj::UpperCaseValidator(e));
}

QLabel *infoLabel(QGroupBox *box, const char *name, const QRect &r)
{
    return makeWidget<QLabel>(box, name, r);
}

} // namespace

Reg1TestDialog::Reg1TestDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form9");
    setWindowTitle("REG1TEST Export");
    resize(931, 655);

    contestGroup = makeWidget<QGroupBox>(this, "GroupBox1", {8, 8, 450, 290});
    contestGroup->setTitle("Contest");
    contestNameEdit = addRow(contestGroup, 0, "Edit1", "Contestname", "CaptionEdit1");
    dateFromEdit = addRow(contestGroup, 1, "Edit2", "Date from", "CaptionEdit2");
    // addRow placed the from-date at full row width on row 1 (y 52). Narrowing it to 110 makes
    // room in the same row for the "to" caption at x 290 and the to-date edit at x 324.
    dateFromEdit->setGeometry(172, 52, 110, 24);
    makeWidget<QLabel>(contestGroup, "CaptionEdit3", {290, 52, 30, 24})->setText("to");
    dateToEdit = makeWidget<QLineEdit>(contestGroup, "Edit3", {324, 52, 110, 24});
    callEdit = addRow(contestGroup, 2, "Edit4", "Callsign used", "CaptionEdit4");
    locatorEdit = addRow(contestGroup, 3, "Edit5", "Locator used", "CaptionEdit5");
    exchangeEdit = addRow(contestGroup, 4, "Edit6", "Exchange used", "CaptionEdit6");
    contestAddress1Edit = addRow(contestGroup, 5, "Edit23", "Contest Address 1", "CaptionEdit23");
    contestAddress2Edit = addRow(contestGroup, 6, "Edit24", "Contest Address 2", "CaptionEdit24");
    sectionEdit = addRow(contestGroup, 7, "Edit7", "Section", "CaptionEdit7");
    clubEdit = addRow(contestGroup, 8, "Edit8", "Club", "CaptionEdit8");

    operatorGroup = makeWidget<QGroupBox>(this, "GroupBox2", {466, 8, 457, 262});
    operatorGroup->setTitle("Operator");
    operatorCallEdit = addRow(operatorGroup, 0, "Edit9", "Operator Call", "CaptionEdit9");
    operatorNameEdit = addRow(operatorGroup, 1, "Edit10", "Name of OP", "CaptionEdit10");
    address1Edit = addRow(operatorGroup, 2, "Edit11", "Adress 1", "CaptionEdit11");
    address2Edit = addRow(operatorGroup, 3, "Edit12", "Address 2", "CaptionEdit12");
    postcodeEdit = addRow(operatorGroup, 4, "Edit13", "Postcode", "CaptionEdit13");
    cityEdit = addRow(operatorGroup, 5, "Edit14", "City", "CaptionEdit14");
    countryEdit = addRow(operatorGroup, 6, "Edit15", "Country", "CaptionEdit15");
    mailEdit = addRow(operatorGroup, 7, "Edit22", "E-Mail", "CaptionEdit22");

    stationGroup = makeWidget<QGroupBox>(this, "GroupBox3", {8, 306, 450, 206});
    stationGroup->setTitle("Station");
    txEquipmentEdit = addRow(stationGroup, 0, "Edit16", "TX Equipment", "CaptionEdit16");
    txPowerEdit = addRow(stationGroup, 1, "Edit17", "TX Power [W]", "CaptionEdit17");
    rxEquipmentEdit = addRow(stationGroup, 2, "Edit18", "RX Equipment", "CaptionEdit18");
    antennaEdit = addRow(stationGroup, 3, "Edit19", "Antenna", "CaptionEdit19");
    aboveGroundEdit = addRow(stationGroup, 4, "Edit20", "Above Ground Level [m]", "Label20");
    // addRow returns only the edit, so the row's caption is found again by the object name given
    // to it.
    aboveGroundLabel = stationGroup->findChild<QLabel *>("Label20");
    aboveSeaEdit = addRow(stationGroup, 5, "Edit21", "Above Sea Level [m]", "CaptionEdit21");

    remarksGroup = makeWidget<QGroupBox>(this, "GroupBox4", {466, 278, 457, 180});
    remarksGroup->setTitle("Remarks");
    remarksMemo = makeWidget<QPlainTextEdit>(remarksGroup, "Memo1", {10, 24, 437, 146});

    infoGroup = makeWidget<QGroupBox>(this, "GroupBox5", {466, 466, 457, 140});
    infoGroup->setTitle("Info");
    infoLabel(infoGroup, "CaptionODX", {10, 24, 150, 22})->setText("ODX");
    odxCallLabel = infoLabel(infoGroup, "Label24", {164, 24, 110, 22});
    odxLocatorLabel = infoLabel(infoGroup, "Label30", {278, 24, 80, 22});
    odxLabel = infoLabel(infoGroup, "Label25", {362, 24, 85, 22});
    infoLabel(infoGroup, "CaptionQSOs", {10, 46, 150, 22})->setText("QSOs");
    qsosLabel = infoLabel(infoGroup, "Label27", {164, 46, 110, 22});
    infoLabel(infoGroup, "CaptionPoints", {10, 68, 150, 22})->setText("QSO Points (km)");
    pointsLabel = infoLabel(infoGroup, "Label28", {164, 68, 110, 22});
    infoLabel(infoGroup, "CaptionLocator", {10, 90, 150, 22})->setText("Locator");
    squaresLabel = infoLabel(infoGroup, "Label34", {164, 90, 110, 22});
    // The NAC caption and score label are kept as members because prepare shows them only for the
    // NAC EDI type.
    nacCaption = infoLabel(infoGroup, "Label35", {10, 112, 150, 22});
    nacCaption->setText("PKRC / NAC Score");
    nacScoreLabel = infoLabel(infoGroup, "Label36", {164, 112, 110, 22});

    // Dates, power and heights accept digits only, so dates are entered without separators.
    for (QLineEdit *e : {dateFromEdit, dateToEdit, txPowerEdit, aboveGroundEdit, aboveSeaEdit})
        digitsOnly(e);
    for (QLineEdit *e : {callEdit, locatorEdit, operatorCallEdit})
        upperCase(e);
    // QLineEdit cuts text longer than the maximum, so a longer locator passed to prepare is
    // shortened to 6 characters here too.
    locatorEdit->setMaxLength(6);

    exportButton = makeWidget<QPushButton>(this, "Button1", {8, 560, 120, 30});
    exportButton->setText("Export");
    cancelButton = makeWidget<QPushButton>(this, "Button2", {140, 560, 120, 30});
    cancelButton->setText("Cancel");
    // The status bar sits flush with the bottom edge: 631 + 24 equals the dialog height of 655.
    statusBar = makeWidget<QStatusBar>(this, "StatusBar1", {0, 631, 931, 24});
    m_panel = vj::addStatusPanel(statusBar, "StatusBar1Panel0");

    connect(exportButton, &QPushButton::clicked, this, &Reg1TestDialog::startExport);
    connect(cancelButton, &QPushButton::clicked, this, &Reg1TestDialog::cancel);
    // clearFields walks every QLineEdit child, so it must run after all edits exist.
    clearFields();
    vj::keepFieldsSingleLine(this);
}

void Reg1TestDialog::clearFields()
{
    // findChildren searches recursively, so the edits inside each group box are cleared, not only
    // direct children.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->clear();
    remarksMemo->clear();
}

void Reg1TestDialog::focusContestName()
{
    contestNameEdit->setFocus();
}

void Reg1TestDialog::showEvent(QShowEvent *event)
{
    // The base class handles the show first; focus then goes to the contest name each time the
    // dialog appears, not just the first time.
    QDialog::showEvent(event);
    focusContestName();
}

QString Reg1TestDialog::panelText() const
{
    return m_panel->text();
}

vj::Reg1TestFields Reg1TestDialog::fields() const
{
    vj::Reg1TestFields f;
    f.tname = contestNameEdit->text();
    f.dateFrom = dateFromEdit->text();
    f.dateTo = dateToEdit->text();
    f.pcall = callEdit->text();
    f.pwwlo = locatorEdit->text();
    f.pexch = exchangeEdit->text();
    f.padr1 = contestAddress1Edit->text();
    f.padr2 = contestAddress2Edit->text();
    f.psect = sectionEdit->text();
    f.pclub = clubEdit->text();
    f.rcall = operatorCallEdit->text();
    f.rname = operatorNameEdit->text();
    f.radr1 = address1Edit->text();
    f.radr2 = address2Edit->text();
    f.rpoco = postcodeEdit->text();
    f.rcity = cityEdit->text();
    f.rcoun = countryEdit->text();
    f.rhbbs = mailEdit->text();
    f.stxeq = txEquipmentEdit->text();
    f.spowe = txPowerEdit->text();
    f.srxeq = rxEquipmentEdit->text();
    f.sante = antennaEdit->text();
    f.santg = aboveGroundEdit->text();
    f.sants = aboveSeaEdit->text();
    const QString memo = remarksMemo->toPlainText();
    // Splitting an empty string yields one empty element, so an empty memo is checked first and
    // gives no remark lines at all.
    if (!memo.isEmpty()) f.remarks = memo.split('\n');
    return f;
}

void Reg1TestDialog::setFields(const vj::Reg1TestFields &f)
{
    contestNameEdit->setText(f.tname);
    dateFromEdit->setText(f.dateFrom);
    dateToEdit->setText(f.dateTo);
    callEdit->setText(f.pcall);
    locatorEdit->setText(f.pwwlo);
    exchangeEdit->setText(f.pexch);
    contestAddress1Edit->setText(f.padr1);
    contestAddress2Edit->setText(f.padr2);
    sectionEdit->setText(f.psect);
    clubEdit->setText(f.pclub);
    operatorCallEdit->setText(f.rcall);
    operatorNameEdit->setText(f.rname);
    address1Edit->setText(f.radr1);
    address2Edit->setText(f.radr2);
    postcodeEdit->setText(f.rpoco);
    cityEdit->setText(f.rcity);
    countryEdit->setText(f.rcoun);
    mailEdit->setText(f.rhbbs);
    txEquipmentEdit->setText(f.stxeq);
    txPowerEdit->setText(f.spowe);
    rxEquipmentEdit->setText(f.srxeq);
    antennaEdit->setText(f.sante);
    aboveGroundEdit->setText(f.santg);
    aboveSeaEdit->setText(f.sants);
    // Joining an empty list gives empty text, so a field set with no remarks clears the memo; "a"
    // and "b" come back as "a\nb".
    remarksMemo->setPlainText(f.remarks.join('\n'));
}

vj::Reg1TestSummary Reg1TestDialog::summary() const
{
    vj::Reg1TestSummary s;
    // The info labels hold whatever text prepare put there, so the score is read back from that
    // text.
    s.qsos = vj::toIntOr(qsosLabel->text(), 0);
    s.points = vj::toIntOr(pointsLabel->text(), 0);
    // This uses the squares member, which prepare shortened with cutChars, not squaresLabel, which
    // shows the count as given.
    s.squares = vj::toIntOr(squares, 0);
    s.odx = vj::toIntOr(odxLabel->text(), 0);
    s.odxCall = odxCallLabel->text();
    s.odxLocator = odxLocatorLabel->text();
    return s;
}

void Reg1TestDialog::prepare(const QString &myCall, const QString &operatorCall, const QString &myLocator,
                             const QString &odx, const QString &odxCall, const QString &odxLocator, const QString &qsos,
                             const QString &dateFrom, const QString &dateTo, const QString &points,
                             const QString &configFolder, const QString &frequency, vj::FrequencyUnit unit,
                             const QString &squareCount, vj::EdiType type)
{
    dateFromEdit->setText(dateFrom);
    dateToEdit->setText(dateTo);
    callEdit->setText(myCall);
    operatorCallEdit->setText(operatorCall);
    locatorEdit->setText(myLocator);
    odxCallLabel->setText(odxCall);
    odxLabel->setText(odx);
    qsosLabel->setText(qsos);
    pointsLabel->setText(points);
    odxLocatorLabel->setText(odxLocator);
    squaresLabel->setText(squareCount);
    // These three values are not shown in the form; they are kept for the band label and file path
    // that startExport builds.
    cfgFolder = vj::cutChars(configFolder, 20);
    logFrequency = vj::cutChars(frequency, 20);
    frequencyUnit = unit;
    squares = vj::cutChars(squareCount, 3);
    ediType = type;

    // summary reads the labels, so the NAC score must be computed after the labels above are set.
    const bool nac = ediType == vj::EdiType::Nac;
    setWindowTitle(nac ? "REG1TEST Export [NAC EDI]" : "REG1TEST Export [IARU Region 1 EDI]");
    nacScoreLabel->setText(QString::number(vj::reg1testNacScore(summary())));
    nacCaption->setVisible(nac);
    nacScoreLabel->setVisible(nac);

    // cfgFolder is joined directly to the file name, so it must carry its own trailing separator.
    const vj::TextFileResult file = vj::readTextLines(vj::programPath(cfgFolder + "reg1test.cfg"));
    // Without the file, the form keeps the log's values and the panel says the file is missing.
    if (!file.exists) {
        m_panel->setText("reg1test.cfg not found");
        return;
    }
    // applyReg1TestConfig starts from the form as it is now, including the log values just set;
    // its result replaces every field through setFields.
    vj::Reg1TestFields f = fields();
    vj::applyReg1TestConfig(file.lines, f);
    setFields(f);
    // Lines read before an error are still applied; only the panel text differs.
    m_panel->setText(file.error.isEmpty() ? QString("reg1test.cfg loaded")
                                          : "File handling error occurred. Details: " + file.error);
}

void Reg1TestDialog::startExport()
{
    // This uses the frequency and unit stored by prepare. A dialog never prepared has an empty
    // frequency and the MHz default.
    const QString label = vj::reg1testBandLabel(logFrequency, frequencyUnit);
    const QStringList lines =
        vj::reg1testConfigLines(fields(), summary(), ediType, m_programVersion, label, vj::nowUtc());
    // A returned error means the file was not written. The dialog then stays open and does not
    // accept.
    if (const auto error = vj::writeTextLines(vj::programPath(cfgFolder + "reg1test.cfg"), lines)) {
        // The dialog stays open: "Cancel" still ends the export without a file.
        vj::MessageBox::show(this, *error, windowTitle(), QMessageBox::Ok, QMessageBox::Critical);
        return;
    }
    // Accepting happens only after the header has been stored successfully.
    accept();
}

void Reg1TestDialog::cancel()
{
    // The base reject is called directly because the override below turns reject into accept.
    QDialog::reject();
}

void Reg1TestDialog::reject()
{
    // Escape and the close box route through reject, so they end the dialog as accepted.
    accept();
}
