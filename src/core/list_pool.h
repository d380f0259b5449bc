// Per-element-type pool of reusable work lists, so hot algorithms stop allocating fresh vectors.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace zorvek {

// The pool owns every list it hands out, so a spawned list keeps its address until it is
// despawned and recycled; a despawned list keeps its capacity for the next Spawn. Main thread only.
template <typename T>
class ListPool {
  public:
    using List = std::vector<T>;

    ListPool() = delete;

    // An empty list: the most recently despawned one when there is any, otherwise a new one.
    static List& Spawn() {
        Lists& lists = State();
        std::unique_ptr<List> list;
        if (lists.inactive.empty()) {
            list = std::make_unique<List>();
        } else {
            list = std::move(lists.inactive.back());
            lists.inactive.pop_back();
        }
        List& spawned = *list;
        lists.active.push_back(std::move(list));
        return spawned;
    }

    // Clears the list; returns it to the pool only if the pool handed it out and it is still out.
    static void Despawn(List& list) {
        list.clear();
        Lists& lists = State();
        // Lists usually come back in reverse order of spawning, so search from the newest.
        const auto found =
            std::find_if(lists.active.rbegin(), lists.active.rend(),
                         [&list](const std::unique_ptr<List>& owned) { return owned.get() == &list; });
        if (found == lists.active.rend()) {
            return;
        }
        lists.inactive.push_back(std::move(*found));
        lists.active.erase(std::next(found).base());
    }

    // Frees every list waiting in the pool; lists still handed out stay tracked.
    static void Recycle() { State().inactive.clear(); }

    static std::size_t Count() { return ActiveCount() + InactiveCount(); }
    static std::size_t ActiveCount() { return State().active.size(); }
    static std::size_t InactiveCount() { return State().inactive.size(); }

  private:
    struct Lists {
        std::vector<std::unique_ptr<List>> active;
        std::vector<std::unique_ptr<List>> inactive;
    };

    static Lists& State() {
        static Lists lists;
        return lists;
    }
};

}  // namespace zorvek
