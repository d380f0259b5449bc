/*
 * Draws small scenes in a real window and compares the pixels read back with expected colours. A
 * test describes its nodes as JSON, Add parses and instantiates them, Render draws one frame and
 * copies it, and At looks up colours by canvas position. The window and renderer are shared by the
 * suite, while the scene is new for each test. Replaced global allocation functions let the last
 * test check that a repeated frame allocates nothing through them.
 */
#include "backends/sdl2/scene_renderer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "backends/sdl2/font_locator.h"
#include "backends/sdl2/window.h"
#include "engine/components/particle_system.h"
#include "engine/components/trail_renderer.h"
#include "engine/template.h"
#include "ui/ui_registration.h"

// Counts the program's allocations while a test asks for it (the steady-state frame test). Every
// plain form of new and delete is replaced, so that whatever a library allocates it frees alike.
namespace {
// Allocations can come from several threads at once, for example from a graphics driver, so the
// flag and the counter are atomic. Relaxed order is enough in Allocate because neither of them
// guards other data.
std::atomic<bool> g_CountAllocations{false};
std::atomic<long> g_Allocations{0};

// The common path of the four forms of new. It returns null on failure and leaves it to the caller
// whether to throw. Direct calls of malloc, as C libraries make them, do not pass through here and
// are not counted, nor are the over-aligned forms of new.
void* Allocate(std::size_t size) noexcept {
    if (g_CountAllocations.load(std::memory_order_relaxed))
        g_Allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for a size of 0, which would look like a failure, while new has to
    // return a real pointer even then.
    return std::malloc(size == 0 ? 1 : size);
}
void* AllocateOrThrow(std::size_t size) {
    if (void* memory = Allocate(size)) return memory;
    throw std::bad_alloc();
}
}  // namespace

// The replacements pair malloc with free; the compiler only sees a free of a new'd pointer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
// The nothrow forms report failure by returning null, so they call Allocate directly.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
// The sized forms can ignore the size, because free needs just the pointer.
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace {

using engine::Color32;
using engine::Node;
using engine::SceneRenderer;
using engine::Template;
using engine::Viewport;
using engine::Window;

constexpr engine::Vector2 kCanvas{1080.0f, 1920.0f};

// 2 x 2 sprite: red top-left, green top-right, blue bottom-left, white bottom-right.
std::shared_ptr<engine::Sprite> Quadrants() {
    // The texture is made once and shared, while each call wraps it in a sprite of its own. Its
    // bytes run from the top row down, four per pixel.
    static const auto texture = std::make_shared<const engine::ImageTexture>(
        2, 2, std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    return engine::Sprite::FromTexture(texture);
}

// 12 x 12 panel with 4 pixel borders: red, green, blue and white corners (top-left, top-right,
// bottom-left, bottom-right) around grey edges and centre.
std::shared_ptr<engine::Sprite> Panel() {
    static const auto texture = [] {
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                const bool left = x < 4;
                const bool right = x >= 8;
                const bool top = y < 4;
                const bool bottom = y >= 8;
                // A pixel starts out grey and just the four corner blocks are recoloured. Columns
                // 0..3 are left and 8..11 right, and the rows are split likewise, so pixel (2, 9)
                // becomes blue and (5, 9) stays grey.
                std::uint8_t rgb[3] = {128, 128, 128};
                if (top && left) rgb[1] = rgb[2] = 0, rgb[0] = 255;
                if (top && right) rgb[0] = rgb[2] = 0, rgb[1] = 255;
                if (bottom && left) rgb[0] = rgb[1] = 0, rgb[2] = 255;
                if (bottom && right) rgb[0] = rgb[1] = rgb[2] = 255;
                pixels.insert(pixels.end(), {rgb[0], rgb[1], rgb[2], 255});
            }
        }
        return std::make_shared<const engine::ImageTexture>(12, 12, pixels);
    }();
    auto sprite = engine::Sprite::FromTexture(texture);
    // The border belongs to the new sprite, not to the shared texture, so it has to be set on each
    // call.
    sprite->SetBorder({4.0f, 4.0f, 4.0f, 4.0f});
    return sprite;
}

