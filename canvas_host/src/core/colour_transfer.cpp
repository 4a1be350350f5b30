// The sRGB transfer table, colour components and premultiplication.
#include "core/colour_transfer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orvo {
namespace {

using transfer_table = std::array<float, 256>;

// IEC 61966-2-1: sRGB to linear light.
transfer_table make_transfer_table() {
    transfer_table table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        const double v = static_cast<double>(i) / 255.0;
        table[i] = static_cast<float>(v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return table;
}

}  // namespace

std::uint8_t clamp_byte(std::int64_t value) {
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, 255));
}

float srgb_to_linear(std::int64_t value) {
    static const transfer_table table = make_transfer_table();
    return table[clamp_byte(value)];
}

float color_component(std::int64_t value, bool srgb_output_active) {
    float component = 0.0F;
    if (srgb_output_active) {
        component = srgb_to_linear(value);
    } else if (value > 1) {
        component = static_cast<float>(value) / 255.0F;
    } else if (value >= 0) {
        component = static_cast<float>(value);
    }
    return std::min(component, 1.0F);
}

std::uint8_t premultiply_srgb(std::uint8_t value, std::uint8_t alpha) {
    if (alpha == 0) {
        return 0;
    }
    const float target = std::clamp(srgb_to_linear(value) * 255.0F / static_cast<float>(alpha), 0.0F, 1.0F);
    // The two neighbouring sRGB codes around the target in linear light.
    int lo = 0;
    int hi = 255;
    while (lo + 1 < hi) {
        const int mid = (lo + hi) / 2;
        if (srgb_to_linear(mid) <= target) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    const int nearest = target - srgb_to_linear(lo) > srgb_to_linear(hi) - target ? hi : lo;
    return static_cast<std::uint8_t>((alpha * nearest + 127) / 255);
}

}  // namespace orvo
