/*
 * Checks a pool that lends out vectors by reference and takes them back for reuse, with one pool
 * per element type. Reuse is proved by comparing addresses, of the list itself and of its storage.
 * The pools outlive a single test, so the tests return or recycle what they took.
 */
#include "core/list_pool.h"

#include <gtest/gtest.h>

#include <vector>

namespace zorvek {

namespace {

// Each test uses its own element type and hands back every list it takes, so the per-type pools
// start empty, in any order and on every repetition.
template <int Tag>
struct Cell {
    int value = 0;
};

TEST(ListPoolTest, DespawnedListIsSpawnedAgainEmptyAndKeepsItsStorage) {
    using Pool = ListPool<Cell<1>>;
    auto& list = Pool::Spawn();
    list.resize(40);
    const auto* storage = list.data();
    Pool::Despawn(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(Pool::ActiveCount(), 0u);
    EXPECT_EQ(Pool::InactiveCount(), 1u);

    auto& again = Pool::Spawn();
    EXPECT_EQ(&again, &list);
    EXPECT_TRUE(again.empty());
    // The same size as before fits the kept capacity, so no reallocation may move the data.
    again.resize(40);
    EXPECT_EQ(again.data(), storage);
    EXPECT_EQ(Pool::ActiveCount(), 1u);
    EXPECT_EQ(Pool::InactiveCount(), 0u);
    Pool::Despawn(again);
}

TEST(ListPoolTest, ReuseIsLastInFirstOut) {
    using Pool = ListPool<Cell<2>>;
    auto& a = Pool::Spawn();
    auto& b = Pool::Spawn();
    auto& c = Pool::Spawn();
    EXPECT_NE(&a, &b);
    // Returned as b, a, c and handed out as c, a, b, which matches neither the order of first
    // spawning nor its reverse.
    Pool::Despawn(b);
    Pool::Despawn(a);
    Pool::Despawn(c);
    EXPECT_EQ(&Pool::Spawn(), &c);
    EXPECT_EQ(&Pool::Spawn(), &a);
    EXPECT_EQ(&Pool::Spawn(), &b);
    EXPECT_EQ(Pool::ActiveCount(), 3u);
    for (auto* list : {&a, &b, &c}) Pool::Despawn(*list);
}

TEST(ListPoolTest, DespawnOfForeignOrAlreadyReturnedListOnlyClearsIt) {
    using Pool = ListPool<int>;
    // This vector was not made by the pool: it is emptied but not adopted, so Count stays 0.
    std::vector<int> foreign{1, 2, 3};
    Pool::Despawn(foreign);
    EXPECT_TRUE(foreign.empty());
    EXPECT_EQ(Pool::Count(), 0u);

    auto& list = Pool::Spawn();
    Pool::Despawn(list);
    list.push_back(9);
    // The second return must not store the list twice, or two later Spawn calls would hand out the
    // same vector.
    Pool::Despawn(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(Pool::InactiveCount(), 1u);
    EXPECT_EQ(Pool::Count(), 1u);
    // Empties the pool again, because a repeated run expects Count to be 0 near the start.
    Pool::Recycle();
}

TEST(ListPoolTest, RecycleDropsOnlyInactiveLists) {
    using Pool = ListPool<float>;
    std::vector<std::vector<float>*> lists;
    for (int i = 0; i < 5; ++i) lists.push_back(&Pool::Spawn());
    // Three of five go back, so Recycle leaves the two still lent out.
    for (int i = 0; i < 3; ++i) Pool::Despawn(*lists[i]);
    Pool::Recycle();
    EXPECT_EQ(Pool::InactiveCount(), 0u);
    EXPECT_EQ(Pool::ActiveCount(), 2u);
    EXPECT_EQ(Pool::Count(), 2u);
    // The lists still out stay owned by the pool and go back into it.
    lists[4]->push_back(1.5f);
    Pool::Despawn(*lists[4]);
    // Takes the list out again, so the loop below returns both remaining lists exactly once.
    EXPECT_EQ(&Pool::Spawn(), lists[4]);
    for (int i = 3; i < 5; ++i) Pool::Despawn(*lists[i]);
    Pool::Recycle();
}

}  // namespace

}  // namespace zorvek
