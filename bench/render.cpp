// CPU cost of drawing one frame of a typical UI tree (about 150 nodes, 100 images, 10 labels)
// in a 540 x 960 window. Needs a display (run under Xvfb); without one the benchmarks skip.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "backends/sdl2/font_locator.h"
#include "backends/sdl2/scene_renderer.h"
#include "backends/sdl2/window.h"
#include "engine/asset_loader.h"
#include "engine/components/canvas.h"
#include "engine/components/canvas_group.h"
#include "engine/components/image.h"
#include "engine/components/text.h"
#include "engine/node.h"

namespace {

using engine::Node;

// Builds a fixed battle screen with a pop-up over it and times how long a frame takes to clear,
// draw and present. The two benchmarks share one window, renderer and scene, made on the first
// call of Shared() and kept until the process exits. Fixture opens the window first and makes the
// renderer and the scene only if that succeeds, so a benchmark tests the window alone before it
// uses the rest. One benchmark redraws an unchanged tree; the other sets new text on one label
// before each draw, and the last text stays in the shared scene afterwards.
constexpr engine::Vector2 kCanvas{1080.0f, 1920.0f};
const std::string kSprites = "Assets/GameMain/GMResources/UI/Sprites/";

// The name is a path under kSprites without its extension: "UI/hud_panel" loads
// "Assets/GameMain/GMResources/UI/Sprites/UI/hud_panel.png". A failed load gives null, which the
// scene code hands on to SetSprite, so building the tree does not stop at it.
std::shared_ptr<engine::Sprite> LoadSprite(engine::AssetLoader& loader, const std::string& name) {
    const engine::AssetResult result = loader.LoadNow(kSprites + name + ".png", engine::AssetType::Sprite);
    return result.IsOk() ? std::get<std::shared_ptr<engine::Sprite>>(result.asset) : nullptr;
}

Node* Place(Node* parent, const std::string& name, engine::Vector2 position, engine::Vector2 size) {
    Node* node = parent->CreateChild(name);
    node->SetAnchoredPosition(position);
    node->SetSizeDelta(size);
    return node;
}

// With the anchors on opposite corners of the parent, the size delta is what is added to the
// parent's size, so zero makes the node cover it exactly.
void Fill(Node* node) {
    node->SetAnchorMin({0.0f, 0.0f});
    node->SetAnchorMax({1.0f, 1.0f});
    node->SetSizeDelta({0.0f, 0.0f});
}

void AddLabel(Node* parent, const std::string& name, engine::Vector2 position, const std::string& text,
              int size) {
    auto& label = Place(parent, name, position, {600.0f, 100.0f})->AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(engine::Text::Alignment::MiddleCenter);
}

// A battle screen: background, HUD, a board of 90 blocks (half of them with an empty mark
// node), buttons and a pop-up with a translucent panel: 158 nodes, 99 images and 10 labels.
std::unique_ptr<Node> MakeBattleScene(engine::AssetLoader& loader) {
    auto scene = std::make_unique<Node>("Scene");
    scene->SetPivot({0.0f, 0.0f});
    scene->SetSizeDelta(kCanvas);
    Node* form = scene->CreateChild("BattleLayer(Clone)");
    Fill(form);
    form->AddComponent<engine::Canvas>().SetSortingOrder(100);
    Node* background = form->CreateChild("bgImage");
    Fill(background);
    background->AddComponent<engine::Image>().SetSprite(LoadSprite(loader, "UI/battle_bg"));
    Node* hud = Place(form, "Top", {0.0f, 780.0f}, {1040.0f, 200.0f});
    hud->AddComponent<engine::Image>().SetSprite(LoadSprite(loader, "UI/hud_panel"));
    AddLabel(hud, "LevelText", {-300.0f, 40.0f}, "第 12 关", 48);
    AddLabel(hud, "TargetText", {0.0f, 40.0f}, "目标 10500", 48);
    AddLabel(hud, "ScoreText", {300.0f, 40.0f}, "8725", 56);
    AddLabel(hud, "MoneyText", {0.0f, -50.0f}, "<color=#ffd75a>12.5</color> 元", 44);
    Node* board = Place(form, "Board", {0.0f, -100.0f}, {1040.0f, 1040.0f});
    board->AddComponent<engine::Image>().SetSprite(LoadSprite(loader, "UI/board_panel"));
    // Loaded once per type, so the 90 blocks share five sprites instead of loading one each.
    std::shared_ptr<engine::Sprite> blocks[5];
    for (int type = 0; type < 5; ++type)
        blocks[type] = LoadSprite(loader, "Game/YXJM_kuai_" + std::to_string(type));
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 9; ++y) {
            // Columns run from -450 to 450 and rows from -450 to 350 in steps of 100, so blocks 96
            // wide leave gaps of 4. With x = 3 and y = 4 the block is "Block_34" at (-150, -50).
            Node* cell = Place(board, "Block_" + std::to_string(x * 10 + y),
                               {(x - 4.5f) * 100.0f, (y - 4.5f) * 100.0f}, {96.0f, 96.0f});
            // One column on adds 3 and one row on adds 1, modulo 5, so blocks next to each other
            // differ in sprite: x = 3, y = 4 gives 13 % 5 = 3, and x = 4 gives 16 % 5 = 1.
            cell->AddComponent<engine::Image>().SetSprite(blocks[(x * 3 + y) % 5]);
            if (x % 2 == 0) Place(cell, "Mark", {0.0f, 0.0f}, {40.0f, 40.0f});
        }
    }
    AddLabel(form, "TipText", {0.0f, -680.0f}, "点击相连的同色方块", 40);
    Node* buttons = form->CreateChild("Buttons");
    Fill(buttons);
    for (const char* name : {"UI/icon_pause", "UI/icon_video", "UI/icon_close"}) {
        // The child count is read before Place adds the button, so it is 0, 1 and 2 here and x
        // becomes -400, 0 and 400.
        Node* button =
            Place(buttons, name, {-400.0f + static_cast<float>(buttons->GetChildCount()) * 400.0f, -820.0f},
                  {120.0f, 120.0f});
        button->AddComponent<engine::Image>().SetSprite(LoadSprite(loader, name));
    }
    Node* popup = form->CreateChild("PassLevelLayer(Clone)");
    Fill(popup);
    auto& popupCanvas = popup->AddComponent<engine::Canvas>();
    // With a sorting order of its own, 200 against the form's 100, the pop-up goes above the
    // battle screen although it is a child of it.
    popupCanvas.SetOverrideSorting(true);
    popupCanvas.SetSortingOrder(200);
    popup->AddComponent<engine::CanvasGroup>().SetAlpha(0.9f);
    Node* panel = Place(popup, "Panel", {0.0f, 0.0f}, {900.0f, 1100.0f});
    panel->AddComponent<engine::Image>().SetSprite(LoadSprite(loader, "UI/popup_panel"));
    AddLabel(panel, "Title", {0.0f, 460.0f}, "恭喜过关", 64);
    AddLabel(panel, "Amount", {0.0f, 100.0f}, "+0.35 元", 96);
    AddLabel(panel, "Hint", {0.0f, -100.0f}, "看视频领取双倍奖励", 44);
    for (const char* name : {"UI/button_gold", "UI/button_grey"}) {
        // The panel already holds three labels, so the count less 3 is 0 and then 1, which puts
        // the buttons at y = -250 and -420. Another child added before this loop would shift them.
        Node* button =
            Place(panel, name, {0.0f, -250.0f - static_cast<float>(panel->GetChildCount() - 3) * 170.0f},
                  {400.0f, 140.0f});
        button->AddComponent<engine::Image>().SetSprite(LoadSprite(loader, name));
    }
    // Children 0 to 2 are the labels and 3 and 4 the gold and grey buttons, so these indexes
    // depend on the order of creation above.
    AddLabel(panel->GetChild(3), "Label", {0.0f, 0.0f}, "领取", 52);
    AddLabel(panel->GetChild(4), "Label", {0.0f, 0.0f}, "跳过", 52);
    return scene;
}

