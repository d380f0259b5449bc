#include "util/gm_device_info.h"

#include <gtest/gtest.h>

namespace zorvek {

namespace {

constexpr engine::Vector2 kReference{1080.0f, 1920.0f};

TEST(GMDeviceInfoTest, ScaleInterpolatesBetweenWidthAndHeightRatios) {
    const struct {
        engine::Vector2 screen;
        float match;
        float scale;
    } cases[] = {
        {{540.0f, 960.0f}, 0.0f, 2.0f},                                     // same aspect: both ratios agree
        {{540.0f, 960.0f}, 1.0f, 2.0f},   {{720.0f, 1920.0f}, 0.0f, 1.5f},  // narrow screen matched by width
        {{720.0f, 1920.0f}, 1.0f, 1.0f},                                    // ... or by height
        {{720.0f, 1920.0f}, 0.5f, 1.25f}, {{720.0f, 1920.0f}, 3.0f, 1.0f},  // the match is a 0..1 slider
        {{720.0f, 1920.0f}, -1.0f, 1.5f},
    };
    for (const auto& c : cases) {
        const GMDeviceInfo info(c.screen, kReference, c.match);
        EXPECT_FLOAT_EQ(info.AspectRatioScale(), c.scale)
            << c.screen.x << "x" << c.screen.y << " m=" << c.match;
        EXPECT_FLOAT_EQ(info.ScreenSize().x, c.screen.x * c.scale);
        EXPECT_FLOAT_EQ(info.ScreenSize().y, c.screen.y * c.scale);
    }
}

TEST(GMDeviceInfoTest, WorldSpaceCanvasFitsTheNarrowerSide) {
    // Wider than the reference aspect: fitted by height.
    const GMDeviceInfo wide({2160.0f, 1920.0f}, kReference, 1.0f);
    const auto byHeight = wide.WorldSpace(0.0f);  // factor 2: canvas 1080 x 960
    EXPECT_FLOAT_EQ(byHeight.CanvasSize.x, 1080.0f);
    EXPECT_FLOAT_EQ(byHeight.CanvasSize.y, 960.0f);
    EXPECT_FLOAT_EQ(byHeight.Scale, 2.0f);
    EXPECT_FLOAT_EQ(byHeight.ScreenSize.x, 2160.0f * 2.0f * wide.AspectRatioScale());

    // Narrower: fitted by width; the adapter's match interpolates in log space.
    const GMDeviceInfo narrow({540.0f, 1920.0f}, kReference, 0.0f);
    const auto byWidth = narrow.WorldSpace(0.5f);  // log2 factors -1 and 0: factor 2^-0.5
    EXPECT_FLOAT_EQ(byWidth.CanvasSize.x, 540.0f * std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(byWidth.Scale, 1080.0f / (540.0f * std::sqrt(2.0f)));
    EXPECT_FLOAT_EQ(byWidth.ScreenSize.y, 1920.0f * byWidth.Scale * narrow.AspectRatioScale());
}

}  // namespace

}  // namespace zorvek
