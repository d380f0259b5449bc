/*
 * Picks the next tap for a simulated player. Choose lists the board's groups and applies the
 * strategy: four kinds decide from group sizes, a random draw or both, while Lookahead weighs
 * sequences of taps on copies of the board through BestTotal and the recursive Search. The buffers
 * are members, reused from call to call.
 */
#include "tools/tap_chooser.h"

#include <algorithm>

#include "engine/random.h"

namespace zorvek {
namespace {

using Group = BoardGrid::Group;

bool BySize(const Group& a, const Group& b) {
    return a.Size < b.Size;
}

// max_element and min_element both keep the first of equal groups.
const Group& Largest(const std::vector<Group>& groups) {
    return *std::max_element(groups.begin(), groups.end(), BySize);
}

// groups must not be empty; Choose returns before this when it is.
const Group& AnyGroup(const std::vector<Group>& groups) {
    return groups[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(groups.size())))];
}

// The largest group, or now and then (`errorChance`) one of the others, uniformly. No draw is made
// where there is nothing to get wrong.
const Group& HumanLike(const std::vector<Group>& groups, float errorChance) {
    const Group& preferred = Largest(groups);
    if (groups.size() < 2 || errorChance <= 0.0f || engine::Random::Value() >= errorChance) {
        return preferred;
    }
    // Largest returns a reference into groups, so the pointer difference is its index.
    const auto preferredIndex = static_cast<int>(&preferred - groups.data());
    // Draws from one fewer and steps over the largest: with 4 groups and the largest at index 1,
    // draws of 0, 1 and 2 give 0, 2 and 3.
    const int other = engine::Random::Range(0, static_cast<int>(groups.size()) - 1);
    return groups[static_cast<std::size_t>(other < preferredIndex ? other : other + 1)];
}

}  // namespace

bool TapChooser::Choose(const SimStrategy& strategy, BoardGrid& board, engine::Vector2Int& tap) {
    m_Groups.clear();
    board.CollectGroups(m_Groups);
    if (m_Groups.empty()) {
        return false;
    }
    switch (strategy.Kind) {
        case PlayStrategy::Random:
            tap = AnyGroup(m_Groups).Cell;
            break;
        case PlayStrategy::Greedy:
            tap = Largest(m_Groups).Cell;
            break;
        case PlayStrategy::Smallest:
            tap = std::min_element(m_Groups.begin(), m_Groups.end(), BySize)->Cell;
            break;
        case PlayStrategy::Lookahead:
            BestTotal(board, strategy.LookaheadDepth, tap);
            break;
        case PlayStrategy::HumanLike:
            tap = HumanLike(m_Groups, strategy.ErrorChance).Cell;
            break;
    }
    return true;
}

std::int64_t TapChooser::BestTotal(BoardGrid& board, int depth, engine::Vector2Int& firstTap) {
    const auto steps = static_cast<std::size_t>(std::max(depth, 1));
    // Search holds references into these vectors while it recurses, so they get their full size
    // before it starts.
    if (m_StepGroups.size() < steps) {
        m_StepGroups.resize(steps);
        m_StepBoards.resize(steps);
    }
    return Search(board, 0, depth, &firstTap);
}

// step selects the buffers of this recursion level, so a deeper call does not overwrite the groups
// being looped over here. depth counts the taps left, and firstTap is null below the top level.
std::int64_t TapChooser::Search(BoardGrid& board, std::size_t step, int depth, engine::Vector2Int* firstTap) {
    std::vector<Group>& groups = m_StepGroups[step];
    groups.clear();
    board.CollectGroups(groups);
    if (groups.empty() || depth < 1) {
        return 0;
    }
    // One tap left: the largest group is worth the most, no need to play it.
    if (depth == 1) {
        const Group& largest = Largest(groups);
        if (firstTap != nullptr) *firstTap = largest.Cell;
        return BoardGrid::GroupScore(largest.Size);
    }
    // Starts at -1 so that a first total of 0 is still taken; the strict comparison then keeps the
    // first of equal totals.
    std::int64_t best = -1;
    BoardGrid& after = m_StepBoards[step];
    for (const Group& group : groups) {
        // Tap changes the board it is called on, so each group gets a new copy of this step's
        // board.
        after = board;
        const std::int64_t total =
            after.Tap(group.Cell, m_Group, m_Moving) + Search(after, step + 1, depth - 1, nullptr);
        if (total > best) {
            best = total;
            if (firstTap != nullptr) *firstTap = group.Cell;
        }
    }
    return best;
}

}  // namespace zorvek
