// Text input: one composition bound to the window with text focus, its
// surrounding text, commit, cancel, focus transfer and the virtual keyboard.
#include <cstdint>
#include <string>
#include <utility>

#include "orvo/runtime/message.h"
#include "orvo/ui_host_provider/native_ui_host_provider.h"
#include "provider_support.h"

namespace orvo {

namespace {

using detail::decimal;

// Keeps one shared text input state and turns each accepted call into changes of that state plus a
// "text-input" event. A composition starts in text_input_begin, may take surrounding text while it
// is active, and ends by commit, cancel or a focus transfer, which share this helper. The helper
// leaves focus_window alone, so the window keeps text focus after its composition ends, yet a
// second commit is refused because composition_active is false. The virtual keyboard uses the same
// state but has its own capability and needs no composition.
void end_composition(host_text_input_state& input) {
    input.preedit.clear();
    input.composition_active = false;
}

}  // namespace

bool native_ui_host_provider::text_input_begin(std::string window, std::string preedit, std::int32_t selection_start,
                                               std::int32_t selection_end, std::int32_t replacement_start,
                                               std::int32_t replacement_end, std::int32_t caret_x, std::int32_t caret_y,
                                               std::int32_t caret_width, std::int32_t caret_height,
                                               std::int32_t candidate_a, std::int32_t candidate_b, std::string purpose,
                                               std::string hints, bool dead_key, bool keyboard_requested,
                                               std::int32_t thread, std::int32_t time, std::int32_t correlation) {
    // The gate runs before the arguments are looked at, so a call that fails both gets the gate's
    // diagnostic.
    if (!require_capability(thread, "text-input")) {
        return false;
    }
    // The caret's position and the candidate pair may be anything.
    if (window.empty() || selection_start < 0 || selection_end < 0 || replacement_start < 0 || replacement_end < 0 ||
        caret_width < 0 || caret_height < 0) {
        // Only signs and the empty window are tested; offsets are compared neither with the
        // preedit nor with each other. A caret at -5,-5 passes, while a caret width of -1 is
        // refused.
        return reject("text-input-begin", "invalid-window-range-or-geometry");
    }
    // Built before any field changes, because purpose and hints are moved into the state further
    // down and would no longer hold their text. It also means that running out of memory here
    // leaves the earlier composition as it was.
    const std::string detail_text = format_message(
        "{0}; {1}; {2}; {3}",
        {format_message(
             "selection={0},{1}; replacement={2},{3}",
             {decimal(selection_start), decimal(selection_end), decimal(replacement_start), decimal(replacement_end)}),
         format_message("caret={0},{1},{2},{3}",
                        {decimal(caret_x), decimal(caret_y), decimal(caret_width), decimal(caret_height)}),
         format_message("candidate={0},{1}; purpose={2}; hints={3}",
                        {decimal(candidate_a), decimal(candidate_b), purpose, hints}),
         format_message("dead-key={0}; virtual-keyboard={1}", {bool_text(dead_key), bool_text(keyboard_requested)})});
    // Any active composition, on this window or another, is replaced silently.
    host_text_input_state& input = text_input_state;
    // Copied, not moved: window is still needed as the subject of the event at the end.
    input.focus_window = window;
    input.preedit = std::move(preedit);
    input.selection_start = selection_start;
    input.selection_end = selection_end;
    input.replacement_start = replacement_start;
    input.replacement_end = replacement_end;
    input.caret_x = caret_x;
    input.caret_y = caret_y;
    input.caret_width = caret_width;
    input.caret_height = caret_height;
    input.candidate_a = candidate_a;
    input.candidate_b = candidate_b;
    input.purpose = std::move(purpose);
    input.hints = std::move(hints);
    input.composition_active = true;
    // Notes only that a keyboard was asked for. Whether one is visible is a separate field, set by
    // virtual_keyboard_update.
    input.keyboard_requested = keyboard_requested;
    record_event("text-input", std::move(window), "preedit", detail_text, time, correlation, 3);
    return true;
}

bool native_ui_host_provider::surrounding_text_update(std::string window, std::string text,
                                                      std::int32_t selection_start, std::int32_t selection_end,
                                                      std::int32_t delete_before, std::int32_t delete_after,
                                                      std::int32_t thread, std::int32_t time,
                                                      std::int32_t correlation) {
    if (!require_capability(thread, "text-input")) {
        return false;
    }
    host_text_input_state& input = text_input_state;
    // An update counts only for the window that owns the active composition, so one arriving after
    // a commit, or for a window that has since lost focus, is refused before anything is stored.
    if (!input.composition_active || window != input.focus_window || selection_start < 0 || selection_end < 0 ||
        delete_before < 0 || delete_after < 0) {
        return reject("surrounding-text", "inactive-stale-window-or-invalid-range");
    }
    input.surrounding_text = std::move(text);
    input.selection_start = selection_start;
    input.selection_end = selection_end;
    // The delete counts go into the event and nowhere else: they are not stored, and the text is
    // kept exactly as passed, with nothing cut from it.
    record_event("text-input", std::move(window), "surrounding-update",
                 format_message("selection={0},{1}; delete={2},{3}", {decimal(selection_start), decimal(selection_end),
                                                                      decimal(delete_before), decimal(delete_after)}),
                 time, correlation, 2);
    return true;
}

bool native_ui_host_provider::text_input_commit(std::string window, std::string text, std::int32_t replacement_start,
                                                std::int32_t replacement_end, std::int32_t thread, std::int32_t time,
                                                std::int32_t correlation) {
    if (!require_capability(thread, "text-input")) {
        return false;
    }
    host_text_input_state& input = text_input_state;
    if (!input.composition_active || window != input.focus_window || replacement_start < 0 || replacement_end < 0) {
        return reject("text-input-commit", "inactive-stale-window-or-invalid-range");
    }
    // The committed text and its replacement range come from the caller and travel only in the
    // event; the stored preedit and replacement fields are not consulted. Recording comes before
    // the composition is ended, so an override of record_event still sees it active, and an
    // exception thrown while recording leaves it active too.
    record_event("text-input", std::move(window), "commit",
                 format_message("text={0}; replacement={1},{2}",
                                {std::move(text), decimal(replacement_start), decimal(replacement_end)}),
                 time, correlation, 2);
    end_composition(input);
    return true;
}

bool native_ui_host_provider::text_input_cancel(std::string window, std::string reason, std::int32_t thread,
                                                std::int32_t time, std::int32_t correlation) {
    if (!require_capability(thread, "text-input")) {
        return false;
    }
    host_text_input_state& input = text_input_state;
    if (!input.composition_active || window != input.focus_window) {
        return reject("text-input-cancel", "inactive-or-stale-window");
    }
    // Same order as in a commit: the event first, then the end of the composition. The preedit is
    // dropped without being logged; the event carries just the reason.
    record_event("text-input", std::move(window), "cancel", std::move(reason), time, correlation, 1);
    end_composition(input);
    return true;
}

bool native_ui_host_provider::text_focus_transfer(std::string from_window, std::string to_window, std::int32_t thread,
                                                  std::int32_t time, std::int32_t correlation) {
    if (!require_capability(thread, "text-input")) {
        return false;
    }
    host_text_input_state& input = text_input_state;
    // Without a composition the source is not looked at and may be empty.
    if (to_window.empty() || (input.composition_active && from_window != input.focus_window)) {
        return reject("text-focus-transfer", "invalid-source-or-destination");
    }
    // A transfer during a composition logs two events. With one active on "a", moving to "b" gives
    // "focus-cancel" for "a", then "focus" for "b" with "from=a", both passed the same time and
    // correlation. from_window is copied into the first because the second still needs it. Naming
    // the same window as source and destination is accepted and also ends the composition.
    if (input.composition_active) {
        record_event("text-input", from_window, "focus-cancel", "composition-cancelled-before-transfer", time,
                     correlation, 1);
        end_composition(input);
    }
    // Assigned before to_window is moved into the event, and after the composition has ended, so
    // no active composition is carried over to the new window.
    input.focus_window = to_window;
    record_event("text-input", std::move(to_window), "focus", format_message("from={0}", {std::move(from_window)}),
                 time, correlation, 1);
    return true;
}

bool native_ui_host_provider::virtual_keyboard_update(bool requested, bool visible, std::string state_text,
                                                      std::int32_t thread, std::int32_t time,
                                                      std::int32_t correlation) {
    // Gated by its own capability, not by "text-input", and usable with no composition active.
    if (!require_capability(thread, "virtual-keyboard")) {
        return false;
    }
    host_text_input_state& input = text_input_state;
    input.keyboard_requested = requested;
    input.keyboard_visible = visible;
    // The subject is whichever window holds text focus now. It is passed as a copy, so
    // focus_window stays intact. requested and visible are independent, so a keyboard may be
    // reported visible without having been requested; state_text is only logged.
    record_event("text-input", input.focus_window, "virtual-keyboard",
                 format_message("requested={0}; visible={1}; state={2}",
                                {bool_text(requested), bool_text(visible), std::move(state_text)}),
                 time, correlation, 1);
    return true;
}

}  // namespace orvo
