// The provider's service state: the accessibility nodes, the text input and
// composition, the clipboard entry and the display rows. Tables are parallel
// columns that grow together, one row at a time, and never shrink.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvo {

struct accessibility_node_columns {
    std::vector<std::string> ids;
    std::vector<std::int32_t> generations;
    std::vector<std::string> roles;
    std::vector<std::string> names;

    friend bool operator==(const accessibility_node_columns&, const accessibility_node_columns&) = default;
};

struct host_text_input_state {
    std::string focus_window;  // the window with text focus, and of the composition
    std::string preedit;
    std::string surrounding_text;
    std::int32_t selection_start = 0;
    std::int32_t selection_end = 0;
    std::int32_t replacement_start = 0;
    std::int32_t replacement_end = 0;
    std::int32_t caret_x = 0;
    std::int32_t caret_y = 0;
    std::int32_t caret_width = 0;
    std::int32_t caret_height = 0;
    std::int32_t candidate_a = 0;
    std::int32_t candidate_b = 0;
    std::string purpose = "text";
    std::string hints = "none";
    bool composition_active = false;
    bool keyboard_requested = false;
    bool keyboard_visible = false;

    friend bool operator==(const host_text_input_state&, const host_text_input_state&) = default;
};

struct host_clipboard_state {
    std::string clipboard_owner;
    std::string clipboard_format;  // empty until the first set; not a supported format
    std::string clipboard_payload;
    bool clipboard_delayed = false;  // data promised by the owner, not yet materialized

    friend bool operator==(const host_clipboard_state&, const host_clipboard_state&) = default;
};

// One row per display id, in order of first publication.
struct display_topology_columns {
    std::vector<std::string> ids;
    std::vector<std::int32_t> x;
    std::vector<std::int32_t> y;
    std::vector<std::int32_t> width;
    std::vector<std::int32_t> height;
    std::vector<std::int32_t> work_x;
    std::vector<std::int32_t> work_y;
    std::vector<std::int32_t> work_width;
    std::vector<std::int32_t> work_height;
    std::vector<std::int32_t> scale;
    std::vector<bool> primary;

    friend bool operator==(const display_topology_columns&, const display_topology_columns&) = default;
};

}  // namespace orvo
