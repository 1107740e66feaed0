// The key table of the entry fields: what a key going down does, by key, Ctrl flag, field kind and style.
#pragma once

#include "entry_style.h"

namespace vj {

// Windows virtual key codes the entry fields react to.
enum VirtualKey { VK_SPACE = 32, VK_HOME = 36, VK_CONTROL = 17, VK_L = 76, VK_N = 78, VK_R = 82, VK_S = 83, VK_W = 87 };

// Kinds of caller: an ordinary entry field, the Call field, the Log button.
// Where the key was pressed: an entry field, the Call field or the Log button.
enum class EntryKind { Field, Call, Button };

enum class EntryAction {
    None,
    Wipe,           // clearEntry
    TakeStripCell,  // Ctrl+L
    SuggestForCall, // Ctrl+L in Call: the typed call looked up, then its first suggestion taken
    FocusRemarks,
    FocusReference,
    FocusCall,
    FocusNext,      // next tab stop
    TrimThenSerial, // trimEntryFields, then the focus moves
    TrimThenLocator,
    TrimThenRemarks,
};

struct KeyDecision {
    EntryAction action = EntryAction::None;
    int key = 0; // the key passed on; 0 swallows it
};

struct KeyContext {
    bool ctlKey = false;       // the Ctrl flag
    bool stripVisible = false; // the suggestion strip is shown
    bool serialVisible = false;
    EntryStyle style = EntryStyle::Default;
};

// The program's key code of a key of the window system (Qt::Key): letters, digits and Space as they are, the few
// named keys the entry line uses by their virtual key codes, 255 for every other key.
int programKeyCode(int qtKey);

// The first matching row of the table acts. Letters count by key code alone; only the Ctrl flag matters.
KeyDecision entryKeyDecision(int key, EntryKind kind, const KeyContext &ctx);

} // namespace vj
