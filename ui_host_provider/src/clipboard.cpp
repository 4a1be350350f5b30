// The clipboard: one entry in a supported format, owned by a named owner,
// whose data may be delayed until that owner materializes it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "orvo/runtime/message.h"
#include "orvo/ui_host_provider/native_ui_host_provider.h"

namespace orvo {

namespace {
// Keeps a single clipboard entry whose owner, format, payload and delayed flag are set together,
// and lets the payload follow later. A set with delayed data makes the entry unreadable until the
// same owner materializes it; after that a read in the entry's format returns the payload. The
// three operations pass the clipboard capability gate first and their own checks second, and touch
// the shared entry only after both. A success leaves an event in the log.
constexpr std::array<std::string_view, 3> supported_clipboard_formats{
    "text/plain;charset=utf-8",
    "image/rgba8",
    "application/orvo-value-v1",
};
}  // namespace

// The comparison is exact, so "text/plain" without its charset is not supported.
bool native_ui_host_provider::is_supported_clipboard_format(std::string format) {
    for (const std::string_view supported : supported_clipboard_formats) {
        if (format == supported) {
            return true;
        }
    }
    return false;
}

// A set takes the entry over from an earlier owner without asking that owner. The payload is not
// checked, so an empty one is accepted, delayed or not.
bool native_ui_host_provider::clipboard_set(std::string owner, std::string format, std::string payload, bool delayed,
                                            bool permitted, std::int32_t thread, std::int32_t time,
                                            std::int32_t correlation) {
    if (!require_capability(thread, "clipboard")) {
        return false;
    }
    // The delayed-data capability is the provider's own flag, not a question
    // for a derived has_capability.
    if (!permitted || owner.empty() || !is_supported_clipboard_format(format) || (delayed && !delayed_clipboard)) {
        return reject("clipboard-set", "permission-format-owner-or-delayed-capability");
    }
    // This text must be built before format is moved into the entry below.
    std::string detail_text = format_message("format={0}; delayed={1}", {format, bool_text(delayed)});
    // The owner is copied, not moved, because the event still needs it as its subject.
    clipboard_state.clipboard_owner = owner;
    clipboard_state.clipboard_format = std::move(format);
    clipboard_state.clipboard_payload = std::move(payload);
    clipboard_state.clipboard_delayed = delayed;
    record_event("clipboard", std::move(owner), "ownership", std::move(detail_text), time, correlation, 2);
    return true;
}

// Works once for a delayed set: success clears the delayed flag, so a second call is refused until
// new delayed data is set. The format stays the one announced by the set, as the caller cannot
// name another here.
bool native_ui_host_provider::clipboard_materialize(std::string owner, std::string payload, bool permitted,
                                                    std::int32_t thread, std::int32_t time, std::int32_t correlation) {
    if (!require_capability(thread, "clipboard")) {
        return false;
    }
    if (!permitted || owner != clipboard_state.clipboard_owner || !clipboard_state.clipboard_delayed) {
        return reject("clipboard-materialize", "permission-owner-or-not-delayed");
    }
    clipboard_state.clipboard_payload = std::move(payload);
    clipboard_state.clipboard_delayed = false;
    // The event carries the format only; the payload does not go into the log.
    record_event("clipboard", std::move(owner), "materialized", clipboard_state.clipboard_format, time, correlation, 2);
    return true;
}

// An empty result can mean a refusal or an entry whose payload is empty; the failure count and the
// diagnostic tell the two apart. The reader need not be the owner, and the entry stays in place
// for further reads.
std::string native_ui_host_provider::clipboard_read(std::string format, bool permitted, std::int32_t thread,
                                                    std::int32_t time, std::int32_t correlation) {
    if (!require_capability(thread, "clipboard")) {
        return {};
    }
    if (!permitted || format != clipboard_state.clipboard_format || clipboard_state.clipboard_delayed) {
        reject("clipboard-read", "permission-format-or-delayed-data");
        return {};
    }
    record_event("clipboard", clipboard_state.clipboard_owner, "read", std::move(format), time, correlation, 1);
    return clipboard_state.clipboard_payload;
}

}  // namespace orvo
