// Displays: the check of a display's geometry, publication of display rows
// and commits of the topology under its revision.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "orvo/runtime/message.h"
#include "orvo/ui_host_provider/native_ui_host_provider.h"
#include "provider_support.h"

namespace orvo {

// Checks the geometry of a display, stores accepted displays as rows across parallel columns, and
// turns the stored set into a new topology revision on commit. Validation answers with a word,
// "ok" or the reason, and publishing hands that reason on as its refusal. Publishing changes one
// row and leaves the revision alone, while a commit insists on exactly one primary. Callers
// therefore publish first and commit last, and the table may pass through none or two primaries
// while the primary role moves from one display to another.
std::string validate_display(const host_display_info& display) {
    if (display.id.empty() || display.width <= 0 || display.height <= 0 || display.work_width <= 0 ||
        display.work_height <= 0 || display.scale <= 0) {
        return "invalid-display-geometry";
    }
    // Far edges in 64 bits: a display may end beyond the 32-bit range.
    const std::int64_t right = std::int64_t{display.x} + display.width;
    const std::int64_t bottom = std::int64_t{display.y} + display.height;
    const std::int64_t work_right = std::int64_t{display.work_x} + display.work_width;
    const std::int64_t work_bottom = std::int64_t{display.work_y} + display.work_height;
    // Shared edges are allowed. A display at x=-1920 with width 1920 ends at 0: a work area from
    // -1920 with width 1880 ends at -40 and fits, while one from -1900 with width 1920 ends at 20
    // and is refused.
    if (display.work_x >= display.x && display.work_y >= display.y && work_right <= right && work_bottom <= bottom) {
        return "ok";
    }
    return "work-area-outside-display";
}

// The row found in ids is valid for the other ten columns too; a negative result means the id is
// unknown.
std::int32_t native_ui_host_provider::find_display(std::string id) {
    return detail::first_row_of(display_topology_table.ids, id);
}

// A known id is overwritten in its old row, so the order of displays is that of their first
// publication. No event is recorded here; the log hears of the change at the commit.
bool native_ui_host_provider::display_publish(host_display_info display, std::int32_t thread) {
    if (!require_capability(thread, "display-topology")) {
        return false;
    }
    std::string verdict = validate_display(display);
    if (verdict != "ok") {
        return reject("display-publish", std::move(verdict));
    }
    display_topology_columns& rows = display_topology_table;
    // The lookup has to run before the id is moved into its column.
    const std::int32_t index = find_display(display.id);
    if (index < 0) {
        // All eleven columns get their room before the first push, so that a failed allocation
        // cannot leave them with different lengths.
        detail::make_room_for_one(rows.ids);
        detail::make_room_for_one(rows.x);
        detail::make_room_for_one(rows.y);
        detail::make_room_for_one(rows.width);
        detail::make_room_for_one(rows.height);
        detail::make_room_for_one(rows.work_x);
        detail::make_room_for_one(rows.work_y);
        detail::make_room_for_one(rows.work_width);
        detail::make_room_for_one(rows.work_height);
        detail::make_room_for_one(rows.scale);
        detail::make_room_for_one(rows.primary);
        rows.ids.push_back(std::move(display.id));
        rows.x.push_back(display.x);
        rows.y.push_back(display.y);
        rows.width.push_back(display.width);
        rows.height.push_back(display.height);
        rows.work_x.push_back(display.work_x);
        rows.work_y.push_back(display.work_y);
        rows.work_width.push_back(display.work_width);
        rows.work_height.push_back(display.work_height);
        rows.scale.push_back(display.scale);
        rows.primary.push_back(display.primary);
        allocations = detail::saturating_add(allocations, 11);
        return true;
    }
    const auto row = static_cast<std::size_t>(index);
    // Everything but the id is rewritten. A column added to the table needs a line here as well as
    // its room and push above, or a republished display would keep the old value.
    rows.x[row] = display.x;
    rows.y[row] = display.y;
    rows.width[row] = display.width;
    rows.height[row] = display.height;
    rows.work_x[row] = display.work_x;
    rows.work_y[row] = display.work_y;
    rows.work_width[row] = display.work_width;
    rows.work_height[row] = display.work_height;
    rows.scale[row] = display.scale;
    rows.primary[row] = display.primary;
    return true;
}

// An accepted commit raises the revision even if no row has changed since the last one; a refused
// commit leaves it as it was.
bool native_ui_host_provider::display_topology_commit(std::int32_t thread, std::int32_t time,
                                                      std::int32_t correlation) {
    if (!require_capability(thread, "display-topology")) {
        return false;
    }
    const display_topology_columns& rows = display_topology_table;
    if (rows.ids.empty()) {
        return reject("display-topology", "no-displays");
    }
    // Rows with primary true, false, true count as 2 and are refused with primary-count=2; a table
    // without a primary gives primary-count=0.
    const auto primaries = std::count(rows.primary.begin(), rows.primary.end(), true);
    if (primaries != 1) {
        // The count may be wider than 32 bits, so it is capped before the cast and cannot wrap
        // into a wrong number.
        const auto shown = static_cast<std::int32_t>(std::min<std::ptrdiff_t>(primaries, detail::int32_max));
        return reject("display-topology", format_message("primary-count={0}", {detail::decimal(shown)}));
    }
    // Raised before the event is built, so the event names the new revision: a commit at revision
    // 4 logs revision=5.
    topology_revision = detail::saturating_add(topology_revision, 1);
    record_event("display", "topology", "changed",
                 format_message("revision={0}; displays={1}",
                                {detail::decimal(topology_revision), detail::decimal(detail::count_of(rows.ids))}),
                 time, correlation, 2);
    return true;
}

}  // namespace orvo
