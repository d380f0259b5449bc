#include "core/pooled_list.h"
#include "engine/random.h"
#include "puzzle/battle_layer.h"
#include "puzzle/math_utils.h"
#include "server/gm_user_data.h"
#include "startup/game_entry.h"
#include "ui/sound_extension.h"
#include "ui/ui_extension.h"
#include "ui/ui_form_id.h"

namespace zorvek {
namespace {

// Bonus icon chance by the icons already shown on this board; none after the second.
constexpr float kFirstBonusChance = 0.4f;
constexpr float kSecondBonusChance = 0.2f;

}  // namespace

void BattleLayer::ShowBonus(int followId) {
    if (BonusIcon->IsActiveSelf() || BonusShowCount > 1) {
        return;
    }
    BonusFollowId = followId;
    ++BonusShowCount;
    FollowBonus();
    BonusIcon->SetActive(true);
    SoundExtension::PlayUISound(*GameEntry::Sound(), kSoundBonus);
}

void BattleLayer::FollowBonus() {
    BonusIcon->SetWorldPosition(Blocks[static_cast<std::size_t>(BonusFollowId)]->rect().GetWorldPosition());
}

void BattleLayer::OnGetBonus() {
    BonusIcon->SetActive(false);
    UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::BonusLayer, kBonusOnBoard);
}

void BattleLayer::RollBonus() {
    const float chance = BonusShowCount == 0   ? kFirstBonusChance
                         : BonusShowCount == 1 ? kSecondBonusChance
                                               : 0.0f;
    // Drawn after every playable tap, also past the second icon, so the random stream is the same
    // as the simulator's.
    if (engine::Random::Value() < chance) {
        PooledList<int> onBoard;
        m_Grid.CollectBoardBlocks(*onBoard);
        ShowBonus((*onBoard)[static_cast<std::size_t>(
            MathUtils::GetRandNumber(0, static_cast<int>(onBoard->size())))]);
    }
}

}  // namespace zorvek
