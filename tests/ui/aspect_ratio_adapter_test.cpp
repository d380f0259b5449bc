/*
 * Checks that the adapter enlarges the canvas camera on screens taller than the preferred aspect
 * and otherwise keeps the preferred size. AdaptedCanvas builds a node with canvas, scaler and
 * adapter plus a camera child; the tests then call Adapt directly or run a frame.
 */
#include "ui/aspect_ratio_adapter.h"

#include <gtest/gtest.h>

#include "engine/components/camera.h"
#include "support/log_capture.h"
#include "ui/widget_scene.h"

namespace {

using engine::Vector2;

// A canvas seen through a camera, with the adapter beside the canvas.
struct AdaptedCanvas {
    explicit AdaptedCanvas(const char* adapter = R"({"type": "AspectRatioAdapter"})") {
        std::string json = R"({"components": [{"type": "Canvas"}, {"type": "CanvasScaler"}, )";
        json.append(adapter).append(
            R"(], "children": [{"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 5}]}]})");
        engine::Node& node = world.Add(json);
        camera = node.FindChild("Camera")->GetComponent<engine::Camera>();
        // The adapter resizes the camera its canvas knows, so the two are linked before any test
        // calls Adapt.
        node.GetComponent<engine::Canvas>()->SetWorldCamera(camera);
        adapterOf = node.GetComponent<zorvek::AspectRatioAdapter>();
    }
    zorvek_test::WidgetScene world;
    engine::Camera* camera = nullptr;
    zorvek::AspectRatioAdapter* adapterOf = nullptr;
};

TEST(AspectRatioAdapterTest, ScreensTallerThanThePreferredAspectGrowTheCamera) {
    struct Case {
        Vector2 screen;
        float size;
    };
    // The preferred aspect is 1920/1080 at size 960. A 1080 x 2340 screen is 1.21875 times as tall
    // for its width, which gives 1170; 1440 x 1920 is wider than preferred and stays at 960.
    const Case cases[] = {{{1080.0f, 1920.0f}, 960.0f},
                          {{1080.0f, 2340.0f}, 1170.0f},
                          {{540.0f, 1920.0f}, 1920.0f},
                          {{1440.0f, 1920.0f}, 960.0f}};
    // One canvas serves all cases, so the drop from 1920 back to 960 shows that sizes do not build
    // on the last one.
    AdaptedCanvas canvas;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
        canvas.adapterOf->Adapt(c.screen);
        EXPECT_FLOAT_EQ(canvas.camera->GetOrthographicSize(), c.size);
    }
    EXPECT_FLOAT_EQ(canvas.adapterOf->prefAspectRatio, 1920.0f / 1080.0f);
    EXPECT_NE(canvas.adapterOf->mCanvasScaler, nullptr);
}

TEST(AspectRatioAdapterTest, TemplateValuesAndTheFirstFrameUseTheRunsCanvas) {
    // The run's canvas is 1080 x 1920, twice as tall as wide against a square preference.
    AdaptedCanvas canvas(
        R"({"type": "AspectRatioAdapter", "prefOrthographicSize": 500, "prefWidth": 1000, "prefHeight": 1000, "match": 0.5, "WorldSpaceMode": true})");
    EXPECT_TRUE(canvas.adapterOf->WorldSpaceMode);
    EXPECT_FLOAT_EQ(canvas.adapterOf->match, 0.5f);
    canvas.world.Frame();
    // The preferred aspect is 1, so 500 grows by 1920/1080 to about 888.9.
    EXPECT_FLOAT_EQ(canvas.camera->GetOrthographicSize(), 500.0f * 1920.0f / 1080.0f);
    // A size set by hand survives the next frame: fitting happens on the first one only.
    canvas.camera->SetOrthographicSize(5.0f);
    canvas.world.Frame();
    EXPECT_FLOAT_EQ(canvas.camera->GetOrthographicSize(), 5.0f);

    zorvek::test::LogCapture log;
    canvas.world.scene->GetChild(0)->GetComponent<engine::Canvas>()->SetWorldCamera(nullptr);
    canvas.adapterOf->Adapt({1080.0f, 2340.0f});
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                        "AspectRatioAdapter 'Scene/Widget(Clone)' has no canvas camera to fit."));
}

}  // namespace
