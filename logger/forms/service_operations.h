// ServiceOperations: what the main window asks of the PKR service: the reachability test, the log upload file,
// the live upload of a contact, the spot proposal, the version check and the thesaurus download. It takes the
// window's values and reports in status panel 1; the window runs the dialogs and writes its own widgets.
#pragma once

#include "log_record.h"
#include "main_settings.h"

#include <QString>
#include <QVector>
#include <functional>
#include <optional>

class QWidget;
namespace vj {
class Thesaurus;
}

// Where the operations report: status panel 1, and a repaint, so a text is seen before a wait begins.
struct ServicePanel {
    std::function<void(const QString &)> show;
    std::function<void()> repaint;
};

// What the spot dialog is handed, cut to the widths given.
struct SpotProposal {
    QString call;           // 15: Call of the last record
    QString khz;            // 50: its frequency in kHz
    QString info;           // 50: its locator; prepare turns it into the proposed info
    QString reference;      // 15: its reference
    QString mode;           // 15: its mode
    QString actualKhz;      // 10: the main window's frequency, in kHz
    QString actualMode;     // 10: the main window's mode
    QString myCall;         // 15
    QString myReference;    // 15
    QString selfSpotInfo;   // 50
    QString user, password; // whole
    QString url;            // whole: the service base URL
};

// What the main window shows when a spot is asked for.
struct SpotContext {
    std::optional<vj::LogRecord> lastRecord; // of the open log (empty when it has none); nullopt: no log open
    QString frequency, mode;                 // the entry line's boxes, taken only with a log open
    QString myCall, myReference, crossReferences12, crossReferences34, myLocator;
};

class ServiceOperations {
public:
    // The settings are the window's own and are read at each request, so a changed configuration counts at once.
    // Message boxes belong to boxParent.
    ServiceOperations(const vj::MainSettings &settings, QWidget *boxParent, ServicePanel panel);

    // ---- reachability ----
    // Tests the settings' web host; showInPanel: the result goes to the panel. True when reachable.
    bool testReachability(bool showInPanel);
    bool reachable() const { return m_reachable; } // by the last test
    // Operations asked for from a menu or a button send nothing when the host is unreachable, and say so.
    bool reachableOrSay();
    // The test from the Help menu: its result in the panel and in a box.
    void checkConnection();

    // ---- log upload ----
    struct Upload {
        QString url, path, title; // the upload address, the file written, the upload dialog's caption
    };
    // Writes the upload file of the records into tmpFolder; the panel says whether it was made.
    Upload createUpload(const QString &tmpFolder, const QString &logFileName, const QVector<vj::LogRecord> &records);

    // ---- live upload ----
    // Says which contact goes, then sends it as sendLiveRecord does.
    bool uploadContact(const QString &line, const QString &call);
    // Sends one record line (edited: a corrected contact) and shows the reply; false when live upload must go off.
    bool sendLiveRecord(const QString &line, bool edited);

    // ---- spot ----
    // The spot dialog's next proposal; the mode and the actual mode stay from the previous one while no log
    // gives them.
    SpotProposal spotProposal(SpotProposal previous, const SpotContext &context) const;

    // ---- version check and thesaurus download ----
    void checkVersion(const QString &ownVersion); // New Version available?
    // Replaces the file at path with the service's thesaurus and opens the thesaurus on it anew.
    void downloadThesaurus(vj::Thesaurus &thesaurus, const QString &path);

private:
    void show(const QString &text) const { m_panel.show(text); }
    void repaint() const { m_panel.repaint(); }

    const vj::MainSettings &m_settings;
    QWidget *m_boxParent;
    ServicePanel m_panel;
    bool m_reachable = false;
};
