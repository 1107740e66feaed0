// InfoDialog: the Info dialog: program title, version and date over a picture.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class InfoDialog : public QDialog {
    Q_OBJECT
public:
    explicit InfoDialog(QWidget *parent = nullptr);

    void fillAboutText();
    // The program's name, version and date for the title text.
    void setProgram(const QString &name, const QString &version, const QString &date);
    void closeDialog();

private:
    QLabel *pictureLabel = nullptr;
    QLabel *titleText = nullptr;
    QLabel *aboutText = nullptr;
    QPushButton *closeButton = nullptr;
};
