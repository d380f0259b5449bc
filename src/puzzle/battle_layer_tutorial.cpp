/*
 * Runs the first-tap tutorial, which is open while GuideStep is 0. ShowTutorialHand puts a hand
 * over one hinted block; a tap on too small a group is only counted, and the first tap that
 * removes a group reaches EndTutorial, which hides the hand and sets GuideStep to 1.
 */
#include <algorithm>
#include <memory>
#include <utility>

#include "framework/entity/entity_component.h"
#include "platform/statistics_manager.h"
#include "puzzle/battle_layer.h"
#include "puzzle/entity_extension.h"
#include "puzzle/guide_entity.h"
#include "puzzle/guide_entity_data.h"
#include "puzzle/math_utils.h"
#include "server/gm_user_data.h"
#include "server/player_service.h"
#include "startup/game_entry.h"

namespace zorvek {

void BattleLayer::TutorialTapMissed() {
    if (Player().GuideStep() == 0) {
        StatisticsManager::Event(StatisticsEvent::E_300103);
    }
}

void BattleLayer::ShowTutorialHand(std::span<const int> hint) {
    if (Player().GuideStep() != 0) {
        return;
    }
    auto data = std::make_shared<GuideEntityData>(&GetNode(), kEntityGuide, hint);
    // The hint must hold at least one id, or there is nothing to index.
    const int pointed =
        hint[static_cast<std::size_t>(MathUtils::GetRandNumber(0, static_cast<int>(hint.size())))];
    data->SetPosition(Blocks[static_cast<std::size_t>(pointed)]->rect().GetWorldPosition());
    // Stored before data is moved away; EndTutorial finds the hand by this id.
    GuideEntity::InstanceId = data->Id();
    EntityExtension::ShowEntity(*GameEntry::Entity(), std::move(data), 0);
}

void BattleLayer::EndTutorial(int tappedId) {
    if (Player().GuideStep() != 0) {
        return;
    }
    const GuideEntity* hand = GuideEntity::Instance;
    // Without a hand instance or its data, the tap counts as off the hint.
    const bool onHint =
        hand != nullptr && hand->GuideData != nullptr &&
        std::ranges::find(hand->GuideData->GuideBlockIds, tappedId) != hand->GuideData->GuideBlockIds.end();
    StatisticsManager::Event(onHint ? StatisticsEvent::E_300101 : StatisticsEvent::E_300102);
    // By id: a hand still loading is cancelled as well.
    framework::EntityComponent& entities = *GameEntry::Entity();
    if (entities.HasEntity(GuideEntity::InstanceId) || entities.IsLoadingEntity(GuideEntity::InstanceId)) {
        entities.HideEntity(GuideEntity::InstanceId);
    }
    PlayerService::Instance().SetGuideStep(1);
}

}  // namespace zorvek
