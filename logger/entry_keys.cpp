/*
 * Maps window-system keys to the program's key codes and decides what a key-down in an entry
 * control does. entryKeyDecision tries the Ctrl commands first, then Home, then Space by the kind
 * of control. Any other key passes on unchanged with no action. A returned key of 0 tells the
 * caller to drop the key.
 */
#include "entry_keys.h"

#include <Qt>

namespace vj {

int programKeyCode(int k)
{
    // Qt::Key values for letters, digits and Space equal the virtual key codes, so these pass
    // unchanged.
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9) || k == Qt::Key_Space) return k;
    switch (k) {
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        return 255;
    }
}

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
            // Ctrl+L outside Call with no strip shown is not swallowed: it falls through to the
            // rules below and is passed on as typed.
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
    // Every key other than Home and Space reaches the control unchanged.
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
        // In Call, with no Serial field and a style other than Default and WithoutLocator, Space
        // is swallowed and does nothing.
        return {EntryAction::None, 0};
    }
    return {EntryAction::None, key};
}

} // namespace vj
