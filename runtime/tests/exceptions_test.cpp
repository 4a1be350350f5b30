// The runtime's exception types, check_or_throw and the cancellation check.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "orvo/runtime/exceptions.h"
#include "orvo/runtime/task_control.h"

namespace orvo {
namespace {

// Tests what check_or_throw puts into its exception, how that exception copies, and when
// check_task_cancellation throws. The helper here returns the caught exception by value so tests
// can inspect it after the handler ends; if nothing is thrown, it records a failure and returns
// one with empty fields. The cancellation tests share the thread-local current_task, so a test
// that sets it must put it back to null.
kesh_runtime_exception caught_from(bool condition, std::string_view message) {
    try {
        check_or_throw(condition, message);
    } catch (const kesh_runtime_exception& e) {
        return e;
    }
    ADD_FAILURE() << "check_or_throw did not throw";
    return kesh_runtime_exception(runtime_error_info{});
}

TEST(CheckOrThrow, TrueConditionReturns) { EXPECT_NO_THROW(check_or_throw(true, "anything")); }

TEST(CheckOrThrow, FalseConditionThrowsHostFailure) {
    const kesh_runtime_exception e = caught_from(false, "failed to create window/canvas window");
    // what() is the category, a colon and a blank, then the message; the other fields do not show
    // in it.
    EXPECT_STREQ(e.what(), "window.canvas: failed to create window/canvas window");
    EXPECT_EQ(e.info().category, "window.canvas");
    EXPECT_EQ(e.info().message, "failed to create window/canvas window");
    EXPECT_EQ(e.info().code, 0);
    EXPECT_EQ(e.info().module, "kesh_window_input_canvas");
    EXPECT_EQ(e.info().detail, "");
}

TEST(CheckOrThrow, EmptyMessageEndsWhatTextInColonBlank) {
    EXPECT_STREQ(caught_from(false, "").what(), "window.canvas: ");
}

TEST(KeshRuntimeException, CopiesKeepWhatTextAndFields) {
    const kesh_runtime_exception original(runtime_error_info{"cat", "msg", -7, "mod", "det"});
    const kesh_runtime_exception copy = original;  // NOLINT(performance-unnecessary-copy-initialization)
    kesh_runtime_exception assigned(runtime_error_info{});
    // Assignment starts from an exception with empty fields, so matching values below must come
    // from the assignment.
    assigned = original;
    for (const kesh_runtime_exception* e : {&copy, static_cast<const kesh_runtime_exception*>(&assigned)}) {
        EXPECT_STREQ(e->what(), "cat: msg");
        EXPECT_EQ(e->info(), original.info());
        // Compares the pointers, not the characters, so it fails if two exceptions share one text
        // buffer.
        EXPECT_NE(e->what(), original.what()) << "each copy owns its text";
    }
}

TEST(ExceptionHierarchy, StdExceptionHandlerCatchesRuntimeExceptionOnly) {
    bool caught_runtime = false;
    try {
        check_or_throw(false, "x");
    } catch (const std::exception&) {
        caught_runtime = true;
    }
    EXPECT_TRUE(caught_runtime);

    bool passed_std_handler = false;
    try {
        // The inner handler must not match, so the exception passes to the outer one.
        try {
            throw kesh_task_cancelled{};
        } catch (const std::exception&) {
            FAIL() << "kesh_task_cancelled must not be a std::exception";
        }
    } catch (const kesh_task_cancelled&) {
        passed_std_handler = true;
    }
    EXPECT_TRUE(passed_std_handler);
}

TEST(TaskCancellation, NoCurrentTaskNeverThrows) {
    ASSERT_EQ(current_task, nullptr);
    EXPECT_NO_THROW(check_task_cancellation());
}

TEST(TaskCancellation, RequestedTaskThrowsAndMarksObserved) {
    task_control task;
    current_task = &task;
    EXPECT_NO_THROW(check_task_cancellation());
    EXPECT_EQ(task.cancel_observed.load(), 0);

    task.cancel_requested = 1;
    EXPECT_THROW(check_task_cancellation(), kesh_task_cancelled);
    EXPECT_EQ(task.cancel_observed.load(), 1);
    // task is a local, so leaving its address here would give later tests on this thread a
    // dangling pointer.
    current_task = nullptr;
}

TEST(TaskCancellation, CurrentTaskIsPerThread) {
    task_control task;
    task.cancel_requested = 1;
    current_task = &task;
    bool other_thread_saw_null = false;
    // join() comes before the flag is read, so the other thread's write is finished and visible.
    std::thread([&] { other_thread_saw_null = current_task == nullptr; }).join();
    current_task = nullptr;
    EXPECT_TRUE(other_thread_saw_null);
}

}  // namespace
}  // namespace orvo
