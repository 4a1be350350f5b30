// The accessibility tree: nodes published in batches, and actions of an
// assistive client on a node named by id and exact generation.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "orvo/runtime/message.h"
#include "orvo/ui_host_provider/native_ui_host_provider.h"
#include "provider_support.h"

namespace orvo {

namespace {

// Holds the action guard for one action and releases it on every way out,
// an exception from recording the event included, so one failed action
// cannot lock out every later one.
class action_guard {
public:
    // The flag is set without being looked at, so the caller has to test it first. A second guard
    // on a flag already set would clear it at its own end while the first action is still running.
    explicit action_guard(bool& in_progress) : in_progress_(in_progress) { in_progress_ = true; }
    ~action_guard() { in_progress_ = false; }
    // A copy would clear the flag in its own destructor, possibly before the original guard has
    // ended, so copying is ruled out.
    action_guard(const action_guard&) = delete;
    action_guard& operator=(const action_guard&) = delete;

private:
    bool& in_progress_;
};

}  // namespace

// A negative result means that no node has this id; callers test for it before they turn the index
// into a row.
std::int32_t native_ui_host_provider::find_accessibility_node(std::string id) {
    return detail::first_row_of(accessibility_node_table.ids, id);
}

// An open batch is a flag and not a depth, so a second begin before the commit is refused and
// leaves the first batch open.
bool native_ui_host_provider::accessibility_batch_begin(std::int32_t thread, std::int32_t time,
                                                        std::int32_t correlation) {
    if (!require_capability(thread, "accessibility")) {
        return false;
    }
    if (batch_open != 0) {
        return reject("accessibility-batch", "nested-batch");
    }
    batch_open = 1;
    // Only a word: updates inside the batch take effect at once.
    record_event("accessibility", "tree", "batch-begin", "updates-hidden-until-commit", time, correlation, 0);
    return true;
}

// Inserts a node or overwrites it by id, and never lets its generation go back. With generation 5
// stored, an update with 4 is refused, one with 5 replaces role and name, and one with 6 also
// moves the generation on, after which an action that still names 5 no longer matches.
bool native_ui_host_provider::accessibility_update(std::string id, std::int32_t generation, std::string role,
                                                   std::string name, std::int32_t thread) {
    if (!require_capability(thread, "accessibility")) {
        return false;
    }
    if (batch_open == 0 || id.empty() || generation <= 0 || role.empty() || name.empty()) {
        return reject("accessibility-update", "invalid-batch-node-role-or-name");
    }
    accessibility_node_columns& nodes = accessibility_node_table;
    const std::int32_t index = find_accessibility_node(id);
    if (index < 0) {
        // Room is asked for in all four columns before the first push, so that running out of
        // memory cannot leave one column longer than another. A row number found in ids is used as
        // the index into the other three.
        detail::make_room_for_one(nodes.ids);
        detail::make_room_for_one(nodes.generations);
        detail::make_room_for_one(nodes.roles);
        detail::make_room_for_one(nodes.names);
        nodes.ids.push_back(std::move(id));
        nodes.generations.push_back(generation);
        nodes.roles.push_back(std::move(role));
        nodes.names.push_back(std::move(name));
        // Counts one per column; overwriting an existing row below adds nothing.
        allocations = detail::saturating_add(allocations, 4);
        return true;
    }
    const auto row = static_cast<std::size_t>(index);
    if (generation < nodes.generations[row]) {
        return reject("accessibility-update", "stale-generation");
    }
    nodes.generations[row] = generation;
    nodes.roles[row] = std::move(role);
    nodes.names[row] = std::move(name);
    return true;
}

// The count in the event is the size of the whole table, not of the batch: with 10 nodes stored
// and 2 of them updated since the begin, it reads nodes=10.
bool native_ui_host_provider::accessibility_batch_commit(std::int32_t thread, std::int32_t time,
                                                         std::int32_t correlation) {
    if (!require_capability(thread, "accessibility")) {
        return false;
    }
    if (batch_open == 0) {
        return reject("accessibility-batch", "no-active-batch");
    }
    batch_open = 0;
    record_event("accessibility", "tree", "batch-commit",
                 format_message("nodes={0}", {detail::decimal(detail::count_of(accessibility_node_table.ids))}), time,
                 correlation, 1);
    return true;
}

// The generation must be equal here, where an update also takes a newer one: with 5 stored, both 4
// and 6 are refused. An open batch does not hold an action back. An accepted action leaves an
// event and changes nothing in the tree.
bool native_ui_host_provider::accessibility_action(std::string id, std::int32_t generation, std::string action,
                                                   bool reentrant, std::int32_t thread, std::int32_t time,
                                                   std::int32_t correlation) {
    if (!require_capability(thread, "accessibility")) {
        return false;
    }
    if (action_in_progress) {
        return reject("accessibility-action", "reentrant-or-unavailable");
    }
    const std::int32_t index = find_accessibility_node(id);
    // The index test has to come first, since a negative index cast to an unsigned size would read
    // far outside the column.
    if (index < 0 || accessibility_node_table.generations[static_cast<std::size_t>(index)] != generation) {
        return reject("accessibility-action", "stale-or-missing-node-identity");
    }
    if (reentrant) {
        // The guard would be set and released again before this refusal.
        return reject("accessibility-action", "callback-reentrancy-blocked");
    }
    // The guard needs a name: an unnamed temporary would end with this statement and release the
    // flag before the event is recorded.
    const action_guard guard(action_in_progress);
    record_event("accessibility", std::move(id), "action", std::move(action), time, correlation, 2);
    return true;
}

}  // namespace orvo
