// The system calls behind the input that a test display cannot produce: touch
// input, pointer types and pen data, input-method strings and the origin tag
// of mouse messages. The input handlers reach them through this interface, so
// a test can hand a real message chosen data; the program uses the system.
#pragma once

#include <windows.h>
#include <imm.h>

#include <span>

namespace orvo {

class input_platform {
public:
    virtual ~input_platform() = default;

    // GetMessageExtraInfo of the message being dispatched.
    virtual LPARAM message_extra_info() = 0;
    // GetTouchInputInfo into `inputs` (one entry per touch point of the message).
    virtual bool touch_input_info(HTOUCHINPUT touch, std::span<TOUCHINPUT> inputs) = 0;
    virtual void close_touch_input(HTOUCHINPUT touch) = 0;
    virtual bool pointer_type(UINT32 pointer_id, POINTER_INPUT_TYPE& type) = 0;
    virtual bool pointer_pen_info(UINT32 pointer_id, POINTER_PEN_INFO& info) = 0;
    // ImmGetCompositionStringW of the window's input context: the bytes copied
    // into `buffer`, or a negative value when nothing could be read.
    virtual LONG composition_string(HWND window, DWORD index, std::span<wchar_t> buffer) = 0;
};

// The input-method context of a window for the length of a call.
class scoped_input_context {
public:
    explicit scoped_input_context(HWND window) : window_(window), context_(ImmGetContext(window)) {}
    ~scoped_input_context() {
        if (context_ != nullptr) {
            ImmReleaseContext(window_, context_);
        }
    }
    scoped_input_context(const scoped_input_context&) = delete;
    scoped_input_context& operator=(const scoped_input_context&) = delete;

    HIMC get() const { return context_; }

private:
    HWND window_;
    HIMC context_;
};

// The interface the handlers use: the system's calls unless a test replaced them.
input_platform& active_input_platform();

// The replacement of the system's calls, null while they are in use. Tests
// set it for the length of a scope (test::replaced_calls).
input_platform*& input_platform_replacement();

}  // namespace orvo
