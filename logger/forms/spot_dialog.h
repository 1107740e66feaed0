// SpotDialog: the spot dialog: proposes a spot from the last contact, or a self-spot, and sends it to the service.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

// Filled by the main window (cut to the widths given).
extern QString X8CALL;       // 15: Call of the last record
extern QString X8KHZ;        // 50: its frequency in kHz
extern QString X8REM;        // 50: its locator; Ini turns it into the proposed info
extern QString X8REF;        // 15: its reference
extern QString X8MODE;       // 15: its mode
extern QString X8ACTUALKHZ;  // 10: the main window's frequency, in kHz
extern QString X8ACTUALMODE; // 10: the main window's mode
extern QString X8MYCALL;     // 15
extern QString X8MYREF;      // 15
extern QString X8MYREM;      // 50: the self-spot info
extern QString X8USR, X8PWD; // whole
extern QString X8URL;        // whole: the service base URL

class SpotDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int SPOT_FIELD_WIDTH = 15; // DX and Reference, as X8CALL and X8REF are cut
    explicit SpotDialog(QWidget *parent = nullptr);

    void FormCreate();
    void Ini();
    void SendSpot(const QString &TARGET);
    void Button1Click(); // PKR
    void Button2Click(); // PKR, SOTA
    void Button3Click(); // PKR, SOTA, DXC
    void Button4Click(); // DXC
    void Button5Click(); // Cancel / Close
    void Button6Click(); // Fill Fields for Selfspot

    QString panelText() const;
    QString YSPOT; // the spot line sent last

    QLineEdit *Edit1 = nullptr, *Edit4 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr, *Button5 = nullptr,
                *Button6 = nullptr;
    QStatusBar *StatusBar1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void send(const QString &target, const QString &statusText);
    bool refuseFields();
    void selectMode(const QString &mode);
    void setPanel(const QString &text);
    QLabel *m_panel = nullptr;
};
