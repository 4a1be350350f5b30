// The rounded rectangle's radius and triangle fan.
#include <gtest/gtest.h>

#include <cmath>

#include "core/rounded_rect.h"

namespace orvo {
namespace {

// Half sides are not rounded to whole pixels: a width of 3 gives 1.5 and a width of 1 gives 0.5.
// There is no lower limit, so a negative radius comes back as it is.
TEST(RoundedRectRadius, SmallestOfHalfSidesAndRadius) {
    EXPECT_FLOAT_EQ(rounded_rect_radius(100, 60, 10), 10.0F);
    EXPECT_FLOAT_EQ(rounded_rect_radius(100, 60, 50), 30.0F);
    EXPECT_FLOAT_EQ(rounded_rect_radius(30, 60, 50), 15.0F);
    EXPECT_FLOAT_EQ(rounded_rect_radius(3, 60, 50), 1.5F);
    EXPECT_FLOAT_EQ(rounded_rect_radius(1, 60, 50), 0.5F);
    EXPECT_FLOAT_EQ(rounded_rect_radius(100, 60, -4), -4.0F);
}

// The fan has 1 centre + 4 arcs of 9 points + 1 closing point = 38 vertices. Arc c starts at index
// 1 + 9c, and the straight sides come from joining the last point of one arc to the first of the
// next, as from fan[9] to fan[10] on the right.
TEST(RoundedRectFan, CentreFourArcsAndClosingPoint) {
    const auto fan = rounded_rect_fan(10, 20, 100, 60, 10.0F);
    // Stops the test here on a wrong size, since the checks below index up to 37.
    ASSERT_EQ(fan.size(), 38U);
    const auto near = [](canvas_vertex v, float x, float y) {
        return std::abs(v.x - x) < 1e-4F && std::abs(v.y - y) < 1e-4F;
    };
    EXPECT_TRUE(near(fan[0], 60, 50));   // centre
    EXPECT_TRUE(near(fan[1], 100, 20));  // top-right arc starts at the top edge
    EXPECT_TRUE(near(fan[9], 110, 30));
    EXPECT_TRUE(near(fan[10], 110, 70));  // bottom-right arc
    EXPECT_TRUE(near(fan[18], 100, 80));
    EXPECT_TRUE(near(fan[19], 20, 80));  // bottom-left arc
    EXPECT_TRUE(near(fan[27], 10, 70));
    EXPECT_TRUE(near(fan[28], 10, 30));  // top-left arc
    EXPECT_TRUE(near(fan[36], 20, 20));
    // Compared exactly, so the closing point must repeat the first arc point bit for bit and leave
    // no gap.
    EXPECT_EQ(fan[37], fan[1]);

    // Every arc point lies on its corner's circle, 11.25 degrees apart.
    const canvas_vertex centres[] = {{100, 30}, {100, 70}, {20, 70}, {20, 30}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int k = 0; k < 9; ++k) {
            const canvas_vertex v = fan[1 + corner * 9 + k];
            // Angles grow clockwise on screen because y points down. Corner 1 with k = 8 gives -90
            // + 90 + 90 = 90 degrees, the point (100, 80) at fan[18].
            const double angle = (-90.0 + 90.0 * corner + 11.25 * k) * 3.14159265358979323846 / 180.0;
            EXPECT_NEAR(v.x, centres[corner].x + 10.0 * std::cos(angle), 1e-4) << corner << " " << k;
            EXPECT_NEAR(v.y, centres[corner].y + 10.0 * std::sin(angle), 1e-4) << corner << " " << k;
        }
    }
}

}  // namespace
}  // namespace orvo
