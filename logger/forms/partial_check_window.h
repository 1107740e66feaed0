// PartialCheckWindow: the Partial Check window, listing the thesaurus calls that contain the typed call.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class PartialCheckWindow : public QWidget {
    Q_OBJECT
public:
    // The placement is kept in windowsIniPath (cfg/windows.ini).
    explicit PartialCheckWindow(QString windowsIniPath, QWidget *parent = nullptr);

    const QString &windowsIniPath() const { return m_windowsIniPath; }

    // The lines shown, the first being the caption line.
    QStringList matches() const;
    void showMatches(const QStringList &lines);
    void clearMatches();

    void closeWindow();
    // The placement of section "partial", read when shown and written when hidden.
    void restorePlacement();
    void savePlacement();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QPlainTextEdit *matchesMemo = nullptr;
    QPushButton *closeButton = nullptr;
    QString m_windowsIniPath;
};
