/*
 * Ties one view of the battle form to a block by its Id, which is all that a tap hands to the
 * battle layer. The picture comes from Set, which searches the children, or from the template
 * property, which Init resolves; one of them must have supplied it before Init sets the sprite.
 */
#include "puzzle/star_block.h"

#include <fmt/format.h>

#include "puzzle/battle_layer.h"
#include "ui/ui_utils.h"

namespace zorvek {

void StarBlock::Set() {
    engine::Node* picture = GetNode().FindChild("BlockImage");
    MainImage = picture != nullptr ? picture->GetComponent<engine::Image>() : nullptr;
    Id = GetNode().GetSiblingIndex();
    GetNode().SetName(BlockName(Id));
}

void StarBlock::Init(int typeId) {
    // Skipped once MainImage is known, so a reused view looks its picture up only once.
    if (MainImage == nullptr && m_Picture) {
        MainImage = m_Picture->GetComponent<engine::Image>();
    }
    TypeId = typeId;
    UIUtils::UpdateUIImage(*MainImage, "Game/YXJM_kuai_" + std::to_string(typeId), false);
    State = BlockState::Stable;
}

void StarBlock::Tap() {
    if (BattleLayer::Instance != nullptr) {
        BattleLayer::Instance->OnClickBlock(Id);
    }
}

void StarBlock::OnPointerClick(const engine::PointerEventData& event) {
    static_cast<void>(event);
    Tap();
}

std::string StarBlock::BlockName(int id) {
    // Two digits are a minimum: 7 is padded, 100 gives "Block_100".
    return fmt::format("Block_{:02d}", id);
}

void StarBlock::Register(engine::TemplateRegistry& registry) {
    registry.Register<StarBlock>("StarBlock")
        .Property<int>("id", [](StarBlock& block, int id) { block.Id = id; })
        .Property<engine::Node*>("mainImage",
                                 [](StarBlock& block, engine::Node* picture) { block.m_Picture = picture; });
}

}  // namespace zorvek
