// TForm6: the QSL message dialog of the ADIF export.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

// The message file the dialog reads and writes, and whether the export is to run after it.
extern QString XQFILENAME;
extern bool XEXPORT;

class TForm6 : public QDialog {
    Q_OBJECT
public:
    explicit TForm6(QWidget *parent = nullptr);

    void FormCreate();
    // Fills the edit field with the stored message or a proposal from the reference and locator.
    void SetQSL(const QString &QSL, const QString &YMYCALL, const QString &YMYREF, const QString &YMYLOCATOR);
    void Button1Click(); // Export
    void Button2Click(); // Cancel

    QString panelText() const;

    QLineEdit *Edit1qsl = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QStatusBar *StatusBar1 = nullptr;

    // The close box means "Cancel", so a dismissed dialog never starts an export.
    void reject() override;

private:
    QLabel *m_panel = nullptr;
};
