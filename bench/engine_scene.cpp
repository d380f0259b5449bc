// Costs of the per-frame scene work on a battle-screen-sized tree: hit tests, tweens, instancing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/components/button.h"
#include "engine/components/canvas.h"
#include "engine/components/image.h"
#include "engine/input_module.h"
#include "engine/node.h"
#include "engine/template.h"
#include "engine/tween_manager.h"

namespace {

using engine::Node;

// A full-screen form with a 10 x 10 board of tappable blocks, each with its picture child.
std::unique_ptr<Node> MakeBoardScene() {
    auto scene = std::make_unique<Node>("Scene");
    scene->SetPivot({0.0f, 0.0f});
    scene->SetSizeDelta({1080.0f, 1920.0f});
    scene->AddComponent<engine::Canvas>();
    Node* form = scene->CreateChild("BattleLayer(Clone)");
    // Anchors at opposite corners with a zero size delta stretch the form over its whole parent,
    // here 1080 by 1920.
    form->SetAnchorMin({0.0f, 0.0f});
    form->SetAnchorMax({1.0f, 1.0f});
    form->SetSizeDelta({0.0f, 0.0f});
    auto& canvas = form->AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(100);
    Node* board = form->CreateChild("Board");
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
            // The number is column times ten plus row, so each name is unique: column 3, row 7 is
            // Block_37.
            Node* block = board->CreateChild("Block_" + std::to_string(x * 10 + y));
            block->SetSizeDelta({96.0f, 96.0f});
            // Centres run from -450 to 450 in steps of 100, and blocks 96 wide leave gaps of 4
            // between them.
            block->SetAnchoredPosition({(x - 4.5f) * 100.0f, (y - 4.5f) * 100.0f});
            block->AddComponent<engine::Image>();
            block->AddComponent<engine::Button>();
            // The picture takes no hits, so a tap lands on the block that carries the button.
            block->CreateChild("BlockImage")->AddComponent<engine::Image>().SetRaycastTarget(false);
        }
    }
    return scene;
}

void BM_RaycastBoard(benchmark::State& state) {
    auto scene = MakeBoardScene();
    engine::InputModule input(*scene);
    // With the board centred at (540, 960), this point is 5 right of and 5 below the centre.
    // Column 5 spans 2 to 98 and row 4 spans -98 to -2, so it falls inside Block_54 and not in a
    // gap.
    for (auto _ : state) benchmark::DoNotOptimize(input.Raycast({545.0f, 955.0f}));
}
BENCHMARK(BM_RaycastBoard);

void BM_TapBoard(benchmark::State& state) {
    auto scene = MakeBoardScene();
    engine::InputModule input(*scene);
    for (auto _ : state) {
        // Press and release at the same point make a full tap; no handler is attached to the
        // buttons, so only the input path is measured.
        input.PointerDown({545.0f, 955.0f});
        input.PointerUp({545.0f, 955.0f});
    }
}
BENCHMARK(BM_TapBoard);

// One frame of the board's pop-in: 100 scale tweens stepped by 1/60 s.
void BM_TweenFrame(benchmark::State& state) {
    auto scene = MakeBoardScene();
    Node* board = scene->Find("BattleLayer(Clone)/Board");
    engine::TweenManager tweens;
    for (auto _ : state) {
        // Killing the old tweens and making 100 new ones is kept out of the timing. A duration of
        // 1000 against a step of 1/60 means that no tween ends within the timed update.
        state.PauseTiming();
        tweens.KillAll();
        for (std::size_t i = 0; i < board->GetChildCount(); ++i) {
            tweens.Scale(*board->GetChild(i), 1.0f, 1000.0f)->SetEase(engine::Ease::OutBack);
        }
        state.ResumeTiming();
        tweens.Update(1.0f / 60.0f);
    }
}
BENCHMARK(BM_TweenFrame);

void BM_InstantiateBoardTemplate(benchmark::State& state) {
    std::string children;
    for (int i = 0; i < 100; ++i) {
        // The comma goes before every entry but the first, which keeps the array valid JSON. With
        // root, Board, 100 blocks and their 100 pictures, the template describes 202 nodes.
        children += std::string(i == 0 ? "" : ",") + R"({"name": "Block_)" + std::to_string(i) +
                    R"(", "sizeDelta": [96, 96], "components": [{"type": "Image"}, {"type": "Button"}],
                       "children": [{"name": "BlockImage", "components": [{"type": "Image", "raycastTarget": false}]}]})";
    }
    const std::string text = R"({"root": {"components": [{"type": "Canvas", "overrideSorting": true}],
                                 "children": [{"name": "Board", "children": [)" +
                             children + "]}]}}";
    std::string error;
    // Parsed once outside the loop, so the timing covers instancing and not the reading of the
    // JSON.
    const auto form = engine::Template::Parse(std::string_view(text), "BattleLayer", "bench", {}, error);
    if (!form) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(form->Instantiate());
}
BENCHMARK(BM_InstantiateBoardTemplate);

}  // namespace
