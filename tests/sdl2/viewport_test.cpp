/*
 * Checks how a canvas of fixed proportions is fitted into a window and how points are mapped
 * between the two. The smaller of the width and height ratios gives the scale, and the space left
 * over becomes equal bars on two sides. Window points are first turned into drawable pixels, then
 * into canvas units, whose y grows upwards; CanvasToOutput goes the other way but ends at pixels.
 */
#include "backends/sdl2/viewport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Vector2;
using engine::Vector2Int;
using engine::Viewport;

constexpr Vector2 kCanvas{1080.0f, 1920.0f};

struct FitCase {
    const char* name;
    Vector2Int pixels;
    // Output pixels per canvas unit.
    float scale;
    Viewport::PixelRect rect;
};

class ViewportFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ViewportFit, KeepsTheAspectAndCentresTheCanvas) {
    const FitCase& c = GetParam();
    // The drawable size in pixels comes first, the window size in points second; equal here, so
    // one point is one pixel.
    const Viewport viewport(kCanvas, c.pixels, c.pixels);
    EXPECT_FLOAT_EQ(viewport.Scale(), c.scale);
    EXPECT_EQ(viewport.OutputRect(), c.rect);
}

// For 1000 x 1200 the ratios are about 0.926 and 0.625. The smaller one makes the canvas 675 wide,
// and the bar of (1000 - 675) / 2 = 162.5 is expected as 162, since the rectangle holds whole
// pixels.
INSTANTIATE_TEST_SUITE_P(
    Windows, ViewportFit,
    ::testing::Values(FitCase{"DefaultPortrait", {540, 960}, 0.5f, {0, 0, 540, 960}},
                      FitCase{"Reference", {1080, 1920}, 1.0f, {0, 0, 1080, 1920}},
                      FitCase{"WideHasSideBars", {1000, 1200}, 0.625f, {162, 0, 675, 1200}},
                      FitCase{"TallHasTopAndBottomBars", {540, 1200}, 0.5f, {0, 120, 540, 960}},
                      FitCase{"Landscape", {1920, 1080}, 0.5625f, {656, 0, 608, 1080}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(Viewport, WindowPointsMapToCanvasUnitsWithYUp) {
    // Bars of 162 pixels left and right, 0.625 pixels per unit.
    const Viewport viewport(kCanvas, {1000, 1200}, {1000, 1200});
    const Vector2 topLeft = viewport.WindowToCanvas({162.0f, 0.0f});
    EXPECT_FLOAT_EQ(topLeft.x, 0.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 1920.0f);
    const Vector2 point = viewport.WindowToCanvas({462.0f, 900.0f});
    // 462 less the bar of 162 is 300 pixels, or 480 units.
    EXPECT_FLOAT_EQ(point.x, 300.0f / 0.625f);
    EXPECT_FLOAT_EQ(point.y, 1920.0f - 900.0f / 0.625f);
    // On a bar: outside the canvas.
    EXPECT_LT(viewport.WindowToCanvas({100.0f, 600.0f}).x, 0.0f);
}

TEST(Viewport, HighDpiPointsAreScaledToPixelsFirst) {
    // Points 540 x 960, drawable 1080 x 1920: one point is two pixels.
    const Viewport viewport(kCanvas, {1080, 1920}, {540, 960});
    EXPECT_FLOAT_EQ(viewport.Scale(), 1.0f);
    const Vector2 point = viewport.WindowToCanvas({135.0f, 240.0f});
    EXPECT_FLOAT_EQ(point.x, 270.0f);
    // 240 points are 480 pixels down from the top, hence 1440 units up.
    EXPECT_FLOAT_EQ(point.y, 1920.0f - 480.0f);
}

TEST(Viewport, CanvasToOutputInvertsThePointerMapping) {
    // Points and pixels are equal here, so an output position can be handed back as a window
    // point.
    const Viewport viewport(kCanvas, {800, 600}, {800, 600});
    for (const Vector2 canvas : {Vector2{0.0f, 0.0f}, Vector2{1080.0f, 1920.0f}, Vector2{333.0f, 777.0f}}) {
        const Vector2 output = viewport.CanvasToOutput().Apply(canvas);
        const Vector2 back = viewport.WindowToCanvas(output);
        EXPECT_NEAR(back.x, canvas.x, 1e-2f);
        EXPECT_NEAR(back.y, canvas.y, 1e-2f);
    }
    // The canvas's top-left corner is the output rectangle's.
    const Vector2 corner = viewport.CanvasToOutput().Apply({0.0f, 1920.0f});
    // The scale is 0.3125 and the exact bar 231.25 pixels; the mapping has to start at the
    // rectangle's whole pixel instead.
    EXPECT_NEAR(corner.x, static_cast<float>(viewport.OutputRect().x), 1e-3f);
    EXPECT_NEAR(corner.y, static_cast<float>(viewport.OutputRect().y), 1e-3f);
}

}  // namespace
