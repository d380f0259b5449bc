#include "engine/components/canvas_scaler.h"

#include <gtest/gtest.h>

namespace {

using engine::CanvasScaler;
using engine::Vector2;

struct ScreenCase {
    Vector2 screen;
    float match;
    float scale;
    Vector2 canvas;
};

TEST(CanvasScalerTest, MatchBlendsWidthAndHeightLogarithmically) {
    const ScreenCase cases[] = {
        {{1080.0f, 1920.0f}, 0.0f, 1.0f, {1080.0f, 1920.0f}},
        {{540.0f, 960.0f}, 1.0f, 0.5f, {1080.0f, 1920.0f}},
        // A tall phone: matching width keeps 1080 across and grows the height.
        {{1080.0f, 2340.0f}, 0.0f, 1.0f, {1080.0f, 2340.0f}},
        {{1080.0f, 2340.0f}, 1.0f, 2340.0f / 1920.0f, {886.1539f, 1920.0f}},
        // Half way between a factor of 1 and 4 is 2 on the logarithmic scale.
        {{1080.0f, 7680.0f}, 0.5f, 2.0f, {540.0f, 3840.0f}},
    };
    for (const ScreenCase& c : cases) {
        CanvasScaler scaler;
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ScaleFactor(c.screen), c.scale, 1e-4f);
        EXPECT_NEAR(scaler.CanvasSize(c.screen).x, c.canvas.x, 1e-2f);
        EXPECT_NEAR(scaler.CanvasSize(c.screen).y, c.canvas.y, 1e-2f);
    }
}

TEST(CanvasScalerTest, ScreenPointsFlipToCanvasPointsAndBack) {
    CanvasScaler scaler;
    const Vector2 screen{540.0f, 960.0f};
    // The window's top-left corner is the canvas's top-left corner.
    EXPECT_EQ(scaler.ScreenToCanvas({0.0f, 0.0f}, screen), (Vector2{0.0f, 1920.0f}));
    EXPECT_EQ(scaler.ScreenToCanvas({270.0f, 960.0f}, screen), (Vector2{540.0f, 0.0f}));
    EXPECT_EQ(scaler.CanvasToScreen({540.0f, 0.0f}, screen), (Vector2{270.0f, 960.0f}));
}

}  // namespace
