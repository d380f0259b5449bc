// Shared eviction rule of the backend's caches: over budget, drop the entries used longest ago.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Entries are map values with `lastUsed` (frame number) and `cost` (bytes). When `used` exceeds
// `budget`, entries not used in `frame` go, oldest first, until a quarter of the budget is free
// again (so that a cache at its limit does not evict on every frame). Entries of this frame stay
// even when that leaves the cache over budget.
template <typename Map>
void EvictLeastRecentlyUsed(Map& entries, std::uint64_t frame, std::size_t& used, std::size_t budget) {
    if (used <= budget) return;
    std::vector<typename Map::iterator> candidates;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->second.lastUsed != frame) candidates.push_back(it);
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
    const std::size_t target = budget - budget / 4;
    for (const auto& it : candidates) {
        if (used <= target) break;
        used -= it->second.cost;
        entries.erase(it);
    }
}

}  // namespace engine
