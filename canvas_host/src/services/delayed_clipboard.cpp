// Delayed clipboard text: rendering the pending CF_UNICODETEXT on request or
// while the owner still holds the clipboard, and finishing the offer.
#include "services/delayed_clipboard.h"

namespace orvo {

namespace {

// Hands the pending text to the open clipboard; true when the system took it.
bool render_pending(delayed_clipboard_state& clipboard) {
    // The clipboard must already be open, by the requester or by render_while_owner.
    if (clipboard.armed == 0 || !clipboard.pending) {
        return false;
    }
    // On failure the memory still belongs to pending and the offer stays armed, so a later request
    // can try again.
    if (SetClipboardData(CF_UNICODETEXT, clipboard.pending.get()) == nullptr) {
        return false;
    }
    static_cast<void>(clipboard.pending.release());  // the clipboard owns it now
    ++clipboard.event_counter;
    ++clipboard.rendered;
    clipboard.state = clipboard_state_rendered;
    return true;
}

bool render_while_owner(delayed_clipboard_state& clipboard, HWND window) {
    // OpenClipboard is tested last, so no early return leaves the clipboard open.
    if (clipboard.armed == 0 || !clipboard.pending || GetClipboardOwner() != window || !OpenClipboard(window)) {
        return false;
    }
    const bool rendered = render_pending(clipboard);
    CloseClipboard();
    return rendered;
}

void finish(delayed_clipboard_state& clipboard, delayed_clipboard_outcome outcome) {
    clipboard.state = outcome;
    clipboard.armed = 0;
    clipboard.value = 0;
    clipboard.owner = nullptr;
    // Frees text that was never handed over; after a successful render pending is already empty.
    clipboard.pending.reset();
}

}  // namespace

delayed_clipboard_state& delayed_clipboard() {
    static delayed_clipboard_state clipboard;
    return clipboard;
}

void clipboard_render_format(HWND, UINT format) {
    auto& clipboard = delayed_clipboard();
    // While a format is requested the asking program holds the clipboard open, so it is not opened
    // here.
    if (format == CF_UNICODETEXT && render_pending(clipboard)) {
        finish(clipboard, clipboard_state_rendered);
    }
}

void clipboard_render_all_formats(HWND window) {
    auto& clipboard = delayed_clipboard();
    if (render_while_owner(clipboard, window)) {
        finish(clipboard, clipboard_state_rendered);
    }
}

void clipboard_destroyed_notice(HWND) {
    auto& clipboard = delayed_clipboard();
    // A finished offer is no longer armed, so a later notice doesn't count it a second time.
    if (clipboard.armed == 0) {
        return;
    }
    ++clipboard.event_counter;
    ++clipboard.destroyed;
    finish(clipboard, clipboard_state_destroyed);
}

void clipboard_window_destroyed(HWND window) {
    auto& clipboard = delayed_clipboard();
    if (clipboard.armed == 0 || clipboard.owner != window) {
        return;
    }
    // The result is ignored because the offer ends as window_gone either way. A successful render
    // still counts as well, so event_counter then rises by two, say from 5 to 7.
    render_while_owner(clipboard, window);
    ++clipboard.event_counter;
    ++clipboard.window_gone;
    finish(clipboard, clipboard_state_window_gone);
}

}  // namespace orvo
