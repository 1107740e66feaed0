/*
 * Builds the fixed 400 by 300 Info dialog. A picture is stretched over the whole dialog, with a
 * black bold title text near the top and a white bold about text lower down, both centred, and a
 * Close button that accepts the dialog. The about text is filled at construction, while the title
 * stays empty until setProgram supplies the program's name, version and date.
 */
#include "info_dialog.h"

#include "ui_helpers.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {
// Makes a bold, 12-pixel, horizontally centred label in the given colour.
QLabel *infoText(QWidget *parent, const char *name, const QRect &geometry, const QColor &colour)
{
    auto *l = vj::makeWidget<QLabel>(parent, name, geometry);
    QFont f = l->font();
    f.setBold(true);
    // A pixel size keeps the text the same height regardless of the screen's point scaling.
    f.setPixelSize(12);
    l->setFont(f);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}
} // namespace

InfoDialog::InfoDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("Form3");
    setWindowTitle("Info");
    setFixedSize(400, 300);

    // Created first, so the labels and button made after it are drawn on top of the picture.
    pictureLabel = vj::makeWidget<QLabel>(this, "Image1", QRect(0, 0, 400, 300));
    // A summit under a blue sky, 320 x 200.
    pictureLabel->setPixmap(QPixmap(":/info_picture.jpg", "JPG"));
    // The picture is stretched to fill the label, from 320 x 200 to 400 x 300.
    pictureLabel->setScaledContents(true);
    titleText = infoText(this, "StaticText1", QRect(10, 12, 380, 110), Qt::black);
    aboutText = infoText(this, "StaticText2", QRect(10, 190, 380, 60), Qt::white);
    closeButton = vj::makeWidget<QPushButton>(this, "Button1", QRect(160, 264, 80, 26));
    closeButton->setText("Close");
    connect(closeButton, &QPushButton::clicked, this, &InfoDialog::closeDialog);
    fillAboutText();
}

void InfoDialog::setProgram(const QString &name, const QString &version, const QString &date)
{
    // The name, version and date each go on their own line below two fixed lines and a blank line.
    titleText->setText("vj activation logger\nby radio amateurs, for portable operation\n\n" + name + "\nVersion " +
                       version + ", " + date + "\n");
}

void InfoDialog::fillAboutText()
{
    aboutText->setText("This logging software is suitable for outdoor activators.\nhttps://pkr.invalid/vj\n"
                       "vj-support@pkr.invalid\n");
}

void InfoDialog::closeDialog()
{
    // Close only accepts; the dialog is not destroyed.
    accept();
}
