/*
 * Checks how a pool reuses, limits and releases its objects, and how pools are found by name and
 * type. Each test starts with an empty pool of capacity 2 whose factory counts its calls.
 */
#include "framework/object_pool/object_pool_component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct Bullet {
    int shots = 0;
};

class ObjectPoolTest : public ::testing::Test {
  protected:
    framework::ObjectPoolComponent pools;
    int made = 0;
    // Declared after pools because its initializer uses that member.
    framework::ObjectPool<Bullet>* bullets = pools.CreateObjectPool<Bullet>("Bullet", 2, [this] {
        ++made;
        return std::make_unique<Bullet>();
    });
};

TEST_F(ObjectPoolTest, UnspawnedObjectsAreReusedUpToTheCapacity) {
    ASSERT_NE(bullets, nullptr);
    Bullet* first = bullets->Spawn();
    Bullet* second = bullets->Spawn();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(bullets->Spawn(), nullptr);  // full

    first->shots = 3;
    EXPECT_TRUE(bullets->Unspawn(first));
    EXPECT_FALSE(bullets->Unspawn(first));
    const Bullet stranger;
    EXPECT_FALSE(bullets->Unspawn(&stranger));
    // Capacity 2 minus the one object still spawned.
    EXPECT_EQ(bullets->CanSpawnCount(), 1);
    Bullet* again = bullets->Spawn();
    EXPECT_EQ(again, first);
    // The pool hands the object back as it was left, without resetting its fields.
    EXPECT_EQ(again->shots, 3);
    // Three spawns succeeded, but the third reused an object.
    EXPECT_EQ(made, 2);
}

TEST_F(ObjectPoolTest, LoweringTheCapacityReleasesOnlyUnspawnedObjects) {
    Bullet* kept = bullets->Spawn();
    bullets->Unspawn(bullets->Spawn());
    bullets->SetCapacity(1);
    // The unspawned object was released; the spawned one stays and fills the new capacity.
    EXPECT_EQ(bullets->Count(), 1);
    EXPECT_EQ(bullets->CanSpawnCount(), 0);
    EXPECT_TRUE(bullets->Unspawn(kept));
    bullets->SetCapacity(-4);
    // A negative capacity is clamped to 0.
    EXPECT_EQ(bullets->Capacity(), 0);
    EXPECT_EQ(bullets->Count(), 0);
    EXPECT_EQ(bullets->Spawn(), nullptr);
}

TEST_F(ObjectPoolTest, PoolsAreFoundByNameAndType) {
    EXPECT_EQ(pools.CreateObjectPool<Bullet>("Bullet", 1, nullptr), nullptr);
    EXPECT_EQ(pools.GetObjectPool<Bullet>("Bullet"), bullets);
    // Name and type must both match.
    EXPECT_EQ(pools.GetObjectPool<std::string>("Bullet"), nullptr);
    EXPECT_EQ(pools.GetObjectPool<Bullet>("Effect"), nullptr);
    bullets->Unspawn(bullets->Spawn());
    pools.ReleaseAllUnused();
    EXPECT_EQ(bullets->Count(), 0);
    EXPECT_TRUE(pools.DestroyObjectPool("Bullet"));
    EXPECT_EQ(pools.Count(), 0);
}

}  // namespace
