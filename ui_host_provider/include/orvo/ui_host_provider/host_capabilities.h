// The capability contract a host hands to the provider's constructor: which
// contract it speaks, who it is, and which services it offers.
#pragma once

#include <cstdint>
#include <string>

namespace orvo {

struct native_ui_host_capabilities {
    std::string capability_schema;      // "orvo.native-ui-host-capabilities.v1" for a usable host
    std::int32_t contract_version = 0;  // 1 for a usable host
    std::string provider_name;          // non-empty for a usable host; the subject of provider events
    bool accessibility = false;         // "accessibility"
    bool text_input = false;            // "text-input"
    bool clipboard = false;             // "clipboard"
    bool display_topology = false;      // "display-topology"
    bool session_lifecycle = false;     // "session-lifecycle"
    bool virtual_keyboard = false;      // "virtual-keyboard"
    bool delayed_clipboard = false;     // "delayed-clipboard"

    friend bool operator==(const native_ui_host_capabilities&, const native_ui_host_capabilities&) = default;
};

}  // namespace orvo
