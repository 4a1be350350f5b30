// The text edit buffer under random operation sequences, compared after every
// step with a model written from its rules (whole-text selection after
// begin_edit, the 4096-byte limit, whole-character deletion, cancel).
#include <cstddef>
#include <cstdint>
#include <string>

#include "orvo/fuzz_support/fuzz_input.h"
#include "orvo/runtime/text_edit_buffer.h"

namespace {

// Mirrors the buffer's four pieces of state. Every editing operation goes to both, so they must
// agree after each step.
struct buffer_model {
    std::string text;
    std::string saved_text;
    bool editing = false;
    bool replace_pending = false;

    void begin_edit(const std::string& initial) {
        text = saved_text = initial;
        editing = replace_pending = true;
    }
    void insert_text(const std::string& insertion) {
        // An empty insertion returns before the pending check, so the selected text and its flag
        // survive it.
        if (!editing || insertion.empty()) {
            return;
        }
        // Clearing comes before the size test: a selected 4096-byte text can be replaced by a
        // short one, and an oversized insertion still leaves the text empty.
        if (replace_pending) {
            text.clear();
            replace_pending = false;
        }
        // An insertion is taken whole or not at all: 4090 + 6 bytes fits, 4090 + 7 leaves the text
        // as it is.
        if (text.size() + insertion.size() <= 4096) {
            text += insertion;
        }
    }
    void delete_backward() {
        if (replace_pending) {
            text.clear();
            replace_pending = false;
            return;
        }
        std::size_t cut = text.size();
        // Steps back over continuation bytes (0x80 to 0xBF) to the byte that starts the character.
        // For 61 C3 A9, cut goes 3, 2, 1 and "a" remains. A text of continuation bytes alone is
        // emptied.
        while (cut > 0) {
            --cut;
            // Where plain char is signed, bytes from 0x80 up would compare as negative and end the
            // loop too early.
            const auto byte = static_cast<unsigned char>(text[cut]);
            if (byte < 0x80 || byte > 0xBF) {
                break;
            }
        }
        text.resize(cut);
    }
    void cancel_edit() {
        // replace_pending is left alone, so cancelling straight after begin_edit means the next
        // deletion empties the restored text.
        text = saved_text;
        editing = false;
    }

    bool matches(const orvo::text_edit_buffer& buffer) const {
        return buffer.text == text && buffer.saved_text == saved_text && buffer.editing == (editing ? 1 : 0) &&
               buffer.replace_pending == (replace_pending ? 1 : 0);
    }
};

// Short texts of any bytes, or long runs that reach the size limit.
std::string draw_insertion(FuzzedDataProvider& input) {
    if (input.ConsumeBool()) {
        return input.ConsumeRandomLengthString(8);
    }
    // Lengths up to 4100 let a single insertion land on either side of the 4096-byte limit.
    return std::string(input.ConsumeIntegralInRange<std::size_t>(0, 4100), input.ConsumeIntegral<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    orvo::text_edit_buffer buffer;
    buffer_model model;
    // Each pass draws at least its operation from the input, so the loop ends.
    while (input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange<int>(0, 5)) {
            case 0: {
                const std::string initial = draw_insertion(input);
                buffer.begin_edit(initial);
                model.begin_edit(initial);
                break;
            }
            case 1: {
                const std::string insertion = draw_insertion(input);
                buffer.insert_text(insertion);
                model.insert_text(insertion);
                break;
            }
            case 2:
                buffer.delete_backward();
                model.delete_backward();
                break;
            case 3:
                buffer.cancel_edit();
                model.cancel_edit();
                break;
            case 4: {
                // The buffer's own texts passed back to it.
                const bool own_text = input.ConsumeBool();
                // Copied before the call, which may change the very string passed to it; the model
                // needs the earlier value.
                const std::string own = own_text ? buffer.text : buffer.saved_text;
                if (input.ConsumeBool()) {
                    buffer.begin_edit(own_text ? buffer.text : buffer.saved_text);
                    model.begin_edit(own);
                } else {
                    buffer.insert_text(own_text ? buffer.text : buffer.saved_text);
                    model.insert_text(own);
                }
                break;
            }
            default: {
                const orvo::text_edit_buffer copy = buffer;
                orvo::fuzz::check(copy == buffer, "a copy equals its source");
                // The model is not touched here, so the check below also shows that copying back
                // lost nothing.
                buffer = copy;
                break;
            }
        }
        orvo::fuzz::check(model.matches(buffer), "the buffer follows the edit rules");
    }
    return 0;
}
