/*
 * Runs the window backend for a few frames on a real display and checks what is left behind: the
 * exit code, the log, a saved picture or the number of uploaded textures. Most tests go through
 * RunApp with command-line arguments, and the set-up function they pass fills the scene or
 * registers frame callbacks. The last one builds the WindowApp itself, because it has to look into
 * the renderer between frames.
 */
#include "backends/sdl2/window_app.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "backends/headless/headless_app.h"
#include "engine/asset_loader.h"
#include "engine/image_codec.h"
#include "engine/log.h"
#include "engine/template.h"
#include "support/temp_dir.h"

namespace {

// A red 400 x 400 box in the middle of the canvas.
constexpr const char* kRedBox = R"({"root": {
  "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
  "components": [{"type": "Canvas"}],
  "children": [{"sizeDelta": [400, 400], "components": [{"type": "Image", "color": "#ff0000"}]}]}})";

class WindowAppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping returns from SetUp at once, so the log handler below is not replaced.
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no DISPLAY (run under Xvfb)";
        // The handler writes into this fixture, so TearDown has to take it out before the fixture
        // is gone. The text is copied, as a view need not outlive the call.
        previous = engine::Log::SetHandler(
            [this](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
        std::string error;
        box = engine::Template::Parse(std::string_view(kRedBox), "Box", "box.json", {}, error);
        ASSERT_NE(box, nullptr) << error;
    }
    void TearDown() override {
        // TearDown also runs after a skip; previous is then empty and there is nothing to put
        // back.
        if (previous) engine::Log::SetHandler(previous);
    }

    int Run(std::vector<std::string> args, const engine::AppSetup& setup) {
        const std::string data = dir.File("data");
        // The data goes into the test's temporary directory, so runs do not share saved state.
        args.insert(args.end(), {"--unpaced", "--data-dir", data});
        std::vector<const char*> argv{"zorvek"};
        // These pointers borrow from args, which must not change from here until RunApp returns.
        for (const std::string& arg : args) argv.push_back(arg.c_str());
        return engine::RunApp(static_cast<int>(argv.size()), argv.data(), &engine::RunWindow, setup);
    }
    engine::AppSetup ShowBox() {
        return [this](engine::AppContext& context) { box->Instantiate(context.mScene); };
    }

    zorvek::test::TempDir dir;
    std::shared_ptr<const engine::Template> box;
    std::vector<std::string> log;
    engine::LogHandler previous;
};

TEST_F(WindowAppTest, ScreenshotCommandSavesTheDrawnFrame) {
    const std::string shot = dir.File("shot.png");
    // The unnamed stream closes at the end of this statement, so the script is fully written
    // before Run starts.
    std::ofstream(dir.File("script.txt")) << "wait 2\nscreenshot " << shot << "\n";
    ASSERT_EQ(Run({"--window", "270x480", "--frames", "4", "--script", dir.File("script.txt")}, ShowBox()),
              0);
    std::ifstream file(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    std::string error;
    const auto image = engine::ImageCodec::Decode(bytes, error);
    ASSERT_NE(image, nullptr) << error;
    EXPECT_EQ(image->GetWidth(), 270);
    EXPECT_EQ(image->GetHeight(), 480);
    // On a canvas 1080 units wide, 270 pixels give 0.25 pixels per unit. The box is then 100
    // pixels wide and high and covers rows 190 to 290: row 240 is red, and row 150 lies outside
    // it.
    EXPECT_EQ(image->GetPixel(135, 240), (engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(image->GetPixel(135, 150), (engine::Color32{0, 0, 0, 255}));
}

TEST_F(WindowAppTest, ClosingTheWindowEndsTheRun) {
    int frames = 0;
    // Declared outside the set-up, so the connection is held for the whole run.
    engine::FrameLoop::Connection closer;
    const engine::AppSetup setup = [&](engine::AppContext& context) {
        closer = context.mLoop.Register(engine::FramePhase::Render, [&frames] {
            if (++frames == 3) {
                SDL_Event event{};
                event.type = SDL_QUIT;
                SDL_PushEvent(&event);
            }
        });
    };
    EXPECT_EQ(Run({"--window", "270x480", "--frames", "1000"}, setup), 0);
    // The quit event is pushed while frame 3 renders, and one more frame still reaches its Render
    // phase. The limit of 1000 only ends the run if the event is missed.
    EXPECT_EQ(frames, 4);
}

TEST_F(WindowAppTest, AFontThatDoesNotOpenStopsTheStart) {
    const std::string missing = dir.File("missing.ttf");
    EXPECT_EQ(Run({"--window", "270x480", "--frames", "2", "--font", missing}, ShowBox()), 1);
    bool named = false;
    // The exit code alone does not tell why the start failed, so some log line has to name the
    // font's path.
    for (const std::string& line : log) named = named || line.find(missing) != std::string::npos;
    EXPECT_TRUE(named);
}

// Pictures the game decodes are uploaded at the end of the frame that decoded them, drawn or not.
TEST_F(WindowAppTest, DecodedPicturesAreUploadedBeforeTheirFirstDraw) {
    // 4 x 4 pixels of four bytes each.
    const std::vector<std::uint8_t> pixels(4 * 4 * 4, 200);
    const auto png = engine::ImageCodec::EncodePng(4, 4, pixels);
    for (const char* name : {"a.png", "b.png"}) {
        std::filesystem::create_directories(dir.Path() / "assets/GameMain");
        std::ofstream(dir.Path() / "assets/GameMain" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    engine::AssetLoader loader;
    // The "Assets/" at the start of a game path stands for this root, so "Assets/GameMain/a.png"
    // finds the file written above.
    loader.SetSearchRoots({dir.Path() / "assets"});
    engine::AppOptions options;
    options.mUnpaced = true;
    // One probe runs in each frame, which gives the four counts compared at the end.
    options.mFrames = 4;
    options.mDataDir = dir.File("data");
    engine::WindowApp app(options);
    ASSERT_TRUE(app.Start());
    std::vector<std::size_t> uploaded;
    engine::FrameLoop::Connection probe;
    ASSERT_EQ(app.Run([&](engine::AppContext& context) {
        context.mAssets = &loader;
        // The loader belongs to this test, so the context lets go of it when the app quits.
        context.mOnQuit = [&context] { context.mAssets = nullptr; };
        std::string error;
        // A failed assertion here leaves only the set-up function, not the test.
        ASSERT_NE(loader.LoadTexture("Assets/GameMain/a.png", error), nullptr) << error;
        probe = context.mLoop.Register(engine::FramePhase::Tweens, [&] {
            uploaded.push_back(app.GetRenderer().GetTextureCache().GetCount());
            std::string ignored;
            // Loaded after this frame's count was taken, so b first shows in the third count. No
            // node draws either picture, so a rising count can only come from the upload at the
            // end of a frame.
            if (uploaded.size() == 2) loader.LoadTexture("Assets/GameMain/b.png", ignored);
        });
    }),
              0);
    // Seen before each frame's drawing: a after the first frame, b after the second.
    EXPECT_EQ(uploaded, (std::vector<std::size_t>{0, 1, 2, 2}));
}

}  // namespace