// Members are destroyed in reverse order: the scene, then the renderer, then the window whose
// renderer it was built on, and the loader last. Keep the declarations in this order.
struct Fixture {
    Fixture() {
        if (std::getenv("DISPLAY") == nullptr) return;
        window = engine::Window::Open({540, 960, "Zorvek render benchmark"}, error);
        if (window == nullptr) return;
        renderer =
            std::make_unique<engine::SceneRenderer>(window->GetRenderer(), engine::FontLocator::Find(""));
        scene = MakeBattleScene(loader);
    }
    engine::AssetLoader loader;
    // This text stands when DISPLAY is unset, because the constructor then returns before
    // Window::Open is given the string.
    std::string error = "no DISPLAY (run under Xvfb)";
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::SceneRenderer> renderer;
    std::unique_ptr<Node> scene;
};

// Built on the first call, not at program start, so merely listing the benchmarks opens no window.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// Collecting, sorting and issuing the draw calls of a frame, then presenting it.
void BM_RenderFrame(benchmark::State& state) {
    Fixture& f = Shared();
    if (f.window == nullptr) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    // Worked out once before the timed loop, so its cost is not part of a frame.
    const engine::Viewport viewport = f.window->MakeViewport(kCanvas);
    for (auto _ : state) {
        f.window->Clear();
        f.renderer->Draw(*f.scene, viewport);
        f.window->Present();
    }
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

// The same frame with the score label changing every frame (a new label to lay out and rasterise).
void BM_RenderFrameWithCountingScore(benchmark::State& state) {
    Fixture& f = Shared();
    if (f.window == nullptr) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    const engine::Viewport viewport = f.window->MakeViewport(kCanvas);
    // The path must keep to the node names given in MakeBattleScene, and it is looked up outside
    // the loop so that the search is not timed.
    auto* score = f.scene->Find("BattleLayer(Clone)/Top/ScoreText")->GetComponent<engine::Text>();
    int shown = 0;
    for (auto _ : state) {
        // The count goes 1, 2, 3 and so on, so no two frames of one run show the same score.
        score->SetText(std::to_string(++shown));
        f.window->Clear();
        f.renderer->Draw(*f.scene, viewport);
        f.window->Present();
    }
}
BENCHMARK(BM_RenderFrameWithCountingScore)->Unit(benchmark::kMillisecond);

}  // namespace
