// Colour arithmetic of the canvas: the sRGB transfer function, the components
// handed to OpenGL and the premultiplied alpha of layered presentation.
#pragma once

#include <cstdint>

namespace orvo {

// A component clamped to 0..255.
std::uint8_t clamp_byte(std::int64_t value);

// The linear value of an sRGB component 0..255 (the index is clamped).
float srgb_to_linear(std::int64_t value);

// A 0..255 component as an OpenGL colour component: linearised while the
// window's sRGB output is active, else scaled to 0..1 (0 and 1 stay as they are).
float color_component(std::int64_t value, bool srgb_output_active);

// A layered window takes colour premultiplied by alpha in sRGB terms, while
// the canvas blends in linear light: the component `value` of a pixel with
// `alpha` is divided by the alpha in linear light, snapped to the nearest sRGB
// code, and that code is multiplied by the alpha.
std::uint8_t premultiply_srgb(std::uint8_t value, std::uint8_t alpha);

}  // namespace orvo
