// Costs of the board core: group search (against a plain flat flood fill on the same boards),
// dead-board test, layout generation and simulated play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/random.h"
#include "puzzle/board_grid.h"
#include "puzzle/level_generator.h"
#include "tools/sim_cli.h"

namespace zorvek {
namespace {

constexpr int kBoards = 2000;
constexpr int kSide = 10;
constexpr int kCells = kSide * kSide;

// Boards as the game deals them, each a different random layout.
const std::vector<LevelMapData>& RandomLayouts() {
    static const std::vector<LevelMapData> layouts = [] {
        engine::Random::Seed(11);
        std::vector<LevelMapData> made(kBoards);
        BoardGrid scratch;
        for (LevelMapData& layout : made) LevelGenerator::Generate(1, layout, scratch);
        return made;
    }();
    return layouts;
}

// Every iteration takes the next board and searches the group of each of its cells.
void CountSearches(benchmark::State& state) {
    state.counters["per_search"] = benchmark::Counter(
        kCells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The reference: a hand-written flood fill over one flat type array per board, with a stack,
// a visited stamp per cell and the sort of the found cells.
void BM_FlatFloodFillReference(benchmark::State& state) {
    std::vector<std::array<int, kCells>> boards(kBoards);
    for (int b = 0; b < kBoards; ++b) {
        for (int x = 0; x < kSide; ++x) {
            for (int y = 0; y < kSide; ++y)
                boards[static_cast<std::size_t>(b)][static_cast<std::size_t>(x * kSide + y)] =
                    RandomLayouts()[static_cast<std::size_t>(b)][x][y];
        }
    }
    std::array<std::uint32_t, kCells> seen{};
    std::uint32_t stamp = 0;
    std::array<int, kCells> stack{};
    std::vector<int> group;
    group.reserve(kCells);
    std::int64_t round = 0;
    for (auto _ : state) {
        const std::array<int, kCells>& types = boards[static_cast<std::size_t>(round++ % kBoards)];
        for (int start = 0; start < kCells; ++start) {
            ++stamp;
            group.clear();
            int top = 0;
            stack[static_cast<std::size_t>(top++)] = start;
            seen[static_cast<std::size_t>(start)] = stamp;
            const int type = types[static_cast<std::size_t>(start)];
            while (top > 0) {
                const int cell = stack[static_cast<std::size_t>(--top)];
                group.push_back(cell);
                const int x = cell / kSide;
                const int y = cell % kSide;
                const auto visit = [&](bool inside, int next) {
                    if (inside && types[static_cast<std::size_t>(next)] == type &&
                        seen[static_cast<std::size_t>(next)] != stamp) {
                        seen[static_cast<std::size_t>(next)] = stamp;
                        stack[static_cast<std::size_t>(top++)] = next;
                    }
                };
                visit(y + 1 < kSide, cell + 1);
                visit(y > 0, cell - 1);
                visit(x > 0, cell - kSide);
                visit(x + 1 < kSide, cell + kSide);
            }
            std::sort(group.begin(), group.end());
            benchmark::DoNotOptimize(group.data());
        }
    }
    CountSearches(state);
}
BENCHMARK(BM_FlatFloodFillReference);

// BoardGrid::GetNearBlock on the same boards from the same cells.
void BM_GroupSearchRandomBoards(benchmark::State& state) {
    std::vector<BoardGrid> boards(kBoards);
    for (int b = 0; b < kBoards; ++b)
        boards[static_cast<std::size_t>(b)].Reset(RandomLayouts()[static_cast<std::size_t>(b)]);
    std::vector<int> group;
    group.reserve(kCells);
    std::int64_t round = 0;
    for (auto _ : state) {
        BoardGrid& board = boards[static_cast<std::size_t>(round++ % kBoards)];
        for (int x = 0; x < kSide; ++x) {
            for (int y = 0; y < kSide; ++y) {
                group.clear();
                board.GetNearBlock({x, y}, group);
                benchmark::DoNotOptimize(group.data());
            }
        }
    }
    CountSearches(state);
}
BENCHMARK(BM_GroupSearchRandomBoards);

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
