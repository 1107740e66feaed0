// VhfSpotsWindow: the VHF/UHF/microwave spots window: the service's spot page, fetched at creation and every 20 s
// until a fetch fails, and again whenever the window is shown.
#pragma once

#include "service.h"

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
    // The spots page is fetched from webHost (`webhost=`); the placement is kept in windowsIniPath
    // (cfg/windows.ini).
    VhfSpotsWindow(QString webHost, QString windowsIniPath, QWidget *parent = nullptr);

    static inline const QString SECTION = "vhfuhf";

    // Waited for: at creation and on showing.
    void fetchSpots();
    // A tick's fetch: in the background, one at a time; the page is shown when it arrives.
    void fetchSpotsInBackground();
    // When shown: the stored placement, then the spots fetched anew.
    void prepareShow();
    void savePlacement();
    void closeWindow();

    QString panelText() const;

    const QString &windowsIniPath() const { return m_windowsIniPath; }
    void clearSpots();

private:
    QPlainTextEdit *spotsMemo = nullptr;
    QTimer *refreshTimer = nullptr;
    QMenu *spotsMenu = nullptr;
    QAction *refreshAction = nullptr;
    QAction *closeAction = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showReply(const vj::ServiceReply &r);
    void setPanel(const QString &text);
    void setPage(const QString &text);
    vj::StatusPanel *m_panel = nullptr;
    bool m_fetchingInBackground = false;
    int m_fetchCount = 0; // a page older than one shown since is not shown
    QString m_webHost;
    QString m_windowsIniPath;
};