// Compares the three colour channels one by one and ignores alpha. The tolerance absorbs the
// rounding of blending and filtering.
bool Near(Color32 actual, Color32 expected, int tolerance = 6) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

std::string Describe(Color32 c) {
    return fmt::format("({}, {}, {})", c.r, c.g, c.b);
}

// Joins JSON pieces (operator+ on literals trips a false warning of this compiler).
std::string Concat(std::initializer_list<std::string_view> parts) {
    std::string joined;
    for (const std::string_view part : parts) joined.append(part);
    return joined;
}

// As a macro it reports the line of the test that used it and lets the caller append more text
// with <<. A colour written in braces cannot be an argument, because the preprocessor splits at
// its commas; such checks call Near directly.
#define EXPECT_PIXEL(actual, expected) EXPECT_TRUE(Near(actual, expected)) << Describe(actual)

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kGrey{128, 128, 128, 255};

// One window for the suite (540 x 960, half the canvas), a fresh scene per test.
class SceneRendererTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Without a display the window stays null and SetUp skips each test. With a display, a
        // window that fails to open is an error, and SetUp shows the message kept in s_Error.
        if (std::getenv("DISPLAY") == nullptr) return;
        s_Window = Window::Open({540, 960, "Zorvek renderer test"}, s_Error);
        if (s_Window)
            s_Renderer = std::make_unique<SceneRenderer>(s_Window->GetRenderer(), FontLocator().c_str());
    }
    static void TearDownTestSuite() {
        // The renderer was built on the window's SDL renderer, so it has to go before the window
        // does.
        s_Renderer.reset();
        s_Window.reset();
    }
    // Gives the path that the renderer is built with. The label test asks for it again and skips
    // itself when no font was found.
    static std::string FontLocator() { return engine::FontLocator::Find(""); }

    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no DISPLAY (run under Xvfb)";
        ASSERT_NE(s_Window, nullptr) << s_Error;
        scene = std::make_unique<Node>("Scene");
        // With the pivot in the lower left corner and the size of the canvas, scene coordinates
        // run from (0, 0) to (1080, 1920) with y upwards. Children are placed from the centre
        // (540, 960) by default.
        scene->SetPivot({0.0f, 0.0f});
        scene->SetSizeDelta(kCanvas);
    }

    // Instantiates {"root": rootJson} into the scene; its root fills the canvas.
    Node& Add(const std::string& rootJson) {
        std::string error;
        Template::ParseOptions options;
        // The path "panel" gives the bordered panel and any other path the four-colour sprite, so
        // "quadrants" in the tests is just a readable name.
        options.sprites = [](const std::string& path, std::string&) {
            return path == "panel" ? Panel() : Quadrants();
        };
        const std::string document = Concat({R"({"root": )", rootJson, "}"});
        const auto parsed = Template::Parse(std::string_view(document), "Test", "test.json", options, error);
        EXPECT_NE(parsed, nullptr) << error;
        templates.push_back(parsed);
        return parsed->Instantiate(*scene);
    }

    // Draws the scene and reads it back.
    void Render() {
        viewport = s_Window->MakeViewport(kCanvas);
        s_Window->Clear();
        s_Renderer->Draw(*scene, viewport);
        // The pixels are read before Present, because SDL does not promise that the back buffer
        // keeps its contents after it.
        ASSERT_TRUE(s_Window->ReadPixels(viewport.OutputRect(), pixels));
        s_Window->Present();
    }

    // The colour drawn at a canvas point.
    Color32 At(float x, float y) const {
        const engine::Vector2 output = viewport.CanvasToOutput().Apply({x, y});
        // The pixels cover just the output rectangle, so its corner is subtracted before indexing.
        const int column = static_cast<int>(output.x) - viewport.OutputRect().x;
        const int row = static_cast<int>(output.y) - viewport.OutputRect().y;
        const std::size_t at = (static_cast<std::size_t>(row) * viewport.OutputRect().width + column) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }

    // Pixels in a canvas rectangle that are brighter than the background.
    int LitPixels(float left, float bottom, float right, float top) const {
        int lit = 0;
        // A step of 2 canvas units is one pixel in a window half the canvas's size, so pixels are
        // neither skipped nor counted twice there.
        for (float y = bottom; y < top; y += 2.0f) {
            for (float x = left; x < right; x += 2.0f) {
                const Color32 c = At(x, y);
                // The sum lets coloured ink count as well: pure red has 255, while the black
                // background has 0.
                if (c.r + c.g + c.b > 240) ++lit;
            }
        }
        return lit;
    }

    static std::unique_ptr<Window> s_Window;
    static std::unique_ptr<SceneRenderer> s_Renderer;
    static std::string s_Error;

    // Declared before the scene and so destroyed after it: the nodes go first, then the templates
    // they were made from.
    std::vector<std::shared_ptr<const Template>> templates;
    std::unique_ptr<Node> scene;
    Viewport viewport;
    std::vector<std::uint8_t> pixels;
};

