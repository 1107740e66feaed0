// TDXSpiderForm: the DX cluster window, a telnet client of the PKR DX Spider node.
#pragma once

#include "spot_filter.h"

#include <QMainWindow>
#include <array>
#include <optional>

class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTextEdit;

namespace vj {
class TelnetClient;
}

class TDXSpiderForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TDXSpiderForm(QWidget *parent = nullptr);

    QString XPKR_IP;       // node host, at most 30 characters
    QString XPKR_PORT;     // node port, at most 5
    QString XPKR_USER;     // login call, at most 15
    QString XPKR_INI;      // cfg/windows.ini
    bool LI_SEND = false;  // the login prompt was answered on this connection
    bool ON_CLOSE = false; // closing or hidden after a close: errors are not shown

    // Controls.
    QMenuBar *MainMenu1;
    QMenu *MenuItem1; // File
    QAction *MenuItem2;
    QMenu *MenuItem3; // Communication
    QAction *MenuItem4;
    QAction *MenuItem13;
    QMenu *MenuItem5; // receive
    QAction *MenuItem6, *MenuItem7, *MenuItem8, *MenuItem9, *MenuItem10, *MenuItem11, *MenuItem12;
    QAction *InfoMenuItem;
    QTextEdit *RichMemo1;
    QFrame *Bevel1;
    QLineEdit *Edit1;
    QPushButton *Button3;
    vj::TelnetClient *LTelnetClientComponent1;

    void IniSpider();
    void SaveRX();
    void ShutDown();
    void AddColorStr(const QString &text, quint32 color, bool newLine);

    void FormCreate();
    void FormShow();
    void Button3Click();
    void MenuItem2Click();
    void MenuItem4Click();
    void MenuItem13Click();
    // The "receive" switches: Qt has already reversed the item's mark.
    void MenuItem6Click() { SaveRX(); }
    void MenuItem7Click() { SaveRX(); }
    void MenuItem8Click() { SaveRX(); }
    void MenuItem9Click() { SaveRX(); }
    void MenuItem10Click() { SaveRX(); }
    void MenuItem11Click() { SaveRX(); }
    void MenuItem12Click() { SaveRX(); }
    void InfoMenuItemClick();
    void LTelnetClientComponent1Connect();
    void LTelnetClientComponent1Disconnect();
    void LTelnetClientComponent1Error(const QString &message);
    // The receive event: text as the telnet client delivers it, in any pieces; the lines of the reads
    // between two updates of the pane reach it in one batch.
    void LTelnetClientComponent1Receive(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    // The "receive" items in the order of vj::SpotTypes.
    std::array<QAction *, vj::SpotTypeCount> switchItems() const;
    vj::SpotSwitches switches() const;
    // "bye" once per connection, and only on an open one.
    void sayGoodbye();
    // A settings write that failed is told, as every file error is.
    bool reportWrite(const std::optional<QString> &error);

    // The node's lines in their colours, after what the pane holds.
    void showLines(const QList<vj::SpotLine> &lines);
    // Ends the node's tail as a line of its own: what the window adds or sends goes in after it.
    void endTail();

    vj::LineAssembler m_lines{vj::NodePrompts}; // received text not yet a whole line
    bool m_saidGoodbye = false;                 // on this connection
};
