// The store's column tables: one list per field, one element per row, rows
// numbered from 0 in append order. Reading a row outside a table gives a
// default record or -1; truncation takes a table back to an earlier row count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "orvo/render_resources/render_records.h"

namespace orvo {

struct paint_columns {
    std::vector<std::string> id;
    std::vector<std::int32_t> red, green, blue, alpha, radius, borderWidth, opacity;

    // Rows are counted by the last column, so a row whose append was cut short
    // is not a row.
    std::size_t rows() const { return opacity.size(); }
    void append(const render_paint& paint);
    render_paint record_at(std::int32_t row) const;
    void truncate(std::size_t rows);
    void clear() { truncate(0); }
};

struct image_columns {
    std::vector<std::string> id, kind;
    std::vector<std::int32_t> generation, width, height, sizeBytes;
    std::vector<std::string> format, colorSpace, alphaMode, state;
    std::vector<bool> resident;
    std::vector<std::string> contentIdentity, payload, source;

    std::size_t rows() const { return source.size(); }
    void append(const render_image& image);
    render_image record_at(std::int32_t row) const;
    void truncate(std::size_t rows);
    void clear() { truncate(0); }
};

struct glyph_columns {
    std::vector<std::string> id;
    std::vector<std::int32_t> width, height, rowBytes, byteSize;
    std::vector<std::string> format, payload, source;  // format is written, never read back

    std::size_t rows() const { return source.size(); }
    void append(const render_glyph_alpha& glyph);
    render_glyph_alpha record_at(std::int32_t row) const;
    void truncate(std::size_t rows);
    void clear() { truncate(0); }
};

struct clip_columns {
    std::vector<std::string> id;
    std::vector<std::int32_t> x, y, width, height, radius;

    std::size_t rows() const { return radius.size(); }
    void append(const render_clip& clip);
    render_clip record_at(std::int32_t row) const;
    void truncate(std::size_t rows);
    void clear() { truncate(0); }
};

struct transform_columns {
    std::vector<std::string> id;
    std::vector<std::int32_t> translateX, translateY, scaleX, scaleY, rotation;

    std::size_t rows() const { return rotation.size(); }
    void append(const render_transform& transform);
    render_transform record_at(std::int32_t row) const;
    void truncate(std::size_t rows);
    void clear() { truncate(0); }
};

// One row per bound owner.
struct owner_columns {
    std::vector<std::string> ownerId;
    std::vector<std::int32_t> generation, firstSequence, lastSequence, firstCommandRow, commandCount;

    std::size_t rows() const { return commandCount.size(); }
    bool has_row(std::int32_t row) const { return row >= 0 && static_cast<std::size_t>(row) < rows(); }
    void truncate(std::size_t rows);
    void clear() { truncate(0); }
};

// The five resolved resource rows of a command, -1 for none.
struct command_resource_rows {
    std::int32_t paint = -1;
    std::int32_t image = -1;
    std::int32_t glyph = -1;
    std::int32_t clip = -1;
    std::int32_t transform = -1;
};

// One row per command of every bound owner.
struct command_columns {
    std::vector<std::int32_t> sequence, ownerRow;
    std::vector<std::string> signature, kind, resourceId;
    std::vector<std::int32_t> imageGeneration, paintRow, imageRow, glyphRow, clipRow, transformRow;

    std::size_t rows() const { return transformRow.size(); }
    bool has_row(std::int32_t row) const { return row >= 0 && static_cast<std::size_t>(row) < rows(); }
    void truncate(std::size_t rows);
    void clear() { truncate(0); }
};

}  // namespace orvo
