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

bool X9CANCEL = false;
QString X9PGMVERSION;

namespace {

// Makes a caption label and an edit in one row of a group box.
QLineEdit *addRow(QGroupBox *box, int row, const char *editName, const char *caption, const char *labelName)
{
    const int y = 24 + row * 28;
    makeWidget<QLabel>(box, labelName, {10, y, 160, 24})->setText(caption);
    return makeWidget<QLineEdit>(box, editName, {172, y, 262, 24});
}

void digitsOnly(QLineEdit *e)
{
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

    GroupBox1 = makeWidget<QGroupBox>(this, "GroupBox1", {8, 8, 450, 290});
    GroupBox1->setTitle("Contest");
    Edit1 = addRow(GroupBox1, 0, "Edit1", "Contestname", "CaptionEdit1");
    Edit2 = addRow(GroupBox1, 1, "Edit2", "Date from", "CaptionEdit2");
    Edit2->setGeometry(172, 52, 110, 24);
    makeWidget<QLabel>(GroupBox1, "CaptionEdit3", {290, 52, 30, 24})->setText("to");
    Edit3 = makeWidget<QLineEdit>(GroupBox1, "Edit3", {324, 52, 110, 24});
    Edit4 = addRow(GroupBox1, 2, "Edit4", "Callsign used", "CaptionEdit4");
    Edit5 = addRow(GroupBox1, 3, "Edit5", "Locator used", "CaptionEdit5");
    Edit6 = addRow(GroupBox1, 4, "Edit6", "Exchange used", "CaptionEdit6");
    Edit23 = addRow(GroupBox1, 5, "Edit23", "Contest Address 1", "CaptionEdit23");
    Edit24 = addRow(GroupBox1, 6, "Edit24", "Contest Address 2", "CaptionEdit24");
    Edit7 = addRow(GroupBox1, 7, "Edit7", "Section", "CaptionEdit7");
    Edit8 = addRow(GroupBox1, 8, "Edit8", "Club", "CaptionEdit8");

    GroupBox2 = makeWidget<QGroupBox>(this, "GroupBox2", {466, 8, 457, 262});
    GroupBox2->setTitle("Operator");
    Edit9 = addRow(GroupBox2, 0, "Edit9", "Operator Call", "CaptionEdit9");
    Edit10 = addRow(GroupBox2, 1, "Edit10", "Name of OP", "CaptionEdit10");
    Edit11 = addRow(GroupBox2, 2, "Edit11", "Adress 1", "CaptionEdit11");
    Edit12 = addRow(GroupBox2, 3, "Edit12", "Address 2", "CaptionEdit12");
    Edit13 = addRow(GroupBox2, 4, "Edit13", "Postcode", "CaptionEdit13");
    Edit14 = addRow(GroupBox2, 5, "Edit14", "City", "CaptionEdit14");
    Edit15 = addRow(GroupBox2, 6, "Edit15", "Country", "CaptionEdit15");
    Edit22 = addRow(GroupBox2, 7, "Edit22", "E-Mail", "CaptionEdit22");

    GroupBox3 = makeWidget<QGroupBox>(this, "GroupBox3", {8, 306, 450, 206});
    GroupBox3->setTitle("Station");
    Edit16 = addRow(GroupBox3, 0, "Edit16", "TX Equipment", "CaptionEdit16");
    Edit17 = addRow(GroupBox3, 1, "Edit17", "TX Power [W]", "CaptionEdit17");
    Edit18 = addRow(GroupBox3, 2, "Edit18", "RX Equipment", "CaptionEdit18");
    Edit19 = addRow(GroupBox3, 3, "Edit19", "Antenna", "CaptionEdit19");
    Edit20 = addRow(GroupBox3, 4, "Edit20", "Above Ground Level [m]", "Label20");
    Label20 = GroupBox3->findChild<QLabel *>("Label20");
    Edit21 = addRow(GroupBox3, 5, "Edit21", "Above Sea Level [m]", "CaptionEdit21");

    GroupBox4 = makeWidget<QGroupBox>(this, "GroupBox4", {466, 278, 457, 180});
    GroupBox4->setTitle("Remarks");
    Memo1 = makeWidget<QPlainTextEdit>(GroupBox4, "Memo1", {10, 24, 437, 146});

    GroupBox5 = makeWidget<QGroupBox>(this, "GroupBox5", {466, 466, 457, 140});
    GroupBox5->setTitle("Info");
    infoLabel(GroupBox5, "CaptionODX", {10, 24, 150, 22})->setText("ODX");
    Label24 = infoLabel(GroupBox5, "Label24", {164, 24, 110, 22});
    Label30 = infoLabel(GroupBox5, "Label30", {278, 24, 80, 22});
    Label25 = infoLabel(GroupBox5, "Label25", {362, 24, 85, 22});
    infoLabel(GroupBox5, "CaptionQSOs", {10, 46, 150, 22})->setText("QSOs");
    Label27 = infoLabel(GroupBox5, "Label27", {164, 46, 110, 22});
    infoLabel(GroupBox5, "CaptionPoints", {10, 68, 150, 22})->setText("QSO Points (km)");
    Label28 = infoLabel(GroupBox5, "Label28", {164, 68, 110, 22});
    infoLabel(GroupBox5, "CaptionLocator", {10, 90, 150, 22})->setText("Locator");
    Label34 = infoLabel(GroupBox5, "Label34", {164, 90, 110, 22});
    Label35 = infoLabel(GroupBox5, "Label35", {10, 112, 150, 22});
    Label35->setText("PKRC / NAC Score");
    Label36 = infoLabel(GroupBox5, "Label36", {164, 112, 110, 22});

    for (QLineEdit *e : {Edit2, Edit3, Edit17, Edit20, Edit21})
        digitsOnly(e);
    for (QLineEdit *e : {Edit4, Edit5, Edit9})
        upperCase(e);
    Edit5->setMaxLength(6);

    Button1 = makeWidget<QPushButton>(this, "Button1", {8, 560, 120, 30});
    Button1->setText("Export");
    Button2 = makeWidget<QPushButton>(this, "Button2", {140, 560, 120, 30});
    Button2->setText("Cancel");
    StatusBar1 = makeWidget<QStatusBar>(this, "StatusBar1", {0, 631, 931, 24});
    StatusBar1->setSizeGripEnabled(false);
    m_panel = new QLabel(StatusBar1);
    m_panel->setObjectName("StatusBar1Panel0");
    StatusBar1->addWidget(m_panel, 1);

    connect(Button1, &QPushButton::clicked, this, &Reg1TestDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Reg1TestDialog::Button2Click);
    FormCreate();
}

void Reg1TestDialog::FormCreate()
{
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->clear();
    Memo1->clear();
}

void Reg1TestDialog::FormShow()
{
    Edit1->setFocus();
}

void Reg1TestDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

QString Reg1TestDialog::panelText() const
{
    return m_panel->text();
}

vj::Reg1TestFields Reg1TestDialog::fields() const
{
    vj::Reg1TestFields f;
    f.tname = Edit1->text();
    f.dateFrom = Edit2->text();
    f.dateTo = Edit3->text();
    f.pcall = Edit4->text();
    f.pwwlo = Edit5->text();
    f.pexch = Edit6->text();
    f.padr1 = Edit23->text();
    f.padr2 = Edit24->text();
    f.psect = Edit7->text();
    f.pclub = Edit8->text();
    f.rcall = Edit9->text();
    f.rname = Edit10->text();
    f.radr1 = Edit11->text();
    f.radr2 = Edit12->text();
    f.rpoco = Edit13->text();
    f.rcity = Edit14->text();
    f.rcoun = Edit15->text();
    f.rhbbs = Edit22->text();
    f.stxeq = Edit16->text();
    f.spowe = Edit17->text();
    f.srxeq = Edit18->text();
    f.sante = Edit19->text();
    f.santg = Edit20->text();
    f.sants = Edit21->text();
    const QString memo = Memo1->toPlainText();
    if (!memo.isEmpty()) f.remarks = memo.split('\n');
    return f;
}

void Reg1TestDialog::setFields(const vj::Reg1TestFields &f)
{
    Edit1->setText(f.tname);
    Edit2->setText(f.dateFrom);
    Edit3->setText(f.dateTo);
    Edit4->setText(f.pcall);
    Edit5->setText(f.pwwlo);
    Edit6->setText(f.pexch);
    Edit23->setText(f.padr1);
    Edit24->setText(f.padr2);
    Edit7->setText(f.psect);
    Edit8->setText(f.pclub);
    Edit9->setText(f.rcall);
    Edit10->setText(f.rname);
    Edit11->setText(f.radr1);
    Edit12->setText(f.radr2);
    Edit13->setText(f.rpoco);
    Edit14->setText(f.rcity);
    Edit15->setText(f.rcoun);
    Edit22->setText(f.rhbbs);
    Edit16->setText(f.stxeq);
    Edit17->setText(f.spowe);
    Edit18->setText(f.srxeq);
    Edit19->setText(f.sante);
    Edit20->setText(f.santg);
    Edit21->setText(f.sants);
    Memo1->setPlainText(f.remarks.join('\n'));
}

vj::Reg1TestSummary Reg1TestDialog::summary() const
{
    vj::Reg1TestSummary s;
    s.qsos = vj::toIntOr(Label27->text(), 0);
    s.points = vj::toIntOr(Label28->text(), 0);
    s.squares = vj::toIntOr(Y9LOGWWL, 0);
    s.odx = vj::toIntOr(Label25->text(), 0);
    s.odxCall = Label24->text();
    s.odxLocator = Label30->text();
    return s;
}

void Reg1TestDialog::Ini(const QString &YMYCALL, const QString &YOPCALL, const QString &YMYLOCATOR, const QString &YODX,
                         const QString &YODXCALL, const QString &YODXLOC, const QString &YTOTQSO,
                         const QString &YDATEFROM, const QString &YDATETO, const QString &YTOTPTS,
                         const QString &YPATHCFG, const QString &YLOGQRG, const QString &YCFGFREQ,
                         const QString &YLOGWWL, quint8 YEDITYPE)
{
    X9CANCEL = false;
    Edit2->setText(YDATEFROM);
    Edit3->setText(YDATETO);
    Edit4->setText(YMYCALL);
    Edit9->setText(YOPCALL);
    Edit5->setText(YMYLOCATOR);
    Label24->setText(YODXCALL);
    Label25->setText(YODX);
    Label27->setText(YTOTQSO);
    Label28->setText(YTOTPTS);
    Label30->setText(YODXLOC);
    Label34->setText(YLOGWWL);
    Y9PATHCFG = vj::cutChars(YPATHCFG, 20);
    Y9LOGQRG = vj::cutChars(YLOGQRG, 20);
    Y9CFGFREQ = vj::cutChars(YCFGFREQ, 20);
    Y9LOGWWL = vj::cutChars(YLOGWWL, 3);
    Y9EDITYPE = YEDITYPE;

    const bool nac = YEDITYPE == 2;
    setWindowTitle(nac ? "REG1TEST Export [NAC EDI]" : "REG1TEST Export [IARU Region 1 EDI]");
    Label36->setText(QString::number(vj::reg1testNacScore(summary())));
    Label35->setVisible(nac);
    Label36->setVisible(nac);

    const vj::TextFileResult file = vj::readTextLines(vj::programPath(Y9PATHCFG + "reg1test.cfg"));
    if (!file.exists) {
        m_panel->setText("reg1test.cfg not found");
        return;
    }
    vj::Reg1TestFields f = fields();
    vj::applyReg1TestConfig(file.lines, f);
    setFields(f);
    m_panel->setText(file.error.isEmpty() ? QString("reg1test.cfg loaded")
                                          : "File handling error occurred. Details: " + file.error);
}

void Reg1TestDialog::Button1Click()
{
    const QString label = vj::reg1testBandLabel(Y9LOGQRG, Y9CFGFREQ);
    const QStringList lines =
        vj::reg1testConfigLines(fields(), summary(), Y9EDITYPE, X9PGMVERSION, label, vj::nowUtc());
    if (const auto error = vj::writeTextLines(vj::programPath(Y9PATHCFG + "reg1test.cfg"), lines)) {
        // The dialog stays open: "Cancel" still ends the export without a file.
        vj::MessageBox::show(this, *error, windowTitle(), QMessageBox::Ok, QMessageBox::Critical);
        return;
    }
    accept();
}

void Reg1TestDialog::Button2Click()
{
    X9CANCEL = true;
    reject();
}
