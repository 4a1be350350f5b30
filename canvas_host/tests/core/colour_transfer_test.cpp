// The sRGB transfer table, colour components and layered premultiplication,
// against values computed here from the formulas in double precision.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/colour_transfer.h"

namespace orvo {
namespace {

double reference_linear(int value) {
    const double v = value / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Premultiplication done the slow way: the sRGB code nearest (ties to the
// lower code) to the colour divided by alpha in linear light, times alpha.
int reference_premultiply(int value, int alpha) {
    if (alpha == 0) {
        return 0;
    }
    const double target = std::clamp(reference_linear(value) * 255.0 / alpha, 0.0, 1.0);
    int nearest = 0;
    for (int code = 1; code < 256; ++code) {
        if (std::abs(reference_linear(code) - target) < std::abs(reference_linear(nearest) - target)) {
            nearest = code;
        }
    }
    return (alpha * nearest + 127) / 255;
}

TEST(SrgbToLinear, MatchesTheTransferFunctionAndClampsItsIndex) {
    for (int v = 0; v < 256; ++v) {
        EXPECT_NEAR(srgb_to_linear(v), reference_linear(v), 1e-6) << v;
    }
    EXPECT_NEAR(srgb_to_linear(10), 0.0030352698, 1e-9);  // linear segment
    EXPECT_NEAR(srgb_to_linear(128), 0.2158605001, 1e-7);
    EXPECT_EQ(srgb_to_linear(-40), 0.0F);
    EXPECT_EQ(srgb_to_linear(1000), 1.0F);
}

TEST(ColorComponent, ScalesOrLinearisesAndStaysWithinOne) {
    struct example {
        std::int64_t value;
        bool srgb;
        double expected;
    };
    const example examples[] = {
        {0, false, 0.0},         {1, false, 1.0},  // 0 and 1 pass unchanged
        {2, false, 2.0 / 255.0}, {17, false, 17.0 / 255.0},
        {255, false, 1.0},       {300, false, 1.0},
        {-7, false, 0.0},        {17, true, reference_linear(17)},
        {255, true, 1.0},        {1, true, reference_linear(1)},
        {-7, true, 0.0},         {999, true, 1.0},
    };
    for (const example& e : examples) {
        EXPECT_NEAR(color_component(e.value, e.srgb), e.expected, 1e-6) << e.value << " srgb " << e.srgb;
    }
}

TEST(PremultiplySrgb, MatchesTheNearestCodeSearch) {
    int mismatches = 0;
    for (int alpha = 0; alpha < 256; ++alpha) {
        for (int value = 0; value < 256; ++value) {
            if (premultiply_srgb(static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(alpha)) !=
                reference_premultiply(value, alpha)) {
                ++mismatches;
                ADD_FAILURE() << "value " << value << " alpha " << alpha;
            }
            if (mismatches > 10) {
                return;
            }
        }
    }
}

TEST(PremultiplySrgb, KnownPixels) {
    for (int value = 0; value < 256; ++value) {
        EXPECT_EQ(premultiply_srgb(static_cast<std::uint8_t>(value), 255), value);  // opaque: unchanged
        EXPECT_EQ(premultiply_srgb(static_cast<std::uint8_t>(value), 0), 0);        // transparent: black
    }
    // A value brighter than its alpha allows saturates, then takes the alpha.
    EXPECT_EQ(premultiply_srgb(255, 128), 128);
    // White at 50 % coverage blended in linear light reads back as sRGB 188;
    // a layered window wants the sRGB white times the alpha.
    EXPECT_EQ(premultiply_srgb(188, 128), 128);
}

}  // namespace
}  // namespace orvo
