#include "qsl_message_dialog.h"

#include "export_files.h"
#include "qsl_message.h"
#include "text_file.h"
#include "ui_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

using vj::makeWidget;

QString XQFILENAME;
bool XEXPORT = false;

TForm6::TForm6(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form6");
    resize(520, 130);
    Edit1qsl = makeWidget<QLineEdit>(this, "Edit1qsl", {16, 16, 480, 24});
    Button1 = makeWidget<QPushButton>(this, "Button1", {16, 56, 90, 28});
    Button1->setText("Export");
    Button2 = makeWidget<QPushButton>(this, "Button2", {120, 56, 90, 28});
    Button2->setText("Cancel");
    StatusBar1 = makeWidget<QStatusBar>(this, "StatusBar1", {0, 104, 520, 24});
    StatusBar1->setSizeGripEnabled(false);
    m_panel = new QLabel(StatusBar1);
    m_panel->setObjectName("StatusBar1Panel0");
    StatusBar1->addWidget(m_panel, 1);
    connect(Button1, &QPushButton::clicked, this, &TForm6::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm6::Button2Click);
    FormCreate();
}

void TForm6::FormCreate()
{
    setWindowTitle("Enter a QSL-Message for ADIF");
}

QString TForm6::panelText() const
{
    return m_panel->text();
}

void TForm6::SetQSL(const QString &QSL, const QString &, const QString &YMYREF, const QString &YMYLOCATOR)
{
    XQFILENAME = QSL;
    m_panel->setText(QSL);
    m_panel->repaint();
    const vj::QslMessage stored = vj::readQslMessage(XQFILENAME);
    if (stored.exists) {
        Edit1qsl->setText(stored.text);
        m_panel->setText("File Found: " + XQFILENAME);
    } else {
        Edit1qsl->setText(vj::qslProposal(YMYREF, YMYLOCATOR));
    }
}

// A message that could not be saved starts no export: the dialog stays with the error, to try again or cancel.
void TForm6::Button1Click()
{
    if (const auto error = vj::writeTextLines(XQFILENAME, {Edit1qsl->text()})) {
        XEXPORT = false;
        m_panel->setText(vj::fileWriteErrorText(*error));
        return;
    }
    XEXPORT = true;
    accept();
}

void TForm6::Button2Click()
{
    reject();
}

void TForm6::reject()
{
    XEXPORT = false;
    QDialog::reject();
}
