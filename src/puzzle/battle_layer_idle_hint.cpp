/*
 * Waits out the idle delay, picks one group to hint at and pulses it until the board stops taking
 * taps. Controlable is the stop signal for both sequences: HintShake checks it around its waits,
 * and ShakeScale ends early when it changes, so the loop gets control back.
 */
#include <algorithm>

#include "core/pooled_list.h"
#include "engine/sequence_waits.h"
#include "engine/time.h"
#include "puzzle/battle_layer.h"
#include "puzzle/math_utils.h"
#include "server/gm_user_data.h"
#include "ui/reduced_motion.h"

namespace zorvek {

engine::Sequence BattleLayer::HintShake() {
    // At GuideStep 0 the delay is skipped and the hint comes at once.
    if (Player().GuideStep() != 0) {
        float passed = 0.0f;
        while (passed < kHintDelay && Controlable) {
            passed += engine::Time::DeltaTime();
            co_await engine::NextFrame{};
        }
    }
    if (!Controlable) {
        co_return;
    }
    PooledList<engine::Vector2Int> candidates;
    m_Grid.CollectHintCandidates(*candidates);
    // A board rebuilt without the dead-board check (Restart) may have nothing to hint at.
    if (candidates->empty()) {
        co_return;
    }
    const engine::Vector2Int pick = (*candidates)[static_cast<std::size_t>(
        MathUtils::GetRandNumber(0, static_cast<int>(candidates->size())))];
    PooledList<int> hint;
    GetNearBlock(pick, *hint);
    ShowTutorialHand(*hint);
    PooledList<StarBlock*> shaking;
    for (const int hinted : *hint) shaking->push_back(Blocks[static_cast<std::size_t>(hinted)]);
    while (Controlable) {
        co_await ShakeScale(*shaking, kShakeScale, kShakeDuration);
    }
}

engine::Sequence BattleLayer::ShakeScale(std::span<StarBlock* const> shackBlock, float targetValue,
                                         float duration) {
    float passed = 0.0f;
    const bool origin = Controlable;
    // With reduced motion the shake takes its time with the pictures kept still.
    const bool still = ReducedMotion::IsOn();
    while (true) {
        float scale = 1.0f;
        // The last pass runs with scale 1, so the blocks are back at full size whether time ran
        // out or Controlable changed.
        const bool done = passed >= duration || Controlable != origin;
        if (!done) {
            passed += engine::Time::DeltaTime();
            const float t = passed / duration;
            // A parabola, 0 at both ends and 1 at t = 0.5: with a target of 0.9, t = 0.25 gives
            // 0.75 and scale 0.925, and the middle gives 0.9.
            if (!still) scale = 1.0f + (targetValue - 1.0f) * std::clamp(-4.0f * t * (t - 1.0f), 0.0f, 1.0f);
        }
        for (StarBlock* block : shackBlock) {
            block->MainImage->GetNode().SetLocalScale({scale, scale, scale});
        }
        if (done) {
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace zorvek
