// VhfSpotsWindow: the VHF/UHF/microwave spots window: the service's spot page, fetched at creation and every 20 s
// until a fetch fails, and again whenever the window is shown.
#pragma once

#include <QMainWindow>
#include <QString>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTimer;
namespace vj {
class StatusPanel;
}

class VhfSpotsWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit VhfSpotsWindow(QWidget *parent = nullptr);

    static inline const QString SECTION = "vhfuhf";

    void fetchSpots();
    // When shown: the stored placement, then the spots fetched anew.
    void prepareShow();
    void savePlacement();
    void closeWindow();

    QString panelText() const;

    QString windowsIniPath; // cfg/windows.ini, where the placement is kept

    QPlainTextEdit *spotsMemo = nullptr;
    QTimer *refreshTimer = nullptr;
    QMenu *spotsMenu = nullptr;
    QAction *refreshAction = nullptr;
    QAction *closeAction = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setPanel(const QString &text);
    void setPage(const QString &text);
    vj::StatusPanel *m_panel = nullptr;
};
