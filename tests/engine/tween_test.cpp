/*
 * Checks easing curves, then tweens and tween sequences that a manager moves forward in fixed
 * steps of time. A test creates tweens on nodes or components, steps the manager by hand and
 * compares the changed values and the callbacks recorded in an event list. Steps default to 0.1 s,
 * so the number of steps reads as tenths of a second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/components/canvas_group.h"
#include "engine/components/image.h"
#include "engine/node.h"
#include "engine/tween_ease.h"
#include "engine/tween_manager.h"

namespace {

using engine::Ease;
using engine::Node;
using engine::TweenManager;

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(TweenEase, CurvesAtKeyPoints) {
    // OutQuad follows 1 - (1 - t)^2, so 0.5 gives 1 - 0.25 = 0.75.
    const EaseCase cases[] = {
        {Ease::Linear, 0.0f, 0.0f},
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::Linear, 1.0f, 1.0f},
        {Ease::OutQuad, 0.0f, 0.0f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 1.0f, 1.0f},
        {Ease::OutBack, 0.0f, 0.0f},
        {Ease::OutBack, 1.0f, 1.0f},
        // (s + 1) u^3 + s u^2 + 1 with u = t - 1, s = 1.70158.
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBack, 0.8f, 1.0464506f},
        // Outside 0..1 the progress is clamped.
        {Ease::OutQuad, 1.5f, 1.0f},
        {Ease::Linear, -1.0f, 0.0f},
    };
    for (const EaseCase& c : cases) {
        EXPECT_NEAR(engine::EvaluateEase(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    }
    // The back-out curve overshoots past 1 before settling.
    EXPECT_GT(engine::EvaluateEase(Ease::OutBack, 0.6f), 1.0f);
}

class Tweens : public ::testing::Test {
  protected:
    Tweens() : root("Root"), node(root.CreateChild("Block")) {}
    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) tweens.Update(dt);
    }
    // Must stay declared before the node pointer, which the constructor fills by creating a child
    // of this root.
    Node root;
    Node* node;
    TweenManager tweens;
    std::vector<std::string> events;
};

TEST_F(Tweens, ScaleWaitsForItsDelayThenEasesToTheTargetAndCompletesOnce) {
    node->SetLocalScale({0.0f, 0.0f, 0.0f});
    tweens.Scale(*node, 1.0f, 0.4f).get()->SetEase(Ease::Linear).SetDelay(0.2f).OnComplete([this] {
        events.push_back("done");
    });
    Run(2);  // 0.2 s: still waiting
    EXPECT_FLOAT_EQ(node->GetLocalScale().x, 0.0f);
    Run(1);  // 0.1 s into the tween
    EXPECT_NEAR(node->GetLocalScale().x, 0.25f, 1e-5f);
    // The sixth step reaches 0.6 s, the delay of 0.2 plus the length of 0.4.
    Run(3);
    EXPECT_FLOAT_EQ(node->GetLocalScale().x, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"done"}));
    EXPECT_EQ(tweens.GetActiveCount(), 0u);
}

TEST_F(Tweens, StartValueIsReadWhenTheDelayEnds) {
    node->SetAnchoredPosition({0.0f, 0.0f});
    tweens.MoveAnchored(*node, {100.0f, 0.0f}, 1.0f)->SetEase(Ease::Linear).SetDelay(0.2f);
    Run(1);  // still in the delay: the start is wherever the node is when it ends
    node->SetAnchoredPosition({50.0f, 0.0f});
    Run(6);
    // Seven steps less the delay put the tween at 0.5 s of 1. Starting from 50 that gives 75; a
    // start value read at creation would give 50.
    EXPECT_NEAR(node->GetAnchoredPosition().x, 50.0f + 50.0f * 0.5f, 1e-4f);
}

TEST_F(Tweens, DestroyingTheNodeKillsItsTweensWithoutCallbacks) {
    auto tween = tweens.Scale(*node, 2.0f, 1.0f);
    tween->OnComplete([this] { events.push_back("done"); });
    Run(2);
    node->Destroy();
    // Already dead before the next update, while the handle can still be asked.
    EXPECT_FALSE(tween->IsActive());
    Run(20);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(tween->IsComplete());
}

TEST_F(Tweens, KillStopsAtOnceOrCompletesWhenAsked) {
    auto stopped = tweens.Rotate(*node, 90.0f, 1.0f);
    stopped->SetEase(Ease::Linear).OnComplete([this] { events.push_back("stopped"); });
    Node* other = root.CreateChild("Other");
    auto& group = other->AddComponent<engine::CanvasGroup>();
    auto finished = tweens.Fade(group, 0.0f, 1.0f);
    finished->OnComplete([this] { events.push_back("finished"); });
    Run(5);
    // Stops where it is: after 0.5 s of 1 the rotation stays at 45 of 90 degrees, and its callback
    // is not called.
    stopped->Kill();
    // Passing true jumps to the end value and calls the callback before the tween ends.
    finished->Kill(true);
    Run(10);
    EXPECT_NEAR(node->GetLocalRotation().ZDegrees(), 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(group.GetAlpha(), 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"finished"}));
}

TEST_F(Tweens, SequencePlaysPartsInTurnWithIntervals) {
    auto& image = node->AddComponent<engine::Image>();
    node->SetLocalScale({0.0f, 0.0f, 0.0f});
    auto sequence = tweens.CreateSequence();
    auto grow = tweens.Scale(*node, 1.0f, 0.3f);
    grow->SetEase(Ease::OutBack).OnComplete([this] { events.push_back("grown"); });
    auto fade = tweens.Fade(image, 0.0f, 0.4f);
    fade->SetEase(Ease::Linear);
    // The parts run one after another: 0.3 + 0.1 + 0.4 = 0.8 s.
    sequence->Append(grow).AppendInterval(0.1f).Append(fade);
    sequence->OnComplete([this] { events.push_back("sequence"); });
    EXPECT_FLOAT_EQ(sequence->GetLength(), 0.8f);

    Run(3);  // 0.3 s: grown
    EXPECT_FLOAT_EQ(node->GetLocalScale().x, 1.0f);
    Run(1);  // the interval: the image is untouched
    EXPECT_FLOAT_EQ(image.GetColor().a, 1.0f);
    // Now at 0.6 s, which is 0.2 s into the fade of 0.4, so half the alpha is gone.
    Run(2);
    EXPECT_NEAR(image.GetColor().a, 0.5f, 1e-4f);
    EXPECT_EQ(events, (std::vector<std::string>{"grown"}));
    Run(2);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"grown", "sequence"}));
}

TEST_F(Tweens, SequenceDiesWhenTheNodeOfOnePartIsDestroyed) {
    Node* mover = root.CreateChild("Mover");
    auto sequence = tweens.CreateSequence();
    sequence->Append(tweens.Scale(*node, 2.0f, 0.2f)).Append(tweens.Move(*mover, {10.0f, 10.0f, 0.0f}, 0.2f));
    sequence->OnComplete([this] { events.push_back("sequence"); });
    // At 0.1 s the first part is still playing and the mover's has not begun; losing its node ends
    // the whole sequence all the same.
    Run(1);
    mover->Destroy();
    Run(10);
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_TRUE(events.empty());
}

TEST_F(Tweens, UpdateOrderIsCreationOrderAndNewTweensWaitAFrame) {
    Node* second = root.CreateChild("Second");
    // A length of 0 completes in the first update, so the inner tween is created while the manager
    // is in the middle of that update.
    tweens.Scale(*node, 1.0f, 0.0f)->OnComplete([this, second] {
        events.push_back("first");
        tweens.Scale(*second, 3.0f, 0.0f)->OnComplete([this] { events.push_back("made in callback"); });
    });
    tweens.Scale(*second, 2.0f, 0.0f)->OnComplete([this] { events.push_back("second"); });
    Run(1);
    // The tween made in the callback must wait for the next update, even though it too has a
    // length of 0.
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
    Run(1);
    EXPECT_EQ(events.back(), "made in callback");
    EXPECT_FLOAT_EQ(second->GetLocalScale().x, 3.0f);
}

TEST_F(Tweens, CompletionCallbackMayKillEverything) {
    Node* other = root.CreateChild("Other");
    // Runs from inside the update, with a later tween still waiting its turn, so the manager has
    // to cope with losing its tweens midway.
    tweens.Scale(*node, 1.0f, 0.0f)->OnComplete([this] { tweens.KillAll(); });
    auto pending = tweens.Scale(*other, 2.0f, 1.0f);
    pending->OnComplete([this] { events.push_back("pending"); });
    // Twenty steps are 2 s, twice the pending tween's length, so its callback would have come by
    // now had it survived.
    Run(20);
    EXPECT_FALSE(pending->IsActive());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tweens.GetActiveCount(), 0u);
}

}  // namespace
