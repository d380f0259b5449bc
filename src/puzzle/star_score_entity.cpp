/*
 * Runs one score pop-up from show to hide as a single tween sequence. Init caches the label, the
 * trail and the trail's width; show places the node at the record's position and starts the
 * flight; arrival spawns the burst, tells the battle screen to update its score and hides the
 * entity. Hiding early kills the tweens, so the arrival step does not run then.
 */
#include "puzzle/star_score_entity.h"

#include <fmt/format.h>

#include <memory>

#include "engine/tween_manager.h"
#include "framework/entity/entity_component.h"
#include "puzzle/battle_layer.h"
#include "puzzle/entity_extension.h"
#include "puzzle/star_score_entity_data.h"
#include "puzzle/ui_effect_entity_data.h"
#include "startup/game_entry.h"

namespace zorvek {
namespace {

// Where the pop-up flies: the battle screen's score label.
engine::Vector3 ScoreLabelPosition() {
    const BattleLayer* battle = BattleLayer::Instance;
    return battle != nullptr && battle->ScoreText != nullptr ? battle->ScoreText->GetNode().GetWorldPosition()
                                                             : engine::Vector3{};
}

}  // namespace

void StarScoreEntity::OnInit(const std::any& userData) {
    UIEntity::OnInit(userData);
    engine::Node& node = GetNode();
    engine::Node* label = node.FindChild("ScoreText");
    ScoreText = label != nullptr ? label->GetComponent<engine::Text>() : nullptr;
    engine::Node* star = node.FindChild("StarImage");
    trail = star != nullptr ? star->GetComponent<engine::TrailRenderer>() : nullptr;
    // Read once, before a show scales the trail, so each show multiplies the authored width and
    // not an already scaled one.
    BaseWidth = trail != nullptr ? trail->GetWidthMultiplier() : 1.0f;
}

void StarScoreEntity::OnShow(const std::any& userData) {
    UIEntity::OnShow(userData);
    const auto* data = dynamic_cast<const StarScoreEntityData*>(m_EntityData.get());
    // Without a score record no flight starts, so the entity does not hide itself either.
    if (data == nullptr) {
        return;
    }
    engine::Node& node = GetNode();
    ScoreText->SetText(fmt::format("+{}", data->Score));
    // Must follow the base OnShow: that call changes the parent and keeps the local placement,
    // which would shift a world position set earlier.
    node.SetWorldPosition(data->Position());
    node.SetLocalScale({0.0f, 0.0f, 0.0f});
    trail->SetWidthMultiplier(BaseWidth * BattleWorldScale());
    // Drops the points left from the previous place, else the trail would streak across to the new
    // one.
    trail->Clear();

    engine::TweenManager& tweens = engine::TweenManager::Main();
    auto flight = tweens.CreateSequence();
    auto popIn = tweens.Scale(node, 1.0f, kPopInTime);
    popIn->SetEase(engine::Ease::OutBack);
    // The target is read now, at show time; a label that moves during the flight is not followed.
    // Arrival comes after 0.3 + 0.1 + 0.4 = 0.8 seconds.
    auto fly = tweens.Move(node, ScoreLabelPosition(), kFlyTime);
    fly->SetEase(engine::Ease::OutQuad);
    flight->Append(popIn).AppendInterval(kPauseTime).Append(fly);
    flight->SetLink(node);
    flight->OnComplete([this] { OnArrived(); });
}

void StarScoreEntity::OnArrived() {
    framework::EntityComponent& entities = *GameEntry::Entity();
    auto burst = std::make_shared<UIEffectEntityData>(kBurstTime, BattleLayer::kEntityScoreBurst);
    // The burst is an entity of its own, so it can outlast this pop-up, which is hidden just
    // below.
    burst->SetPosition(ScoreLabelPosition());
    EntityExtension::ShowEntity(entities, std::move(burst), 0);
    if (BattleLayer::Instance != nullptr) {
        BattleLayer::Instance->SetUpdateScore();
    }
    entities.HideEntity(GetId());
    trail->SetWidthMultiplier(BaseWidth);
}

void StarScoreEntity::OnHide(bool isShutdown, const std::any& userData) {
    // A pop-up hidden before it arrives (a closing screen) must not land later.
    engine::TweenManager::Main().KillTweensOf(GetNode());
    trail->SetWidthMultiplier(BaseWidth);
    UIEntity::OnHide(isShutdown, userData);
}

}  // namespace zorvek
