// What an apply changes beyond appending: kept while it runs, so that an apply
// cut short by an exception can be taken back completely.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "orvo/resource_store/retained_resource_store.h"

namespace orvo::detail {

struct apply_journal {
    // Sizes and totals before the apply.
    std::size_t paint_rows = 0;
    std::size_t image_rows = 0;
    std::size_t glyph_rows = 0;
    std::size_t clip_rows = 0;
    std::size_t transform_rows = 0;
    std::size_t owner_rows = 0;
    std::size_t command_rows = 0;
    std::size_t index_keys = 0;
    std::int32_t index_probes = 0;
    store_running_totals totals;

    // Values overwritten, oldest first.
    struct key_value {
        std::int32_t node;
        std::int32_t value;
    };
    struct owner_row {
        std::int32_t row;
        std::int32_t generation, firstSequence, lastSequence, commandCount;
    };
    struct command_row {
        std::int32_t row;
        std::int32_t sequence;
        std::string signature, kind, resourceId;
        std::int32_t imageGeneration;
        command_resource_rows resources;
    };
    std::vector<key_value> key_values;
    std::vector<owner_row> owners;
    std::vector<command_row> commands;
};

}  // namespace orvo::detail