std::unique_ptr<Window> SceneRendererTest::s_Window;
std::unique_ptr<SceneRenderer> SceneRendererTest::s_Renderer;
std::string SceneRendererTest::s_Error;

// A full-canvas node with a canvas and the given children.
std::string Canvas(const std::string& children, const std::string& canvas = R"({"type": "Canvas"})") {
    return Concat({R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "components": [)",
                   canvas, R"(], "children": [)", children, "]}"});
}

TEST_F(SceneRendererTest, PlainAndSpriteImagesLandWhereTheyAreAndTheRightWayUp) {
    Add(Canvas(R"({"name": "Box", "anchoredPosition": [-300, 500], "sizeDelta": [200, 200],
                   "components": [{"type": "Image", "color": "#ff0000"}]},
                  {"name": "Sprite", "anchoredPosition": [200, -400], "sizeDelta": [400, 400],
                   "components": [{"type": "Image", "sprite": "quadrants"}]})"));
    Render();
    // The box is centred on (540 - 300, 960 + 500) = (240, 1460) and 200 wide, so it covers
    // 140..340 by 1360..1560. The two black points lie 20 units outside its edges.
    EXPECT_PIXEL(At(240, 1460), kRed);
    EXPECT_PIXEL(At(240, 1340), kBlack);  // just below the box
    EXPECT_PIXEL(At(120, 1460), kBlack);  // just left of it
    // The sprite's quadrants: centre (740, 560), 400 wide.
    EXPECT_PIXEL(At(640, 660), kRed);
    // The samples sit in the middle of the quadrants, which is where filtering leaves a texel's
    // own colour. A sprite drawn upside down would swap red with blue.
    EXPECT_PIXEL(At(840, 660), kGreen);
    EXPECT_PIXEL(At(640, 460), kBlue);
    EXPECT_PIXEL(At(840, 460), kWhite);
}

TEST_F(SceneRendererTest, SortingOrderBeatsHierarchyAndLaterSiblingsDrawOnTop) {
    const auto coloured = [](const char* color) {
        return Concat(
            {R"({"name": "Box", "sizeDelta": [300, 300], "components": [{"type": "Image", "color": ")", color,
             R"("}]})"});
    };
    // The first canvas sorts above the second, whatever the hierarchy says.
    Add(Canvas(coloured("#ff0000"), R"({"type": "Canvas", "overrideSorting": true, "sortingOrder": 5})"));
    // This canvas is added later and covers the same square, so it would hide the red one if the
    // hierarchy decided.
    Add(Canvas(coloured("#0000ff"), R"({"type": "Canvas", "overrideSorting": true, "sortingOrder": 1})"));
    // Within one canvas, the later sibling covers the earlier one, and a child its parent.
    Add(Canvas(
        R"({"anchoredPosition": [0, 600], "sizeDelta": [300, 300], "components": [{"type": "Image", "color": "#ff0000"}],
                   "children": [{"anchoredPosition": [100, 0], "sizeDelta": [100, 300], "components": [{"type": "Image", "color": "#0000ff"}]}]},
                  {"anchoredPosition": [-100, 600], "sizeDelta": [100, 300], "components": [{"type": "Image", "color": "#00ff00"}]})",
        R"({"type": "Canvas", "overrideSorting": true, "sortingOrder": 9})"));
    Render();
    // The upper group is centred on (540, 1560). Its red parent spans x 390..690, the green
    // sibling covers 390..490 of it and the blue child 590..690, so the three samples find green,
    // red and blue from left to right.
    EXPECT_PIXEL(At(540, 960), kRed);
    EXPECT_PIXEL(At(440, 1560), kGreen);
    EXPECT_PIXEL(At(540, 1560), kRed);
    EXPECT_PIXEL(At(640, 1560), kBlue);
}

