// The chat client's logic without widgets: settings keys, the receive-side line parser with its state, the
// command line keys, the word pick and the Info text. The window carries out what the parser returns.
#pragma once

#include "received_text.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace vj::chat {

// Tab positions of the chat window; each tab holds one pane, so these are the panes' numbers too.
enum Tab { TabAll = 0, TabMyCall = 1, TabUser = 2, TabFirstMonitor = 3 }; // monitor N at TabFirstMonitor + N - 1
constexpr int TabCount = 8;
constexpr int MonitorCount = 5;

inline const QColor ColorBlack(0x00, 0x00, 0x00);
inline const QColor ColorRed(0xFF, 0x00, 0x00);
inline const QColor ColorViolet(0x82, 0x00, 0xC3);
inline const QColor ColorPurple(0x80, 0x00, 0x80);

// The picture a tab shows: a red dot for news, a green one for a monitor tab that has none.
enum class TabImage { None = -1, Red = 0, Green = 1 };

// The chat's prompts: "<call> chat> " (a room in brackets may stand after the call, blanks and tabs after the ">")
// and the login prompts "Login: ", "Password: ", "Your choice: ": the length of the one the text begins with (0:
// none). A chat message that stands behind the chat prompt is a line of its own too; a ">" anywhere else never
// cuts a line.
qsizetype chatPromptLength(QStringView text);
bool chatMessageStarts(QStringView text);
inline constexpr vj::PromptForms ChatPrompts{&chatPromptLength, &chatMessageStarts};

// The chat service account from the ntr_ keys of cfg/global.cfg.
struct ChatSettings {
    QString call;     // login call sign
    QString password; // sent at the password prompt only
    QString room;     // the answer to "Your choice"
    QString port;
    QString host;
};

// The window's state that the parser reads and changes; the window inherits it, so these are its fields.
struct ChatState {
    ChatSettings settings;
    QString reportedLocator; // own locator as the service reports it
    QString ownLocator;      // the logger's own locator
    bool startedByLogger = false;

    bool controlPressed = false; // the next key of the command line may be a Ctrl shortcut
    bool loginSent = false, passwordSent = false, roomSent = false;
    // The login exchange is going on (from the connection to the room prompt, the chat prompt or the first
    // chat line): only then are the login prompts answered.
    bool loggingIn = false;
    vj::LineAssembler incoming{ChatPrompts}; // received text not yet a whole line
    vj::LineAssembler echoes;                // the local echo, apart from the server's line still arriving
    bool userListRequested = false;          // armed by the Use&r menu until "/show user" comes back
    bool capturingUserList = false;          // from the echoed "/show user" to the next chat prompt
    bool awaitingConfig = false;             // the own line of "/show config" brings the locator
    bool locatorChecked = false;
    int userListMaxKm = 0;                          // 0: the whole list
    std::array<QString, MonitorCount> monitorTerms; // lower case, at most 20 characters
};

// One thing the window has to do for a received line, in the order the parser produced them.
struct ChatAction {
    enum Kind {
        AddLine,      // to pane `tab`: plain, or with the pane's coloured append (All, MyCall, User)
        RedDot,       // tab `tab` gets the red dot
        SendCommand,  // send `text` and show it in violet in the All pane
        SendPassword, // send `text` with no display and no local echo
        Caption,      // window caption := `text`
        ShowTab,      // make `tab` the active tab
        Tail,         // the All pane's growing last line := `text` (the line still arriving)
    };
    Kind kind = AddLine;
    int tab = TabAll;
    bool plain = true;
    QColor color = ColorBlack;
    QString text;

    bool operator==(const ChatAction &) const = default;
};

// Reads the ntr_ keys of global.cfg lines; absent keys leave their fields as they were.
void readChatSettings(ChatSettings &settings, const QStringList &lines);

// A new connection: the login prompts are answered again, nothing of the last one's text is kept.
void connectionStarted(ChatState &s);
// The connection ended: no prompt is answered until the next one starts.
void connectionEnded(ChatState &s);

// The entities the service sends for "&", "Ł" and "ł" replaced.
QString replaceEntities(QString text);
// A chat message: a four-digit UTC time and "Z", then a blank and the sender's call.
bool isChatLine(const QString &line);
// A locator reply without its "The ", "locator is " and "." pieces.
QString shortLocatorReply(QString text);
// Nearest whole number, exact halves to the even neighbour.
int roundHalfEven(double x);
// Lower case and at most 20 characters: a stored monitor term as it is shown and matched.
QString monitorTerm(const QString &stored);

// Runs one received text through the parser: every line it completes, then the tail (the line still
// arriving), which is checked for the login prompts once it ends like one and given out as a Tail action. A tail
// that is a prompt and gets an answer (or stands before a send) is parsed as a line before the send, and no Tail
// action follows; any other tail stays open across a send. activeTab is read by the tests that depend on it and
// changed when the parser opens a tab.
QList<ChatAction> parseReceived(ChatState &s, int &activeTab, const QString &received);
// The local echo of what was sent: its lines, parsed as the server's, while the server's tail stays open.
QList<ChatAction> parseEcho(ChatState &s, int &activeTab, const QString &echo);
// The tail parsed as a whole line (the connection is gone).
QList<ChatAction> endTail(ChatState &s, int &activeTab);
// The tail parsed as a line only when it is a prompt: something of the window's own goes in after it.
QList<ChatAction> endPrompt(ChatState &s, int &activeTab);
// One whole line as the server sent it.
void parseLine(ChatState &s, int &activeTab, const QString &line, QList<ChatAction> &out);
// One line of a user list with distance and bearing, or nothing when the line is not listed.
std::optional<QString> userListLine(ChatState &s, const QString &line);

// The Use&r menu items: the filter of the next list in km (0: none); arms the capture.
void requestUserList(ChatState &s, int filterKm);

// What a key pressed in the command line does (Qt key codes).
enum class KeyAction { None, PrefillShowLoc, PrefillCq, Wipe };
KeyAction commandLineKey(ChatState &s, int key);

// The command line after a double-click picked `selected` from a pane.
QString pickWord(const QString &commandLine, const QString &selected);

// The Info lines; the product line only in the standalone program.
QStringList infoLines(bool fromLogger);

} // namespace vj::chat
