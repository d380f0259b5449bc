/*
 * Plays out one tap as a coroutine, from group search to the next input or the end of the level.
 * Explosion closes input through Controlable, adds the score, removes the blocks one by one, then
 * alternates between changing m_Grid and letting MoveBlocks bring the views to their new cells.
 * The target score is tested before the dead board, because LevelEnd picks retry or pass from
 * MissionComplete. A dead board goes through FinishBoard to LevelEnd without reopening input here.
 */
#include <memory>

#include "core/pooled_list.h"
#include "engine/sequence_waits.h"
#include "engine/time.h"
#include "framework/ui/ui_component.h"
#include "platform/share_wait.h"
#include "platform/statistics_manager.h"
#include "puzzle/art_text_entity_data.h"
#include "puzzle/battle_layer.h"
#include "puzzle/entity_extension.h"
#include "puzzle/star_score_entity_data.h"
#include "puzzle/ui_effect_entity_data.h"
#include "server/command_handler.h"
#include "server/gm_user_data.h"
#include "server/player_service.h"
#include "startup/game_entry.h"
#include "ui/reduced_motion.h"
#include "ui/sound_extension.h"
#include "ui/ui_extension.h"
#include "ui/ui_form_id.h"
#include "util/gm_debug.h"

namespace zorvek {
namespace {

constexpr float kPraiseTime = 2.0f;
constexpr float kEffectTime = 1.5f;
// Smallest group that earns the praise text and sound; six blocks bring 5 × 6 × 6 = 180 points.
constexpr int kBigGroup = 6;

}  // namespace

void BattleLayer::OnClickBlock(int id) {
    if (Controlable) {
        Sequences().Start(Explosion(id));
    }
}

engine::Sequence BattleLayer::Explosion(int id) {
    // Closed before the first wait, so OnClickBlock cannot start a second Explosion while this one
    // is still changing the board.
    Controlable = false;
    PooledList<int> group;
    GetNearBlock(Blocks[static_cast<std::size_t>(id)]->TargetPos, *group);
    const int n = static_cast<int>(group->size());
    PlayerService& player = PlayerService::Instance();
    if (n < 2) {
        TutorialTapMissed();
        Controlable = true;
        co_return;
    }
    // The full score is added before any block disappears; the pop-ups only show it in parts.
    // Three blocks add 45, shown as 5, 15 and 25.
    player.AddScore(static_cast<int>(BoardGrid::GroupScore(n)));

    for (int i = 0; i < n; ++i) {
        StarBlock& block = *Blocks[static_cast<std::size_t>((*group)[static_cast<std::size_t>(i)])];
        ShowExplosionEffect(block);
        RemoveBlock(block);
        GetScore(block.rect().GetWorldPosition(), BoardGrid::PopUpScore(i));
        if (BonusIcon->IsActiveSelf() && BonusFollowId == block.Id) {
            OnGetBonus();
        }
        co_await ShareWait::ForSeconds(kRemoveInterval);
    }
    if (n >= kBigGroup) {
        EntityExtension::ShowEntity(
            *GameEntry::Entity(),
            std::make_shared<ArtTextEntityData>(kPraiseTime, EffectNode, kEntityPraiseGreat), 0);
        SoundExtension::PlayUISound(*GameEntry::Sound(), kSoundPraise);
    }

    EndTutorial(id);

    PooledList<int> moving;
    // BoardGrid::RemoveBlock leaves TargetPos alone, so removed blocks still tell their columns.
    // Front and back are the outermost ones only while the group is sorted by column.
    const int minX = m_Grid.GetBlockById(group->front()).TargetPos.x;
    const int maxX = m_Grid.GetBlockById(group->back()).TargetPos.x;
    m_Grid.CompactColumns(minX, maxX, *moving);
    // CompactColumns changes m_Grid, but MoveBlocks reads its goals from Blocks, so the sync must
    // come before the wait.
    for (const int moved : *moving) SyncBlock(moved);
    co_await MoveBlocks(*moving, false);
    // Must follow the fall: CloseColumns takes a column with an empty bottom cell for an empty
    // column. It appends to the list, which MoveBlocks has just drained.
    m_Grid.CloseColumns(minX, *moving);
    for (const int moved : *moving) SyncBlock(moved);
    TraceBoard();
    co_await MoveBlocks(*moving, true);

    co_await WaitForPopUps();
    if (!MissionComplete) {
        CheckMissionComplete();
    }
    if (CheckGameOver()) {
        co_await FinishBoard();
        co_return;
    }
    Controlable = true;
    RollBonus();
    Sequences().Start(HintShake());
}

// Steps each view toward its goal once per frame and erases its id on landing, so the caller's
// list is empty on return. Falling and closing both lead to smaller coordinates, which lets one
// test serve both axes. An empty list returns without waiting a frame.
engine::Sequence BattleLayer::MoveBlocks(std::vector<int>& moving, bool alongX) {
    // With reduced motion every block lands in the first frame.
    const bool land = ReducedMotion::IsOn();
    float speed = kFallSpeed;
    while (!moving.empty()) {
        speed += engine::Time::DeltaTime() * 3.0f;
        // Backward, so erasing entry i does not shift the entries still to be visited.
        for (std::size_t i = moving.size(); i-- > 0;) {
            StarBlock& block = *Blocks[static_cast<std::size_t>(moving[i])];
            engine::Node& view = block.rect();
            engine::Vector2 position = view.GetAnchoredPosition();
            const engine::Vector2 target = MapPosToPos(block.TargetPos);
            float& along = alongX ? position.x : position.y;
            const float goal = alongX ? target.x : target.y;
            // Clamps the last step: at 100 with speed 12 and goal 90 the block would reach 88, so
            // it is set to 90.
            if (land || along - speed <= goal) {
                along = goal;
                m_Grid.Land(block.Id);
                SyncBlock(block.Id);
                moving.erase(moving.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                along -= speed;
            }
            view.SetAnchoredPosition(position);
        }
        if (BonusIcon->IsActiveSelf()) {
            FollowBonus();
        }
        co_await engine::NextFrame{};
    }
}

void BattleLayer::CheckMissionComplete() {
    if (MissionComplete) {
        return;
    }
    // Reaching the target exactly is a pass. The flag then keeps later taps from showing the pass
    // text again.
    if (static_cast<std::int64_t>(PlayerService::Instance().GetScore()) >= CurrentLevelMap.TargetScore) {
        MissionComplete = true;
        EntityExtension::ShowEntity(
            *GameEntry::Entity(),
            std::make_shared<ArtTextEntityData>(kPraiseTime, EffectNode, kEntityPraisePass), 0);
    }
}

void BattleLayer::GetScore(engine::Vector3 position, int score) {
    auto data = std::make_shared<StarScoreEntityData>(score, EffectNode);
    data->SetPosition(position);
    EntityExtension::ShowEntity(*GameEntry::Entity(), std::move(data), 0);
}

void BattleLayer::ShowExplosionEffect(const StarBlock& block) {
    // The effect id is the base plus the block type, so the effect ids must follow the types in
    // order.
    auto data = std::make_shared<UIEffectEntityData>(kEffectTime, kEntityExplosionBase + block.TypeId);
    data->SetPosition(block.rect().GetWorldPosition());
    EntityExtension::ShowEntity(*GameEntry::Entity(), std::move(data), 0);
    SoundExtension::PlayUISound(*GameEntry::Sound(), kSoundExplode);
}

int BattleLayer::PopUpCount() {
    framework::UIComponent& ui = *GameEntry::UI();
    return UIExtension::GetIUICount(ui, "Second") + UIExtension::GetIUICount(ui, "Third");
}

engine::Sequence BattleLayer::WaitForPopUps() {
    while (PopUpCount() > 0) {
        co_await engine::NextFrame{};
    }
}

engine::Sequence BattleLayer::FinishBoard() {
    PooledList<int> leftIds;
    m_Grid.CollectBoardBlocks(*leftIds);
    PooledList<StarBlock*> left;
    // Taken once up front, because removal empties the cells that CollectBoardBlocks walks.
    for (const int leftId : *leftIds) left->push_back(Blocks[static_cast<std::size_t>(leftId)]);
    co_await ShakeScale(*left, kShakeScale, kShakeDuration);
    co_await ShakeScale(*left, kShakeScale, kShakeDuration);
    for (StarBlock* block : *left) {
        ShowExplosionEffect(*block);
        RemoveBlock(*block);
        if (BonusIcon->IsActiveSelf() && BonusFollowId == block->Id) {
            // Leftover blocks bring no points, and a bonus on one of them is hidden rather than
            // collected.
            BonusIcon->SetActive(false);
        }
        co_await ShareWait::ForSeconds(kRemoveInterval);
    }
    co_await LevelEnd();
}

engine::Sequence BattleLayer::LevelEnd() {
    GMDebug::Log("游戏结束");
    PlayerService& player = PlayerService::Instance();
    // Read before SetLevel, so the statistics event carries the level just played.
    const std::string level = std::to_string(Player().Level());
    if (!MissionComplete) {
        GMDebug::Log("挑战失败");
        StatisticsManager::Event(StatisticsEvent::E_201002, level);
        StartLevel();
    } else {
        StatisticsManager::Event(StatisticsEvent::E_201003, level);
        GMDebug::Log("下一关");
        co_await WaitForPopUps();
        player.SetLevel(Player().Level() + 1);
        UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::PassLevelLayer, std::any());
    }
    CommandHandler::Instance().UploadData("1", Player());
}

}  // namespace zorvek
