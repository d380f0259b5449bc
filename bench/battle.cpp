// Frames per second of the headless game loop while the battle board resolves taps.
#include <benchmark/benchmark.h>

#include <vector>

#include "../tests/puzzle/battle_test_world.h"
#include "engine/log.h"
#include "puzzle/battle_layer.h"
#include "puzzle/pass_level_layer.h"
#include "ui/ui_extension.h"

namespace zorvek {
namespace {

// Every iteration is one frame of the whole loop (framework modules, entities, sequences, tweens,
// component updates) with the board always busy: whenever it takes taps again, the first group
// of the hint order is tapped. A failed board restarts its level and a passed one is skipped on
// the pass-level pop-up, so the run never runs dry.
// Items per second are frames per second.
void BM_BattleFramesWhileResolving(benchmark::State& state) {
    const engine::LogHandler previous = engine::Log::SetHandler([](engine::LogLevel, std::string_view) {});
    {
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
    engine::Log::SetHandler(previous);
}
BENCHMARK(BM_BattleFramesWhileResolving)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zorvek
