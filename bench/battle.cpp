// The battle screen's frame costs: frames while the board resolves taps, an idle frame against an
// empty frame of the engine, and the hit test of one tap.
#include <benchmark/benchmark.h>

#include <vector>

#include "../tests/puzzle/battle_test_world.h"
#include "engine/frame_loop.h"
#include "puzzle/battle_layer.h"
#include "puzzle/pass_level_layer.h"
#include "quiet_log.h"
#include "ui/ui_extension.h"

namespace zorvek {
namespace {

using bench::QuietLog;

// Every iteration is one frame of the whole loop (framework modules, entities, sequences, tweens,
// component updates) with the board always busy: whenever it takes taps again, the first group
// of the hint order is tapped. A failed board restarts its level and a passed one is skipped on
// the pass-level pop-up, so the run never runs dry.
// Items per second are frames per second.
void BM_BattleFramesWhileResolving(benchmark::State& state) {
    const QuietLog quiet;
    battle_test::BattleWorld world(false);
    BattleLayer& battle = world.OpenBattle();
    world.Seconds(0.8f);
    std::vector<engine::Vector2Int> candidates;
    std::int64_t taps = 0;
    for (auto _ : state) {
        if (auto* popUp = dynamic_cast<PassLevelLayer*>(
                UIExtension::GetUIForm(world.UI(), UIFormId::PassLevelLayer, {}))) {
            popUp->OnCloseButton();
        }
        if (battle.Controlable) {
            candidates.clear();
            battle.Grid().CollectHintCandidates(candidates);
            if (!candidates.empty()) {
                battle.OnClickBlock(battle.Grid().Cell(candidates.front().x, candidates.front().y));
                ++taps;
            }
        }
        world.Frames(1);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["taps"] = static_cast<double>(taps);
    state.counters["level"] = battle_test::BattleWorld::Player().Level();
}
BENCHMARK(BM_BattleFramesWhileResolving)->Unit(benchmark::kMicrosecond);

// The reference of the idle frame: one frame of the engine's loop with no phase registered.
void BM_EmptyFrame(benchmark::State& state) {
    engine::FrameLoop loop(engine::FramePacing::Unpaced);
    for (auto _ : state) loop.RunFrame();
}
BENCHMARK(BM_EmptyFrame);

// The battle screen open, its pop-in over and nothing tapped: the board waits for the player, the
// idle hint shaking now and then.
void BM_BattleIdleFrame(benchmark::State& state) {
    const QuietLog quiet;
    battle_test::BattleWorld world(false);
    world.OpenBattle();
    world.Seconds(0.8f);
    for (auto _ : state) world.Frames(1);
}
BENCHMARK(BM_BattleIdleFrame);

// The hit test of a tap on a block in the middle of the open board.
void BM_BattleTapHitTest(benchmark::State& state) {
    const QuietLog quiet;
    battle_test::BattleWorld world(false);
    BattleLayer& battle = world.OpenBattle();
    world.Seconds(0.8f);
    const engine::Vector3 at = battle.GetBlock(4, 5)->rect().GetWorldPosition();
    const engine::Vector2 point{at.x, at.y};
    const engine::Node* hit = world.Input().Raycast(point);
    if (hit == nullptr || !hit->IsChildOf(battle.GetBlock(4, 5)->rect())) {
        state.SkipWithError(("the tap hits " + (hit ? hit->GetPath() : std::string("nothing"))).c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(world.Input().Raycast(point));
}
BENCHMARK(BM_BattleTapHitTest);

}  // namespace
}  // namespace zorvek
