// One block view of the board: its picture, cell, colour and state; a tap asks the board to pop it.
#pragma once

#include <string>

#include "engine/components/component.h"
#include "engine/components/image.h"
#include "engine/input_handlers.h"
#include "engine/math_types.h"
#include "engine/node.h"
#include "engine/template_registry.h"
#include "puzzle/block_state.h"

namespace zorvek {

// A fixed child of the battle form's template, reused from board to board. The template gives it
// its Id and picture through the component properties "id" and "mainImage" (what Set() works out).
class StarBlock : public engine::Component, public engine::IPointerClickHandler {
  public:
    // Prepares a freshly placed view: picture from the child "BlockImage", Id from its place among
    // its siblings, object name "Block_" + Id with at least two digits.
    void Set();
    // New colour: the sprite "Game/YXJM_kuai_" + typeId, and Stable.
    void Init(int typeId);
    // Asks the open battle screen to pop the group of this block: a pointer tap, or the keyboard
    // cursor's.
    void Tap();
    void OnPointerClick(const engine::PointerEventData& event) override;

    // The view's own layout rectangle.
    engine::Node& rect() const { return GetNode(); }
    // "Block_07", "Block_42".
    static std::string BlockName(int id);
    // Adds the template component type "StarBlock" (properties "id", "mainImage").
    static void Register(engine::TemplateRegistry& registry);

    // The picture; the template names its node, whose Image is looked up at the first Init (the
    // node's components do not exist yet when this component's properties are applied).
    engine::Image* MainImage = nullptr;
    BlockState State = BlockState::Disable;
    int Id = 0;
    int TypeId = 0;
    // Cell (column, row) the block occupies or is moving to.
    engine::Vector2Int TargetPos{};

  private:
    engine::Node::Ref m_Picture;
};

}  // namespace zorvek
