// Appending, reading back and truncating the column tables.
#include "orvo/resource_store/store_tables.h"

namespace orvo {

namespace {

// Shrinks and never grows: a column already at or below the wanted length is left alone, because
// resize would pad a shorter one with made-up rows.
template <typename Column>
void cut(Column& column, std::size_t rows) {
    if (column.size() > rows) {
        column.resize(rows);
    }
}

// Measures each column on its own, so the lengths may differ on entry. Columns of 6, 6 and 5 rows
// cut to 5 all end at 5, which is the state left by an append whose third push_back threw.
template <typename... Columns>
void cut_all(std::size_t rows, Columns&... columns) {
    (cut(columns, rows), ...);
}

// With 3 rows, rows 0 to 2 pass while -1 and 3 fail. The sign is tested before the cast, so a
// negative row is never judged as a huge unsigned number.
bool inside(std::size_t rows, std::int32_t row) { return row >= 0 && static_cast<std::size_t>(row) < rows; }

}  // namespace

// Pushes opacity last, and record_at takes the row count from opacity. If a push_back throws
// midway, the unfinished row is therefore not yet readable. A new column has to go before opacity,
// or record_at has to measure the new last one.
void paint_columns::append(const render_paint& paint) {
    id.push_back(paint.id);
    red.push_back(paint.red);
    green.push_back(paint.green);
    blue.push_back(paint.blue);
    alpha.push_back(paint.alpha);
    radius.push_back(paint.radius);
    borderWidth.push_back(paint.borderWidth);
    opacity.push_back(paint.opacity);
}

render_paint paint_columns::record_at(std::int32_t row) const {
    // An unknown row gives a value-initialised record rather than an error, so a caller that must
    // tell the two apart has to check the row itself.
    if (!inside(opacity.size(), row)) {
        return {};
    }
    const auto r = static_cast<std::size_t>(row);
    // Filled by position: the order here has to follow the member order of render_paint, and
    // neighbours of the same type would swap silently.
    return {id[r], red[r], green[r], blue[r], alpha[r], radius[r], borderWidth[r], opacity[r]};
}

void paint_columns::truncate(std::size_t rows) {
    cut_all(rows, id, red, green, blue, alpha, radius, borderWidth, opacity);
}

void image_columns::append(const render_image& image) {
    id.push_back(image.id);
    kind.push_back(image.kind);
    generation.push_back(image.generation);
    width.push_back(image.width);
    height.push_back(image.height);
    sizeBytes.push_back(image.sizeBytes);
    format.push_back(image.format);
    colorSpace.push_back(image.colorSpace);
    alphaMode.push_back(image.alphaMode);
    state.push_back(image.state);
    resident.push_back(image.resident);
    contentIdentity.push_back(image.contentIdentity);
    payload.push_back(image.payload);
    // The last column pushed, and the one record_at measures.
    source.push_back(image.source);
}

render_image image_columns::record_at(std::int32_t row) const {
    if (!inside(source.size(), row)) {
        return {};
    }
    const auto r = static_cast<std::size_t>(row);
    return {id[r],         kind[r],      generation[r], width[r],    height[r],          sizeBytes[r], format[r],
            colorSpace[r], alphaMode[r], state[r],      resident[r], contentIdentity[r], payload[r],   source[r]};
}

void image_columns::truncate(std::size_t rows) {
    cut_all(rows, id, kind, generation, width, height, sizeBytes, format, colorSpace, alphaMode, state, resident,
            contentIdentity, payload, source);
}

void glyph_columns::append(const render_glyph_alpha& glyph) {
    id.push_back(glyph.id);
    width.push_back(glyph.width);
    height.push_back(glyph.height);
    rowBytes.push_back(glyph.rowBytes);
    byteSize.push_back(glyph.byteSize);
    // Stored so that the column keeps the same length as the others, even though record_at answers
    // with a constant.
    format.push_back(glyph.format);
    payload.push_back(glyph.payload);
    source.push_back(glyph.source);
}

render_glyph_alpha glyph_columns::record_at(std::int32_t row) const {
    if (!inside(source.size(), row)) {
        return {};
    }
    const auto r = static_cast<std::size_t>(row);
    // Only one format is ever admitted, so it is not read back from its column.
    return {id[r], width[r], height[r], rowBytes[r], byteSize[r], "a8-unorm-hex", payload[r], source[r]};
}

void glyph_columns::truncate(std::size_t rows) {
    cut_all(rows, id, width, height, rowBytes, byteSize, format, payload, source);
}

void clip_columns::append(const render_clip& clip) {
    id.push_back(clip.id);
    // The nested bounds are flattened into four columns here; record_at puts them back together
    // with inner braces.
    x.push_back(clip.bounds.x);
    y.push_back(clip.bounds.y);
    width.push_back(clip.bounds.width);
    height.push_back(clip.bounds.height);
    radius.push_back(clip.radius);
}

render_clip clip_columns::record_at(std::int32_t row) const {
    if (!inside(radius.size(), row)) {
        return {};
    }
    const auto r = static_cast<std::size_t>(row);
    return {id[r], {x[r], y[r], width[r], height[r]}, radius[r]};
}

void clip_columns::truncate(std::size_t rows) { cut_all(rows, id, x, y, width, height, radius); }

void transform_columns::append(const render_transform& transform) {
    id.push_back(transform.id);
    translateX.push_back(transform.translateX);
    translateY.push_back(transform.translateY);
    scaleX.push_back(transform.scaleX);
    scaleY.push_back(transform.scaleY);
    rotation.push_back(transform.rotation);
}

render_transform transform_columns::record_at(std::int32_t row) const {
    if (!inside(rotation.size(), row)) {
        return {};
    }
    const auto r = static_cast<std::size_t>(row);
    return {id[r], translateX[r], translateY[r], scaleX[r], scaleY[r], rotation[r]};
}

void transform_columns::truncate(std::size_t rows) {
    cut_all(rows, id, translateX, translateY, scaleX, scaleY, rotation);
}

// Cuts the owner table alone. Commands have their own truncate, so undoing both tables takes two
// calls.
void owner_columns::truncate(std::size_t rows) {
    cut_all(rows, ownerId, generation, firstSequence, lastSequence, firstCommandRow, commandCount);
}

void command_columns::truncate(std::size_t rows) {
    // A column missing from this list would stay longer than its neighbours, and its next value
    // would land in a different row from theirs.
    cut_all(rows, sequence, ownerRow, signature, kind, resourceId, imageGeneration, paintRow, imageRow, glyphRow,
            clipRow, transformRow);
}

}  // namespace orvo
