// Validator of owner fragments: identity, bounds, dependency signature,
// command count, command owners and the local stack balance.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "orvo/render_resources/validation.h"
#include "record_samples.h"

namespace orvo {
namespace {

using test::append;
using test::change_case;
using test::expect_messages;
using test::range_cases;
using test::repeat;
using test::sample_command;

using test::int_max;
using test::int_min;

// Gives the fragment a new owner id and moves its commands along.
void rename_owner(owner_fragment& fragment, const std::string& owner) {
    // Commands have to follow the new id, because a command's owner must be the fragment's id or
    // start with that id and a dot. Without the loop, the 128-byte id row would fail with a
    // foreign owner message instead of passing.
    fragment.ownerId = owner;
    for (render_command& command : fragment.commands) {
        command.owner = owner;
    }
}

void set_kinds(owner_fragment& fragment, std::initializer_list<const char*> kinds) {
    // The sample's commands are dropped first, so the stack counts depend on the listed kinds
    // alone. The new commands take the fragment's current owner id, so a rename has to come before
    // this call or move them along.
    fragment.commands.clear();
    for (const char* kind : kinds) {
        fragment.commands.push_back(sample_command(fragment.ownerId, kind));
    }
}

TEST(ValidateOwnerFragment, IdentityBoundsAndSignatureRulesInOrder) {
    // The validator returns the message of the first rule that fails, or an empty string. Rows
    // that break two rules at once therefore fix the order of the rules, which is identity, layout
    // bounds, ink bounds, positive sizes, containment, dependency signature and then commands.
    const std::string identity = "retained owner fragment requires bounded identity, positive generation, and source";
    const std::string layout = "fragment w1 layout bounds exceeds bounded retained geometry";
    const std::string ink = "fragment w1 ink bounds exceeds bounded retained geometry";
    const std::string positive = "fragment w1 requires positive layout and ink bounds";
    const std::string contain = "fragment w1 ink bounds must contain its layout bounds";
    const std::string dependencies =
        "fragment w1: retained fragment dependency signature requires five nonempty keys and a source";
    // Each row has to start from an unchanged sample: after the rows that replace or empty the
    // owner id, later rows expect w1 in the message again.
    expect_messages<owner_fragment>(
        test::sample_fragment(), validate_owner_fragment,
        {
            {"valid", [](owner_fragment&) {}, ""},
            {"128-byte owner id", [](owner_fragment& f) { rename_owner(f, repeat("o", 128)); }, ""},
            {"empty owner id before bounds",
             [](owner_fragment& f) {
                 // Both the id and the layout are bad here. The identity message wins, which also
                 // keeps an empty id out of the messages that quote it.
                 rename_owner(f, "");
                 f.layoutBounds.x = int_max;
             },
             identity},
            {"129-byte owner id", [](owner_fragment& f) { rename_owner(f, repeat("o", 129)); }, identity},
            {"empty source", [](owner_fragment& f) { f.source.clear(); }, identity},
            {"generation 0", [](owner_fragment& f) { f.generation = 0; }, identity},
            {"generation INT32_MIN", [](owner_fragment& f) { f.generation = int_min; }, identity},
            {"layout x 1000001", [](owner_fragment& f) { f.layoutBounds.x = 1000001; }, layout},
            {"layout width -1", [](owner_fragment& f) { f.layoutBounds.width = -1; }, layout},
            {"layout and ink both unbounded",
             [](owner_fragment& f) {
                 // Both rectangles are out of range, and the layout is reported because it is
                 // tested first.
                 f.layoutBounds.y = int_min;
                 f.inkBounds.height = int_max;
             },
             layout},
            {"ink width INT32_MAX", [](owner_fragment& f) { f.inkBounds.width = int_max; }, ink},
            {"ink y -1000001", [](owner_fragment& f) { f.inkBounds.y = -1000001; }, ink},
            {"owner id with braces in the label",
             [](owner_fragment& f) {
                 // The id becomes part of the label for the bounds check, so its braces and bar
                 // must reach the message unchanged.
                 rename_owner(f, "{0}|");
                 f.layoutBounds.height = 1000001;
             },
             "fragment {0}| layout bounds exceeds bounded retained geometry"},
            {"layout width 0", [](owner_fragment& f) { f.layoutBounds.width = 0; }, positive},
            {"ink height 0 before containment", [](owner_fragment& f) { f.inkBounds.height = 0; }, positive},
            {"ink starts right of layout", [](owner_fragment& f) { f.inkBounds.x = 1; }, contain},
            {"ink ends above layout bottom", [](owner_fragment& f) { f.inkBounds.height = 9; }, contain},
            {"larger ink contains layout",
             [](owner_fragment& f) {
                 // The ink ends at -1000000 + 1000000 = 0 on both axes and the layout at -10 + 5 =
                 // -5, so the layout lies inside although all its coordinates are negative.
                 f.inkBounds = {-1000000, -1000000, 1000000, 1000000};
                 f.layoutBounds = {-10, -10, 5, 5};
             },
             ""},
            {"edges at the far corner of the bounded plane",
             [](owner_fragment& f) {
                 // The limit holds for position and size separately, not for their sum: the far
                 // edge is at 2000000 and still passes. Equal rectangles count as contained.
                 f.layoutBounds = f.inkBounds = {1000000, 1000000, 1000000, 1000000};
             },
             ""},
            {"far layout outside near ink",
             [](owner_fragment& f) {
                 // Both rectangles are within bounds on their own, but the ink ends at 0 while the
                 // layout only starts at 1000000.
                 f.layoutBounds = {1000000, 1000000, 1000000, 1000000};
                 f.inkBounds = {-1000000, -1000000, 1000000, 1000000};
             },
             contain},
            {"empty third key", [](owner_fragment& f) { f.dependencySignature.keys[2].clear(); }, dependencies},
            {"empty fifth key", [](owner_fragment& f) { f.dependencySignature.keys[4].clear(); }, dependencies},
            {"empty dependency source before command count",
             [](owner_fragment& f) {
                 // With the commands gone as well, the dependency message shows that this rule
                 // runs before the command count.
                 f.dependencySignature.source.clear();
                 f.commands.clear();
             },
             dependencies},
            {"no commands", [](owner_fragment& f) { f.commands.clear(); }, "fragment w1 requires 1..4096 commands"},
        });
}

TEST(ValidateOwnerFragment, LimitsAreInclusive) {
    const std::string positive = "fragment w1 requires positive layout and ink bounds";
    const std::string contain = "fragment w1 ink bounds must contain its layout bounds";
    std::vector<change_case<owner_fragment>> cases{
        {"1-byte owner id", [](owner_fragment& f) { rename_owner(f, "w"); }, ""},
        {"1-byte texts",
         [](owner_fragment& f) {
             // One byte is enough for the source, each key and the dependency source; these texts
             // only have to be nonempty.
             f.source = "s";
             f.dependencySignature = {{"1", "2", "3", "4", "5"}, "d"};
         },
         ""},
        {"layout and ink 1 wide", [](owner_fragment& f) { f.layoutBounds.width = f.inkBounds.width = 1; }, ""},
        {"layout and ink 1 high", [](owner_fragment& f) { f.layoutBounds.height = f.inkBounds.height = 1; }, ""},
        {"layout height 0", [](owner_fragment& f) { f.layoutBounds.height = 0; }, positive},
        {"ink width 0", [](owner_fragment& f) { f.inkBounds.width = 0; }, positive},
        {"ink starts below layout", [](owner_fragment& f) { f.inkBounds.y = 1; }, contain},
        {"ink ends left of layout right edge", [](owner_fragment& f) { f.inkBounds.width = 9; }, contain},
    };
    // The lowest valid generation is 1, and std::nullopt stands for no upper limit.
    append(cases, range_cases<owner_fragment>(
                      "generation", &owner_fragment::generation, 1, std::nullopt,
                      "retained owner fragment requires bounded identity, positive generation, and source"));
    expect_messages(test::sample_fragment(), validate_owner_fragment, cases);
}

// The sample's rectangles sit at the origin, where x and y agree; here they
// lie apart so that an edge measured on the wrong axis changes the answer.
TEST(ValidateOwnerFragment, ContainmentComparesEachEdgeOnItsOwnAxis) {
    // The contains flag is the expected answer; the name is printed when a row fails.
    struct containment_case {
        const char* name;
        render_bounds ink;
        bool contains;
    };
    // The layout used below covers 10 to 15 across and 100 to 103 down. Each failing row misses
    // exactly one edge: {11, 100, 4, 3} still ends at 15 but starts one column late, and {10, 100,
    // 5, 2} starts right but ends at 102.
    const containment_case cases[] = {
        {"equal rectangles", {10, 100, 5, 3}, true},
        {"ink reaching further left", {0, 100, 15, 3}, true},
        {"ink reaching further up", {10, 90, 5, 13}, true},
        {"ink one column short on the left", {11, 100, 4, 3}, false},
        {"ink one row short at the top", {10, 101, 5, 2}, false},
        {"ink one column short on the right", {10, 100, 4, 3}, false},
        {"ink one row short at the bottom", {10, 100, 5, 2}, false},
    };
    owner_fragment fragment = test::sample_fragment();
    // Position and size differ between the axes, so exchanging x with y or width with height
    // cannot give the right answers by chance.
    fragment.layoutBounds = {10, 100, 5, 3};
    for (const containment_case& c : cases) {
        fragment.inkBounds = c.ink;
        EXPECT_EQ(validate_owner_fragment(fragment),
                  c.contains ? "" : "fragment w1 ink bounds must contain its layout bounds")
            << c.name;
    }
}

TEST(ValidateOwnerFragment, CommandCountLimits) {
    owner_fragment fragment = test::sample_fragment();
    // Rectangles do not touch the transform or clip counts, so the number of commands is the only
    // thing under test.
    fragment.commands.assign(4096, sample_command("w1", "rect"));
    EXPECT_EQ(validate_owner_fragment(fragment), "");
    // This makes 4097 commands, one above the limit.
    fragment.commands.push_back(sample_command("w1", "rect"));
    EXPECT_EQ(validate_owner_fragment(fragment), "fragment w1 requires 1..4096 commands");
}

TEST(ValidateOwnerFragment, CommandOwnersAndLocalStacks) {
    // Underflow is found while walking the commands, at a pop with nothing open. Balance is judged
    // from what is still open after the last command, so a fragment with both faults reports the
    // underflow.
    const std::string underflow = "fragment w1 contains an underflowing local stack";
    const std::string balance = "fragment w1 must balance transform and clip state locally";
    expect_messages<owner_fragment>(
        test::sample_fragment(), validate_owner_fragment,
        {
            {"sub-owner w1.child", [](owner_fragment& f) { f.commands[0].owner = "w1.child"; }, ""},
            {"sub-owner w1. with nothing after the dot", [](owner_fragment& f) { f.commands[0].owner = "w1."; }, ""},
            {"w1x is foreign", [](owner_fragment& f) { f.commands[0].owner = "w1x"; },
             "fragment w1 contains foreign command owner w1x"},
            {"W1 is foreign", [](owner_fragment& f) { f.commands[0].owner = "W1"; },
             "fragment w1 contains foreign command owner W1"},
            {"an empty owner is foreign", [](owner_fragment& f) { f.commands[0].owner.clear(); },
             "fragment w1 contains foreign command owner "},
            {"owner tested before the pop",
             [](owner_fragment& f) {
                 // This command breaks two rules, since clipPop would also underflow. The owner is
                 // tested before the command touches the counts.
                 f.commands[0].owner = "other";
                 f.commands[0].kind = "clipPop";
             },
             "fragment w1 contains foreign command owner other"},
            {"a later foreign owner",
             [](owner_fragment& f) {
                 // The first command is good, so the validator has to go on to the second. "w2.w1"
                 // contains w1 but does not start with it, so it does not count as a sub-owner.
                 set_kinds(f, {"rect", "rect"});
                 f.commands[1].owner = "w2.w1";
             },
             "fragment w1 contains foreign command owner w2.w1"},
            {"pop then push",
             [](owner_fragment& f) {
                 // One push and one pop cancel out in a plain sum, but the pop comes first. The
                 // count must be tested at each command, not just at the end.
                 set_kinds(f, {"transformPop", "transformPush"});
             },
             underflow},
            {"lone clip pop", [](owner_fragment& f) { set_kinds(f, {"clipPop"}); }, underflow},
            {"underflow after a balanced pair",
             [](owner_fragment& f) {
                 // The clip count runs 1, 0, then below zero at the third command. The push that
                 // follows comes too late to make up for it.
                 set_kinds(f, {"clipPush", "clipPop", "clipPop", "clipPush"});
             },
             underflow},
            {"a clip pop cannot close a transform push",
             [](owner_fragment& f) {
                 // The open transform does not help the clip count, which is still 0 when the pop
                 // arrives.
                 set_kinds(f, {"transformPush", "clipPop"});
             },
             underflow},
            {"lone clip push", [](owner_fragment& f) { set_kinds(f, {"clipPush"}); }, balance},
            {"unclosed transform",
             [](owner_fragment& f) {
                 // Two pushes and one pop leave one transform open, and no pop went below zero, so
                 // this is a balance error and not an underflow.
                 set_kinds(f, {"transformPush", "transformPush", "transformPop"});
             },
             balance},
            {"the two states are counted separately",
             [](owner_fragment& f) {
                 // The pairs cross each other, which a single shared stack would refuse. Here each
                 // count returns to 0 on its own, so the fragment passes.
                 set_kinds(f, {"transformPush", "clipPush", "transformPop", "clipPop"});
             },
             ""},
            {"kinds compared exactly",
             [](owner_fragment& f) {
                 // If case were ignored, the first two kinds would be pops on empty stacks and
                 // underflow. As written they change neither count.
                 set_kinds(f, {"TransformPop", "clippop", "image", "glyphAlpha"});
             },
             ""},
        });
}

}  // namespace
}  // namespace orvo
