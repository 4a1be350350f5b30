// Recording of files dropped on a window: the number of files, and the UTF-8
// path when exactly one file was dropped.
#include <string>

#include "input/input_recording.h"

namespace orvo {
namespace {

constexpr UINT longest_path_units = 32767;

// The UTF-8 form of the only file of the drop, or empty when its name cannot
// be read in full.
std::string single_dropped_path(HDROP drop) {
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    if (length < 1 || length > longest_path_units) {
        return {};
    }
    std::wstring name(length, L'\0');
    if (DragQueryFileW(drop, 0, name.data(), length + 1) != length) {
        return {};
    }
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) {
        return {};
    }
    std::string path(static_cast<std::size_t>(bytes), '\0');
    if (WideCharToMultiByte(CP_UTF8, 0, name.data(), static_cast<int>(length), path.data(), bytes, nullptr, nullptr) !=
        bytes) {
        return {};
    }
    return path;
}

}  // namespace

void handle_drop(window_record& record, HDROP drop) {
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    record.second_payload = count;
    record.first_payload = 0;
    record.dropped_path.clear();
    if (count == 1) {
        record.dropped_path = single_dropped_path(drop);
        if (!record.dropped_path.empty()) {
            record.first_payload = 1;
        }
    }
    DragFinish(drop);
    stamp_event(record, file_drop);
}

}  // namespace orvo
