// The editing state of one single-line UTF-8 text field: begin an edit,
// insert, delete the last character, cancel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvo {

class text_edit_buffer {
public:
    // The longest text, in bytes, that an insertion may produce.
    static constexpr std::size_t max_text_bytes = 4096;

    text_edit_buffer() = default;
    virtual ~text_edit_buffer() = default;
    text_edit_buffer(const text_edit_buffer&) = default;
    text_edit_buffer& operator=(const text_edit_buffer&) = default;
    text_edit_buffer(text_edit_buffer&&) = default;
    text_edit_buffer& operator=(text_edit_buffer&&) = default;

    // Starts editing `initial`, with the whole text selected: the next
    // insertion or deletion first empties it. Texts are taken by value here
    // and in insert_text so that the buffer's own text may be passed.
    virtual void begin_edit(std::string initial);
    // Appends `insertion` while editing. An insertion that would make the
    // text longer than max_text_bytes is dropped, but still clears a pending
    // replacement first.
    virtual void insert_text(std::string insertion);
    // Empties a text pending replacement, otherwise removes its last UTF-8
    // character whole. Works whether or not an edit is in progress.
    virtual void delete_backward();
    // Restores the text given to the last begin_edit and stops editing.
    virtual void cancel_edit();

    std::string text;
    std::string saved_text;  // the text at the start of the edit
    std::uint8_t editing = 0;
    std::uint8_t replace_pending = 0;  // the whole text counts as selected

    friend bool operator==(const text_edit_buffer&, const text_edit_buffer&) = default;
};

}  // namespace orvo
