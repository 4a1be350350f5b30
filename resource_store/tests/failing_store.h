// A store whose writers count their calls and throw at a chosen one, for the
// tests of commits that must land completely or not at all.
#pragma once

#include <new>
#include <stdexcept>
#include <string>

#include "store_samples.h"

namespace orvo::test {

// Counts the calls of every writer and throws at the chosen one.
class failing_store : public open_store {
public:
    using open_store::open_store;
    // Compared with the count after its increment, so 1 picks the first write.
    int fail_at = 0;  // 0: never
    // Runs on across commits, since nothing here resets it; set it to 0 to count fail_at from the
    // next write.
    int calls = 0;
    bool bad_alloc = false;

protected:
    void tick() {
        // Equality makes the throw happen once: with fail_at 3, calls 1 and 2 pass, the third
        // throws, and the fourth passes again.
        if (++calls == fail_at) {
            if (bad_alloc) {
                throw std::bad_alloc();
            }
            throw std::runtime_error("writer failed");
        }
    }
    void put_key(std::string key, std::int32_t value) override {
        // The base writer runs before the tick, so a throw here comes with the key already handed
        // over.
        open_store::put_key(std::move(key), value);
        tick();
    }
    void append_paint_row(render_paint paint) override {
        // Ticking first means a throw leaves this row unwritten, the opposite case to put_key.
        tick();
        open_store::append_paint_row(std::move(paint));
    }
    void append_image_row(render_image image) override {
        open_store::append_image_row(std::move(image));
        tick();
    }
    void append_glyph_row(render_glyph_alpha glyph) override {
        tick();
        open_store::append_glyph_row(std::move(glyph));
    }
    void append_clip_row(render_clip clip) override {
        open_store::append_clip_row(std::move(clip));
        tick();
    }
    void append_transform_row(render_transform transform) override {
        tick();
        open_store::append_transform_row(std::move(transform));
    }
    void append_command_row(std::int32_t owner_row, render_command command, std::int32_t paint_row,
                            std::int32_t image_row, std::int32_t glyph_row, std::int32_t clip_row,
                            std::int32_t transform_row) override {
        // As with keys, images and clips, the failure strikes after the base call.
        open_store::append_command_row(owner_row, std::move(command), paint_row, image_row, glyph_row, clip_row,
                                       transform_row);
        tick();
    }
    void replace_command_row(std::int32_t command_row, render_command command, std::int32_t paint_row,
                             std::int32_t image_row, std::int32_t glyph_row, std::int32_t clip_row,
                             std::int32_t transform_row) override {
        // A throw follows the base replacement, so undoing it takes more than dropping appended
        // rows.
        open_store::replace_command_row(command_row, std::move(command), paint_row, image_row, glyph_row, clip_row,
                                        transform_row);
        tick();
    }
};

}  // namespace orvo::test
