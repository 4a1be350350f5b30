// The system's implementation of the input calls, and the slot through which
// a test replaces them.
#include "input/input_platform.h"

namespace orvo {
namespace {

// Forwards the input calls to Windows and turns their BOOL results into bool. Handlers get an
// implementation from active_input_platform, which prefers the replacement held in a shared slot
// and otherwise returns one static system object.
class system_input_platform final : public input_platform {
public:
    LPARAM message_extra_info() override { return GetMessageExtraInfo(); }

    bool touch_input_info(HTOUCHINPUT touch, std::span<TOUCHINPUT> inputs) override {
        return GetTouchInputInfo(touch, static_cast<UINT>(inputs.size()), inputs.data(),
                                 static_cast<int>(sizeof(TOUCHINPUT))) != FALSE;
    }

    void close_touch_input(HTOUCHINPUT touch) override { CloseTouchInputHandle(touch); }

    bool pointer_type(UINT32 pointer_id, POINTER_INPUT_TYPE& type) override {
        return GetPointerType(pointer_id, &type) != FALSE;
    }

    bool pointer_pen_info(UINT32 pointer_id, POINTER_PEN_INFO& info) override {
        return GetPointerPenInfo(pointer_id, &info) != FALSE;
    }

    LONG composition_string(HWND window, DWORD index, std::span<wchar_t> buffer) override {
        const scoped_input_context context(window);
        if (context.get() == nullptr) {
            return -1;
        }
        // The size is passed in bytes, and the result is in bytes too, so callers divide by
        // sizeof(wchar_t).
        return ImmGetCompositionStringW(context.get(), index, buffer.data(), static_cast<DWORD>(buffer.size_bytes()));
    }
};

}  // namespace

// Returns a reference to the slot itself, so assigning through it installs or removes a
// replacement.
input_platform*& input_platform_replacement() {
    static input_platform* replacement = nullptr;
    return replacement;
}

input_platform& active_input_platform() {
    static system_input_platform system;
    // The slot is read on each call, but a handler that keeps the returned reference stays with
    // that implementation until it finishes.
    input_platform* replacement = input_platform_replacement();
    return replacement != nullptr ? *replacement : system;
}

}  // namespace orvo
