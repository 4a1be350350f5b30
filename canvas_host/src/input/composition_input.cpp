// Input-method composition: start and end, the result and composition
// strings of WM_IME_COMPOSITION, and the placement of the input-method windows
// at the caret.
#include <algorithm>
#include <array>
#include <string>

#include "core/typed_text.h"
#include "input/input_platform.h"
#include "input/input_recording.h"

namespace orvo {
namespace {

// At most 512 bytes of either string are read.
constexpr std::size_t composition_read_units = 256;

// The counter moves even when the text was already empty, so a new value does not prove that the
// text differs.
void clear_composition(window_record& record) {
    record.composition_text.clear();
    ++record.composition_change_counter;
}

}  // namespace

void composition_start(window_record& record) {
    record.composing = 1;
    clear_composition(record);
    place_ime_windows(record);
}

void composition_end(window_record& record) {
    record.composing = 0;
    clear_composition(record);
}

bool composition_update(window_record& record, HWND window, LPARAM lParam) {
    DWORD index = 0;
    // When a message carries both strings, the result wins and the composition string is not read.
    if ((lParam & GCS_RESULTSTR) != 0) {
        index = GCS_RESULTSTR;
    } else if ((lParam & GCS_COMPSTR) != 0) {
        index = GCS_COMPSTR;
    } else {
        return false;
    }

    std::array<wchar_t, composition_read_units> buffer{};
    const LONG copied = active_input_platform().composition_string(window, index, buffer);
    std::size_t units = 0;
    if (copied > 0) {
        // `copied` counts bytes, not units: 6 bytes become 3 units, and the cap keeps the span
        // inside the buffer. Zero or a negative error leaves `units` at 0, so the branches below
        // see an empty string.
        units = std::min<std::size_t>(static_cast<std::size_t>(copied), sizeof buffer) / sizeof(wchar_t);
    }
    const std::span<const wchar_t> read(buffer.data(), units);

    if (index == GCS_RESULTSTR) {
        // Result text takes the same path as typed characters, so the two halves of a surrogate
        // pair meet in pending_high_surrogate across iterations.
        for (const wchar_t unit : read) {
            text_input_utf16(record, static_cast<std::uint16_t>(unit));
        }
        // A result that ends in a lone high surrogate must not pair with a low one typed later.
        record.pending_high_surrogate = 0;
        record.composing = 0;
        clear_composition(record);
    } else {
        record.composing = 1;
        // The copy converts wchar_t to char16_t units, and the temporary lives until the call
        // returns, so the view stays valid. An empty read clears the text.
        replace_composition_text(record.composition_text, std::u16string(read.begin(), read.end()));
        ++record.composition_change_counter;
    }
    place_ime_windows(record);
    return true;
}

void place_ime_windows(window_record& record) {
    // Zero is a valid caret coordinate but not a valid height.
    if (record.window == nullptr || record.caret_x < 0 || record.caret_y < 0 || record.caret_height <= 0) {
        return;
    }
    const scoped_input_context context(record.window);
    if (context.get() == nullptr) {
        return;
    }
    COMPOSITIONFORM composition{};
    composition.dwStyle = CFS_POINT;
    composition.ptCurrentPos = POINT{record.caret_x, record.caret_y};
    ImmSetCompositionWindow(context.get(), &composition);

    CANDIDATEFORM candidate{};
    candidate.dwIndex = 0;
    candidate.dwStyle = CFS_CANDIDATEPOS;
    // The candidate list goes below the caret line: a caret at y 100 with height 18 puts it at y
    // 118.
    candidate.ptCurrentPos = POINT{record.caret_x, record.caret_y + record.caret_height};
    ImmSetCandidateWindow(context.get(), &candidate);
}

}  // namespace orvo
