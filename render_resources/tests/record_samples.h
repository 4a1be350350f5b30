// Valid sample records and a runner for tables of single changes, shared by
// the render resource tests.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orvo/render_resources/render_records.h"

namespace orvo::test {

inline constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();

inline std::string repeat(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

inline render_paint sample_paint() { return {"red", 255, 0, 0, 255, 4, 1, 100}; }

// A ready 2 by 1 image.
inline render_image sample_image() {
    render_image image;
    image.id = "img";
    image.kind = "image";
    image.generation = 1;
    image.width = 2;
    image.height = 1;
    image.sizeBytes = 8;
    image.format = "bgra8-hex";
    image.colorSpace = "srgb";
    image.alphaMode = "straight";
    image.state = "ready";
    image.resident = true;
    image.contentIdentity = "content-1";
    image.payload = "00112233aabbccdd";
    image.source = "test";
    return image;
}

inline const std::string sample_glyph_digest = repeat("0123456789abcdef", 4);

// A 2 by 2 coverage mask.
inline render_glyph_alpha sample_glyph() {
    return {"sha256:" + sample_glyph_digest, 2, 2, 2, 4, "a8-unorm-hex", "00ff7F80", "test"};
}

inline render_clip sample_clip() { return {"c", {-5, 0, 10, 20}, 0}; }

inline render_transform sample_transform() { return {"t", 0, 0, 100, 100, 0}; }

inline render_command sample_command(const std::string& owner, const std::string& kind) {
    render_command command;
    command.owner = owner;
    command.kind = kind;
    return command;
}

// Owner w1 with equal layout and ink bounds and one command.
inline owner_fragment sample_fragment() {
    owner_fragment fragment;
    fragment.ownerId = "w1";
    fragment.generation = 1;
    fragment.layoutBounds = {0, 0, 10, 10};
    fragment.inkBounds = {0, 0, 10, 10};
    fragment.dependencySignature = {{"k1", "k2", "k3", "k4", "k5"}, "deps"};
    fragment.commands = {sample_command("w1", "rect")};
    fragment.source = "test";
    return fragment;
}

template <typename Record>
struct change_case {
    std::string name;
    std::function<void(Record&)> change;
    std::string expected;  // the validator's message; empty for a valid record
};

// One named change of a record, for tables that change one field at a time.
template <typename Record>
using field_change = std::pair<std::string, std::function<void(Record&)>>;

// Rows for one number with an inclusive range: each end passes and one past it
// fails with `message`; without `high` the number has no upper limit. `number`
// is a member pointer or a callable that gives the field of a record.
template <typename Record, typename Access>
std::vector<change_case<Record>> range_cases(const std::string& field, Access number, std::int32_t low,
                                             std::optional<std::int32_t> high, const std::string& message) {
    const auto set_to = [number](std::int32_t value) {
        return [number, value](Record& record) { std::invoke(number, record) = value; };
    };
    std::vector<change_case<Record>> cases{
        {field + " " + std::to_string(low), set_to(low), ""},
        {field + " " + std::to_string(low - 1), set_to(low - 1), message},
    };
    if (high) {
        cases.push_back({field + " " + std::to_string(*high), set_to(*high), ""});
        cases.push_back({field + " " + std::to_string(*high + 1), set_to(*high + 1), message});
    }
    return cases;
}

// Rows for a text of 1..max_bytes bytes: 1 and max_bytes pass, the empty text
// and one byte more fail with `message`.
template <typename Record, typename Access>
std::vector<change_case<Record>> length_cases(const std::string& field, Access text, std::size_t max_bytes,
                                              const std::string& message) {
    const auto set_to = [text](std::size_t bytes) {
        return [text, bytes](Record& record) { std::invoke(text, record) = std::string(bytes, 'x'); };
    };
    return {
        {field + " of 1 byte", set_to(1), ""},
        {"empty " + field, set_to(0), message},
        {field + " of " + std::to_string(max_bytes) + " bytes", set_to(max_bytes), ""},
        {field + " of " + std::to_string(max_bytes + 1) + " bytes", set_to(max_bytes + 1), message},
    };
}

template <typename Record>
void append(std::vector<change_case<Record>>& cases, const std::vector<change_case<Record>>& more) {
    cases.insert(cases.end(), more.begin(), more.end());
}

// Applies each change to a copy of `base` and compares the validator's answer.
template <typename Record, typename Validator>
void expect_messages(const Record& base, Validator validate, const std::vector<change_case<Record>>& cases) {
    for (const change_case<Record>& c : cases) {
        Record record = base;
        c.change(record);
        EXPECT_EQ(validate(record), c.expected) << c.name;
    }
}

}  // namespace orvo::test
