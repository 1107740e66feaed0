// ProfileDialog: the service profile dialog ("Load Configuration File"), and the external editor for configuration
// files.
#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class QStatusBar;
class QTableWidget;
namespace vj {
class StatusPanel;
}

class ProfileDialog : public QDialog {
    Q_OBJECT
public:
    explicit ProfileDialog(QWidget *parent = nullptr);

    // The configuration folder below the program folder ("cfg/"), the active profile and the editor.
    void setProfiles(const QString &folder, const QString &active, const QString &editor);
    // The whole name of the file chosen, empty when none. The dialog is accepted when the choice was stored and
    // wants a restart.
    QString chosenFile() const { return m_chosen; }

    void showProfiles();
    void selectProfile();
    void chooseProfile();
    void useProfile();
    void editProfile();
    void cancel();

private:
    QTableWidget *profileGrid = nullptr; // file name, first line
    QStatusBar *statusBar = nullptr;
    vj::StatusPanel *statusPanel = nullptr; // the profile chosen, or why none could be listed
    QPushButton *selectButton = nullptr, *editButton = nullptr, *cancelButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString folderPath() const;
    QString m_folder, m_active, m_editor, m_chosen;
};

// Starts the editor on the file and waits for it; a missing editor or one that cannot start is shown in a
// message box and nothing is started.
void editWithEditor(QWidget *parent, const QString &editor, const QString &path);
