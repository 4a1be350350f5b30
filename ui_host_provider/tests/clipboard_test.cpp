// The clipboard: immediate and delayed entries, materializing, reading, the
// supported formats and the caller's permission.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orvo/ui_host_provider/native_ui_host_provider.h"
#include "provider_fixture.h"

namespace orvo {
namespace {

using test::expect_refused_only;
using test::last_event;
using test::owner;
using test::ready_provider;

// Checks the single clipboard entry through its life: an owner sets it, possibly delayed, the same
// owner materializes it, and a reader asks for its exact format. A delayed entry cannot be read
// until it is materialized. Refused reads return an empty text, so the tests look at the
// diagnostic as well as the result. Refusals are checked against a copy of the provider taken just
// before the call.
const std::string text_format = "text/plain;charset=utf-8";

TEST(ClipboardFormats, OnlyTheThreeExactFormats) {
    native_ui_host_provider provider(test::every_capability(), owner);  // any state
    for (const char* format : {"text/plain;charset=utf-8", "image/rgba8", "application/orvo-value-v1"}) {
        EXPECT_TRUE(provider.is_supported_clipboard_format(format)) << format;
    }
    // Near misses of the supported names: matching takes no account of meaning, so another case,
    // an added space, a missing charset or an extra parameter each make a format unsupported.
    for (const char* format : {"", "text/plain", "TEXT/PLAIN;CHARSET=UTF-8", "text/plain; charset=utf-8",
                               "image/rgba8 ", "image/rgba", "application/orvo-value-v2", "image/rgba8;x=1"}) {
        EXPECT_FALSE(provider.is_supported_clipboard_format(format)) << format;
    }
}

TEST(ClipboardSet, ReplacesTheEntryAndLogsOwnership) {
    native_ui_host_provider provider = ready_provider();
    // Time 20 is used as given, while correlation 0 becomes 2, one past that of the initialize
    // event.
    ASSERT_TRUE(provider.clipboard_set("app", text_format, "hello", false, true, owner, 20, 0));
    EXPECT_EQ(last_event(provider),
              "host-event 2: time=20; correlation=2; category=clipboard; subject=app; state=ownership; "
              "detail=format=text/plain;charset=utf-8; delayed=false");
    EXPECT_EQ(provider.max_latency, 2);
    EXPECT_TRUE((provider.clipboard_state == host_clipboard_state{"app", text_format, "hello", false}));

    // Another owner takes the entry over; a delayed entry keeps what payload it brings.
    ASSERT_TRUE(provider.clipboard_set("viewer", "image/rgba8", "early", true, true, owner, 21, 0));
    EXPECT_NE(last_event(provider).find("subject=viewer; state=ownership; detail=format=image/rgba8; delayed=true"),
              std::string::npos);
    // The whole entry is compared, so the owner, format, payload and delayed flag must all come
    // from the second call, with nothing left of the first.
    EXPECT_TRUE((provider.clipboard_state == host_clipboard_state{"viewer", "image/rgba8", "early", true}));
}

TEST(ClipboardSet, Refusals) {
    const std::string refused =
        "host.ui_services clipboard-set rejected: permission-format-owner-or-delayed-capability";
    struct set_case {
        const char* name;
        std::string owner_name;
        std::string format;
        bool delayed;
        bool permitted;
    };
    // All causes share one diagnostic, so each case breaks a single condition; otherwise it would
    // not be clear which check refused it.
    const std::vector<set_case> cases = {
        {"format without its charset", "app", "text/plain", false, true},
        {"empty format", "app", "", false, true},
        {"empty owner", "", text_format, false, true},
        {"not permitted", "app", text_format, false, false},
        {"delayed without the capability", "app", text_format, true, true},
    };
    native_ui_host_capabilities no_delay = test::every_capability();
    no_delay.delayed_clipboard = false;
    for (const set_case& c : cases) {
        SCOPED_TRACE(c.name);
        native_ui_host_provider provider = ready_provider(no_delay);
        // The entry in place differs from every case in owner, format and payload, so a refused
        // call that wrote any of them would show up in the comparison.
        ASSERT_TRUE(provider.clipboard_set("old", "image/rgba8", "kept", false, true, owner, 0, 0));
        const native_ui_host_provider before = provider;
        EXPECT_FALSE(provider.clipboard_set(c.owner_name, c.format, "x", c.delayed, c.permitted, owner, 0, 0));
        expect_refused_only(before, provider, refused);
    }
    // The same provider without the delayed capability accepts an immediate entry, so lacking it
    // blocks only delayed ones.
    native_ui_host_provider provider = ready_provider(no_delay);
    EXPECT_TRUE(provider.clipboard_set("app", text_format, "x", false, true, owner, 0, 0));
}

TEST(ClipboardDelayed, ReadableOnlyOnceItsOwnerMaterializes) {
    const std::string not_readable = "host.ui_services clipboard-read rejected: permission-format-or-delayed-data";
    const std::string not_materializable =
        "host.ui_services clipboard-materialize rejected: permission-owner-or-not-delayed";
    native_ui_host_provider provider = ready_provider();
    ASSERT_TRUE(provider.clipboard_set("app", "image/rgba8", "", true, true, owner, 0, 0));

    native_ui_host_provider before = provider;
    // Format and permission are both right, which leaves the delayed flag as the reason for the
    // refusal.
    EXPECT_EQ(provider.clipboard_read("image/rgba8", true, owner, 0, 0), "");
    expect_refused_only(before, provider, not_readable);

    // Another owner, an empty owner, then the right owner without permission: materializing needs
    // both the name that set the entry and the permission.
    for (const auto& [owner_name, permitted] :
         std::vector<std::pair<std::string, bool>>{{"other", true}, {"", true}, {"app", false}}) {
        SCOPED_TRACE(owner_name);
        before = provider;
        EXPECT_FALSE(provider.clipboard_materialize(owner_name, "pixels", permitted, owner, 0, 0));
        expect_refused_only(before, provider, not_materializable);
    }

    ASSERT_TRUE(provider.clipboard_materialize("app", "pixels", true, owner, 30, 0));
    EXPECT_EQ(last_event(provider),
              "host-event 3: time=30; correlation=3; category=clipboard; subject=app; state=materialized; "
              "detail=image/rgba8");
    EXPECT_TRUE((provider.clipboard_state == host_clipboard_state{"app", "image/rgba8", "pixels", false}));

    before = provider;
    // Materializing cleared the delayed flag, so even the owner cannot do it twice, and "pixels"
    // is not replaced by "again".
    EXPECT_FALSE(provider.clipboard_materialize("app", "again", true, owner, 0, 0));
    expect_refused_only(before, provider, not_materializable);

    // This is event 4, after the set as 2 and the materialize as 3: the five refusals in between
    // logged nothing and used no sequence numbers.
    EXPECT_EQ(provider.clipboard_read("image/rgba8", true, owner, 40, 0), "pixels");
    EXPECT_EQ(last_event(provider),
              "host-event 4: time=40; correlation=4; category=clipboard; subject=app; state=read; detail=image/rgba8");
}

TEST(ClipboardRead, RefusalsAndWhatAReadChanges) {
    const std::string refused = "host.ui_services clipboard-read rejected: permission-format-or-delayed-data";
    native_ui_host_provider provider = ready_provider();
    ASSERT_TRUE(provider.clipboard_set("app", text_format, "hello", false, true, owner, 0, 0));
    // The first case has the right format but no permission. "image/rgba8" is a supported format
    // but not the one the entry holds, so being supported is not enough to be read.
    for (const auto& [format, permitted] : std::vector<std::pair<std::string, bool>>{
             {text_format, false}, {"image/rgba8", true}, {"", true}, {"text/plain", true}}) {
        SCOPED_TRACE(format);
        const native_ui_host_provider before = provider;
        EXPECT_EQ(provider.clipboard_read(format, permitted, owner, 0, 0), "");
        expect_refused_only(before, provider, refused);
    }

    // Starts from the state before the read and adds only what logging one event changes: the log
    // line, a sequence number, an allocation, and a time and correlation that each rise by one
    // because 0 was passed. Any other difference, such as a consumed payload, fails the
    // comparison.
    native_ui_host_provider expected = provider;
    EXPECT_EQ(provider.clipboard_read(text_format, true, owner, 0, 0), "hello");
    expected.host_event_log = provider.host_event_log;
    expected.next_sequence += 1;
    expected.allocations += 1;
    expected.last_time += 1;
    expected.last_correlation += 1;
    EXPECT_TRUE(expected == provider) << "a read changed more than the log";

    // A refused gate gives the empty text too.
    EXPECT_EQ(provider.clipboard_read(text_format, true, test::stranger, 0, 0), "");
    // The gate names the capability, "clipboard", and not "clipboard-read" as the operation's own
    // refusals do.
    EXPECT_EQ(provider.diagnostic, "host.ui_services clipboard rejected: wrong-thread expected=7 actual=5");
}

TEST(ClipboardRead, TheEmptyFormatOfAFreshProvider) {
    native_ui_host_provider provider = ready_provider();
    EXPECT_EQ(provider.clipboard_read("", true, owner, 0, 0), "");
    // A refused read would return the same text, so the diagnostic and the logged event are what
    // show that this one was accepted.
    EXPECT_EQ(provider.diagnostic, "ok");
    EXPECT_EQ(last_event(provider),
              "host-event 2: time=2; correlation=2; category=clipboard; subject=; state=read; detail=");
}

}  // namespace
}  // namespace orvo
