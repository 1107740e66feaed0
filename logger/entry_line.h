// EntryLine: the decisions of the entry line (Call to wkd Ref, the Log button and the suggestion strip): what a
// key does in which control, what a look-up or a check shows, which strip cell goes where. It holds no widget:
// the window passes the texts in and shows what comes back.
#pragma once

#include "call_checks.h"
#include "contest_numbers.h"
#include "entry_keys.h"
#include "entry_style.h"
#include "locator_field.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vj {

// The controls of the entry line, as the decisions tell them apart.
enum class EntryControl { Call, Send, Rcvd, Serial, Locator, Remarks, Reference, Frequency, Mode, LogButton };

// Rows to scan (the thesaurus or the open log), read through the owner's accessor.
struct EntryRows {
    bool active = false;
    int count = 0;
    RowValue value;
};

// What the checks read besides the fields.
struct EntryContext {
    EntryRows thesaurus, log;
    EntryStyle style = EntryStyle::Default;
    DuplicateRule duplicateRule = DuplicateRule::None;
    QString frequency, mode; // the MHz and Mode boxes' texts
    QString ownLocator;
    QString miscFolder;                               // holds the Holzhammer number lists
    std::function<QString(const QString &)> band;     // the band name of a frequency text
    bool stripVisible = false, serialVisible = false; // as the window shows them
};

// How the info label shows a new text.
enum class InfoLook {
    Kept,  // colour and font stay as they are
    Plain, // normal colour and font
    Calls, // blue bold: calls found in the log
    Dupe,  // red; the font stays
};
struct InfoText {
    QString text;
    InfoLook look = InfoLook::Kept;
};

struct EntryKeyOutcome {
    bool clearMark = false; // the control's marking (refusal background, worked-before colour) goes first
    EntryAction action = EntryAction::None;
    bool callsOfLocator = false; // Ctrl+S in Locator: the strip takes the calls of the locator (callsOfLocator())
    bool swallow = false;        // the key goes no further
};

// Key-up in Call.
struct TypedCall {
    std::optional<HolzhammerLookup> number; // Holzhammer styles: the number lists' answer
    std::optional<QStringList> memo;        // the Partial Check memo's new lines
    std::optional<InfoText> info;
};

// Leaving Call.
struct CallExit {
    bool checked = false; // false: no log is open; only status panel 2 is cleared
    QString call;         // the field's text as left
    std::optional<ThesaurusLookup> thesaurus;
    std::optional<HolzhammerLookup> number;
    InfoText info;
    bool dupe = false;             // the Call field turns red bold
    std::optional<QString> serial; // the Serial field's new text
};

// Leaving Serial.
struct SerialCheck {
    QString text;
    QString message; // status panel 1; the field is refused when not empty
};

// A strip cell taken: which cell goes into which field.
struct StripTake {
    EntryControl into = EntryControl::Locator; // Call (the strip then hides) or Locator (its distance is shown)
    int cell = 0;
};

class EntryLine {
public:
    // Key-down in a control; a Ctrl key-down is remembered for the next key.
    EntryKeyOutcome keyDown(EntryControl control, int key, const EntryContext &ctx);

    // The thesaurus entry of the call: panel 2 and the strip of its locators. Nothing while no thesaurus is open.
    std::optional<ThesaurusLookup> locatorsOfCall(const EntryContext &ctx, const QString &call);
    // Ctrl+S in Locator: panel 2 and the strip of the calls in that locator.
    std::optional<ThesaurusLookup> callsOfLocator(const EntryContext &ctx, const QString &locator);
    // memo: the Partial Check memo's lines while that window is shown.
    TypedCall typedCall(const EntryContext &ctx, const QString &call, const std::optional<QStringList> &memo) const;
    CallExit callExit(const EntryContext &ctx, const QString &callText);

    // The distance to the (trimmed) Locator field; the calls logged in that locator once typed.
    static QrbText distance(const EntryContext &ctx, const QString &locator);
    static std::optional<InfoText> typedLocator(const EntryContext &ctx, const QString &locator);
    // Nothing outside the Holzhammer styles.
    static std::optional<SerialCheck> serialExit(const EntryContext &ctx, const QString &serial);

    // Ctrl+L takes the next cell and steps on; a double click takes the selected cell (-1: none).
    StripTake takeStripCell(int selected, int cells, bool byKey);
    bool stripHoldsCalls() const { return m_stripHoldsCalls; }
    int nextStripCell() const { return m_stripCell; }
    void stripHidden() { m_stripHoldsCalls = false; }
    void restartStrip() { m_stripCell = 0; } // a contact logged: Ctrl+L starts again at the first cell
    void clear();

    // A key-up types in a control only when its key went down there: a key whose press moved the focus ends
    // in another field. key: the window system's key code.
    void keyWentDown(EntryControl control, int key) { m_keyDownIn.insert(key, control); }
    bool keyUpTypes(EntryControl control, int key) { return m_keyDownIn.take(key) == control; }

    // The entry fields as the journal wrote them last.
    const QString &journalSnapshot() const { return m_journalSnapshot; }
    void setJournalSnapshot(const QString &s) { m_journalSnapshot = s; }

private:
    int m_stripCell = 0;
    bool m_stripHoldsCalls = false; // filled by Ctrl+S in Locator: a cell taken goes into Call
    bool m_ctrlHeld = false;
    QHash<int, std::optional<EntryControl>> m_keyDownIn;
    QString m_journalSnapshot;
};

} // namespace vj
