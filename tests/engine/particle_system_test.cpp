/*
 * Steps particle systems and a trail by hand with fixed time slices and checks how many particles
 * or points are left. Settings go in before Play, and time passes only through Update, so the
 * expected counts follow from the sums of the steps. Seeding comes first because the random source
 * is shared.
 */
#include "engine/components/particle_system.h"

#include <gtest/gtest.h>

#include "engine/components/trail_renderer.h"
#include "engine/node.h"
#include "engine/random.h"

namespace {

using engine::Node;
using engine::ParticleSystem;

TEST(ParticleSystemTest, BurstsEmitOncePerCycleAndGravityScalesWithTheMultiplier) {
    engine::Random::Seed(7);
    Node node("Effect");
    auto& system = node.AddComponent<ParticleSystem>();
    ParticleSystem::Settings settings;
    settings.duration = 1.0f;
    settings.startLifetime = 0.5f;
    // With no start speed, the velocity checked below comes from gravity alone.
    settings.startSpeed = 0.0f;
    settings.bursts = {{0.0f, 5}, {0.25f, 3}};
    system.SetSettings(settings);
    system.SetGravityModifierMultiplier(0.5f);
    EXPECT_FALSE(system.IsAlive());
    system.Play();
    system.Update(0.1f);
    EXPECT_EQ(system.GetParticles().size(), 5u);
    system.Update(0.2f);  // 0.3 s: the second burst joins
    ASSERT_EQ(system.GetParticles().size(), 8u);
    // Velocity after 0.2 s of half gravity.
    EXPECT_NEAR(system.GetParticles()[0].velocity.y, -ParticleSystem::kGravity * 0.5f * 0.2f, 1e-2f);
    // The total is now 1.1 s, past the duration of 1 s. The second burst had joined by 0.3 s and
    // lives 0.5 s, so it is gone by 0.8 s.
    system.Update(0.8f);  // the duration is over, nothing loops, all particles died
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.IsAlive());
}

TEST(ParticleSystemTest, RateEmitsOverTimeAndStopLetsParticlesFinish) {
    engine::Random::Seed(7);
    Node node("Effect");
    auto& system = node.AddComponent<ParticleSystem>();
    ParticleSystem::Settings settings;
    settings.loop = true;
    settings.rateOverTime = 10.0f;
    settings.startLifetime = 1.0f;
    system.SetSettings(settings);
    system.Play();
    // Ten per second over five steps of 0.1 s makes one particle per step.
    for (int i = 0; i < 5; ++i) system.Update(0.1f);
    EXPECT_EQ(system.GetParticles().size(), 5u);
    system.Stop();
    system.Update(0.1f);
    // Stop ends emission only: the oldest particle is about 0.5 s old and lives for 1 s.
    EXPECT_EQ(system.GetParticles().size(), 5u);
    EXPECT_TRUE(system.IsAlive());
    system.Clear();
    EXPECT_FALSE(system.IsAlive());
}

TEST(TrailRendererTest, RecordsMovedPositionsAndForgetsOldOnes) {
    Node root("Root");
    Node* star = root.CreateChild("StarImage");
    auto& trail = star->AddComponent<engine::TrailRenderer>();
    // A point from the first update is 0.2 s old at the third and still kept.
    trail.SetTime(0.25f);
    trail.Update(0.1f);
    trail.Update(0.1f);  // not moved: no new point
    EXPECT_EQ(trail.GetPoints().size(), 1u);
    star->SetAnchoredPosition({30.0f, 40.0f});
    trail.Update(0.1f);
    ASSERT_EQ(trail.GetPoints().size(), 2u);
    EXPECT_FLOAT_EQ(trail.GetPoints().back().position.y, 40.0f);
    trail.Update(0.1f);  // the first point is now 0.3 s old
    EXPECT_EQ(trail.GetPoints().size(), 1u);
    trail.Clear();
    EXPECT_TRUE(trail.GetPoints().empty());
}

}  // namespace
