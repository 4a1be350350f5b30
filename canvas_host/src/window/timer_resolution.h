// The 1 ms system timer resolution that the host holds while its canvas
// windows are open. On Windows a sleep ends at the system timer's next tick,
// 15.6 ms apart by default, which would stretch the frame loop's short sleeps
// to several times their length.
#pragma once

namespace orvo {

// Asks for the 1 ms resolution unless it is already held; true when this
// call made the request.
bool request_fine_timer();
// Gives the resolution back when it is held.
void give_back_fine_timer();

// The request of one window bring-up: given back when the bring-up fails,
// kept for CloseAllWindows once the window is stored.
class fine_timer_request {
public:
    fine_timer_request() : made_(request_fine_timer()) {}
    ~fine_timer_request() {
        if (made_) {
            give_back_fine_timer();
        }
    }
    void keep() { made_ = false; }

    fine_timer_request(const fine_timer_request&) = delete;
    fine_timer_request& operator=(const fine_timer_request&) = delete;

private:
    bool made_;
};

}  // namespace orvo