TEST_F(SceneRendererTest, CanvasGroupAlphaMultipliesDownTheTreeWithTheImageAlpha) {
    Add(Canvas(R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
                   "components": [{"type": "CanvasGroup", "alpha": 0.5}],
                   "children": [{"sizeDelta": [400, 400], "components": [{"type": "CanvasGroup", "alpha": 0.5}, {"type": "Image", "color": "#ffffffff"}]},
                                {"anchoredPosition": [0, 600], "sizeDelta": [400, 400], "components": [{"type": "Image", "color": "#ff000080"}]}]})"));
    Render();
    // The two groups give 0.5 * 0.5 = 0.25 of white, which is 64 over black. Below, one group and
    // the colour's own alpha of 0x80 (128 / 255) give about 0.25 of red. The tolerance is tighter
    // here so that a wrong factor cannot pass unnoticed.
    EXPECT_TRUE(Near(At(540, 960), {64, 64, 64, 255}, 3)) << Describe(At(540, 960));
    EXPECT_TRUE(Near(At(540, 1560), {64, 0, 0, 255}, 3)) << Describe(At(540, 1560));
}

TEST_F(SceneRendererTest, InactiveNodesDisabledImagesAndImagesOutsideACanvasAreNotDrawn) {
    Add(Canvas(
        R"({"active": false, "children": [{"sizeDelta": [200, 200], "components": [{"type": "Image"}]}]},
                  {"anchoredPosition": [0, 400], "components": [{"type": "Image", "enabled": false}]},
                  {"anchoredPosition": [0, -400], "scale": [0, 1], "components": [{"type": "Image"}]})"));
    // Added straight to the scene without the Canvas helper, so no canvas stands above this image.
    Add(R"({"anchoredPosition": [300, 300], "components": [{"type": "Image"}]})");
    Render();
    // The points are the centres of the four images in turn: under an inactive parent, disabled,
    // scaled to zero width, and outside a canvas at (540 + 300, 960 + 300).
    for (const auto& [x, y] :
         std::vector<std::pair<float, float>>{{540, 960}, {540, 1360}, {540, 560}, {840, 1260}}) {
        EXPECT_PIXEL(At(x, y), kBlack);
    }
}

TEST_F(SceneRendererTest, InvisibleClickAreasDrawNothingWhateverTheirColour) {
    // The parser has to know these component types before Add reads the JSON that names them.
    zorvek::UIRegistration::RegisterTemplateTypes(engine::TemplateRegistry::Default());
    Add(Canvas(R"({"sizeDelta": [300, 300], "components": [{"type": "GraphicRect", "color": "#ffffff"}]},
                  {"anchoredPosition": [0, 500], "sizeDelta": [300, 300],
                   "components": [{"type": "PolygonCollider2D", "points": [[-150, -150], [150, -150], [0, 150]]},
                                  {"type": "UIPolygonButton", "color": "#ffffff"}]},
                  {"anchoredPosition": [0, -500], "sizeDelta": [300, 300], "components": [{"type": "Image"}]})"));
    Render();
    EXPECT_PIXEL(At(540, 960), kBlack);
    // The triangle is centred on (540, 1460). At 60 units below that it is about 105 wide to
    // either side, so this point lies well inside it.
    EXPECT_PIXEL(At(540, 1400), kBlack);
    // The ordinary image is the control: it shows that the frame was drawn and that the black
    // above is not just an empty window.
    EXPECT_PIXEL(At(540, 460), kWhite);
}

TEST_F(SceneRendererTest, FilledImagesAndSlidersShowTheirLeftPart) {
    Add(Canvas(
        R"({"sizeDelta": [400, 100], "components": [{"type": "Image", "imageType": "Filled", "fillAmount": 0.25}]},
                  {"name": "Bar", "anchoredPosition": [0, 400], "sizeDelta": [400, 100],
                   "components": [{"type": "Slider", "fillRect": "Fill", "value": 0.75}],
                   "children": [{"name": "Fill", "sizeDelta": [0, 0], "components": [{"type": "Image", "color": "#00ff00"}]}]})"));
    Render();
    // The image covers x 340..740 and a quarter of it ends at 440, between the two samples. The
    // slider's bar has the same extent, and three quarters of it end at 640, between 620 and 700.
    EXPECT_PIXEL(At(360, 960), kWhite);
    EXPECT_PIXEL(At(460, 960), kBlack);
    EXPECT_PIXEL(At(620, 1360), kGreen);
    EXPECT_PIXEL(At(700, 1360), kBlack);
}

TEST_F(SceneRendererTest, SlicedPanelsKeepTheirCornersWhenStretched) {
    // 600 x 400 around the centre; corners 4 pixels / 0.1 = 40 units, where stretching would make
    // them 200 x 133. Grey is looked for away from the seams, which filtering blends.
    Add(Canvas(R"({"sizeDelta": [600, 400], "components": [{"type": "Image", "sprite": "panel",
                   "imageType": "Sliced", "pixelsPerUnitMultiplier": 0.1}]})"));
    Render();
    // The panel covers 240..840 by 760..1160, so a 40 unit corner is sampled 10 units in from its
    // outer edges.
    EXPECT_PIXEL(At(250, 1150), kRed);
    EXPECT_PIXEL(At(830, 1150), kGreen);
    EXPECT_PIXEL(At(250, 770), kBlue);
    EXPECT_PIXEL(At(830, 770), kWhite);
    // The first two points tell slicing from stretching: (350, 1050) would be red and (730, 870)
    // white if the corners grew with the panel. The others lie on the top edge, on the left edge
    // and in the centre.
    for (const auto& [x, y] :
         std::vector<std::pair<float, float>>{{350, 1050}, {730, 870}, {540, 1150}, {250, 960}, {540, 960}}) {
        EXPECT_PIXEL(At(x, y), kGrey) << x << ", " << y;
    }
}

TEST_F(SceneRendererTest, NodesAreTurnedAndScaled) {
    Add(Canvas(
        R"({"sizeDelta": [400, 40], "rotation": 90, "components": [{"type": "Image", "color": "#ff0000"}]},
                  {"anchoredPosition": [0, 600], "sizeDelta": [100, 100], "scale": 3,
                   "components": [{"type": "Image", "color": "#0000ff"}]})"));
    Render();
    // Turned by 90 degrees, the bar covers 520..560 by 760..1160. Without the turn it would miss
    // the first point and cover the second.
    EXPECT_PIXEL(At(540, 1110), kRed);
    EXPECT_PIXEL(At(690, 960), kBlack);
    // A size of 100 at scale 3 covers x 390..690, so 680 is just inside and 720 just outside.
    EXPECT_PIXEL(At(680, 1560), kBlue);
    EXPECT_PIXEL(At(720, 1560), kBlack);
}

TEST_F(SceneRendererTest, LabelsDrawTheirTextByTheirAlignmentAndColourRuns) {
    // The check comes before Add, as the Chinese labels need a font that was found on this
    // machine.
    if (FontLocator().empty()) GTEST_SKIP() << "no CJK font installed";
    Add(Canvas(R"({"anchoredPosition": [0, 500], "sizeDelta": [1000, 200],
                   "components": [{"type": "Text", "text": "Zorvek", "fontSize": 100, "alignment": "MiddleLeft"}]},
                  {"anchoredPosition": [0, 0], "sizeDelta": [1000, 200],
                   "components": [{"type": "Text", "text": "消消乐", "fontSize": 100, "alignment": "MiddleRight"}]},
                  {"anchoredPosition": [0, -500], "sizeDelta": [1000, 200],
                   "components": [{"type": "Text", "text": "<color=#ff0000>红包</color>", "fontSize": 100, "alignment": "MiddleCenter"}]})"));
    Render();
    // Left-aligned: ink in the left part of the box only; right-aligned the other way round.
    EXPECT_GT(LitPixels(40, 1360, 440, 1560), 50);
    // The boxes span x 40..1040. Checking for no ink on the far side catches centred text, which a
    // check of the near side alone might let through.
    EXPECT_EQ(LitPixels(640, 1360, 1040, 1560), 0);
    EXPECT_EQ(LitPixels(40, 860, 440, 1060), 0);
    EXPECT_GT(LitPixels(640, 860, 1040, 1060), 50);
    // The tagged run is red: lit pixels there, none of them white or grey.
    int red = 0;
    int other = 0;
    for (float y = 360; y < 560; y += 2.0f) {
        for (float x = 340; x < 740; x += 2.0f) {
            const Color32 c = At(x, y);
            // The soft edges of red glyphs are darker reds with little green or blue, so they fall
            // into neither count or into the first. Ink of another colour would show up in the
            // second.
            if (c.r > 120 && c.g < 40 && c.b < 40) ++red;
            if (c.g > 60 || c.b > 60) ++other;
        }
    }
    EXPECT_GT(red, 50);
    EXPECT_EQ(other, 0);
}

TEST_F(SceneRendererTest, ParticlesAndTrailsAreDrawn) {
    Node& root = Add(Canvas(R"({"name": "Sparks", "anchoredPosition": [-300, 0],
                              "components": [{"type": "ParticleSystem", "startSpeed": 0, "startSize": 80,
                                              "startColor": "#00ff00", "bursts": [[0, 3]], "startLifetime": 5,
                                              "playOnAwake": true}]},
                             {"name": "Comet", "anchoredPosition": [100, 400],
                              "components": [{"type": "TrailRenderer", "time": 10, "width": 40, "color": "#ffffff",
                                              "minVertexDistance": 1}]})"));
    // The update lets the burst set for time 0 appear. The start speed of 0 keeps the particles on
    // the node, so the 80 unit square covers x 200..280 and the black sample lies 20 beyond it.
    root.Find("Sparks")->GetComponent<engine::ParticleSystem>()->Update(0.01f);
    Node* comet = root.Find("Comet");
    auto* trail = comet->GetComponent<engine::TrailRenderer>();
    // Four steps put the node at canvas x 640, 740, 840 and 940. They are far longer than the
    // minimum vertex distance of 1, and the 0.04 seconds they take are short against the trail's
    // time of 10.
    for (float x = 100.0f; x <= 400.0f; x += 100.0f) {
        comet->SetAnchoredPosition({x, 400.0f});
        trail->Update(0.01f);
    }
    Render();
    EXPECT_PIXEL(At(240, 960), kGreen);
    EXPECT_PIXEL(At(300, 960), kBlack);
    // Along the strip from x 640 to 940 at y 1360, fading towards the oldest end.
    const Color32 newest = At(920, 1360);
    const Color32 oldest = At(660, 1360);
    // The bounds are loose because the strip fades along its length; what matters is that both
    // ends are visible and that the newer one is no darker.
    EXPECT_GT(newest.r, 200) << Describe(newest);
    EXPECT_GT(oldest.r, 100) << Describe(oldest);
    EXPECT_GE(newest.r, oldest.r);
    // The trail is 40 wide around y 1360, so it ends at 1380 and this point lies clear above it.
    EXPECT_PIXEL(At(800, 1420), kBlack);
}

TEST_F(SceneRendererTest, ASteadyFrameAllocatesNothing) {
    Add(Canvas(R"({"sizeDelta": [400, 400], "components": [{"type": "Image", "sprite": "quadrants"}],
                   "children": [{"sizeDelta": [300, 100], "components": [{"type": "Text", "text": "<color=#ff0000>9</color>9 元", "fontSize": 40}]}]},
                  {"anchoredPosition": [0, 500], "components": [{"type": "CanvasGroup", "alpha": 0.7}, {"type": "Image"}]})"));
    // This first frame may allocate, for instance to prepare textures and text and to grow
    // buffers. The frame counted below draws the same scene again.
    Render();
    // The viewport is made before counting starts, so that the count covers nothing but Draw.
    const Viewport steady = s_Window->MakeViewport(kCanvas);
    g_Allocations = 0;
    // No test macro may stand between switching the flag on and off, since its own allocations
    // could be counted too.
    g_CountAllocations = true;
    s_Renderer->Draw(*scene, steady);
    g_CountAllocations = false;
    s_Window->Present();
    EXPECT_EQ(g_Allocations.load(), 0);
}

}  // namespace
