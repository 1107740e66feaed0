#include "entry_keys.h"

namespace vj {

KeyDecision entryKeyDecision(int key, EntryKind kind, const KeyContext &ctx)
{
    // A command's letter is swallowed: with Ctrl already released it would be typed into the field.
    if (ctx.ctlKey) {
        switch (key) {
        case VK_W:
            return {EntryAction::Wipe, 0};
        case VK_L:
            // The strip may still hold another call's locators: Call takes those of its own call.
            if (kind == EntryKind::Call) return {EntryAction::SuggestForCall, 0};
            if (ctx.stripVisible) return {EntryAction::TakeStripCell, 0};
            break;
        case VK_N:
            return {EntryAction::FocusRemarks, 0};
        case VK_R:
            return {EntryAction::FocusReference, 0};
        default:
            break;
        }
    }
    if (key == VK_HOME) return {EntryAction::FocusCall, 0};
    if (key != VK_SPACE) return {EntryAction::None, key};
    switch (kind) {
    case EntryKind::Field:
        return {EntryAction::FocusNext, 0};
    case EntryKind::Button:
        return {EntryAction::FocusCall, 0};
    case EntryKind::Call:
        if (ctx.serialVisible) return {EntryAction::TrimThenSerial, 0};
        if (ctx.style == EntryStyle::Default) return {EntryAction::TrimThenLocator, 0};
        if (ctx.style == EntryStyle::WithoutLocator) return {EntryAction::TrimThenRemarks, 0};
        return {EntryAction::None, 0};
    }
    return {EntryAction::None, key};
}

} // namespace vj
