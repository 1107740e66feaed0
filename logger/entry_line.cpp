/*
 * EntryLine turns the entry line's key and focus events into decisions and keeps only the state
 * that spans events: a Ctrl press waiting for the next key, the strip cell Ctrl+L takes next,
 * whether the strip holds calls, and the control each key went down in. Look-ups scan the
 * thesaurus and the log through the rows in EntryContext, and the window applies what comes back.
 * locatorsOfCall and callsOfLocator record what the strip holds; takeStripCell reads it.
 */
#include "entry_line.h"

namespace vj {

namespace {

// The calls a log scan found look apart from the normal text.
InfoText logCalls(const QString &calls)
{
    return {calls, calls.isEmpty() ? InfoLook::Plain : InfoLook::Calls};
}

EntryKind kindOf(EntryControl c)
{
    if (c == EntryControl::Call) return EntryKind::Call;
    if (c == EntryControl::LogButton) return EntryKind::Button;
    return EntryKind::Field;
}

} // namespace

EntryKeyOutcome EntryLine::keyDown(EntryControl control, int key, const EntryContext &ctx)
{
    EntryKeyOutcome out;
    // The five checked fields lose their marking on every key-down, the Ctrl key included.
    out.clearMark = control == EntryControl::Call || control == EntryControl::Send || control == EntryControl::Rcvd ||
                    control == EntryControl::Serial || control == EntryControl::Locator;
    // A Ctrl key-down only sets the flag and passes on. The flag covers just the next key, because
    // it is reset below whatever that key is.
    if (key == VK_CONTROL) {
        m_ctrlHeld = true;
        return out;
    }
    int passed = key;
    // Space in Remarks or Reference skips the table, which would move the focus, and is typed as a
    // blank.
    const bool typesBlank = (control == EntryControl::Remarks || control == EntryControl::Reference) && key == VK_SPACE;
    if (!typesBlank) {
        const KeyDecision d =
            entryKeyDecision(key, kindOf(control), {m_ctrlHeld, ctx.stripVisible, ctx.serialVisible, ctx.style});
        out.action = d.action;
        passed = d.key;
    }
    // Ctrl+S in Locator is decided here, not in the table, and the S is swallowed.
    if (control == EntryControl::Locator && key == VK_S && m_ctrlHeld) {
        out.callsOfLocator = true;
        passed = 0;
    }
    m_ctrlHeld = false;
    // Example: Space in Send gives FocusNext with key 0, so it is swallowed.
    out.swallow = passed == 0;
    return out;
}

std::optional<ThesaurusLookup> EntryLine::locatorsOfCall(const EntryContext &ctx, const QString &call)
{
    // The flag is set before the thesaurus check, so takeStripCell routes the next cell by it even
    // when no look-up runs.
    m_stripHoldsCalls = false;
    if (!ctx.thesaurus.active) return std::nullopt;
    return lookUpCall(ctx.thesaurus.count, ctx.thesaurus.value, call, ctx.style);
}

std::optional<ThesaurusLookup> EntryLine::callsOfLocator(const EntryContext &ctx, const QString &locator)
{
    m_stripHoldsCalls = true;
    if (locator.isEmpty() || !ctx.thesaurus.active) return std::nullopt;
    return lookUpLocator(ctx.thesaurus.count, ctx.thesaurus.value, locator, ctx.style);
}

TypedCall EntryLine::typedCall(const EntryContext &ctx, const QString &call,
                               const std::optional<QStringList> &memo) const
{
    TypedCall out;
    if (isHolzhammerStyle(ctx.style)) out.number = lookUpHolzhammer(ctx.miscFolder, call);
    if (ctx.thesaurus.active && memo) {
        // An emptied Call gives the memo back its title; a short text leaves the matches standing.
        if (call.isEmpty()) {
            // An emptied Call gives back the memo with its first line reset to the title, so the
            // memo must hold at least one line.
            out.memo = *memo;
            (*out.memo)[0] = "Partial Check";
        } else {
            out.memo = partialCheck(ctx.thesaurus.count, ctx.thesaurus.value, call);
        }
    }
    if (ctx.log.active) out.info = logCalls(logCallsContaining(ctx.log.count, ctx.log.value, call));
    return out;
}

CallExit EntryLine::callExit(const EntryContext &ctx, const QString &callText)
{
    CallExit out;
    // With no log open nothing else runs, not even the thesaurus or Holzhammer look-ups.
    if (!ctx.log.active) return out;
    out.checked = true;
    out.call = normaliseCall(callText);
    out.thesaurus = locatorsOfCall(ctx, out.call);
    if (isHolzhammerStyle(ctx.style)) out.number = lookUpHolzhammer(ctx.miscFolder, out.call);
    const WorkedBefore w = workedBefore(ctx.log.count, ctx.log.value, out.call, ctx.duplicateRule, ctx.frequency,
                                        ctx.mode, ctx.style, ctx.band);
    out.info = {w.label, w.dupe ? InfoLook::Dupe : InfoLook::Kept};
    out.dupe = w.dupe;
    out.serial = w.serial;
    return out;
}

QrbText EntryLine::distance(const EntryContext &ctx, const QString &locator)
{
    return calcQrb(locator, ctx.ownLocator);
}

std::optional<InfoText> EntryLine::typedLocator(const EntryContext &ctx, const QString &locator)
{
    if (!ctx.log.active) return std::nullopt;
    return logCalls(logCallsInLocator(ctx.log.count, ctx.log.value, locator));
}

std::optional<SerialCheck> EntryLine::serialExit(const EntryContext &ctx, const QString &serial)
{
    if (!isHolzhammerStyle(ctx.style)) return std::nullopt;
    const SerialExit r = normaliseSerial(serial);
    return SerialCheck{r.text, r.error ? QStringLiteral("Error in Exchange") : QString()};
}

StripTake EntryLine::takeStripCell(int selected, int cells, bool byKey)
{
    // A selection of -1 becomes cell 0.
    selected = qMax(0, selected);
    if (m_stripHoldsCalls) {
        // Calls are taken only once: the flag is reset so the next take goes into Locator; the
        // Ctrl+L counter stays untouched.
        m_stripHoldsCalls = false;
        return {EntryControl::Call, selected};
    }
    // A strip filled anew with fewer cells starts again at its first.
    if (m_stripCell >= cells) m_stripCell = 0;
    const StripTake out{EntryControl::Locator, byKey ? m_stripCell : selected};
    // With 3 cells, Ctrl+L takes 0, 1, 2, 0 and so on; a double click takes the selected cell and
    // leaves the counter where it is.
    if (byKey) {
        ++m_stripCell;
        if (m_stripCell >= cells) m_stripCell = 0;
    }
    return out;
}

void EntryLine::clear()
{
    m_stripCell = 0;
    m_stripHoldsCalls = false;
}

} // namespace vj
