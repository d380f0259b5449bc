// Costs of the board core: group search, dead-board test, layout generation and simulated play.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/random.h"
#include "puzzle/board_grid.h"
#include "puzzle/level_generator.h"
#include "tools/sim_cli.h"

namespace zorvek {
namespace {

void BM_GroupSearch(benchmark::State& state) {
    engine::Random::Seed(1);
    LevelMapData map;
    BoardGrid board;
    LevelGenerator::Generate(1, map, board);
    std::vector<int> group;
    group.reserve(100);
    int cell = 0;
    for (auto _ : state) {
        group.clear();
        board.GetNearBlock({cell / 10, cell % 10}, group);
        benchmark::DoNotOptimize(group.data());
        cell = (cell + 37) % 100;
    }
}
BENCHMARK(BM_GroupSearch);

// The full walk: a 10 × 10 board without any pair.
void BM_DeadBoardTest(benchmark::State& state) {
    LevelMapData map;
    map.Size = LevelGenerator::kLayoutSize;
    map.SetSize();
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) map[x][y] = (x + 2 * y) % 5;
    }
    BoardGrid board;
    board.Reset(map);
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.CheckGameOver());
    }
}
BENCHMARK(BM_DeadBoardTest);

void BM_GenerateLayout(benchmark::State& state) {
    engine::Random::Seed(2);
    LevelMapData map;
    BoardGrid board;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelGenerator::Generate(5, map, board));
    }
}
BENCHMARK(BM_GenerateLayout);

// One board from generation to its end; items per second is boards per second of the play loop.
void BM_PlayBoard(benchmark::State& state) {
    engine::Random::Seed(3);
    SimCli sim;
    std::int64_t running = 0;
    const auto strategy = static_cast<PlayStrategy>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(sim.PlayBoard(1, strategy, running));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayBoard)
    ->ArgName("strategy")
    ->Arg(static_cast<int>(PlayStrategy::Greedy))
    ->Arg(static_cast<int>(PlayStrategy::Random))
    ->Arg(static_cast<int>(PlayStrategy::Smallest));

}  // namespace
}  // namespace zorvek
